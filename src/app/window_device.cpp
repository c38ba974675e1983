// The window's device work: the connection to the gateway and the running of an operation on
// the chip, its progress window and how it ended.
#include "window_device.h"

#include "busy_guard.h"
#include "command_mode.h"
#include "device_steps.h"
#include "dialogs.h"
#include "ds24b33_commands.h"
#include "hex_text.h"
#include "late_replies.h"
#include "main_window_controls.h"
#include "messages.h"
#include "operation_fields.h"
#include "port_combo.h"
#include "progress_window.h"
#include "tab_documents.h"
#include "view_places.h"
#include "window_jobs.h"
#include "window_settings.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <utility>

namespace {

QString openFailureReason(PortFailure failure, const QString &systemMessage)
{
    switch (failure) {
    case PortFailure::NotFound:
        return messages::PortNotFound;
    case PortFailure::Busy:
        return messages::PortBusy;
    case PortFailure::PermissionDenied:
        return messages::PortPermissionDenied;
    case PortFailure::Other:
    case PortFailure::None:
        break;
    }
    return systemMessage;
}

// The fields beside the buttons, as the operations see them.
class WindowFields : public OperationFields {
public:
    explicit WindowFields(std::array<QLineEdit *, 4> edits)
        : m_edits(edits)
    { }
    [[nodiscard]] QString text(Field field) const override { return m_edits[index(field)]->text(); }
    void setByte(Field field, std::uint8_t value) override
    {
        m_edits[index(field)]->setText(hexByteText(value));
    }

private:
    [[nodiscard]] static std::size_t index(Field field) { return static_cast<std::size_t>(field); }
    std::array<QLineEdit *, 4> m_edits;
};

QString statusText(const OperationResult &result);

QString fieldLabel(Field field)
{
    switch (field) {
    case Field::Ta1:
        return QStringLiteral("TA1");
    case Field::Ta2:
        return QStringLiteral("TA2");
    case Field::Es:
        return QStringLiteral("E/S");
    case Field::Test:
        break;
    }
    return QCoreApplication::translate("MainWindow", "Test");
}

QString statusText(const OperationResult &result)
{
    switch (result.status) {
    case OperationStatus::SendFailed:
        return messages::SendError;
    case OperationStatus::ReceiveFailed:
        return messages::ReceiveError;
    case OperationStatus::TwoOnes:
    case OperationStatus::BusHeldLow: // asked for by the command-line tool only
        return messages::TwoOnesError;
    case OperationStatus::CrcError:
        return messages::CrcError;
    case OperationStatus::SearchGarbled:
        return messages::SearchGarbled;
    case OperationStatus::VerifyFailed:
        return messages::WriteVerifyError.arg(hexAddressText(result.address));
    case OperationStatus::CopyRefused:
        return messages::CopyRefused;
    case OperationStatus::ChipAbsent:
        return messages::ChipAbsent;
    case OperationStatus::InvalidField:
        return messages::FieldNotHex.arg(fieldLabel(result.field));
    case OperationStatus::Completed:
        break;
    }
    return {};
}

// Between the notes of the status line.
const QString NoteSeparator = QStringLiteral("; ");

QString failureText(const CommandMode::Outcome &outcome)
{
    // The engine's own finding in its own words; a failed device operation as always.
    const QString finding = outcome.job ? jobFindingText(*outcome.job) : QString();
    QString text = finding.isEmpty() ? statusText(outcome.result) : finding;
    const OperationResult &result = outcome.result;
    // A write that stopped half-way leaves the chip partly written: say how far it got.
    if (result.pagesCopied >= 0)
        text += QLatin1Char('\n')
            + messages::PagesCopiedBeforeFailure.arg(result.pagesCopied).arg(ds24b33::PageCount);
    return text;
}

// The status line's notes after a command: a write that left the fast pace, the retries made.
QString statusNotes(const CommandMode::Outcome &outcome)
{
    QStringList notes;
    if (outcome.result.fellBackAtPage >= 0)
        notes << messages::FellBack.arg(outcome.result.fellBackAtPage);
    if (outcome.retries > 0)
        notes << messages::RetriesMade.arg(outcome.retries);
    return notes.join(NoteSeparator);
}

// Where a cancelled write stopped, and what the chip holds now. The window writes every page,
// in order: the pages copied are the first ones.
QString cancelledWriteText(const CommandMode::Outcome &outcome)
{
    const int copied = outcome.result.pagesCopied;
    if (outcome.job && outcome.job->phase == JobPhase::Verifying)
        return messages::CancelledReadingBack.arg(ds24b33::PageCount);
    if (copied == 0)
        return messages::CancelledBeforeWriting;
    if (copied == 1)
        return messages::CancelledWritingOnePage.arg(ds24b33::PageCount);
    return messages::CancelledWriting.arg(copied).arg(ds24b33::PageCount).arg(copied - 1);
}

} // namespace

