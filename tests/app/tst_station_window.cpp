/*
 * Runs the station window against two simulated gateways, with scripted answers in place of its
 * dialogs, and checks what the window shows as well as what lands in chip memory. init() rebuilds
 * settings, dialogs and gateways before each test function and each data row, and makeStation()
 * wires a new window to them. A run goes on in the background: a test starts it, polls with the
 * QTRY macros for a verdict or for running() to turn false, and then reads the results. Where two
 * windows follow each other in one test, the settings file carries the set-up between them. The
 * commandLine rows test the parser alone.
 */
#include "main_window.h"
#include "scripted_dialogs.h"
#include "station_bench.h"
#include "station_command_line.h"
#include "station_controller.h"
#include "station_setup_page.h"
#include "station_tile.h"
#include "station_window.h"
#include "window_test_support.h"

#include <QAction>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>

class TestStationWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void passThenFail();
    void startNeedsOperator();
    void unlockEndsTheRun();
    void setupRemembered();
    void fileMenuOpensIt();
    void commandLine_data();
    void commandLine();
    void commandLineMistakeShown();

private:
    [[nodiscard]] StationSetup twoGatewaySetup() const;
    [[nodiscard]] std::unique_ptr<StationWindow> makeStation();

    // Lives as long as the test object, so files of one test function are still there for the
    // next; init() therefore gives each function a settings file of its own.
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    ScriptedDialogs m_dialogs;
    // The windows are locals of the test functions, so they are gone before init() replaces the
    // gateways they were wired to.
    std::unique_ptr<TwoGateways> m_gateways;
};

void TestStationWindow::init()
{
    // Named after the running function, e.g. setupRemembered.ini, so that a set-up remembered in
    // one test cannot turn up in another.
    m_settings = std::make_unique<QSettings>(
        m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction())),
        QSettings::IniFormat);
    // Drops the questions recorded so far as well; otherwise the asked counts would include those
    // of the test before.
    m_dialogs = ScriptedDialogs();
    m_gateways = std::make_unique<TwoGateways>();
}

StationSetup TestStationWindow::twoGatewaySetup() const
{
    // The leading :: reaches the free helper. Without it the name would find this member, which
    // takes no arguments. The 0x3C is the byte passThenFail looks for at address 0 of the good
    // chip.
    StationSetup setup = ::twoGatewaySetup(QDir(m_dir.path()), '\x3C');
    // Shows up in the counts line as "1 of 10".
    setup.lotSize = 10;
    return setup;
}

std::unique_ptr<StationWindow> TestStationWindow::makeStation()
{
    // m_settings keeps ownership; the window gets a plain pointer and must not outlive it.
    auto station = std::make_unique<StationWindow>(m_gateways->ports(), m_dialogs, m_settings.get());
    // Set before the window is handed out, so that no test can start a run without the pausers.
    station->controller().setPausers(m_gateways->pausers());
    return station;
}

