// The window's device commands against the simulated gateway, on virtual time: every message,
// the progress window's end and the state of the connection after each way out.
#include "dump_view.h"
#include "gateway_simulator.h"
#include "main_window.h"
#include "progress_window.h"
#include "recording_pauser.h"
#include "scripted_dialogs.h"
#include "simulator_port.h"
#include "window_jobs.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

enum class WindowCommand;

namespace {

// Bus order puts 23 30 B3 … before 23 5A 3C …: they first differ at bit 9.
const RomCode FirstRom{0x23, 0x30, 0xB3, 0x24, 0x00, 0x00, 0x00, 0x3A};
const RomCode SecondRom{0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B};

QByteArray chipMemory(const Ds24b33Model &chip)
{
    return QByteArray(reinterpret_cast<const char *>(chip.memory().data()),
                      static_cast<int>(chip.memory().size()));
}

} // namespace

Q_DECLARE_METATYPE(WindowCommand)

class DeviceCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void scanListsDevicesInBusOrder();
    void scanFailures_data();
    void scanFailures();
    void connectSaysWhenRepliesComeLate_data();
    void connectSaysWhenRepliesComeLate();
    void selectRom();
    void readIntoCurrentTabOnly();
    void readFailureRestoresTheView();
    void absentChipIsNotAnErasedChip_data();
    void absentChipIsNotAnErasedChip();
    void readsKeepTheViewsWhereTheUserWas_data();
    void readsKeepTheViewsWhereTheUserWas();
    void writeVerifiesEveryPage_data();
    void writeVerifiesEveryPage();
    void writeFailureSaysHowFarItGot();
    void manualSequenceCopiesOnePage();
    void manualCopyRefused();
    void invalidFieldSendsNothing();
    void fastPace_data();
    void fastPace();
    void retryOnANoisyLine_data();
    void retryOnANoisyLine();
    void noisyLineResults_data();
    void noisyLineResults();
    void jobFindings_data();
    void jobFindings();
    void writeFromABlankTabAsks_data();
    void writeFromABlankTabAsks();
    void lostReplyPointsToTheNoisyLineSetting();
    void writeToAnotherChipAsks_data();
    void writeToAnotherChipAsks();
    void inputDuringAWriteIsDiscarded_data();
    void inputDuringAWriteIsDiscarded();

private:
    void start(SimulatorFaults faults = {}, TimingModel timing = TimingModel::Instant);
    void selectFirstChip();
    [[nodiscard]] QString lastMessage() const
    {
        return m_dialogs.shown.isEmpty() ? QString() : m_dialogs.shown.last().text;
    }
    [[nodiscard]] QString lastCaption() const
    {
        return m_dialogs.shown.isEmpty() ? QString() : m_dialogs.shown.last().caption;
    }

    ScriptedDialogs m_dialogs;
    // The virtual clock, with a hook that runs inside a pause: where the window lets the user's
    // events through during an operation.
    class HookedPauser : public RecordingPauser {
    public:
        void sleepUntil(std::chrono::nanoseconds deadline) override
        {
            RecordingPauser::sleepUntil(deadline);
            if (++pauses == 10 && duringOperation)
                duringOperation();
        }
        std::function<void()> duringOperation;
        int pauses = 0;
    };
    std::unique_ptr<HookedPauser> m_pauser;
    std::unique_ptr<GatewaySimulator> m_simulator;
    std::unique_ptr<MainWindow> m_window;
    QTemporaryDir m_noPicture;
};

void DeviceCommandsTest::start(SimulatorFaults faults, TimingModel timing)
{
    m_window.reset();
    m_dialogs = ScriptedDialogs();
    m_pauser = std::make_unique<HookedPauser>();
    m_simulator = std::make_unique<GatewaySimulator>(
        [pauser = m_pauser.get()] { return pauser->nowUs(); }, faults);
    m_simulator->addChip(SecondRom).setMemory(
        std::span(reinterpret_cast<const std::uint8_t *>(patternMemory(3).constData()), 512));
    m_simulator->addChip(FirstRom);
    m_simulator->setTimingModel(timing);
    // A reply waited for lets the virtual clock run on to its arrival.
    auto factory = [this](const QString &) -> std::unique_ptr<Port> {
        return std::make_unique<SimulatorPort>(
            *m_simulator, [pauser = m_pauser.get()](std::int64_t microseconds) {
                pauser->advance(std::chrono::microseconds(microseconds));
            });
    };
    m_window = makeTestWindow(m_dialogs, factory, *m_pauser,
                              {{QStringLiteral("SIM")}, {m_noPicture.path()}});
    m_dialogs.progressProbe = [this] { return m_window->progressWindow() != nullptr; };
    m_window->device().connectGateway();
    QVERIFY(m_window->link().isConnected());
}

void DeviceCommandsTest::selectFirstChip()
{
    m_window->setSelectedRom(FirstRom);
}

