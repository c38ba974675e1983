// onewire-gateway-sim end to end: started as a process, reached through the real serial port
// code on its pseudo-terminal.

#include "gateway_commands.h"
#include "gateway_link.h"
#include "pauser.h"
#include "serial_port.h"
#include "sim_test_support.h"
#include "simulator_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace gateway;

namespace {

// The program's link over a real serial port.
struct SerialLink {
    SerialLink()
        : link([](const QString &) { return std::make_unique<SerialPort>(); }, pauser)
    { }

    // The setup packet goes out only once the port is open, and it counts as the simulator's first
    // packet. Tests that name a packet number or a packet total have to include it.
    bool connect(const QString &path)
    {
        return link.openPort(path).result == GatewayLink::ConnectResult::Connected
            && link.sendSetupPacket();
    }
    // Pauses even when sending failed, and reports only whether the packet was sent; a missing
    // reply shows up later, in receiveReply. The default of 1 ms keeps a command from following on
    // the heels of a bus reset.
    bool send(std::initializer_list<std::uint8_t> packet, int pauseMs = 1)
    {
        const bool sent = link.sendPacket(packet);
        pauser.pause(pauseMs);
        return sent;
    }
    // An empty result means either that the command could not be sent or that no reply came.
    // Callers can't tell the two apart.
    std::optional<std::uint8_t> readByte()
    {
        if (!send({CmdReadByte}) || !link.receiveReply())
            return std::nullopt;
        return link.reply();
    }
    // Resets the bus, sends the Read ROM command 0x33, then reads eight bytes in the order the
    // chip sends them: family code first, CRC last. Read ROM addresses no particular chip, so with
    // several on the bus they all answer together. One failed byte gives up the whole ROM, so a
    // partial one is not returned.
    std::optional<QByteArray> readRom()
    {
        if (!send({CmdBusReset}) || !send({CmdWriteByte, 0x33}))
            return std::nullopt;
        QByteArray rom;
        for (int i = 0; i < 8; ++i) {
            const std::optional<std::uint8_t> byte = readByte();
            if (!byte)
                return std::nullopt;
            rom += static_cast<char>(*byte);
        }
        return rom;
    }

    // Must stay declared above link: members are built in declaration order, and link's
    // constructor is given this pauser. The order also means that link is destroyed first.
    PreciseSleepPauser pauser;
    GatewayLink link;
};

} // namespace

// Qt Test runs the private slots as tests and calls a slot with the suffix _data first to fill the
// rows of its namesake. Each test starts its own process, so packet counts, faults and chip
// contents don't carry over from one test to the next.
class PtyTest : public QObject {
    Q_OBJECT

private slots:
    void readRom_data();
    void readRom();
    void servesAgainAfterReconnect();
    void droppedReply();
    void junkBytes();
    void lateExtraByteIsDiscarded();
    void lineGone();
    void physicalTimingOverrun_data();
    void physicalTimingOverrun();
    void saveDirAfterCopyAndOnExit();
    void sigtermRemovesLink();
    void rejectsBadCommandLine_data();
    void rejectsBadCommandLine();
    void helpListsEveryOption();
};

void PtyTest::readRom_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("rom");

    QTest::newRow("one chip with a given ROM")
        << QStringList{QStringLiteral("--rom"), QStringLiteral("1021F53503080055")}
        << QByteArray::fromHex("1021F53503080055");
    QTest::newRow("one chip, made-up ROM")
        << QStringList{QStringLiteral("--devices"), QStringLiteral("1")}
        << QByteArray::fromHex("235A3C110000005B");
    // Chips answering together pull the line low over each other, so the master reads the AND of
    // their bits. The expected value is 235A3C110000005B AND 2330B3240000003A: 5A & 30 = 10, 3C &
    // B3 = 30, 11 & 24 = 00 and 5B & 3A = 1A.
    QTest::newRow("default: two chips answer at once")
        << QStringList() << QByteArray::fromHex("231030000000001A");
    // With nothing pulling the line low, every bit reads as 1.
    QTest::newRow("empty bus") << QStringList{QStringLiteral("--empty-bus")}
                               << QByteArray(8, char(0xFF));
}

