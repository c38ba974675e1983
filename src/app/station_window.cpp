/*
 * Runs a production station from the set-up form to the closing summary. start() checks the
 * set-up, asks for what is lacking, starts the controller and builds one tile per port; after that
 * the controller's reported signal drives the tiles, counts and failure list through received().
 * An event's gateway number indexes both m_tiles and m_setup.ports, so these keep the same order.
 * Ending takes two steps: stop() only asks for it, and ended() does the rest when the controller
 * signals finished. unlock() and closeEvent() leave a flag for ended() when a run is still going.
 */
#include "station_window.h"

#include "dialogs.h"
#include "hex_text.h"
#include "station_controller.h"
#include "station_setup_page.h"
#include "station_tile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How many failures the list keeps, newest first.
constexpr int FailuresShown = 20;

} // namespace

// A null `settings` means nothing is loaded or saved. The controller, pages and labels are
// children of the window and go with it; `dialogs` and `settings` are only pointed to and have to
// outlive it.
StationWindow::StationWindow(PortFactory portFactory, Dialogs &dialogs, QSettings *settings,
                             QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
    , m_settings(settings)
    , m_controller(new StationController(std::move(portFactory), this))
    , m_pages(new QStackedWidget(this))
    , m_setupPage(new StationSetupPage(dialogs, this))
    , m_problem(new QLabel(this))
{
    setWindowTitle(tr("Production Station"));
    // Big enough for two tiles with a failure's reason in full on a line-side monitor.
    resize(1200, 800);
    // Closing only hides the window: the object stays, with its last operator and set-up, and can
    // be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("QLabel { color: #b01010; }"));
    m_problem->setAccessibleName(tr("Problem"));
    m_problem->hide();
    layout->addWidget(m_problem);
    layout->addWidget(m_pages);

    auto *setupBox = new QWidget(this);
    auto *setupLayout = new QVBoxLayout(setupBox);
    setupLayout->addWidget(m_setupPage);
    auto *startButton = new QPushButton(tr("&Start"), setupBox);
    startButton->setDefault(true);
    startButton->setToolTip(tr("Asks the operator's name, then writes every chip put on a probe."));
    connect(startButton, &QPushButton::clicked, this, &StationWindow::startFromPage);
    setupLayout->addWidget(startButton);
    // Added first, so the set-up is page 0, the index unlock() goes back to.
    m_pages->addWidget(setupBox);
    buildRunPage();

    if (m_settings)
        m_setupPage->setSetup(StationSetup::load(*m_settings));
    connect(m_controller, &StationController::reported, this, &StationWindow::received);
    connect(m_controller, &StationController::finished, this, &StationWindow::ended);
}

StationWindow::~StationWindow() = default;

// Builds the page shown during a run. Its tile grid stays empty until start() fills it, as the
// number of ports is not known before.
void StationWindow::buildRunPage()
{
    m_runPage = new QWidget(this);
    auto *layout = new QVBoxLayout(m_runPage);
    m_lockNote = new QLabel(
        tr("The set-up is locked while the station runs. Unlock ends the run first."), m_runPage);
    m_lockNote->setWordWrap(true);
    m_counts = new QLabel(m_runPage);
    QFont big = m_counts->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    m_counts->setFont(big);
    m_counts->setAccessibleName(tr("Counts"));
    // A label takes no focus by default; with this the keyboard, and so a screen reader, can stop
    // at the counts.
    m_counts->setFocusPolicy(Qt::StrongFocus);
    m_summary = new QLabel(m_runPage);
    m_summary->setAccessibleName(tr("Summary"));
    // Made without a parent: addLayout() below hands it to the page's layout.
    m_tileGrid = new QGridLayout;
    m_failures = new QListWidget(m_runPage);
    m_failures->setAccessibleName(tr("Last failures"));
    m_failures->setMaximumHeight(160);
    auto *buttons = new QHBoxLayout;
    m_stopButton = new QPushButton(tr("S&top"), m_runPage);
    m_unlockButton = new QPushButton(tr("&Unlock the set-up"), m_runPage);
    m_stopButton->setToolTip(tr("Finishes the chips in progress, then stops and shows the summary."));
    m_unlockButton->setToolTip(tr("Ends the run (the chips in progress are finished first) and "
                                  "opens the set-up again."));
    connect(m_stopButton, &QPushButton::clicked, this, &StationWindow::stop);
    connect(m_unlockButton, &QPushButton::clicked, this, &StationWindow::unlock);
    buttons->addWidget(m_stopButton);
    buttons->addWidget(m_unlockButton);
    buttons->addStretch();
    layout->addWidget(m_lockNote);
    layout->addWidget(m_counts);
    layout->addLayout(m_tileGrid, 1);
    layout->addWidget(new QLabel(tr("Last failures:"), m_runPage));
    layout->addWidget(m_failures);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
    m_pages->addWidget(m_runPage);
}

bool StationWindow::running() const
{
    return m_controller->running();
}

// An empty text hides the line, which is how start() clears an earlier problem.
void StationWindow::showProblem(const QString &text)
{
    m_problem->setText(text);
    m_problem->setVisible(!text.isEmpty());
}

QString StationWindow::problemText() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the window is not yet on screen, and the problem of a command-line start would be lost.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void StationWindow::startFromPage()
{
    (void)start(m_setupPage->setup());
}

QString StationWindow::startFromCommandLine(const StationSetup &setup, const QString &error)
{
    // The form is filled before the error is looked at, so the set-up with the mistake stands
    // there to be corrected.
    m_setupPage->setSetup(setup);
    if (!error.isEmpty()) {
        showProblem(error);
        return error;
    }
    // False keeps this set-up out of the settings. When a prompt is dismissed no problem is set,
    // so the text returned is empty unless an earlier problem still shows.
    return start(setup, false) ? QString() : problemText();
}

// Goes from the checks that need nobody, through the questions, to the controller. The window's
// own state changes only after the controller has accepted the run, so a refusal or a dismissed
// question leaves the tiles, counts and set-up of the last run in place.
bool StationWindow::start(const StationSetup &given, bool remember)
{
    if (running())
        return false;
    // A copy, because the lot may be filled in below.
    StationSetup setup = given;
    ChipWriteJob job;
    if (const QString problem = prepareStationJob(setup, job); !problem.isEmpty()) {
        showProblem(problem);
        return false;
    }
    // The operator the command line named is not asked.
    const std::optional<QString> name = !setup.operatorName.trimmed().isEmpty()
        ? std::optional<QString>(setup.operatorName)
        : m_dialogs.askText(this, tr("Production Station"), tr("Operator's name:"), m_operator);
    // A dismissed question and a blank answer both end the start without a message.
    if (!name || name->trimmed().isEmpty())
        return false;
    if (setup.lot.isEmpty()) {
        const std::optional<QString> lot =
            m_dialogs.askText(this, tr("Production Station"), tr("Lot:"), QString());
        if (!lot || lot->trimmed().isEmpty())
            return false;
        setup.lot = lot->trimmed();
    }
    if (const QString problem = m_controller->start(setup, job, name->trimmed());
        !problem.isEmpty()) {
        showProblem(problem);
        return false;
    }
    // Kept as the suggestion for the next time the name is asked.
    m_operator = name->trimmed();
    m_setup = setup;
    if (m_settings && remember)
        m_setup.save(*m_settings);
    // The form now shows the set-up as used. A lot answered above stands there too, so the next
    // start from the page does not ask for it.
    m_setupPage->setSetup(m_setup);
    showProblem({});
    // Deleting a tile also takes it out of the grid, which leaves the cells free for the new ones.
    for (StationTile *tile : m_tiles)
        delete tile;
    m_tiles.clear();
    // Up to four ports share one row, more go in rows of three. With 5 ports, tiles 0 to 2 fill
    // row 0, and tile 3 lands at 3 / 3 = row 1, 3 % 3 = column 0. The minimum of 1 keeps the
    // division below defined.
    const int columns = setup.ports.size() > 4 ? 3 : std::max<int>(1, setup.ports.size());
    for (int i = 0; i < setup.ports.size(); ++i) {
        auto *tile = new StationTile(setup.ports[i], m_runPage);
        m_tileGrid->addWidget(tile, i / columns, i % columns);
        m_tiles.push_back(tile);
    }
    m_passed = m_failed = m_unwritten = 0;
    m_failures->clear();
    m_summary->clear();
    // Has to start before updateCounts(), which reads it for the rate.
    m_clock.start();
    m_stopButton->setEnabled(true);
    m_pages->setCurrentWidget(m_runPage);
    updateCounts();
    m_tiles.front()->setFocus();
    return true;
}

void StationWindow::stop()
{
    m_controller->stop();
    m_stopButton->setEnabled(false);
    // Asked after the controller's stop(): if the run has ended by then, the summary that ended()
    // wrote is not covered by this text.
    if (running())
        m_summary->setText(tr("Stopping: the chips in progress are finished first…"));
}

// During a run this only sets the flag and stops; ended() then calls it again, and that second
// call changes the page. It counts on running() being false once finished arrives.
void StationWindow::unlock()
{
    if (running()) {
        // Set before stop(), so that it is in place however soon the run ends.
        m_unlockWhenEnded = true;
        stop();
        return;
    }
    m_pages->setCurrentIndex(0);
    m_setupPage->setFocus();
}

void StationWindow::received(const StationEvent &event)
{
    // Keeps out events without a valid gateway number, before it is used to index the tiles and
    // ports.
    if (event.gateway < 0 || event.gateway >= static_cast<int>(m_tiles.size()))
        return;
    StationTile &tile = *m_tiles[static_cast<std::size_t>(event.gateway)];
    switch (event.kind) {
    case StationEvent::Kind::Connected:
    case StationEvent::Kind::Waiting:
        tile.showWaiting();
        return;
    case StationEvent::Kind::ConnectFailed:
        tile.showConnectFailed(tr("cannot connect to the gateway on this port"));
        return;
    case StationEvent::Kind::Appeared:
        tile.showChip(event.rom);
        return;
    case StationEvent::Kind::WritingPage:
        tile.showPage(event.page);
        return;
    // A damaged read is not a verdict: it changes neither the counts nor the failure list.
    case StationEvent::Kind::DamagedPart:
        tile.showDamagedPart(event.rom);
        return;
    case StationEvent::Kind::Verdict: {
        const QString reason = reasonText(event.verdict);
        tile.showVerdict(event.verdict, reason);
        // The conditional picks the counter itself, so exactly one of the two goes up per verdict.
        ++(event.verdict.passed ? m_passed : m_failed);
        if (!event.verdict.passed)
            addFailure(m_setup.ports[event.gateway],
                       romLabel(event.rom) + QStringLiteral("  ") + reason);
        if (m_setup.sound) {
            QApplication::beep();
            // The second beep waits 250 ms so that it is heard apart from the first. With `this`
            // as its context, the timer is dropped if the window is destroyed before.
            if (!event.verdict.passed)
                QTimer::singleShot(250, this, [] { QApplication::beep(); });
        }
        updateCounts();
        return;
    }
    case StationEvent::Kind::LineGone:
        tile.showEnded(tr("the line to the gateway is gone"));
        return;
    case StationEvent::Kind::RecordsRefused:
        tile.showEnded(tr("the records cannot be opened: %1").arg(event.detail));
        return;
    case StationEvent::Kind::DatabaseWaiting:
        tile.showDatabaseWaiting(event.detail);
        return;
    case StationEvent::Kind::DatabaseBack:
        tile.showDatabaseBack();
        return;
    // Listed among the failures but not counted as one, as the count is of chips.
    case StationEvent::Kind::RecordRefused:
        addFailure(m_setup.ports[event.gateway],
                   tr("a record held for the database was refused: %1").arg(event.detail));
        return;
    case StationEvent::Kind::RecordsLeft:
        // Summed over all such events of a run; the summary names the database of the last one.
        m_unwritten += event.count;
        m_database = event.detail;
        return;
    // Nothing to do per gateway: the end of the whole run comes by the controller's finished
    // signal.
    case StationEvent::Kind::Finished:
        return;
    }
}

void StationWindow::addFailure(const QString &port, const QString &text)
{
    m_failures->insertItem(0, port + QStringLiteral("  ") + text);
    // takeItem() hands the item over to the caller, so it has to be deleted here. The oldest is at
    // the bottom and goes first.
    while (m_failures->count() > FailuresShown)
        delete m_failures->takeItem(m_failures->count() - 1);
}

// Works out yield and rate from the counters. With 45 passed and 5 failed after 30 minutes, done
// is 50 and hours 0.5: yield 90.0%, 100 parts per hour. Failed chips count in the rate, but only
// passed ones towards the lot. It runs at the start and at each verdict, so the rate stands still
// in between.
void StationWindow::updateCounts()
{
    const int done = m_passed + m_failed;
    // At least 1 ms, so the rate never divides by zero.
    const double hours = std::max<qint64>(1, m_clock.elapsed()) / 3'600'000.0;
    QString text =
        tr("passed %1   failed %2   yield %3%   %4 parts per hour")
            .arg(m_passed)
            .arg(m_failed)
            .arg(done == 0 ? 0.0 : 100.0 * m_passed / done, 0, 'f', 1)
            .arg(done == 0 ? 0 : qRound(done / hours));
    if (m_setup.lotSize > 0)
        text += QStringLiteral("   ") + tr("%1 of %2").arg(m_passed).arg(m_setup.lotSize);
    text += QStringLiteral("   ") + tr("lot %1, operator %2").arg(m_setup.lot, m_operator);
    m_counts->setText(text);
}

QString StationWindow::countsText() const
{
    return m_counts->text();
}

QStringList StationWindow::failures() const
{
    QStringList lines;
    for (int i = 0; i < m_failures->count(); ++i)
        lines << m_failures->item(i)->text();
    return lines;
}

QString StationWindow::summaryText() const
{
    return m_summary->text();
}

// Writes the final summary, then carries out what was put off until the end. Closing comes before
// unlocking.
void StationWindow::ended()
{
    m_stopButton->setEnabled(false);
    QString summary = tr("Station stopped: %1 passed, %2 failed.").arg(m_passed).arg(m_failed);
    if (m_unwritten > 0)
        summary += QLatin1Char(' ')
            + tr("%n record(s) could not be written to the database %1.", "", m_unwritten)
                  .arg(m_database);
    m_summary->setText(summary);
    if (m_closeWhenEnded) {
        // Cleared first, so the wish to close does not carry over to a later run.
        m_closeWhenEnded = false;
        close();
        return;
    }
    if (m_unlockWhenEnded) {
        m_unlockWhenEnded = false;
        unlock();
    }
}

// Closes at once only when nothing runs. Otherwise the close is refused for now: stop() is called,
// and ended() calls close() again, which comes back here with running() false and is accepted.
void StationWindow::closeEvent(QCloseEvent *event)
{
    if (!running()) {
        event->accept();
        return;
    }
    // The question is asked only if a chip would be affected; an idle station stops without it.
    // Saying no leaves the run as it is.
    if (m_controller->chipsInProgress()
        && !m_dialogs.confirm(this, tr("Chips are being programmed. Finish them and close the "
                                       "station?"))) {
        event->ignore();
        return;
    }
    // The window closes once the chips in progress have their verdicts.
    m_closeWhenEnded = true;
    stop();
    event->ignore();
}