void DeviceCommandsTest::scanListsDevicesInBusOrder()
{
    start();
    m_window->device().scanNetwork();
    QCOMPARE(lastMessage(), QStringLiteral("Поиск завершён"));
    QCOMPARE(lastCaption(), QStringLiteral("OK"));
    QCOMPARE(m_window->controls().foundEdit->text(), QStringLiteral("2"));
    QCOMPARE(m_window->controls().romList->rowCount(), 2);
    QCOMPARE(m_window->controls().romList->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(m_window->controls().romList->item(0, 1)->text(),
             QStringLiteral("23 30 B3 24 00 00 00 3A "));
    QCOMPARE(m_window->controls().romList->item(1, 1)->text(),
             QStringLiteral("23 5A 3C 11 00 00 00 5B "));
    QVERIFY(m_window->link().isConnected());
    QVERIFY(m_window->progressWindow() == nullptr);

    m_window->device().scanNetwork(); // a second scan starts numbering at 1 again
    QCOMPARE(m_window->controls().romList->rowCount(), 2);
    QCOMPARE(m_window->controls().romList->item(1, 0)->text(), QStringLiteral("2"));
}

void DeviceCommandsTest::scanFailures_data()
{
    QTest::addColumn<bool>("emptyBus");
    QTest::addColumn<bool>("badCrcDevice");
    QTest::addColumn<bool>("loopback");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("listed");
    QTest::newRow("empty bus") << true << false << false << "Ошибка, с шины считаны две единицы"
                               << 0;
    // The bad device (23 BA …) sorts after both chips: they stay listed.
    QTest::newRow("bad CRC") << false << true << false << "Ошибка CRC" << 2;
    // No gateway, the adapter's TX joined to its RX: the bus looks empty, and the port echoes.
    QTest::newRow("a port that echoes")
        << false << false << true
        << "Ошибка, с шины считаны две единицы\nThe port echoes back every byte it is sent: no "
           "gateway answers on it (its TX and RX joined: a loopback plug, or a cable with no "
           "gateway on it)."
        << 0;
}

void DeviceCommandsTest::scanFailures()
{
    QFETCH(bool, emptyBus);
    QFETCH(bool, badCrcDevice);
    QFETCH(bool, loopback);
    QFETCH(QString, message);
    QFETCH(int, listed);
    SimulatorFaults faults;
    faults.emptyBus = emptyBus;
    faults.badCrcDevice = badCrcDevice;
    faults.loopback = loopback;
    start(faults);

    m_window->device().scanNetwork();
    QCOMPARE(lastMessage(), message);
    QCOMPARE(lastCaption(), QStringLiteral("Error"));
    QCOMPARE(m_window->controls().foundEdit->text(), QString::number(listed));
    QCOMPARE(m_window->foundCount(), listed);
    QCOMPARE(m_window->controls().romList->rowCount(), std::max(listed, 1));
    if (listed == 0)
        QVERIFY(m_window->controls().romList->item(0, 0) == nullptr
                || m_window->controls().romList->item(0, 0)->text().isEmpty());
    QVERIFY(!m_window->link().isConnected());
    QVERIFY(!m_window->controls().readDataMemoryButton->isEnabled()
            && m_window->controls().connectButton->isEnabled());
    QVERIFY(m_window->progressWindow() == nullptr);
}

void DeviceCommandsTest::connectSaysWhenRepliesComeLate_data()
{
    QTest::addColumn<int>("usbLatencyMs");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("advice"); // the status line's tooltip
    QTest::newRow("a plain line") << 0 << ""
                                  << "";
    QTest::newRow("4 ms: at the threshold") << 4 << ""
                                            << "";
    QTest::newRow("the common 16 ms")
        << 16 << "Adapter replies 16 ms late: set its latency timer to 1 ms"
        << "The adapter delivers replies 16 ms late; set its latency timer to 1 ms: on Windows, "
           "Device Manager ▸ the port's Properties ▸ Port Settings ▸ Advanced ▸ Latency Timer "
           "(msec); on Linux, /sys/bus/usb-serial/devices/SIM/latency_timer";
}

void DeviceCommandsTest::connectSaysWhenRepliesComeLate()
{
    QFETCH(int, usbLatencyMs);
    QFETCH(QString, status);
    QFETCH(QString, advice);
    SimulatorFaults faults;
    faults.usbLatencyMs = usbLatencyMs;
    start(faults);
    QCOMPARE(m_window->controls().statusLine->text(), status);
    QCOMPARE(m_window->controls().statusLine->toolTip(), advice);
    QVERIFY(m_dialogs.shown.isEmpty()); // a warning, not a box to click away
    // The status line holds it whole.
    QVERIFY(m_window->controls().statusLine->fontMetrics().horizontalAdvance(status)
            < m_window->controls().statusLine->contentsRect().width());
}

void DeviceCommandsTest::selectRom()
{
    start();
    m_window->device().selectRom(); // before any scan: the empty row
    QCOMPARE(lastMessage(), QStringLiteral("Не выбрана строка, содержащая ROM"));
    QCOMPARE(m_window->controls().selectedRomEdit->text(),
             QStringLiteral("FF FF FF FF FF FF FF FF "));

    m_window->device().scanNetwork();
    m_window->device().disconnectGateway(); // works without a connection
    m_window->controls().romList->setCurrentCell(1, 1);
    m_window->controls().selectRomAction->trigger();
    QCOMPARE(m_window->controls().selectedRomEdit->text(),
             QStringLiteral("23 5A 3C 11 00 00 00 5B "));
    QCOMPARE(m_window->selectedRom(), SecondRom);
}

void DeviceCommandsTest::readIntoCurrentTabOnly()
{
    start();
    m_window->setSelectedRom(SecondRom);
    m_window->controls().tabWidget->setCurrentIndex(1);
    const QByteArray firstTab = m_window->tab(0).dataMemory.text();
    m_window->device().readDataMemory();
    QCOMPARE(lastMessage(), QStringLiteral("Чтение завершено"));
    QCOMPARE(lastCaption(), QStringLiteral("OK"));
    QVERIFY(!m_dialogs.shown.last().progressShown); // removed before the completion message
    QCOMPARE(memoryOf(m_window->tab(1).dataMemory), patternMemory(3));
    QCOMPARE(m_window->tab(0).dataMemory.text(), firstTab);
    QCOMPARE(m_window->tab(2).dataMemory.text(), firstTab);
    QCOMPARE(m_window->controls().testEdit->text(),
             QStringLiteral("FF")); // past the end of the memory
    QVERIFY(m_window->link().isConnected());
    QVERIFY(m_window->progressWindow() == nullptr);
}

void DeviceCommandsTest::readFailureRestoresTheView()
{
    SimulatorFaults faults;
    // The set-up packet and Connect's read-bit probe, Match ROM (10 packets), Read Memory with
    // its address (3), then 100 reads: the line goes, and the 101st read cannot be sent.
    faults.lineGoneAfterPackets = 115;
    start(faults);
    m_window->setSelectedRom(SecondRom);
    QApplication::clipboard()->setText(QStringLiteral("12 34"));
    m_window->controls().pasteAction->trigger();
    const QByteArray before = m_window->tab(0).dataMemory.text();
    QList<QByteArray> seenByTheMessage;
    m_dialogs.progressProbe = [this, &seenByTheMessage] {
        seenByTheMessage << m_window->tab(0).dataMemory.text();
        return m_window->progressWindow() != nullptr;
    };
    m_window->device().readDataMemory();
    QCOMPARE(lastMessage(), QStringLiteral("Ошибка загрузки пакета"));
    QCOMPARE(lastCaption(), QStringLiteral("Error"));
    QVERIFY(m_dialogs.shown.last().progressShown); // removed only after the failure message
    QVERIFY(m_window->progressWindow() == nullptr);
    // The 100 bytes that did arrive are taken back before the message appears, in one step
    // that leaves no trace on the undo stack.
    QCOMPARE(seenByTheMessage, QList<QByteArray>{before});
    QCOMPARE(m_window->tab(0).dataMemory.text(), before);
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Paste"));
    QCOMPARE(
        m_window->controls().statusLine->text(),
        QStringLiteral("Read Data Memory did not finish: the bytes it stored were taken back"));
    QCOMPARE(m_window->controls().testEdit->text(), QStringLiteral("00"));
    QVERIFY(!m_window->link().isConnected());
}

// The gateway reports no presence: with nothing selected since start-up (eight zero bytes
// addressed) every read returns 0xFF, as an erased chip does.
void DeviceCommandsTest::absentChipIsNotAnErasedChip_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("chipSelected");
    QTest::addColumn<QString>("message");
    // The chips leave the bus after this many packets: a chip pulled from its socket in the
    // middle of a command reads 0xFF from there on. 0: never.
    QTest::addColumn<int>("unplugAfterPackets");
    QTest::newRow("read, erased chip") << "readDataMemory" << true << "Чтение завершено" << 0;
    QTest::newRow("read, nothing selected")
        << "readDataMemory" << false << "Устройство не отвечает" << 0;
    QTest::newRow("read, the chip pulled out during the read")
        << "readDataMemory" << true << "Устройство не отвечает" << 400;
    QTest::newRow("write, the chip pulled out during the write")
        << "writeDataMemory" << true << "Устройство не отвечает" << 400;
    QTest::newRow("read scratchpad, nothing selected")
        << "readScratchpad" << false << "Устройство не отвечает" << 0;
    QTest::newRow("write scratchpad, nothing selected")
        << "writeScratchpad" << false << "Ошибка проверки записи, адрес 0000" << 0;
}