void PtyTest::readRom()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, rom);

    SimProcess simulator;
    QVERIFY(simulator.start(arguments));
    SerialLink serial;
    QVERIFY(serial.connect(simulator.path()));
    // A failed read turns into an empty array, which can't equal the eight expected bytes, so it
    // fails here with a readable difference.
    QCOMPARE(serial.readRom().value_or(QByteArray()).toHex(' '), rom.toHex(' '));
}

void PtyTest::servesAgainAfterReconnect()
{
    SimProcess simulator;
    QVERIFY(simulator.start({QStringLiteral("--devices"), QStringLiteral("1")}));
    for (int connect = 0; connect < 3; ++connect) {
        // Declared inside the loop so that each pass destroys its link before the next one opens
        // the same path, while the simulator keeps running throughout.
        SerialLink serial;
        QVERIFY(serial.connect(simulator.path()));
        QCOMPARE(serial.readRom().value_or(QByteArray()).toHex(' '),
                 QByteArray("23 5a 3c 11 00 00 00 5b"));
    }
}

void PtyTest::droppedReply()
{
    SimProcess simulator;
    // The 2 counts replies, not packets: setup, reset and write come before the first read, yet it
    // is the second read that goes unanswered.
    QVERIFY(simulator.start({QStringLiteral("--devices"), QStringLiteral("1"),
                             QStringLiteral("--drop-reply"), QStringLiteral("2")}));
    SerialLink serial;
    QVERIFY(serial.connect(simulator.path()));
    QVERIFY(serial.send({CmdBusReset}));
    QVERIFY(serial.send({CmdWriteByte, 0x33}));
    QCOMPARE(serial.readByte(), std::optional<std::uint8_t>(0x23));
    QCOMPARE(serial.readByte(), std::nullopt); // nothing within the link's second
    // The third byte of the ROM, not the second: the chip did send 0x5A, and only the reply
    // carrying it was lost.
    QCOMPARE(serial.readByte(), std::optional<std::uint8_t>(0x3C));
}

void PtyTest::junkBytes()
{
    SimProcess simulator;
    QVERIFY(simulator.start({QStringLiteral("--devices"), QStringLiteral("1"),
                             QStringLiteral("--junk-bytes"), QStringLiteral("2")}));
    SerialLink serial;
    QVERIFY(serial.connect(simulator.path()));
    QVERIFY(serial.send({CmdBusReset}));
    QVERIFY(serial.send({CmdWriteByte, 0x33}));
    // Sent by hand instead of through readByte, because the test also looks at the raw bytes
    // received.
    QVERIFY(serial.send({CmdReadByte}));
    QVERIFY(serial.link.receiveReply());
    // More than one byte shows that the junk really arrived; without this the next check would
    // pass on an undisturbed reply too.
    QVERIFY(serial.link.replyBytes().size() > 1);
    QCOMPARE(serial.link.reply(), std::uint8_t{0x23});
}

void PtyTest::lateExtraByteIsDiscarded()
{
    SimProcess simulator;
    QVERIFY(simulator.start({QStringLiteral("--devices"), QStringLiteral("1"),
                             QStringLiteral("--late-extra-byte"), QStringLiteral("1")}));
    SerialLink serial;
    QVERIFY(serial.connect(simulator.path()));
    QVERIFY(serial.send({CmdBusReset}));
    QVERIFY(serial.send({CmdWriteByte, 0x33}));
    QCOMPARE(serial.readByte(), std::optional<std::uint8_t>(0x23));
    // The extra byte comes 1.5 ms after the reply; give it ample time to be waiting.
    serial.pauser.pause(20);
    // Had the waiting extra byte been taken for the reply, this would not be the ROM's second
    // byte. The size check that follows shows that the extra byte was gone before this reply was
    // collected, not merely skipped within it.
    QCOMPARE(serial.readByte(), std::optional<std::uint8_t>(0x5A));
    QCOMPARE(serial.link.replyBytes().size(), std::size_t{1});
}