// Two gateways give two tiles; the good chip passes with its serial, the write-protected one
// fails with its reason in words and in the list; the counts follow; Stop ends both and says
// the summary.
void TestStationWindow::passThenFail()
{
    const std::unique_ptr<StationWindow> station = makeStation();
    // The set-up names no lot, so two questions come: first the operator, then the lot.
    m_dialogs.textAnswers = {QStringLiteral("Ann"), QStringLiteral("LOT-7")};
    QVERIFY(station->start(twoGatewaySetup()));
    QCOMPARE(m_dialogs.asked.size(), 2);
    QCOMPARE(station->tiles().size(), std::size_t(2));
    StationTile &passing = *station->tiles()[0];
    StationTile &failing = *station->tiles()[1];
    // The verdicts arrive while the event loop runs, so each tile is polled for up to 20 s.
    QTRY_COMPARE_WITH_TIMEOUT(passing.verdictText(), QStringLiteral("PASS"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(failing.verdictText(), QStringLiteral("FAIL"), 20000);
    QCOMPARE(passing.romText(), QStringLiteral("ROM ") + romLabel(chipRom(1)));
    // Both gateways draw from one counter that starts at 500, and which of them draws first is a
    // matter of timing.
    QVERIFY2(passing.serialText() == QLatin1String("serial 500")
                 || passing.serialText() == QLatin1String("serial 501"),
             qPrintable(passing.serialText()));
    QVERIFY2(failing.statusText().contains(QLatin1String("write-protected")), qPrintable(failing.statusText()));
    // The failed chip's serial is shown too, with what became of it: refused at its first
    // page, the chip never got it, and the number went back for the next chip.
    QVERIFY2(failing.serialText().endsWith(QLatin1String(" (given back)")),
             qPrintable(failing.serialText()));
    QVERIFY(failing.summaryText().contains(failing.serialText()));
    // Stops at "serial 50" because the last digit may be 0 or 1.
    QVERIFY(passing.summaryText().startsWith(QStringLiteral("A · PASS · serial 50")));
    QVERIFY(passing.accessibleName().contains(QLatin1String("PASS")));
    // One pass out of two finished chips is 50.0%.
    QVERIFY(station->countsText().startsWith(QLatin1String("passed 1   failed 1   yield 50.0%")));
    // The lot counts passed chips only: the failed one does not make it 2 of 10.
    QVERIFY(station->countsText().contains(QLatin1String("1 of 10")));
    QVERIFY(station->countsText().contains(QLatin1String("lot LOT-7, operator Ann")));
    QCOMPARE(station->failures().size(), 1);
    QVERIFY(station->failures().front().startsWith(QStringLiteral("B  ") + romLabel(chipRom(2))));

    station->stop();
    // stop() may return before the gateways have finished, so the summary and the chip memory are
    // read after running() has turned false.
    QTRY_VERIFY_WITH_TIMEOUT(!station->running(), 20000);
    QCOMPARE(station->summaryText(), QStringLiteral("Station stopped: 1 passed, 1 failed."));
    // The good chip holds the image with its serial; the other was left as it was.
    const std::span<const std::uint8_t> memory = m_gateways->simulators[0]->chips()[0]->memory();
    QCOMPARE(memory[0], std::uint8_t(0x3C));
    // A failed chip is reported in its tile and in the list, not by a message box.
    QVERIFY(m_dialogs.shown.isEmpty());
}

void TestStationWindow::startNeedsOperator()
{
    // init() left no scripted answers, which is what makes the operator question come back
    // cancelled.
    const std::unique_ptr<StationWindow> station = makeStation();
    // The operator's name is cancelled: nothing starts, no gateway is opened.
    QVERIFY(!station->start(twoGatewaySetup()));
    QVERIFY(!station->running());
    // A set-up that cannot start says why in the window, before anything is asked.
    StationSetup noImage = twoGatewaySetup();
    noImage.imageFile = m_dir.filePath(QStringLiteral("missing.bin"));
    // The first start did ask for the operator; the list is emptied so that it shows what the
    // second one asks.
    m_dialogs.asked.clear();
    QVERIFY(!station->start(noImage));
    QVERIFY(station->problemText().contains(QLatin1String("missing.bin")));
    QVERIFY(m_dialogs.asked.isEmpty());
}

void TestStationWindow::unlockEndsTheRun()
{
    const std::unique_ptr<StationWindow> station = makeStation();
    StationSetup setup = twoGatewaySetup();
    setup.lot = QStringLiteral("L1");
    m_dialogs.textAnswers = {QStringLiteral("Bob")};
    QVERIFY(station->start(setup));
    QCOMPARE(m_dialogs.asked.size(), 1); // the lot was given: only the operator is asked
    // isVisibleTo() judges the page relative to its window, so the check holds whether or not the
    // window itself is on the screen.
    QVERIFY(!station->setupPage().isVisibleTo(station.get()));
    station->unlock();
    QTRY_VERIFY_WITH_TIMEOUT(!station->running(), 20000);
    // Polled as well, since the page may come back slightly later than running() turns false.
    QTRY_VERIFY(station->setupPage().isVisibleTo(station.get()));
}

void TestStationWindow::setupRemembered()
{
    {
        // The inner scope destroys this window before the next one is made, so the second can know
        // the set-up from the settings only.
        const std::unique_ptr<StationWindow> station = makeStation();
        StationSetup setup = twoGatewaySetup();
        setup.lot = QStringLiteral("L2");
        setup.romAt = 0x40;
        // The range 0 to 0x1FD ends right before the field at 0x1FE, so the CRC does not cover
        // itself.
        setup.crc16 = Crc16Field{0x1FE, 0, 0x1FD};
        m_dialogs.textAnswers = {QStringLiteral("Cy")};
        QVERIFY(station->start(setup));
        station->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!station->running(), 20000);
    }
    const std::unique_ptr<StationWindow> again = makeStation();
    const StationSetup remembered = again->setupPage().setup();
    QCOMPARE(remembered.ports, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(remembered.lot, QStringLiteral("L2"));
    QCOMPARE(remembered.romAt, std::optional<int>(0x40));
    QCOMPARE(remembered.crc16->address, 0x1FE);
    QCOMPARE(remembered.serialStart, quint64(500));
    // A field that was not set must come back unset; address 0 would be a real place in the
    // memory.
    QVERIFY(!remembered.dateAt);
}

void TestStationWindow::fileMenuOpensIt()
{
    RecordingPauser pauser;
    TestWindowSetup setup;
    setup.settings = m_settings.get();
    const std::unique_ptr<MainWindow> window =
        makeTestWindow(m_dialogs, m_gateways->ports(), pauser, setup);
    // The station window is made on demand, when the action is first triggered.
    QVERIFY(!window->stationWindow());
    window->controls().stationAction->trigger();
    QVERIFY(window->stationWindow());
    QVERIFY(window->stationWindow()->isVisible());
    window->stationWindow()->close();
}

void TestStationWindow::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // empty: a set-up
    QTest::addColumn<QStringList>("ports");

    // Addresses are hexadecimal without a prefix, while counts and the serial start are decimal:
    // --rom-at 20 means 0x20 and the 10 in --serial means 0x10, but --serial-start 70 is seventy.
    QTest::newRow("the station's options")
        << QStringList{"--station", "image.bin", "-p", "A", "-p", "B", "--pace", "fast",
                       "--retries", "5", "--serial", "10:4:be", "--serial-start", "70",
                       "--rom-at", "20", "--date-at", "30", "--crc16-at", "1FE:0-1FD"}
        << QString() << QStringList{"A", "B"};
    // A list after one -p must give the same ports as a repeated -p.
    QTest::newRow("--station=FILE and a list of ports")
        << QStringList{"--station=image.bin", "-p", "A,B"} << QString() << QStringList{"A", "B"};
    QTest::newRow("a mistake in the CLI's words")
        << QStringList{"--station", "image.bin", "-p", "A", "--pace", "slow"}
        << QStringLiteral("--pace is standard or fast, not \"slow\"") << QStringList{};
    // The window reads its command line as the CLI does: the environment's port counts too.
    QTest::newRow("no port")
        << QStringList{"--station", "image.bin"}
        << QStringLiteral("station needs the gateway's port: -p PORT (or DS24B33_PORT=PORT)")
        << QStringList{};
    // One message names all the refused options together. --log is not among them: the window
    // takes it.
    QTest::newRow("an option the window does not take")
        << QStringList{"--station", "image.bin", "-p",      "A",
                       "--log",     "x.jsonl",   "--force", "--no-verify"}
        << QStringLiteral("--force, --no-verify: not for the station window (ds24b33-cli "
                          "station takes it)")
        << QStringList{};
    QTest::newRow("no file") << QStringList{"--station"}
                             << QStringLiteral("--station needs the image FILE") << QStringList{};
}

void TestStationWindow::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QStringList, ports);
    const StationCommandLine read =
        readStationCommandLine(QStringList{QStringLiteral("ds24b33-programmer")} + arguments);
    // The set-up is present even when there is a mistake: it says that the station was asked for,
    // and error says what was wrong. A command line without --station leaves it empty, as the last
    // check shows.
    QVERIFY(read.setup);
    QCOMPARE(read.error, error);
    if (!error.isEmpty())
        return;
    QCOMPARE(read.setup->imageFile, QStringLiteral("image.bin"));
    QCOMPARE(read.setup->ports, ports);
    // Only the first row carries the other options; the row with the list of ports ends with the
    // checks above.
    if (arguments.contains(QLatin1String("--serial"))) {
        QCOMPARE(read.setup->pace, Pace::Fast);
        QCOMPARE(read.setup->retries, 5);
        QVERIFY(read.setup->serialOn);
        QCOMPARE(read.setup->serialAddress, 0x10);
        QCOMPARE(read.setup->serialEncoding, SerialEncoding::BigEndian);
        QCOMPARE(read.setup->serialStart, quint64(70));
        QCOMPARE(read.setup->romAt, std::optional<int>(0x20));
        QCOMPARE(read.setup->dateAt, std::optional<int>(0x30));
        QCOMPARE(read.setup->crc16->to, 0x1FD);
    }
    QVERIFY(!readStationCommandLine({QStringLiteral("ds24b33-programmer")}).setup);
}