void DeviceCommandsTest::absentChipIsNotAnErasedChip()
{
    QFETCH(QString, command);
    QFETCH(bool, chipSelected);
    QFETCH(QString, message);
    QFETCH(int, unplugAfterPackets);
    SimulatorFaults faults;
    faults.unplugAfterPackets = unplugAfterPackets;
    start(faults);
    if (unplugAfterPackets > 0)
        m_window->setSelectedRom(SecondRom); // the one with data
    else if (chipSelected)
        selectFirstChip(); // the erased one
    QVERIFY(QMetaObject::invokeMethod(&m_window->device(), command.toLatin1().constData()));
    QCOMPARE(m_dialogs.shown.size(), 1);
    // A write that stops says how far it got on a second line.
    QCOMPARE(lastMessage().section(QLatin1Char('\n'), 0, 0), message);
    QCOMPARE(lastCaption(),
             message == QStringLiteral("Чтение завершено") ? QStringLiteral("OK")
                                                           : QStringLiteral("Error"));
    QVERIFY(m_window->progressWindow() == nullptr);
    QVERIFY(m_window->link().isConnected()); // the link itself is fine
    QVERIFY(m_window->controls().readDataMemoryButton->isEnabled());
}

void DeviceCommandsTest::readsKeepTheViewsWhereTheUserWas_data()
{
    QTest::addColumn<bool>("scratchpad");
    QTest::newRow("Read Data Memory") << false;
    QTest::newRow("Read Scratchpad") << true;
}