WindowDevice::WindowDevice(QWidget &window, const MainWindowControls &controls, Dialogs &dialogs,
                           WindowSettings &settings, TabDocuments &documents,
                           PortFactory portFactory, Pauser &pauser)
    : m_window(window)
    , m_ui(controls)
    , m_dialogs(dialogs)
    , m_settings(settings)
    , m_documents(documents)
    , m_pacer(
          pauser, [this] { paintWindows(); }, [] { serveRequests(); })
    , m_link(std::move(portFactory), m_pacer)
    // Timed on the pauses' clock: the one the operation's waits are counted on.
    , m_remaining([this] {
        return std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(m_pacer.now()));
    })
{ }

WindowDevice::~WindowDevice() = default;

void WindowDevice::setConnectedButtons(bool connected)
{
    m_ui.readDataMemoryButton->setEnabled(connected);
    m_ui.writeDataMemoryButton->setEnabled(connected);
    m_ui.connectButton->setEnabled(!connected);
    m_ui.disconnectButton->setEnabled(connected);
    m_ui.scanButton->setEnabled(connected);
    m_ui.readScratchpadButton->setEnabled(connected);
    m_ui.writeScratchpadButton->setEnabled(connected);
    m_ui.copyScratchpadButton->setEnabled(connected);
    m_ui.compareAction->setEnabled(connected);
}

void WindowDevice::connectGateway()
{
    // A port with no gateway behind it is found now, not at the user's next command. The wait
    // for the probe's reply (a second at most) takes no input.
    GatewayLink::ConnectOutcome outcome;
    {
        BusyGuard busy(&m_window);
        outcome = m_link.connect(m_ui.portCombo->currentText());
    }
    switch (outcome.result) {
    case GatewayLink::ConnectResult::Connected:
        break;
    case GatewayLink::ConnectResult::OpenFailed: {
        QString text = messages::PortOpenError;
        const QString reason = openFailureReason(outcome.failure, outcome.systemMessage);
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        m_dialogs.message(text, messages::CaptionError);
        return;
    }
    case GatewayLink::ConnectResult::ReadSettingsFailed:
        m_dialogs.message(messages::PortGetParamsError, messages::CaptionError);
        return;
    case GatewayLink::ConnectResult::WriteSettingsFailed:
        m_dialogs.message(messages::PortSetParamsError, messages::CaptionError);
        return;
    case GatewayLink::ConnectResult::SetupFailed:
        m_dialogs.message(messages::GatewaySetupError, messages::CaptionError);
        disconnectGateway();
        return;
    case GatewayLink::ConnectResult::NoReply:
        m_dialogs.message(messages::GatewaySetupError + QLatin1Char('\n')
                              + messages::NothingAnswered.arg(m_ui.portCombo->currentText()),
                          messages::CaptionError);
        disconnectGateway();
        return;
    }

    setConnectedButtons(true);
    // Only a port where a gateway answered is worth offering again at the next start.
    m_settings.setLastPort(m_ui.portCombo->currentText());
    // The probe's reply tells whether the adapter holds replies back; said once, here.
    const LateRepliesNotice late = lateRepliesNotice(m_link, m_ui.portCombo->currentText());
    if (!late.status.isEmpty())
        m_ui.statusLine->setText(late.status);
    m_ui.statusLine->setToolTip(late.advice);
}

void WindowDevice::disconnectGateway()
{
    m_link.closePort();
    setConnectedButtons(false);
}

void WindowDevice::portChanged()
{
    if (m_link.isConnected())
        disconnectGateway();
    // What the status line said of an operation on the old port is no longer news: it goes
    // back to the page's own text (its file).
    m_documents.showCurrentTabStatus();
}

