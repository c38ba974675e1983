// The device commands of the main window: the scan, ROM selection and the five DS24B33
// operations. The operations themselves live in the core; here their results become messages.
#include "main_window.h"

#include "busy_guard.h"
#include "chip_programmer.h"
#include "data_memory.h"
#include "ds24b33_commands.h"
#include "dump_byte_target.h"
#include "messages.h"
#include "network_scan.h"
#include "operation_fields.h"
#include "progress_window.h"
#include "rom_code.h"
#include "scratchpad.h"
#include "view_places.h"
#include "window_jobs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// The fields beside the buttons, as the operations see them.
class WindowFields : public OperationFields {
public:
    // The edits must come in the numeric order of the Field values, because index() uses that
    // value directly as the position in the array.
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

// Declared ahead because failureText calls it before its definition.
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

// A negative pagesCopied adds no second line. Zero still adds one, so a write that stopped before
// its first page was copied says that none were.
QString failureText(const OperationResult &result)
{
    QString text = statusText(result);
    // A write that stopped half-way leaves the chip partly written: say how far it got.
    if (result.pagesCopied >= 0)
        text += QLatin1Char('\n')
            + messages::PagesCopiedBeforeFailure.arg(result.pagesCopied).arg(ds24b33::PageCount);
    return text;
}

// Completed gives an empty text, which is never shown: finishOperation takes its failure path only
// for other statuses.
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

} // namespace

// Capturing the text by reference is enough, since the other overload runs the operation and shows
// its message before it returns.
void MainWindow::runDeviceOperation(
    const std::function<OperationResult(const DeviceContext &)> &operation,
    const QString &completionText)
{
    runDeviceOperation(operation, [&completionText] { return completionText; });
}

// Gathers what an operation needs into one context. The fields and the context live on this stack
// frame, and runOperation uses them only until it returns.
void MainWindow::runDeviceOperation(
    const std::function<OperationResult(const DeviceContext &)> &operation,
    const std::function<QString()> &completionText)
{
    WindowFields fields({m_ui.ta1Edit, m_ui.ta2Edit, m_ui.esEdit, m_ui.testEdit});
    const DeviceContext device{m_link, m_selectedRom, fields,
                               [this](int percent) { m_progress->setPosition(percent); }};
    runOperation(
        [&] {
            // The views are back where the user was before any message appears.
            const ViewPlaces places(allViews());
            // The places are put back when this lambda returns, so that happens before
            // runOperation keeps or takes back the edit.
            return operation(device);
        },
        completionText);
}

// Runs the operation to its end within this call, then settles the view edit, paints the last
// state and reports. Settling must come before the report and before recordViewEdit regains
// control, as that is where the bytes are compared and the completed flag is read. With no edit
// being recorded, as in a write or a scan, settling does nothing.
void MainWindow::runOperation(const std::function<OperationResult()> &operation,
                              const std::function<QString()> &completionText)
{
    // Held until the function returns, so the window still counts as busy while the closing
    // message is open, and the Edit menu stays idle.
    BusyGuard busy(this);
    const PreciseSleepPauser::TimerResolutionScope timerResolution;
    showProgress();
    OperationResult result;
    {
        const FramePacer::Painting painting(m_pacer);
        result = operation();
    }
    // A read that stopped half-way leaves the view as it was before it started.
    if (result.completed())
        viewEditCompleted();
    else
        takeBackViewEdit();
    m_pacer.paintNow(); // the end is always shown
    // The completion text is asked for only now, so it can depend on what the operation found, as
    // the comparison report does.
    finishOperation(result, result.completed() ? completionText() : QString());
}

// On success the progress goes before the message; on failure it stays until the message is
// closed. Disconnecting comes last, after the user has been told why.
void MainWindow::finishOperation(const OperationResult &result, const QString &completionText)
{
    if (result.completed()) {
        hideProgress();
        m_env.dialogs.message(completionText, messages::CaptionOk);
        return;
    }
    m_env.dialogs.message(failureText(result), messages::CaptionError);
    hideProgress();
    if (result.disconnects())
        disconnectGateway();
}