void DeviceCommandsTest::readsKeepTheViewsWhereTheUserWas()
{
    QFETCH(bool, scratchpad);
    start();
    m_window->setSelectedRom(SecondRom);
    MainWindow::TabViews &tab = m_window->tab(0);
    DumpView *view = scratchpad ? tab.scratchpadView : tab.dataMemoryView;
    const int byte = scratchpad ? 9 : 83;
    view->model().setCaret(DumpLayout().pairPosition(byte));
    view->verticalScrollBar()->setValue(byte / 8 - 1);

    if (scratchpad)
        m_window->device().readScratchpad();
    else
        m_window->device().readDataMemory();
    QCOMPARE(lastMessage(), QStringLiteral("Чтение завершено"));
    QCOMPARE(view->model().caret(), DumpLayout().pairPosition(byte));
    QCOMPARE(view->verticalScrollBar()->value(), byte / 8 - 1);
    QCOMPARE(view->model().getDumpByte(byte) == 0xFF, scratchpad); // the bytes did arrive
}

void DeviceCommandsTest::writeVerifiesEveryPage_data()
{
    QTest::addColumn<int>("corruptOffset");
    QTest::addColumn<bool>("writeProtected");
    QTest::addColumn<QString>("message");
    const QString nothingCopied =
        QStringLiteral("Ошибка проверки записи, адрес 0000\n"
                       "До ошибки записано и скопировано страниц: 0 из 16.");
    QTest::newRow("good chip") << -1 << false << "Запись завершена";
    QTest::newRow("scratchpad byte corrupted") << 7 << false << nothingCopied;
    QTest::newRow("write-protected") << -1 << true << nothingCopied;
}

void DeviceCommandsTest::writeVerifiesEveryPage()
{
    QFETCH(int, corruptOffset);
    QFETCH(bool, writeProtected);
    QFETCH(QString, message);
    SimulatorFaults faults;
    faults.corruptScratchpadOffset = corruptOffset;
    faults.writeProtected = writeProtected;
    faults.faultyChip = 2; // the erased chip
    start(faults);
    selectFirstChip();
    m_window->controls().tabWidget->setCurrentIndex(2);
    for (int n = 0; n < 512; ++n)
        m_window->tab(2).dataMemory.putDumpByte(n, static_cast<std::uint8_t>(n ^ 0x5A));

    m_window->device().writeDataMemory();
    QCOMPARE(lastMessage(), message);
    const bool ok = corruptOffset < 0 && !writeProtected;
    QCOMPARE(lastCaption(), ok ? QStringLiteral("OK") : QStringLiteral("Error"));
    const Ds24b33Model &chip = *m_simulator->findChip(FirstRom);
    QCOMPARE(chipMemory(chip) == memoryOf(m_window->tab(2).dataMemory), ok);
    if (!ok)
        QCOMPARE(chipMemory(chip),
                 QByteArray(512, '\xFF')); // the bad page never reached the memory
    QVERIFY(m_window->link().isConnected()); // the link did not fail
    QVERIFY(m_window->controls().readDataMemoryButton->isEnabled());
    QVERIFY(m_window->progressWindow() == nullptr);
}

void DeviceCommandsTest::writeFailureSaysHowFarItGot()
{
    SimulatorFaults faults;
    // Connect's probe takes reply 1 and every page 40 more; reply 372 is the fifth of the 32
    // scratchpad bytes read back on page 9 (3 replies in its first transaction, then TA1, TA2
    // and E/S).
    faults.dropReply = 1 + 9 * 40 + 3 + 3 + 5;
    start(faults);
    selectFirstChip();
    for (int n = 0; n < 512; ++n)
        m_window->tab(0).dataMemory.putDumpByte(n, static_cast<std::uint8_t>(n ^ 0x3C));

    m_window->device().writeDataMemory();
    QCOMPARE(lastMessage(),
             QStringLiteral("Ошибка приёма пакета\n"
                            "До ошибки записано и скопировано страниц: 9 из 16."));
    QCOMPARE(lastCaption(), QStringLiteral("Error"));
    const QByteArray chip = chipMemory(*m_simulator->findChip(FirstRom));
    QCOMPARE(chip.left(9 * 32), memoryOf(m_window->tab(0).dataMemory).left(9 * 32));
    QCOMPARE(chip.mid(9 * 32), QByteArray(7 * 32, '\xFF'));
    QVERIFY(!m_window->link().isConnected());
}