void WindowDevice::showProgress()
{
    m_progress = std::make_unique<ProgressWindow>(&m_window);
    m_progress->show();
    QCoreApplication::processEvents();
}

void WindowDevice::showDeviceProgress(const ProgressWords &words)
{
    m_cancelRequested = false;
    m_cancelledText = words.cancelledText;
    m_progressUnit = words.unit;
    m_jobPhase.reset();
    m_lastPercent = 0;
    m_remaining.start();
    if (!m_ui.detailedProgressAction->isChecked()) {
        showProgress();
        return;
    }
    m_progress = std::make_unique<ProgressWindow>(&m_window, words.operation, words.cancellable);
    connect(m_progress.get(), &ProgressWindow::cancelRequested, this,
            [this] { m_cancelRequested = true; });
    showOperationProgress(0);
    m_progress->show();
    // The user must see which tab is read or written: the window stands above the tabs.
    // The tab bar's row, as wide as the tab pages: the window is centred over the pages.
    const QTabBar *tabs = m_ui.tabWidget->tabBar();
    const QPoint tabsTop = tabs->mapToGlobal(QPoint(0, 0));
    m_progress->placeClearOf(QRect(m_ui.tabWidget->mapToGlobal(QPoint(0, 0)).x(), tabsTop.y(),
                                   m_ui.tabWidget->width(), tabs->height()));
    m_progress->present();
    QCoreApplication::processEvents();
}

void WindowDevice::showOperationProgress(int percent)
{
    m_progress->setPosition(percent);
    if (!m_progress->isDetailed())
        return;
    // Each phase of a job of the engine runs the bar from the start again (the read back
    // after a write): the time left is that of the phase under way.
    if (percent < m_lastPercent)
        m_remaining.start();
    m_lastPercent = percent;
    // Timed in whole units: a page of a write moves the bar only while its bytes go into the
    // scratchpad, then waits out its read back and its copy; counted in percent, the first page
    // would promise a write ten times as fast as it is.
    switch (m_progressUnit) {
    case ProgressWords::Unit::Pages: {
        const int done = percent * ds24b33::PageCount / 100;
        m_remaining.record(done, ds24b33::PageCount);
        // A job's second pass over the pages says what it is.
        const TranslatableText &words = m_jobPhase == JobPhase::Confirming
            ? messages::ProgressConfirmingPage
            : m_jobPhase == JobPhase::Verifying ? messages::ProgressReadingBackPage
                                                : messages::ProgressPage;
        m_progress->setStep(
            words.arg(std::min(done + 1, ds24b33::PageCount)).arg(ds24b33::PageCount));
        break;
    }
    case ProgressWords::Unit::ScratchpadBytes: {
        const int done = percent * ds24b33::ScratchpadSize / 100;
        m_remaining.record(done, ds24b33::ScratchpadSize);
        m_progress->setStep(
            messages::ProgressByte.arg(std::max(1, done)).arg(ds24b33::ScratchpadSize));
        break;
    }
    case ProgressWords::Unit::None:
        m_remaining.record(percent, 100);
        break;
    }
    m_progress->setTimeLeft(m_remaining.left());
}

WindowDevice::ProgressWords WindowDevice::tabWords(const TranslatableText &operation,
                                                   ProgressWords::Unit unit,
                                                   const QString &cancelledText) const
{
    // Only the data memory's commands have pages to stop between.
    const bool cancellable = unit == ProgressWords::Unit::Pages;
    return {operation.arg(TabDocuments::tabName(m_ui.tabWidget->currentIndex())), unit, cancellable,
            cancelledText};
}

void WindowDevice::hideProgress()
{
    m_progress.reset();
}