// The line PC's start: the window opens running and asks only for the operator; a mistake is
// shown in the window, which then waits on its set-up page.
void TestStationWindow::commandLineMistakeShown()
{
    const std::unique_ptr<StationWindow> station = makeStation();
    m_dialogs.textAnswers = {QStringLiteral("Dee"), QStringLiteral("L3")};
    // An empty return means that the run started.
    QCOMPARE(station->startFromCommandLine(twoGatewaySetup(), QString()), QString());
    QVERIFY(station->running());
    QCOMPARE(m_dialogs.asked.size(), 2);
    station->stop();
    QTRY_VERIFY_WITH_TIMEOUT(!station->running(), 20000);
    // Not remembered: the next plain start offers what the engineer set up.
    QVERIFY(!m_settings->contains(QStringLiteral("station/ports")));

    const std::unique_ptr<StationWindow> wrong = makeStation();
    // The set-up passed along is a valid one, so it is the message alone that keeps the run from
    // starting.
    QCOMPARE(wrong->startFromCommandLine(twoGatewaySetup(),
                                         QStringLiteral("--pace is standard or fast")),
             QStringLiteral("--pace is standard or fast"));
    QVERIFY(!wrong->running());
    QCOMPARE(wrong->problemText(), QStringLiteral("--pace is standard or fast"));
    QVERIFY(wrong->setupPage().isVisibleTo(wrong.get()));
}

// Creates a QApplication, which the widgets need.
QTEST_MAIN(TestStationWindow)
#include "tst_station_window.moc"