void DeviceCommandsTest::manualSequenceCopiesOnePage()
{
    start();
    selectFirstChip();
    for (int j = 0; j < 32; ++j)
        m_window->tab(0).scratchpad.putDumpByte(j, static_cast<std::uint8_t>(0xC0 + j));
    m_window->controls().ta1Edit->setText(QStringLiteral("40"));
    m_window->controls().ta2Edit->setText(QStringLiteral("00"));

    m_window->device().writeScratchpad();
    QCOMPARE(lastMessage(), QStringLiteral("Запись завершена"));
    m_window->device().readScratchpad();
    QCOMPARE(lastMessage(), QStringLiteral("Чтение завершено"));
    QCOMPARE(m_window->controls().ta1Edit->text(), QStringLiteral("40"));
    QCOMPARE(m_window->controls().ta2Edit->text(), QStringLiteral("00"));
    QCOMPARE(m_window->controls().esEdit->text(), QStringLiteral("1F"));
    m_window->device().copyScratchpad();
    QCOMPARE(lastMessage(), QStringLiteral("Копирование завершено"));
    QCOMPARE(m_window->controls().testEdit->text(), QStringLiteral("AA"));

    QByteArray expected(512, '\xFF');
    for (int j = 0; j < 32; ++j)
        expected[0x40 + j] = static_cast<char>(0xC0 + j);
    QCOMPARE(chipMemory(*m_simulator->findChip(FirstRom)), expected);
}

void DeviceCommandsTest::manualCopyRefused()
{
    start();
    selectFirstChip();
    // Right after power-up the scratchpad is invalid: the chip refuses the pattern 00 00 00.
    m_window->device().copyScratchpad();
    QCOMPARE(lastMessage(), QStringLiteral("Копирование не выполнено"));
    QCOMPARE(lastCaption(), QStringLiteral("Error"));
    QCOMPARE(m_window->controls().testEdit->text(), QStringLiteral("FF"));
    QVERIFY(m_window->link().isConnected());
}

void DeviceCommandsTest::invalidFieldSendsNothing()
{
    start();
    m_window->controls().ta1Edit->setText(QStringLiteral("zz"));
    const int before = m_simulator->packetCount();
    m_window->device().writeScratchpad();
    QVERIFY(lastMessage().startsWith(QStringLiteral("Поле TA1")));
    QCOMPARE(lastCaption(), QStringLiteral("Error"));
    QCOMPARE(m_simulator->packetCount(), before);
    QVERIFY(m_window->link().isConnected());
    QVERIFY(m_window->progressWindow() == nullptr);
}

void DeviceCommandsTest::fastPace_data()
{
    QTest::addColumn<int>("slowFirstCopyMs");
    QTest::addColumn<QString>("status");
    QTest::newRow("good chip") << 0 << "";
    // Longer than the pace waits after the copy's E/S byte; only the first copy is that slow.
    QTest::newRow("slow first copy") << 20 << "Fell back to the standard pace at page 0";
}

// Device ▸ Fast Pace against a gateway that loses a packet sent while it is still busy.
void DeviceCommandsTest::fastPace()
{
    QFETCH(int, slowFirstCopyMs);
    QFETCH(QString, status);
    SimulatorFaults faults;
    faults.slowFirstCopyMs = slowFirstCopyMs;
    faults.faultyChip = 2; // the erased chip
    start(faults, TimingModel::PhysicalStrict);
    selectFirstChip();
    m_window->controls().fastPaceAction->setChecked(true);
    for (int n = 0; n < 512; ++n)
        m_window->tab(0).dataMemory.putDumpByte(n, static_cast<std::uint8_t>(n ^ 0xA5));
    const QByteArray written = memoryOf(m_window->tab(0).dataMemory);

    m_window->device().writeDataMemory();
    QCOMPARE(lastMessage(), QStringLiteral("Запись завершена"));
    QCOMPARE(chipMemory(*m_simulator->findChip(FirstRom)), written);
    QCOMPARE(m_window->controls().statusLine->text(), status);

    m_window->tab(0).dataMemory.fill(512);
    m_window->device().readDataMemory();
    QCOMPARE(lastMessage(), QStringLiteral("Чтение завершено"));
    QCOMPARE(memoryOf(m_window->tab(0).dataMemory), written);
    QCOMPARE(m_simulator->overrunCount(), 0);
}

enum class WindowCommand {
    Scan,
    Read,
    Write,
    Compare,
};

void DeviceCommandsTest::retryOnANoisyLine_data()
{
    QTest::addColumn<WindowCommand>("command");
    QTest::addColumn<bool>("lost"); // the reply is lost; otherwise it has a bit flipped
    QTest::addColumn<int>("reply"); // counted from the first after Connect's probe
    QTest::addColumn<bool>("retryOnNoisyLine");
    QTest::addColumn<QString>("message");

    const QString receiveError = QStringLiteral("Ошибка приёма пакета");
    const QString readDone = QStringLiteral("Чтение завершено");
    const QString writeDone = QStringLiteral("Запись завершена");
    const QString same = QStringLiteral("The chip holds exactly the bytes of the view");
    QTest::newRow("scan, a reply lost")
        << WindowCommand::Scan << true << 40 << false << receiveError;
    QTest::newRow("scan, a reply lost, retried")
        << WindowCommand::Scan << true << 40 << true << QStringLiteral("Поиск завершён");
    // Without the setting a garbled byte goes into the view unseen: the chip's byte 100 is not
    // what the view shows.
    QTest::newRow("read, a reply garbled")
        << WindowCommand::Read << false << 101 << false << readDone;
    QTest::newRow("read, a reply garbled, confirmed")
        << WindowCommand::Read << false << 101 << true << readDone;
    QTest::newRow("write, a reply lost")
        << WindowCommand::Write << true << 20 << false << receiveError;
    QTest::newRow("write, a reply lost, retried")
        << WindowCommand::Write << true << 20 << true << writeDone;
    QTest::newRow("compare, a reply garbled, confirmed")
        << WindowCommand::Compare << false << 101 << true << same;
}