void WindowDevice::serveRequests()
{
    // The calls queued to this thread: among them each request of the accessibility bus,
    // which its connection's own thread hands over as one. Painting waits for the next frame
    // (a paint in every 1 ms pause would slow the operation down on the wire), and so does the
    // rest (timers, the windowing system's events).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void WindowDevice::paintWindows()
{
    if (m_progress)
        m_progress->present();
    // The user's input among these events is discarded by the operation's BusyGuard.
    QCoreApplication::processEvents();
}

void WindowDevice::showFileProgress(int percent)
{
    m_progress->setPosition(percent);
    m_pacer.paintIfDue();
}

void WindowDevice::runDeviceOperation(
    const std::function<CommandMode::Outcome(const DeviceContext &)> &operation,
    const QString &completionText, const ProgressWords &words)
{
    runDeviceOperation(
        operation, [&completionText] { return completionText; }, words);
}

void WindowDevice::runDeviceOperation(
    const std::function<CommandMode::Outcome(const DeviceContext &)> &operation,
    const std::function<QString()> &completionText, const ProgressWords &words)
{
    WindowFields fields({m_ui.ta1Edit, m_ui.ta2Edit, m_ui.esEdit, m_ui.testEdit});
    DeviceContext device{m_link, m_selectedRom, fields,
                         [this](int percent) { showOperationProgress(percent); }};
    if (words.cancellable)
        device.cancelled = [this] { return m_cancelRequested; };
    runOperation(
        [&] {
            // The views are back where the user was before any message appears.
            const ViewPlaces places(m_documents.allViews());
            return operation(device);
        },
        completionText, words);
}

CommandMode WindowDevice::commandMode()
{
    CommandMode mode{m_ui.fastPaceAction->isChecked(), m_ui.noisyLineAction->isChecked()};
    mode.setPhaseListener([this](JobPhase phase) { m_jobPhase = phase; });
    return mode;
}

void WindowDevice::runOperation(const std::function<CommandMode::Outcome()> &operation,
                                const std::function<QString()> &completionText,
                                const ProgressWords &words)
{
    BusyGuard busy(&m_window);
    const PreciseSleepPauser::TimerResolutionScope timerResolution;
    showDeviceProgress(words);
    // The detailed window's Cancel is the one thing the user can press meanwhile.
    if (m_progress->isDetailed())
        busy.allowInput(m_progress.get());
    CommandMode::Outcome outcome;
    {
        const FramePacer::Painting painting(m_pacer);
        outcome = operation();
    }
    const bool completed = outcome.result.completed();
    // The completion box keeps its text; the status line tells what the line made the command
    // do: the fast pace left, and where, and the tries again, whether the command then passed
    // or not. (The engine's jobs store no bytes until they succeed: nothing of theirs is ever
    // taken back, and no such word is written over.)
    const QString notes = statusNotes(outcome);
    if (!notes.isEmpty())
        m_ui.statusLine->setText(notes);
    // A read that stopped half-way leaves the view as it was before it started.
    if (completed)
        m_documents.viewEditCompleted();
    else
        m_documents.takeBackViewEdit();
    m_pacer.paintNow(); // the end is always shown
    finishOperation(outcome, completed ? completionText() : QString());
}

void WindowDevice::finishOperation(const CommandMode::Outcome &outcome,
                                   const QString &completionText)
{
    // What the user asked for is no failure: no box, the status line says where it stopped.
    if (outcome.result.cancelled) {
        hideProgress();
        QString text =
            outcome.result.pagesCopied >= 0 ? cancelledWriteText(outcome) : m_cancelledText;
        if (const QString notes = statusNotes(outcome); !notes.isEmpty())
            text += NoteSeparator + notes;
        m_ui.statusLine->setText(text);
        return;
    }
    if (outcome.result.completed()) {
        hideProgress();
        m_dialogs.message(completionText, messages::CaptionOk);
        return;
    }
    QString text = failureText(outcome);
    if (!m_failureNote.isEmpty())
        text += QLatin1Char('\n') + std::exchange(m_failureNote, QString());
    m_dialogs.message(text, messages::CaptionError);
    hideProgress();
    if (outcome.result.disconnects())
        disconnectGateway();
    // A lost reply is what a noisy line does; the box keeps its text, and the status line says
    // what would have retried it.
    if (outcome.result.status == OperationStatus::ReceiveFailed
        && !m_ui.noisyLineAction->isChecked()) {
        // After what the operation said of itself (its bytes taken back), if it said anything.
        const QString said = m_ui.statusLine->text();
        const bool own = said.isEmpty() || said == m_documents.currentTab().statusText;
        m_ui.statusLine->setText(own ? QString(messages::NoisyLineHint)
                                     : said + QStringLiteral(" — ") + messages::NoisyLineHint);
    }
}