// The target gets a function instead of a model, so the current tab is looked up whenever that
// function is called, not when the target is made.
DumpByteTarget MainWindow::currentDataMemoryBytes()
{
    return DumpByteTarget([this]() -> DumpText & { return currentTab().dataMemory; });
}

DumpByteTarget MainWindow::currentScratchpadBytes()
{
    return DumpByteTarget([this]() -> DumpText & { return currentTab().scratchpad; });
}

// The whole read runs as the edit of recordViewEdit, so its bytes make one undo step. A completed
// read also clears the page's unsaved mark and notes that the page has held data, even if no byte
// differed.
void MainWindow::readDataMemory()
{
    // Reading the chip over the user's edits can be undone.
    recordViewEdit(currentTab().dataMemoryView, messages::EditReadDataMemory, [this] {
        DumpByteTarget memory = currentDataMemoryBytes();
        runDeviceOperation(
            [this, &memory](const DeviceContext &device) {
                // Without retries the bytes go straight into the view's model as they are read,
                // and a failure half-way relies on takeBackViewEdit to restore it.
                if (!retryOnNoisyLine())
                    return ::readDataMemory(dataMemoryPaced(device), memory);
                ChipProgrammer programmer(device.link, device.rom, noisyLineSettings(),
                                          jobObserver(device));
                const JobResult result = programmer.read();
                // Only bytes that agreeing reads confirmed reach the view.
                if (result.succeeded()) {
                    for (int n = 0; n < ds24b33::DataMemorySize; ++n)
                        memory.setByte(n, static_cast<std::uint8_t>(result.chip[n]));
                }
                return jobOutcome(result);
            },
            messages::ReadDone);
    });
}

// Writing changes no byte of the view, so no edit is recorded and a page with unsaved changes
// keeps its mark.
void MainWindow::writeDataMemory()
{
    if (!confirmWriteOfTab())
        return;
    const DumpByteTarget memory = currentDataMemoryBytes();
    runDeviceOperation(
        [this, &memory](const DeviceContext &device) {
            OperationResult result;
            if (retryOnNoisyLine()) {
                // The view as a whole image, every page written and the memory read back.
                QByteArray bytes(ds24b33::DataMemorySize, '\xFF');
                // Every 0xFF of the initial fill is replaced here; the image holds exactly what
                // the view holds.
                for (int n = 0; n < ds24b33::DataMemorySize; ++n)
                    bytes[n] = static_cast<char>(memory.byteAt(n));
                ChipProgrammer programmer(device.link, device.rom, noisyLineSettings(),
                                          jobObserver(device));
                const JobResult job = programmer.write(MemoryImage::whole(bytes));
                result = jobOutcome(job);
                // Copied over so that the check below serves both ways of writing. A negative page
                // means the pace was not lowered.
                result.fellBackAtPage = job.fellBackAtPage;
            } else {
                result = ::writeDataMemory(dataMemoryPaced(device), memory);
            }
            // The completion box keeps its text; the status line tells that the fast pace was
            // left, and where, whether the page then passed or not.
            if (result.fellBackAtPage >= 0)
                m_ui.statusLine->setText(messages::FellBack.arg(result.fellBackAtPage));
            return result;
        },
        messages::WriteDone);
}

bool MainWindow::retryOnNoisyLine() const
{
    return m_ui.noisyLineAction->isChecked();
}

// Shared by the read, the write and the comparison, so all three follow the same pace setting when
// retries are on.
JobSettings MainWindow::noisyLineSettings() const
{
    JobSettings settings;
    settings.pace = m_ui.fastPaceAction->isChecked() ? Pace::Fast : Pace::Standard;
    settings.allPages = true; // the window writes the whole view, as without the setting
    return settings;
}