// Device ▸ Retry on a Noisy Line: the commands retry and confirm as the command-line tool does;
// without it they fail, or take a garbled byte, as the plain operations do.
void DeviceCommandsTest::retryOnANoisyLine()
{
    QFETCH(WindowCommand, command);
    QFETCH(bool, lost);
    QFETCH(int, reply);
    QFETCH(bool, retryOnNoisyLine);
    QFETCH(QString, message);
    SimulatorFaults faults;
    // Reply 1 answers Connect's probe.
    (lost ? faults.dropReply : faults.flipReply) = reply + 1;
    start(faults);
    m_window->controls().noisyLineAction->setChecked(retryOnNoisyLine);
    m_window->setSelectedRom(SecondRom);
    const QByteArray chip = patternMemory(3);
    DumpText &view = m_window->tab(0).dataMemory;

    switch (command) {
    case WindowCommand::Scan:
        m_window->device().scanNetwork();
        break;
    case WindowCommand::Read:
        m_window->device().readDataMemory();
        QCOMPARE(memoryOf(view) == chip, retryOnNoisyLine);
        break;
    case WindowCommand::Write:
        for (int n = 0; n < 512; ++n)
            view.putDumpByte(n, static_cast<std::uint8_t>(n ^ 0x5A));
        m_window->device().writeDataMemory();
        QCOMPARE(chipMemory(*m_simulator->findChip(SecondRom)) == memoryOf(view), retryOnNoisyLine);
        break;
    case WindowCommand::Compare:
        for (int n = 0; n < 512; ++n)
            view.putDumpByte(n, static_cast<std::uint8_t>(chip[n]));
        m_window->device().compareWithChip();
        break;
    }
    // A write that stops says how far it got on a second line.
    QCOMPARE(lastMessage().section(QLatin1Char('\n'), 0, 0), message);
    QCOMPARE(m_window->link().isConnected(), message != QStringLiteral("Ошибка приёма пакета"));
}

void DeviceCommandsTest::noisyLineResults_data()
{
    QTest::addColumn<WindowCommand>("command");
    QTest::addColumn<int>("lostReply"); // counted from the first after Connect's probe; 0: none
    QTest::addColumn<double>("faultRate"); // of a noisy line, every reply at risk
    QTest::addColumn<bool>("retryOnNoisyLine");
    // Patterns of the whole message and status line.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");

    const auto exactly = [](const QString &text) { return QRegularExpression::escape(text); };
    QTest::newRow("read, a reply lost, retried")
        << WindowCommand::Read << 20 << 0.0 << true << exactly(QStringLiteral("Чтение завершено"))
        << exactly(QStringLiteral("Retries on a noisy line: 1"));
    QTest::newRow("scan, a reply lost, retried")
        << WindowCommand::Scan << 40 << 0.0 << true << exactly(QStringLiteral("Поиск завершён"))
        << exactly(QStringLiteral("Retries on a noisy line: 1"));
    // Without the setting nothing is tried again, and the status line says nothing of it.
    QTest::newRow("read, a reply lost")
        << WindowCommand::Read << 20 << 0.0 << false
        << exactly(QStringLiteral("Ошибка приёма пакета"))
        << exactly(QStringLiteral(
               "Read Data Memory did not finish: the bytes it stored were taken back — A reply "
               "was lost. On a noisy line, Device ▸ Retry on a Noisy Line retries such steps and "
               "confirms every read."));
    // One reply in twenty lost or garbled: a page never reads the same twice, and the window
    // says so instead of calling it a packet lost.
    QTest::newRow("read, a line too noisy")
        << WindowCommand::Read << 0 << 0.05 << true
        << QStringLiteral("The line is too noisy to read the chip: page [0-9A-F]{4} read "
                          "differently every time")
        << QStringLiteral("Retries on a noisy line: [1-9][0-9]*");
}

// The engine's results in the window, worded as what they are: a line too noisy to read the
// chip, and the retries the line needed on the status line.
void DeviceCommandsTest::noisyLineResults()
{
    QFETCH(WindowCommand, command);
    QFETCH(int, lostReply);
    QFETCH(double, faultRate);
    QFETCH(bool, retryOnNoisyLine);
    QFETCH(QString, message);
    QFETCH(QString, status);
    SimulatorFaults faults;
    faults.dropReply = lostReply > 0 ? lostReply + 1 : 0; // reply 1 answers Connect's probe
    faults.faultRate = faultRate;
    start(faults);
    m_window->controls().noisyLineAction->setChecked(retryOnNoisyLine);
    m_window->setSelectedRom(SecondRom);
    const QByteArray before = memoryOf(m_window->tab(0).dataMemory);

    if (command == WindowCommand::Scan)
        m_window->device().scanNetwork();
    else
        m_window->device().readDataMemory();
    const auto matches = [](const QString &pattern, const QString &text) {
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern))
            .match(text)
            .hasMatch();
    };
    QVERIFY2(matches(message, lastMessage()), qPrintable(lastMessage()));
    const QString shown = m_window->controls().statusLine->text();
    QVERIFY2(matches(status, shown), qPrintable(shown));
    // A read that did not get through leaves the view as it was.
    if (command == WindowCommand::Read && lastCaption() == QStringLiteral("Error"))
        QCOMPARE(memoryOf(m_window->tab(0).dataMemory), before);
}

