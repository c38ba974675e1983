// The progress window while an operation runs: the standard window and the detailed one
// (Device ▸ Detailed Progress), its Cancel at a page boundary with what the chip and the tab
// then hold, and the window still answering requests meanwhile. On the simulated gateway and
// a virtual clock.
#include "dump_view.h"
#include "frame_pacer.h"
#include "gateway_simulator.h"
#include "main_window.h"
#include "progress_window.h"
#include "recording_pauser.h"
#include "scripted_dialogs.h"
#include "simulator_port.h"
#include "tab_documents.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

const RomCode Rom{0x23, 0x30, 0xB3, 0x24, 0x00, 0x00, 0x00, 0x3A};

QByteArray page(const QByteArray &memory, int index)
{
    return memory.mid(index * 32, 32);
}

enum class Command {
    Read,
    Write,
    Compare,
    ReadScratchpad,
    Scan,
};

// The virtual clock, with a hook in every pause: where the test acts while the operation runs.
class HookedPauser : public RecordingPauser {
public:
    void sleepUntil(std::chrono::nanoseconds deadline) override
    {
        RecordingPauser::sleepUntil(deadline);
        if (duringOperation)
            duringOperation();
    }
    std::function<void()> duringOperation;
};

} // namespace

Q_DECLARE_METATYPE(Command)

class ProgressTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theWindowAsItIs_data();
    void theWindowAsItIs();
    void aJobsPhasesAreNamed_data();
    void aJobsPhasesAreNamed();
    void cancelStopsAtAPage_data();
    void cancelStopsAtAPage();
    void requestsAnswerWhileInputIsDiscarded();

private:
    void run(Command command);
    [[nodiscard]] QByteArray chip() const
    {
        const Ds24b33Model *model = m_simulator->findChip(Rom);
        return {reinterpret_cast<const char *>(model->memory().data()),
                static_cast<qsizetype>(model->memory().size())};
    }
    [[nodiscard]] DumpView *view() const { return m_window->tab(0).dataMemoryView; }

    ScriptedDialogs m_dialogs;
    std::unique_ptr<HookedPauser> m_pauser;
    std::unique_ptr<GatewaySimulator> m_simulator;
    std::unique_ptr<MainWindow> m_window;
    QTemporaryDir m_noPicture;
};

void ProgressTest::init()
{
    m_window.reset();
    m_dialogs = ScriptedDialogs();
    m_pauser = std::make_unique<HookedPauser>();
    m_simulator = std::make_unique<GatewaySimulator>(
        [pauser = m_pauser.get()] { return pauser->nowUs(); }, SimulatorFaults{});
    m_simulator->addChip(Rom).setMemory(
        std::span(reinterpret_cast<const std::uint8_t *>(patternMemory(3).constData()), 512));
    auto factory = [this](const QString &) -> std::unique_ptr<Port> {
        return std::make_unique<SimulatorPort>(
            *m_simulator, [pauser = m_pauser.get()](std::int64_t microseconds) {
                pauser->advance(std::chrono::microseconds(microseconds));
            });
    };
    m_window = makeTestWindow(m_dialogs, factory, *m_pauser,
                              {{QStringLiteral("SIM")}, {m_noPicture.path()}});
    QVERIFY(showActive(*m_window));
    m_window->device().connectGateway();
    QVERIFY(m_window->link().isConnected());
    m_window->setSelectedRom(Rom);
    // The tab's bytes came from a file: a write asks nothing.
    for (int n = 0; n < 512; ++n)
        view()->model().putDumpByte(n, static_cast<std::uint8_t>(patternMemory(5)[n]));
    m_window->tab(0).fileName = m_noPicture.filePath(QStringLiteral("image.bin"));
    m_window->documents().setCurrentTabReadFrom(Rom);
}

void ProgressTest::run(Command command)
{
    WindowDevice &device = m_window->device();
    switch (command) {
    case Command::Read:
        device.readDataMemory();
        break;
    case Command::Write:
        device.writeDataMemory();
        break;
    case Command::Compare:
        device.compareWithChip();
        break;
    case Command::ReadScratchpad:
        device.readScratchpad();
        break;
    case Command::Scan:
        device.scanNetwork();
        break;
    }
    m_pauser->duringOperation = {};
}

void ProgressTest::theWindowAsItIs_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("detailed");
    QTest::addColumn<QString>("operation"); // empty: the standard window
    QTest::addColumn<QString>("step"); // a pattern
    QTest::addColumn<bool>("cancellable");
    QTest::addColumn<int>("fewestSeconds"); // the time left said, a fifth of the way in
    QTest::addColumn<int>("mostSeconds");

    QTest::newRow("off: the standard window")
        << Command::Write << false << QString() << QString() << false << 0 << 0;
    // About 1.1 s a page at the standard pace, 13 pages to go.
    QTest::newRow("write") << Command::Write << true << "Writing Data Memory from Page 1"
                           << "Page ([1-9]|1[0-6]) of 16" << true << 11 << 17;
    QTest::newRow("read") << Command::Read << true << "Reading Data Memory into Page 1"
                          << "Page ([1-9]|1[0-6]) of 16" << true << 1 << 2;
    QTest::newRow("scratchpad") << Command::ReadScratchpad << true
                                << "Reading Scratchpad into Page 1"
                                << "Byte ([1-9]|[12][0-9]|3[0-2]) of 32" << false << 1 << 1;
    QTest::newRow("scan") << Command::Scan << true << "Scanning the 1-Wire Network"
                          << "" << false << 1 << 2;
}