// Changes a copy, so the caller's context keeps its own pace. The scratchpad commands use the
// context as it comes and ignore the fast pace setting.
DeviceContext MainWindow::dataMemoryPaced(const DeviceContext &device) const
{
    DeviceContext paced = device;
    paced.pace = m_ui.fastPaceAction->isChecked() ? Pace::Fast : Pace::Standard;
    return paced;
}

// Undoable like a data memory read, but recordViewEdit looks only for data memory views when it
// clears the mark and sets heldData, so this read affects neither.
void MainWindow::readScratchpad()
{
    recordViewEdit(currentTab().scratchpadView, messages::EditReadScratchpad, [this] {
        DumpByteTarget scratchpad = currentScratchpadBytes();
        runDeviceOperation(
            [&scratchpad](const DeviceContext &device) {
                return ::readScratchpad(device, scratchpad);
            },
            messages::ReadDone);
    });
}

// The question about a blank page is not asked here; it concerns data memory only.
void MainWindow::writeScratchpad()
{
    const DumpByteTarget scratchpad = currentScratchpadBytes();
    runDeviceOperation(
        [&scratchpad](const DeviceContext &device) {
            return ::writeScratchpad(device, scratchpad);
        },
        messages::WriteDone);
}

void MainWindow::copyScratchpad()
{
    runDeviceOperation([](const DeviceContext &device) { return ::copyScratchpad(device); },
                       messages::CopyDone);
}

void MainWindow::scanNetwork()
{
    m_foundCount = 0;
    m_ui.foundEdit->setText(QStringLiteral("0"));
    m_ui.romList->clearContents();
    m_ui.romList->setRowCount(1); // the header and one empty row

    // The count is raised first, so it is both the new row count and the number shown, and the row
    // is one less. The first chip fills row 0, the empty row left above, and the second adds row
    // 1. The table owns the items.
    const auto found = [this](const RomCode &rom) {
        ++m_foundCount;
        m_ui.foundEdit->setText(QString::number(m_foundCount));
        m_ui.romList->setRowCount(m_foundCount);
        m_ui.romList->setItem(m_foundCount - 1, 0,
                              new QTableWidgetItem(QString::number(m_foundCount)));
        m_ui.romList->setItem(m_foundCount - 1, 1, new QTableWidgetItem(romText(rom)));
    };

    ScanOptions options;
    if (retryOnNoisyLine())
        options.retry.retries = JobSettings::DefaultRetries;
    // Calls runOperation directly, since a scan needs neither a selected ROM nor the fields, and
    // touches no dump view.
    runOperation(
        [&] {
            return ::scanNetwork(
                m_link, found, [this](int percent) { m_progress->setPosition(percent); }, options);
        },
        [] { return messages::SearchDone; });
}

void MainWindow::selectRom()
{
    // Grid row 0 is the header; the table's first row is grid row 1.
    const int row = m_ui.romList->currentRow();
    // currentRow is -1 when no row is current, and item() gives null for a cell never filled. The
    // empty row of a scan that found nothing therefore ends in the message below, and the earlier
    // selection stays.
    const QTableWidgetItem *index = row >= 0 ? m_ui.romList->item(row, 0) : nullptr;
    const QTableWidgetItem *rom = row >= 0 ? m_ui.romList->item(row, 1) : nullptr;
    const std::optional<RomCode> code = rom ? parseRomText(rom->text()) : std::nullopt;
    if (!index || index->text().isEmpty() || !code) {
        m_env.dialogs.message(messages::NoRomRow, messages::CaptionError);
        return;
    }
    setSelectedRom(*code);
}

// The text and the code are set together, so the ROM shown is the one runDeviceOperation passes to
// the next command.
void MainWindow::setSelectedRom(const RomCode &rom)
{
    m_ui.selectedRomEdit->setText(romText(rom));
    m_selectedRom = rom;
}