void DeviceCommandsTest::jobFindings_data()
{
    QTest::addColumn<JobVerdict>("verdict");
    QTest::addColumn<bool>("written"); // pages were written before the finding
    QTest::addColumn<int>("differing"); // bytes, from 0x0041 on, 0x5A written and 0x5B read
    QTest::addColumn<QString>("text");

    QTest::newRow("a read on a noisy line")
        << JobVerdict::Unstable << false << 0
        << QStringLiteral(
               "The line is too noisy to read the chip: page 0040 read differently every time");
    QTest::newRow("a read-back on a noisy line")
        << JobVerdict::Unstable << true << 0
        << QStringLiteral("The write could not be verified on this noisy line: page 0040 read "
                          "back differently every time");
    QTest::newRow("one byte differs")
        << JobVerdict::Mismatch << true << 1
        << QStringLiteral("Write verification failed at 0041: expected 5A, read 5B");
    QTest::newRow("three bytes differ")
        << JobVerdict::Mismatch << true << 3
        << QStringLiteral("Write verification failed at 0041: expected 5A, read 5B\n"
                          "Bytes that differ: 3");
    // A failed device operation is told as that operation's failure, as ever.
    QTest::newRow("an operation failed") << JobVerdict::OperationFailed << true << 0 << QString();
}

// What the window says of a job of the engine that ended on its own finding.
void DeviceCommandsTest::jobFindings()
{
    QFETCH(JobVerdict, verdict);
    QFETCH(bool, written);
    QFETCH(int, differing);
    QFETCH(QString, text);
    JobResult job;
    job.verdict = verdict;
    job.unstableAddress = 0x40;
    if (written)
        job.written.set(2);
    for (int n = 0; n < differing; ++n)
        job.differences.append({0x41 + n, 0x5A, 0x5B});
    QCOMPARE(jobFindingText(job), text);
}

// The box keeps its text; the status line names the setting that would have retried the step.
void DeviceCommandsTest::lostReplyPointsToTheNoisyLineSetting()
{
    SimulatorFaults faults;
    faults.dropReply = 50; // inside the data memory's bytes
    start(faults);
    selectFirstChip();
    m_window->device().readDataMemory();
    QCOMPARE(lastMessage(), QStringLiteral("Ошибка приёма пакета"));
    // Of the erased chip nothing differed, so nothing was taken back: the pointer alone.
    QCOMPARE(m_window->controls().statusLine->text(),
             QStringLiteral("A reply was lost. On a noisy line, Device ▸ Retry on a Noisy Line "
                            "retries such steps and confirms every read."));
}

void DeviceCommandsTest::writeToAnotherChipAsks_data()
{
    QTest::addColumn<bool>("fileAfterRead"); // a whole image opened over the read
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::newRow("Cancel") << false << false << true << false;
    QTest::newRow("OK: written as ever") << false << true << true << true;
    QTest::newRow("a whole file opened since") << true << false << false << true;
}