void ProgressTest::theWindowAsItIs()
{
    QFETCH(Command, command);
    QFETCH(bool, detailed);
    QFETCH(QString, operation);
    QFETCH(QString, step);
    QFETCH(bool, cancellable);
    QFETCH(int, fewestSeconds);
    QFETCH(int, mostSeconds);
    m_window->controls().detailedProgressAction->setChecked(detailed);

    bool seen = false;
    m_pauser->duringOperation = [&] {
        ProgressWindow *progress = m_window->progressWindow();
        if (seen || !progress || progress->position() < 20)
            return;
        seen = true;
        progress->present();
        QVERIFY(progress->isVisible());
        if (!detailed) {
            // As it always was: the bar alone, 281 × 33, no title, centred on the screen.
            QCOMPARE(progress->size(), QSize(281, 33));
            QCOMPARE(progress->windowTitle(), QString());
            QVERIFY(progress->findChildren<QLabel *>().isEmpty());
            QVERIFY(progress->findChildren<QPushButton *>().isEmpty());
            QVERIFY(!progress->isDetailed());
            return;
        }
        QCOMPARE(progress->operationLabel->text(), operation);
        QCOMPARE(progress->windowTitle(), operation);
        QVERIFY2(QRegularExpression(QStringLiteral("^(%1)$").arg(step))
                     .match(progress->stepLabel->text())
                     .hasMatch(),
                 qPrintable(progress->stepLabel->text()));
        const QRegularExpressionMatch left =
            QRegularExpression(QStringLiteral("^About ([0-9]+) s left$"))
                .match(progress->timeLabel->text());
        QVERIFY2(left.hasMatch() && left.captured(1).toInt() >= fewestSeconds
                     && left.captured(1).toInt() <= mostSeconds,
                 qPrintable(progress->timeLabel->text()));
        QCOMPARE(progress->cancelButton->isEnabled(), cancellable);
        // The user sees which tab is being read or written.
        const QTabBar *tabs = m_window->controls().tabWidget->tabBar();
        const QRect tabBar(tabs->mapToGlobal(QPoint(0, 0)), tabs->size());
        QVERIFY(!progress->frameGeometry().intersects(tabBar));
    };
    run(command);
    QVERIFY(seen);
    QCOMPARE(m_dialogs.shown.size(), 1); // the completion box, as ever
}

// With Retry on a Noisy Line a command goes over the pages twice; the second time the step says
// why.
void ProgressTest::aJobsPhasesAreNamed_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("read") << Command::Read << QStringList{"Page", "Confirming page"};
    QTest::newRow("write") << Command::Write << QStringList{"Page", "Reading back page"};
}

void ProgressTest::aJobsPhasesAreNamed()
{
    QFETCH(Command, command);
    QFETCH(QStringList, steps);
    m_window->controls().detailedProgressAction->setChecked(true);
    m_window->controls().noisyLineAction->setChecked(true);
    QStringList seen;
    m_pauser->duringOperation = [&] {
        ProgressWindow *progress = m_window->progressWindow();
        if (!progress)
            return;
        progress->present();
        const QString step = progress->stepLabel->text().remove(
            QRegularExpression(QStringLiteral(" [0-9]+ of 16$")));
        if (!step.isEmpty() && (seen.isEmpty() || seen.last() != step))
            seen << step;
    };
    run(command);
    QCOMPARE(seen, steps);
}

void ProgressTest::cancelStopsAtAPage_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("engine"); // Retry on a Noisy Line
    QTest::addColumn<int>("atPercent"); // Cancel once the bar has reached it
    QTest::addColumn<bool>("escape"); // Escape instead of a click on Cancel

    QTest::newRow("write") << Command::Write << false << 30 << false;
    QTest::newRow("write, Escape") << Command::Write << false << 70 << true;
    QTest::newRow("write, in the first page") << Command::Write << false << 0 << false;
    QTest::newRow("write with retries") << Command::Write << true << 50 << false;
    QTest::newRow("read") << Command::Read << false << 40 << false;
    QTest::newRow("read with retries") << Command::Read << true << 40 << true;
    QTest::newRow("compare") << Command::Compare << false << 40 << false;
}