void PtyTest::lineGone()
{
    SimProcess simulator;
    QVERIFY(simulator.start({QStringLiteral("--line-gone-after"), QStringLiteral("3")}));
    SerialLink serial;
    QVERIFY(serial.connect(simulator.path())); // packet 1
    QVERIFY(serial.send({CmdBusReset})); // packet 2
    // No ROM command followed the reset, so no chip is sending and the read gives all ones.
    QCOMPARE(serial.readByte(), std::optional<std::uint8_t>(0xFF)); // 3: its reply still comes

    // From here on the link fails, and fails without hanging.
    QElapsedTimer timer;
    timer.start();
    // The failure need not show on the very first read, so up to ten are tried. The time limit
    // then catches a link that blocks instead of reporting the error.
    bool failed = false;
    for (int i = 0; i < 10 && !failed; ++i)
        failed = !serial.readByte();
    QVERIFY(failed);
    QVERIFY(timer.elapsed() < 10'000);
    // Nothing asks the process to stop; it has to end by itself once the line is gone, and with
    // success.
    QVERIFY(simulator.process().waitForFinished(10'000));
    QCOMPARE(simulator.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulator.process().exitCode(), 0);
}

// Both modes count the overrun. Physical timing still answers the late packet, while strict timing
// drops it, so the read gets no reply.
void PtyTest::physicalTimingOverrun_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("replied");
    QTest::addColumn<QString>("exitLine");

    QTest::newRow("physical") << QStringLiteral("--physical-timing") << true
                              << QStringLiteral("1 overruns in 3 packets\n");
    QTest::newRow("strict") << QStringLiteral("--strict-timing") << false
                            << QStringLiteral("1 overruns in 3 packets, 1 dropped\n");
}

void PtyTest::physicalTimingOverrun()
{
    QFETCH(QString, option);
    QFETCH(bool, replied);
    QFETCH(QString, exitLine);

    SimProcess simulator;
    // Separate channels keep standard error apart, so that the final comparison can demand exactly
    // the one summary line.
    QVERIFY(simulator.start({option}, QProcess::SeparateChannels));
    SerialLink serial;
    QVERIFY(serial.connect(simulator.path()));
    // A read byte right behind a reset: complete long before the reset's millisecond is over.
    QVERIFY(serial.link.sendPacket({CmdBusReset, CmdReadByte}));
    QCOMPARE(serial.link.receiveReply(), replied);
    serial.link.closePort();
    QVERIFY(simulator.stop());
    QCOMPARE(QString::fromLocal8Bit(simulator.process().readAllStandardError()),
             QStringLiteral("onewire-gateway-sim: ") + exitLine);
}

void PtyTest::saveDirAfterCopyAndOnExit()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimProcess simulator;
    QVERIFY(simulator.start({QStringLiteral("--save-dir"), dir.path(), QStringLiteral("--rom"),
                             QStringLiteral("235A3C110000005B"), QStringLiteral("--rom"),
                             QStringLiteral("2330B3240000003A")}));
    const QString first = dir.filePath(QStringLiteral("235A3C110000005B.bin"));
    const QString second = dir.filePath(QStringLiteral("2330B3240000003A.bin"));

    SerialLink serial;
    QVERIFY(serial.connect(simulator.path()));
    const QByteArray data = countingBytes(0x40, 32);
    // Selects the first of the two chips with Match ROM, 0x55, followed by its eight ROM bytes.
    // The second chip then ignores what follows until the next reset. After a failed send the rest
    // is skipped.
    const auto matchFirst = [&serial] {
        bool ok = serial.send({CmdBusReset}) && serial.send({CmdWriteByte, 0x55});
        for (char byte : QByteArray::fromHex("235A3C110000005B"))
            ok = ok && serial.send({CmdWriteByte, static_cast<std::uint8_t>(byte)});
        return ok;
    };
    QVERIFY(matchFirst());
    // Write Scratchpad with the target address 0x0060, low byte first. The 32 data bytes then fill
    // the scratchpad exactly.
    for (std::uint8_t byte : {0x0F, 0x60, 0x00})
        QVERIFY(serial.send({CmdWriteByte, byte}));
    for (char byte : data)
        QVERIFY(serial.send({CmdWriteByte, static_cast<std::uint8_t>(byte)}));
    QVERIFY(matchFirst());
    // Here 0x55 is Copy Scratchpad, since a chip is already selected. The address and the ending
    // offset must repeat those of the write: the data runs from 0x60 to 0x7F, whose low five bits
    // are 0x1F.
    for (std::uint8_t byte : {0x55, 0x60, 0x00, 0x1F})
        QVERIFY(serial.send({CmdWriteByte, byte}, 10));
    // Must be checked before the process is told to stop, because the exit writes this file as
    // well. Until then only a chip that was copied to has one.
    QVERIFY(!QFileInfo::exists(second));

    QByteArray expected(512, char(0xFF));
    expected.replace(0x60, 32, data);
    // A file that can't be opened reads as empty, so the polling below simply tries again until
    // the simulator has written it.
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_COMPARE_WITH_TIMEOUT(contents(first).toHex(), expected.toHex(), 10'000);

    simulator.process().terminate();
    QVERIFY(simulator.process().waitForFinished(10'000));
    QCOMPARE(simulator.process().exitCode(), 0);
    QCOMPARE(contents(first).toHex(), expected.toHex());
    // The exit also saves the chip nobody wrote to, as 512 bytes of 0xFF.
    QCOMPARE(contents(second).toHex(), QByteArray(512, char(0xFF)).toHex());
}

void PtyTest::sigtermRemovesLink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("gateway"));
    SimProcess simulator;
    QVERIFY(simulator.start(
        {QStringLiteral("--link"), link, QStringLiteral("--devices"), QStringLiteral("1")}));
    QCOMPARE(QFileInfo(link).symLinkTarget(), simulator.path());
    {
        // The scope closes the port before the signal is sent, so the exit is due to the signal
        // and not tangled up with an open connection.
        SerialLink serial;
        QVERIFY(serial.connect(link));
        QCOMPARE(serial.readRom().value_or(QByteArray()).toHex(), QByteArray("235a3c110000005b"));
    }

    // On Unix this sends SIGTERM. A normal exit status shows that the program handled it instead
    // of being killed by it.
    simulator.process().terminate();
    QVERIFY(simulator.process().waitForFinished(10'000));
    QCOMPARE(simulator.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(simulator.process().exitCode(), 0);
    // Asks isSymLink and not exists, which follows the link: a leftover link to a vanished
    // terminal would count as not existing and slip through. The fresh QFileInfo avoids an answer
    // cached earlier.
    QVERIFY(!QFileInfo(link).isSymLink());
}

void PtyTest::rejectsBadCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // A fragment to be found in the error text, not the whole of it. Qt Test stores a plain string
    // literal put into a row as a QString, so it fits this column.
    QTest::addColumn<QString>("message");

    QTest::newRow("short ROM") << QStringList{QStringLiteral("--rom"), QStringLiteral("2310")} << 2
                               << "--rom wants 16 hexadecimal digits, not \"2310\"";
    QTest::newRow("ROM with dashes")
        << QStringList{QStringLiteral("--rom"), QStringLiteral("23-5A-3C-11-00-00-00-5B")} << 2
        << "--rom wants";
    // Limits are tried with the first value outside them, as here with 33 for 0 to 32.
    QTest::newRow("too many devices")
        << QStringList{QStringLiteral("--devices"), QStringLiteral("33")} << 2
        << "--devices wants a whole number from 0 to 32, not \"33\"";
    QTest::newRow("offset past the scratchpad")
        << QStringList{QStringLiteral("--corrupt-scratchpad"), QStringLiteral("32")} << 2
        << "--corrupt-scratchpad wants a whole number from 0 to 31";
    QTest::newRow("more ROM codes than devices")
        << QStringList{QStringLiteral("--devices"), QStringLiteral("0"), QStringLiteral("--rom"),
                       QStringLiteral("235A3C110000005B")}
        << 2 << "1 ROM codes given for 0 chips";
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--frobnicate")} << 2 << "frobnicate";
    // Faults that would apply to nothing.
    QTest::newRow("faulty chip beyond the bus")
        << QStringList{"--devices", "2", "--write-protect", "--faulty-chip", "3"} << 2
        << "--faulty-chip 3: the bus holds 2 chips";
    QTest::newRow("faulty chip without a chip fault")
        << QStringList{"--faulty-chip", "1"} << 2 << "--faulty-chip picks the chip";
    QTest::newRow("chip fault without a chip")
        << QStringList{"--devices", "0", "--corrupt-scratchpad", "3"} << 2
        << "need a chip on the bus";
    QTest::newRow("bad CRC device on an empty bus")
        << QStringList{"--empty-bus", "--bad-crc-device"} << 2 << "--empty-bus leaves nothing";
    QTest::newRow("slow copy beyond a minute")
        << QStringList{QStringLiteral("--slow-first-copy"), QStringLiteral("60001")} << 2
        << "--slow-first-copy wants a whole number from 0 to 60000";
    QTest::newRow("latency timer beyond an adapter's")
        << QStringList{"--usb-latency", "256"} << 2
        << "--usb-latency wants a whole number from 0 to 255, not \"256\"";
    QTest::newRow("fault rate above 1")
        << QStringList{"--fault-rate", "1.5"} << 2 << "--fault-rate wants a probability";
    QTest::newRow("seed without a fault rate")
        << QStringList{"--seed", "7"} << 2 << "--seed seeds the noise of --fault-rate";
    QTest::newRow("missing image")
        << QStringList{QStringLiteral("--image"), QStringLiteral("/nonexistent/image.bin")} << 2
        << "/nonexistent/image.bin";
    // The same code in capitals and in small letters: duplicates are found by value, not by
    // spelling.
    QTest::newRow("one ROM code for two chips")
        << QStringList{"--rom", "235A3C110000005B", "--rom", "235a3c110000005b"} << 2
        << "--rom 23 5A 3C 11 00 00 00 5B given twice";
    QTest::newRow("chips asked for on an empty bus")
        << QStringList{"--empty-bus", "--devices", "3"} << 2 << "--empty-bus leaves the bus empty";
}

void PtyTest::rejectsBadCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QProcess process;
    process.start(QStringLiteral(GATEWAY_SIM_PATH), arguments);
    // Also fails if the program could not be started, or if it accepted the arguments and kept
    // running.
    QVERIFY(process.waitForFinished(10'000));
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY(process.readAllStandardOutput().isEmpty()); // no terminal path was offered
    const QString error = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(error.startsWith(QStringLiteral("onewire-gateway-sim: ")) && error.contains(message),
             qPrintable(error));
}

void PtyTest::helpListsEveryOption()
{
    QProcess process;
    process.start(QStringLiteral(GATEWAY_SIM_PATH), {QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(10'000));
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY(help.startsWith(QStringLiteral("Usage: onewire-gateway-sim [options]\n\n")));
    // Laid out like ds24b33-cli's: every option of the table, the texts in one column.
    const QStringList lines = help.split(QLatin1Char('\n'));
    // Finds the line for an option and gives the column where its text starts. The two spaces
    // required after the term make it match as a whole. The result is -1 if the option is missing,
    // and also if its line lacks the text.
    const auto columnOf = [&lines](const QString &term, const QString &text) {
        for (const QString &line : lines) {
            if (line.startsWith(QStringLiteral("  ") + term + QStringLiteral("  ")))
                return static_cast<int>(line.indexOf(text));
        }
        return -1;
    };
    const int column = columnOf(QStringLiteral("-h, --help"), QStringLiteral("show this text"));
    // Rules out -1 as the reference; otherwise an option that is missing as well would compare
    // equal to it.
    QVERIFY(column > 0);
    QCOMPARE(columnOf(QStringLiteral("--link PATH"), QStringLiteral("also make")), column);
    QCOMPARE(columnOf(QStringLiteral("--rom ROM"), QStringLiteral("the ROM code")), column);
    QCOMPARE(columnOf(QStringLiteral("--corrupt-scratchpad OFFSET"), QStringLiteral("fault:")),
             column);
    QCOMPARE(columnOf(QStringLiteral("--faulty-chip N"), QStringLiteral("the chip")), column);
    QCOMPARE(columnOf(QStringLiteral("--usb-latency MS"), QStringLiteral("model a USB")), column);
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 92, qPrintable(line));
}

// The class is visible only in this source file, so the test runner gets its instance from here as
// a plain QObject that it owns.
std::unique_ptr<QObject> makePtyTest()
{
    return std::make_unique<PtyTest>();
}

#include "tst_pty.moc"