// A page read from one chip and written to another is asked about, naming both: the chip
// double-clicked last is not always the one the page came from.
void DeviceCommandsTest::writeToAnotherChipAsks()
{
    QFETCH(bool, fileAfterRead);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    start();
    m_window->setSelectedRom(SecondRom);
    m_window->device().readDataMemory();
    if (fileAfterRead) {
        const QString fileName = m_noPicture.filePath(QStringLiteral("whole.bin"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(patternMemory(5));
        file.close();
        m_window->documents().loadDataMemory(fileName);
    }
    selectFirstChip();
    m_dialogs.confirmation = answer;
    m_dialogs.shown.clear();
    const int packets = m_simulator->packetCount();
    m_window->device().writeDataMemory();
    QCOMPARE(m_dialogs.confirmations,
             asked ? QStringList{QStringLiteral(
                 "Page 1 was read from chip 23 5A 3C 11 00 00 00 5B, but chip "
                 "23 30 B3 24 00 00 00 3A is selected.\n"
                 "Write it to chip 23 30 B3 24 00 00 00 3A anyway?")}
                   : QStringList());
    QCOMPARE(m_simulator->packetCount() > packets, written);
    // Read back from the same chip, a write asks nothing.
    m_dialogs.confirmations.clear();
    m_window->device().readDataMemory();
    m_window->device().writeDataMemory();
    QCOMPARE(m_dialogs.confirmations, QStringList());
}

void DeviceCommandsTest::writeFromABlankTabAsks_data()
{
    QTest::addColumn<QString>("before"); // what the page went through since start-up
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question"); // empty: nothing asked
    QTest::addColumn<bool>("written");
    const QString blank = QStringLiteral("Page 2 has held no data since the program started: "
                                         "every byte is FF.\nWrite it to the chip anyway?");
    const QString typed = QStringLiteral(
        "Page 2 was neither read from a chip nor opened from a file: its bytes were typed or "
        "pasted.\nWrite it to the chip anyway?");
    QTest::newRow("nothing, Cancel") << "" << false << blank << false;
    QTest::newRow("nothing, OK") << "" << true << blank << true;
    QTest::newRow("a failed read") << "failed read" << false << blank << false;
    QTest::newRow("a read of an erased chip") << "read" << false << QString() << true;
    QTest::newRow("a paste, Cancel") << "paste" << false << typed << false;
    QTest::newRow("a paste, OK") << "paste" << true << typed << true;
    QTest::newRow("a read, then a paste") << "read paste" << false << QString() << true;
}

// The tabs are named like the chip's pages: writing one that never held anything would erase
// the chip with a click, and one whose bytes came from neither a chip nor a file is asked about
// too.
void DeviceCommandsTest::writeFromABlankTabAsks()
{
    QFETCH(QString, before);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(bool, written);
    SimulatorFaults faults;
    if (before == QLatin1String("failed read"))
        faults.dropReply = 50; // inside the data memory's bytes
    start(faults);
    selectFirstChip(); // the erased chip
    m_window->controls().tabWidget->setCurrentIndex(1);
    if (before.contains(QLatin1String("read"))) {
        m_window->device().readDataMemory();
        if (!m_window->link().isConnected())
            m_window->device().connectGateway();
    }
    if (before.contains(QLatin1String("paste"))) {
        QApplication::clipboard()->setText(QStringLiteral("12 34"));
        m_window->controls().pasteAction->trigger();
    }
    m_dialogs.shown.clear();
    m_dialogs.confirmation = answer;
    const int packets = m_simulator->packetCount();

    m_window->device().writeDataMemory();
    QCOMPARE(m_dialogs.confirmations, question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(m_simulator->packetCount() > packets, written);
    QCOMPARE(lastMessage(), written ? QStringLiteral("Запись завершена") : QString());
}

void DeviceCommandsTest::inputDuringAWriteIsDiscarded_data()
{
    QTest::addColumn<bool>("pressKeys");
    QTest::newRow("undisturbed") << false;
    QTest::newRow("every shortcut, Escape and a close") << true;
}

// Every shortcut of every menu, the menus' mnemonics, Escape on the progress window and the
// close button, pressed in the middle of a write: the write goes on as if nothing happened.
void DeviceCommandsTest::inputDuringAWriteIsDiscarded()
{
    QFETCH(bool, pressKeys);
    start();
    QStringList trace;
    m_simulator->setTrace([&trace](const QString &line) { trace << line; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    selectFirstChip();
    DumpView *view = m_window->tab(0).dataMemoryView;
    view->setFocus();
    for (int n = 0; n < 512; ++n)
        view->model().putDumpByte(n, static_cast<std::uint8_t>(n ^ 0x69));
    const QByteArray written = memoryOf(view->model());
    m_window->tab(0).fileName = QDir(m_noPicture.path()).filePath(QStringLiteral("x.bin"));

    QList<QKeySequence> keys;
    for (const QAction *action : m_window->findChildren<QAction *>())
        keys << action->shortcuts();
    QVERIFY(keys.size() >= 12);
    for (const Qt::Key mnemonic : {Qt::Key_F, Qt::Key_E, Qt::Key_D, Qt::Key_H})
        keys << QKeySequence(Qt::ALT | mnemonic);
    bool pressed = false;
    if (pressKeys) {
        // The tenth pause of the write, a few packets into its first page.
        m_pauser->pauses = 0;
        m_pauser->duringOperation = [&] {
            QVERIFY(m_window->progressWindow() != nullptr);
            for (const QKeySequence &key : keys)
                QTest::keySequence(view, key);
            QTest::keyClick(m_window->progressWindow(), Qt::Key_Escape);
            QVERIFY(m_window->progressWindow()->isVisible());
            QVERIFY(!m_window->close());
            pressed = true;
        };
    }

    m_window->device().writeDataMemory();
    QCOMPARE(pressed, pressKeys);
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(lastMessage(), QStringLiteral("Запись завершена"));
    QVERIFY(m_dialogs.questions.isEmpty()); // no Save, no overwrite question
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->link().isConnected());
    QCOMPARE(memoryOf(view->model()), written); // no undo, cut or paste reached the view
    QCOMPARE(chipMemory(*m_simulator->findChip(FirstRom)), written);
    QVERIFY(!QFileInfo::exists(m_window->tab(0).fileName));
    // The same packets, pauses and replies as a write nobody touched.
    static QStringList undisturbed;
    if (!pressKeys)
        undisturbed = trace;
    else
        QCOMPARE(trace, undisturbed);
}

std::unique_ptr<QObject> makeDeviceCommandsTest()
{
    return std::make_unique<DeviceCommandsTest>();
}

#include "tst_app_device.moc"