void ProgressTest::cancelStopsAtAPage()
{
    QFETCH(Command, command);
    QFETCH(bool, engine);
    QFETCH(int, atPercent);
    QFETCH(bool, escape);
    m_window->controls().detailedProgressAction->setChecked(true);
    m_window->controls().noisyLineAction->setChecked(engine);
    const QByteArray chipBefore = chip();
    // An edit of the user's before the operation: a cancelled read must keep it and its undo.
    m_window->documents().recordViewEdit(view(), QStringLiteral("typed"),
                                         [this] { view()->model().putDumpByte(3, 0x42); });
    const QByteArray tabBefore = memoryOf(view()->model());
    const QUndoStack *undo = m_window->documents().undoGroup()->activeStack();
    const int undoCount = undo->count();

    bool pressed = false;
    m_pauser->duringOperation = [&] {
        ProgressWindow *progress = m_window->progressWindow();
        if (pressed || !progress || progress->position() < atPercent)
            return;
        pressed = true;
        // Through the input the operation otherwise discards.
        if (escape)
            QTest::keyClick(progress, Qt::Key_Escape);
        else
            QTest::mouseClick(progress->cancelButton, Qt::LeftButton);
        QVERIFY(!progress->cancelButton->isEnabled());
    };
    run(command);
    QVERIFY(pressed);

    // No box: the user asked for it. The link is fine.
    QVERIFY2(m_dialogs.shown.isEmpty(), qPrintable(m_dialogs.shown.value(0).text));
    QVERIFY(m_window->progressWindow() == nullptr);
    QVERIFY(m_window->link().isConnected());
    // The tab is as it was, its undo history too.
    QCOMPARE(memoryOf(view()->model()), tabBefore);
    QCOMPARE(undo->count(), undoCount);
    const QString status = m_window->controls().statusLine->text();
    switch (command) {
    case Command::Read:
        QCOMPARE(chip(), chipBefore);
        QCOMPARE(status, QStringLiteral("Read Data Memory cancelled: the tab is as it was before"));
        break;
    case Command::Compare:
        QVERIFY(view()->markedBytes().isEmpty());
        QCOMPARE(status,
                 QStringLiteral("Compare Data Memory with Chip cancelled: nothing compared"));
        break;
    case Command::Write: {
        // The chip holds the tab's bytes in its first pages, its own in the others: exactly
        // as many as the status line says, and never half a page.
        int written = 0;
        while (written < 16 && page(chip(), written) == page(tabBefore, written))
            ++written;
        for (int p = written; p < 16; ++p)
            QCOMPARE(page(chip(), p), page(chipBefore, p));
        if (atPercent == 0) {
            // Pressed in the first page's first transaction: that page is finished.
            QCOMPARE(written, 1);
            QCOMPARE(status,
                     QStringLiteral("Cancelled after 1 of 16 pages written: "
                                    "page 0 holds this tab's bytes"));
        } else {
            QVERIFY2(written > 1 && written < 16, qPrintable(QString::number(written)));
            QCOMPARE(status,
                     QStringLiteral("Cancelled after %1 of 16 pages written: "
                                    "pages 0–%2 hold this tab's bytes")
                         .arg(written)
                         .arg(written - 1));
        }
        break;
    }
    case Command::ReadScratchpad:
    case Command::Scan:
        QFAIL("not cancellable");
    }
}

// While a write holds the user-interface thread, a key press for the dump is discarded, but a
// timer fires and a request of the accessibility bus (which reaches this thread as a queued
// call from the bus's own) is answered within a few milliseconds, by the progress window.
void ProgressTest::requestsAnswerWhileInputIsDiscarded()
{
    view()->setFocus();
    const QByteArray before = memoryOf(view()->model());
    bool timerFired = false;
    std::chrono::nanoseconds longestWait{};
    int answers = 0;
    int pauses = 0;
    m_pauser->duringOperation = [&] {
        // Now and then through the write, in long pauses and short ones alike.
        if (++pauses % 97 != 0 || !m_window->progressWindow())
            return;
        if (pauses == 97) {
            QCoreApplication::postEvent(
                view(),
                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A")));
            QTimer::singleShot(0, this,
                               [&] { timerFired = m_window->progressWindow() != nullptr; });
        }
        const std::chrono::nanoseconds asked = m_pauser->now();
        QMetaObject::invokeMethod(
            this,
            [&, asked] {
                ProgressWindow *progress = m_window->progressWindow();
                QVERIFY(progress);
                QAccessibleInterface *window = QAccessible::queryAccessibleInterface(progress);
                QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Progress"));
                QCOMPARE(window->role(), QAccessible::Dialog);
                QAccessibleInterface *bar =
                    QAccessible::queryAccessibleInterface(progress->progressBar);
                QCOMPARE(bar->role(), QAccessible::ProgressBar);
                QCOMPARE(bar->valueInterface()->currentValue().toInt(),
                         progress->progressBar->value());
                longestWait = std::max(longestWait, m_pauser->now() - asked);
                ++answers;
            },
            Qt::QueuedConnection);
    };
    run(Command::Write);

    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown.first().text, QStringLiteral("Запись завершена"));
    QVERIFY(timerFired);
    QVERIFY(answers > 20);
    // Not a frame (40 ms) nor a page's 200 ms reset pause later: within a slice of a pause.
    QVERIFY2(longestWait <= FramePacer::ServeSlice + std::chrono::milliseconds(2),
             qPrintable(QString::number(longestWait.count())));
    QCOMPARE(memoryOf(view()->model()), before);
    QCOMPARE(chip(), before);
}

std::unique_ptr<QObject> makeProgressTest()
{
    return std::make_unique<ProgressTest>();
}

#include "tst_app_progress.moc"
