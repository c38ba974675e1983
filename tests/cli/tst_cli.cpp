// ds24b33-cli end to end: the built tool run as a process against onewire-gateway-sim on a
// pseudo-terminal (or against its own DEMO port), as a script on a service bench would run it.

#include "cli_test_support.h"

#include "dump_text.h"
#include "intel_hex.h"
#include "raw_binary.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <csignal>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

// The simulator's default chips (those of the DEMO port) and a chip of another family.
const QString ImageRom = QStringLiteral("235A3C110000005B");
// Codes are kept as 16 digits, the form of the saved files' names and of the log. The first byte
// is the family code and the last one the CRC-8 of the seven before it.
const QString ErasedRom = QStringLiteral("2330B3240000003A");
const QString ForeignRom = QStringLiteral("1021F53503080055");
// The same codes as scan prints them and as messages quote them, with a space between the bytes.
const QString ImageRomText = QStringLiteral("23 5A 3C 11 00 00 00 5B");
const QString ErasedRomText = QStringLiteral("23 30 B3 24 00 00 00 3A");
const QString ForeignRomText = QStringLiteral("10 21 F5 35 03 08 00 55");

// Table rows name files and the simulator's terminal by placeholders, filled in per run.
const QString DirMark = QStringLiteral("%DIR%");
// The simulator's terminal is known only once it runs, so a row that has to quote it in an
// expected message uses this mark.
const QString PortMark = QStringLiteral("%PORT%");

// Fills in both marks in a copy of the list. When no port is passed, a %PORT% in the text is
// replaced by nothing, so a caller whose rows use that mark has to pass the port.
QStringList expanded(QStringList arguments, const QString &dir, const QString &port = {})
{
    for (QString &argument : arguments)
        argument.replace(DirMark, dir).replace(PortMark, port);
    return arguments;
}

// A byte as the tool's messages show it, e.g. 0xFF. The cast matters where plain char is signed:
// the byte 0xFF would otherwise reach the conversion as -1.
QString hexValue(char byte)
{
    return QStringLiteral("0x") + hexByteText(static_cast<std::uint8_t>(byte));
}

// Builds the expected text with the program's own reader and writer. The tests that use it
// therefore check that the tool and these functions agree, not the format on its own. The resolver
// hands out the one local dump, so what readRawBinary() stores is what writeIntelHex() then reads.
QByteArray intelHexOf(const QByteArray &image)
{
    DumpText dump(512);
    const DumpResolver view = [&dump]() -> DumpText & { return dump; };
    readRawBinary(image, view);
    return writeIntelHex(view);
}

QByteArray erasedImage()
{
    return QByteArray(512, '\xFF');
}

// One Intel HEX record with its checksum, and a line end.
QByteArray hexRecord(int type, int address, const QByteArray &data)
{
    // The order of an Intel HEX record: length, address with the high byte first, type, data,
    // checksum. The length is a single byte, so the data must not exceed 255 bytes.
    QByteArray record;
    record += static_cast<char>(data.size());
    record += static_cast<char>(address >> 8);
    record += static_cast<char>(address & 0xFF);
    record += static_cast<char>(type);
    record += data;
    int sum = 0;
    for (const char byte : record)
        sum += static_cast<std::uint8_t>(byte);
    // The checksum brings the sum of all the bytes to a multiple of 256. For type 4 with two zero
    // bytes the sum is 2 + 4 = 6 and the checksum 0xFA. The outer remainder turns 0x100 into 0
    // when the sum is already a multiple.
    record += static_cast<char>((0x100 - sum % 0x100) % 0x100);
    return ':' + record.toHex().toUpper() + "\r\n";
}

// Has no line end, so the rows that append it also cover a file whose last line is not terminated.
const QByteArray EndRecord = ":00000001FF";

// An image with other bytes in place at `address`.
QByteArray patched(QByteArray image, int address, const QByteArray &bytes)
{
    // Takes out as many bytes as it puts in, so the image keeps its size as long as the new bytes
    // lie inside it.
    return image.replace(address, bytes.size(), bytes);
}

// What fileErrors puts in place of a file before the run.
enum class SpecialFile {
    None,
    FullDevice, // %DIR%/full.bin is a copy of /dev/full
    LinkLoop, // %DIR%/loop.bin and loop2.bin are symbolic links to each other
};

// Every failure names itself on one line, prefixed with the tool's name.
void verifyErrorLine(const CliRun &run)
{
    // A failed QVERIFY2 returns from this helper only: the test is marked as failed, but the
    // caller carries on with its next check.
    QVERIFY2(run.err.startsWith("ds24b33-cli: "), run.describe().constData());
    QVERIFY2(run.err.endsWith('\n'), run.describe().constData());
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a SpecialFile, since they pass values through Qt's
// meta-type system. It has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SpecialFile)

class CliTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the slots in the order declared. A slot whose name ends in _data is not a test:
    // it fills the table for the slot of the same name, which then runs once per row.
    void commandLine_data();
    void commandLine();
    void scan_data();
    void scan();
    void readIntoFile_data();
    void readIntoFile();
    void readToStandardOutput();
    void writeThenVerify_data();
    void writeThenVerify();
    void verifyMismatch_data();
    void verifyMismatch();
    void writeRejectedByChip_data();
    void writeRejectedByChip();
    void chipSelection_data();
    void chipSelection();
    void linkFailure_data();
    void linkFailure();
    void fileErrors_data();
    void fileErrors();
    void refusedFiles_data();
    void refusedFiles();
    void streamsAreFiles_data();
    void streamsAreFiles();
    void outputErrors_data();
    void outputErrors();
    void logRecordsEveryChip();
    void retriesOnANoisyLine_data();
    void retriesOnANoisyLine();
    void writeAllChips_data();
    void writeAllChips();
    void stationProgramsEachChipAsItComes();
    void interruptedWriteLeavesItsLogLine();
    void writesThroughSeveralGatewaysAtOnce();
    void fastPace_data();
    void fastPace();
    void lateRepliesWarnedOnce();
    void portFromTheEnvironment();
    void quietLeavesOutTheRetries();
    void errorsInColourOnATerminal();
    void progressOnATerminal_data();
    void progressOnATerminal();
};

void CliTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // A fragment, looked for in the standard output when the exit code is 0 and in the standard
    // error otherwise.
    QTest::addColumn<QString>("output");

    const QString demo = QStringLiteral("DEMO");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "--fill BYTE";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "ds24b33-cli 2.";
    QTest::newRow("ports lists DEMO") << QStringList{"ports"} << 0 << "DEMO ";
    // Two chips sit on the DEMO bus, so the read has to name one of them.
    QTest::newRow("DEMO reads like the window's")
        << QStringList{"-p", demo, "-r", ImageRom, "read", "-"} << 0
        << "0000: 44 53 32 34 42 33 33 20   |   DS24B33 \n";
    // The count and the time of a scan are for a terminal; a script reads the list alone.
    QTest::newRow("DEMO scan on a pipe: the list, nothing on the standard error")
        << QStringList{"-p", demo, "scan"} << 0 << ErasedRomText + '\n' + ImageRomText + '\n';
    QTest::newRow("no command") << QStringList{} << 1 << "no command given";
    // A mistyped code is no chip that might be missing from the bus: nothing is sent.
    QTest::newRow("-r with a wrong CRC byte")
        << QStringList{"-p", "/nonexistent/tty", "-r", "23 5A 3C 11 00 00 00 5C", "read", "x.bin"}
        << 1 << "the CRC-8 of the first seven, which is 5B, not 5C";
    QTest::newRow("unknown option") << QStringList{"-p", demo, "--erase", "scan"} << 1 << "erase";
    // A command line with several mistakes is told the same one as ever: the gateways first,
    // then the options in the tool's own order, not in the order of --help.
    QTest::newRow("several mistakes: two gateways for ports")
        << QStringList{"-p", "A", "-p", "B", "ports"} << 1
        << "several gateways (-p) apply to read, write, verify and station";
}

void CliTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    const CliRun run = runCli(arguments);
    QVERIFY2(run.exitCode == exitCode, run.describe().constData());
    // The streams are kept apart: a successful run leaves the standard error empty, and a failed
    // one puts nothing on the standard output that a script could take for data.
    if (exitCode == 0) {
        QVERIFY2(run.outText().contains(output), run.describe().constData());
        QVERIFY2(run.err.isEmpty(), run.describe().constData());
    } else {
        verifyErrorLine(run);
        QVERIFY2(run.errText().contains(output), run.describe().constData());
        QVERIFY2(run.out.isEmpty(), run.describe().constData());
    }
}

void CliTest::scan_data()
{
    QTest::addColumn<QStringList>("simulator"); // empty: the DEMO port
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("listing"); // null: not checked
    QTest::addColumn<QString>("error");

    // A 1-Wire search compares codes bit by bit, lowest bit of the first byte first, and here
    // follows the 0 before the 1. Both codes begin with 23; in the second byte 30 and 5A agree in
    // bit 0 and differ in bit 1, where 30 has the 0, so 23 30 is listed first.
    const QString bothDefault = ErasedRomText + '\n' + ImageRomText + '\n';
    QTest::newRow("two chips in search order")
        << QStringList{"--devices", "2"} << 0 << bothDefault << QString();
    // Given in another order than they are listed. The foreign code comes out first because bit 0
    // of 0x10 is 0, while that of 0x23 is 1.
    QTest::newRow("given codes come out in bit order")
        << QStringList{"--rom", ImageRom, "--rom", ForeignRom, "--rom", ErasedRom} << 0
        << ForeignRomText + '\n' + ErasedRomText + '\n' + ImageRomText + '\n'
        << QString();
    QTest::newRow("DEMO port") << QStringList{} << 0 << bothDefault << QString();
    // QString("") is empty but not null, so the test does check that nothing was listed. The null
    // QString() of the next row leaves the output unchecked.
    QTest::newRow("empty bus") << QStringList{"--empty-bus"} << 2 << QString("")
                               << "no device answers";
    QTest::newRow("ROM code failing its CRC")
        << QStringList{"--devices", "1", "--bad-crc-device"} << 2 << QString() << "CRC";
}

void CliTest::scan()
{
    QFETCH(QStringList, simulator);
    QFETCH(int, exitCode);
    QFETCH(QString, listing);
    QFETCH(QString, error);

    // Stays unstarted for the DEMO rows, which need no process beside the tool.
    SimProcess sim;
    QString port = QStringLiteral("DEMO");
    if (!simulator.isEmpty()) {
        QVERIFY(sim.start(simulator));
        port = sim.path();
    }
    const CliRun run = runCli({"-p", port, "scan"});
    QVERIFY2(run.exitCode == exitCode, run.describe().constData());
    if (!listing.isNull())
        QCOMPARE(run.outText(), listing);
    if (exitCode != 0) {
        verifyErrorLine(run);
        QVERIFY2(run.errText().contains(error), run.describe().constData());
    }
}

void CliTest::readIntoFile_data()
{
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("intelHex");
    QTest::addColumn<int>("imageSeed");

    const QStringList oneChip{"--devices", "1", "--image", "%DIR%/1.bin"};
    // The images go to the chips in the simulator's own order: 1.bin to the chip 23 5A and 2.bin
    // to the chip 23 30. That is the reverse of the order in which scan lists them.
    const QStringList twoChips{"--image", "%DIR%/1.bin", "--image", "%DIR%/2.bin"};
    QTest::newRow("raw binary") << oneChip << QStringList() << "out.bin" << false << 1;
    QTest::newRow("Intel HEX") << oneChip << QStringList() << "out.hex" << true << 1;
    // The ending alone decides, with no dot needed and in upper case too.
    QTest::newRow("name ending in HEX without a dot")
        << oneChip << QStringList() << "outHEX" << true << 1;
    QTest::newRow("any other name is raw binary")
        << oneChip << QStringList() << "out.txt" << false << 1;
    QTest::newRow("-r as scan prints it picks the second chip")
        << twoChips << QStringList{"-r", ErasedRomText} << "out.bin" << false << 2;
    // -r takes a code with or without spaces and in either case, so the output of scan can be
    // pasted as it is.
    QTest::newRow("-r as 16 digits in lower case")
        << twoChips << QStringList{"-r", ImageRom.toLower()} << "out.hex" << true << 1;
}

void CliTest::readIntoFile()
{
    QFETCH(QStringList, simulator);
    QFETCH(QStringList, options);
    QFETCH(QString, fileName);
    QFETCH(bool, intelHex);
    QFETCH(int, imageSeed);

    CliWorkspace work;
    QVERIFY2(work.write("1.bin", patternImage(1)), work.error());
    QVERIFY2(work.write("2.bin", patternImage(2)), work.error());
    QVERIFY2(work.startSimulator(expanded(simulator, work.path())), work.error());

    const QString target = work.filePath(fileName);
    const CliRun run =
        runCli(QStringList{"-p", work.port()} + options + QStringList{"read", target});
    QVERIFY2(run.exitCode == 0, run.describe().constData());
    QVERIFY2(run.outText().contains("512 bytes read into " + target), run.describe().constData());

    // The seed tells which chip was read: had -r picked the wrong one, the file would hold the
    // other pattern.
    const QByteArray image = patternImage(imageSeed);
    QCOMPARE(readFile(target), intelHex ? intelHexOf(image) : image);
}

void CliTest::readToStandardOutput()
{
    CliWorkspace work;
    // Each address holds its own low byte, so the 256 byte values appear twice and the expected
    // text of a line follows from its address.
    QByteArray counting;
    for (int a = 0; a < 512; ++a)
        counting += static_cast<char>(a & 0xFF);
    QVERIFY2(work.write("counting.bin", counting), work.error());
    QVERIFY2(work.startSimulator({"--devices", "1", "--image", work.filePath("counting.bin")}),
             work.error());

    const CliRun run = runCli({"-p", work.port(), "-q", "read", "-"});
    QVERIFY2(run.exitCode == 0, run.describe().constData());
    // Lines end in a bare \n, and nothing that redraws a line may get into the data.
    QVERIFY(!run.out.contains('\r'));
    QVERIFY(run.out.endsWith('\n'));
    const QStringList lines = run.outText().split('\n');
    // 512 bytes at 8 a line make 64 lines; the split adds an empty string after the last \n.
    QCOMPARE(lines.size(), 64 + 1);
    // Control values show as the window's placeholder; the upper half is code page 1251.
    QCOMPARE(lines[0], QStringLiteral("0000: 00 01 02 03 04 05 06 07   |   ◦◦◦◦◦◦◦◦"));
    QCOMPARE(lines[8], QStringLiteral("0040: 40 41 42 43 44 45 46 47   |   @ABCDEFG"));
    QCOMPARE(lines[15], QStringLiteral("0078: 78 79 7A 7B 7C 7D 7E 7F   |   xyz{|}~◦"));
    QCOMPARE(lines[62], QStringLiteral("01F0: F0 F1 F2 F3 F4 F5 F6 F7   |   рстуфхцч"));
    QCOMPARE(lines[63], QStringLiteral("01F8: F8 F9 FA FB FC FD FE FF   |   шщъыьэюя"));
}

void CliTest::writeThenVerify_data()
{
    QTest::addColumn<QByteArray>("chip");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("programmed");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("verified"); // the bytes verify compares: those the file holds

    // Pages are 32 bytes long: 0x45 lies in page 2 and 0x130 in page 9, which leaves 14 pages as
    // they are.
    const QByteArray twoPagesChanged = withChangedBytes(patternImage(1), {0x45, 0x130});
    QTest::newRow("raw binary, two pages differ")
        << patternImage(1) << "new.bin" << twoPagesChanged << QStringList() << twoPagesChanged
        << "2 pages written, 14 already right, verified" << 512;

    // A file states the bytes it holds; the chip keeps the others.
    const QByteArray head = patternImage(2).left(64);
    QTest::newRow("a 64-byte raw file: the rest stays as the chip has it")
        << patternImage(1) << "head.bin" << head << QStringList()
        << patched(patternImage(1), 0, head) << "2 pages written, 14 already right, verified" << 64;
    // The pattern holds no 0xFF, so the 14 pages beyond the file all differ from the fill and get
    // written along with its two. The verify below runs without --fill and so compares the file's
    // own 64 bytes.
    QTest::newRow("--fill FF: the rest is erased, as asked")
        << patternImage(1) << "head.bin" << head << QStringList{"--fill", "FF"}
        << patched(erasedImage(), 0, head) << "16 pages written, 0 already right, verified" << 64;
    // Half a page of data: at 0x100 it fills the first 16 bytes of page 8. The other 16 must keep
    // what the chip held, although the whole page is written.
    const QByteArray sixteen = patternImage(3).mid(7, 16);
    QTest::newRow("Intel HEX with one record at 0x0100")
        << patternImage(1) << "record.hex" << hexRecord(0x00, 0x0100, sixteen) + EndRecord
        << QStringList() << patched(patternImage(1), 0x100, sixteen)
        << "1 page written, 15 already right, verified" << 16;

    // 0x1FF is the last byte of the memory, in page 15, so a write or a comparison that ended one
    // byte early would show.
    const QByteArray onePageChanged = withChangedBytes(patternImage(5), {0x1FF});
    QTest::newRow("--all-pages writes every page")
        << patternImage(5) << "new.bin" << onePageChanged << QStringList{"--all-pages"}
        << onePageChanged << "16 pages written, verified" << 512;
    // The summary says "not verified", so that a skipped check cannot be taken for a passed one.
    QTest::newRow("--no-verify") << patternImage(5) << "new.bin" << onePageChanged
                                 << QStringList{"--no-verify"} << onePageChanged
                                 << "1 page written, 15 already right, not verified" << 512;
}

void CliTest::writeThenVerify()
{
    QFETCH(QByteArray, chip);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, programmed);
    QFETCH(QString, summary);
    QFETCH(int, verified);

    CliWorkspace work;
    QVERIFY2(work.startOneChip(chip), work.error());
    const QString image = work.filePath(fileName);
    QVERIFY2(work.write(fileName, file), work.error());

    const CliRun write = runCli(QStringList{"-p", work.port(), "write", image} + options);
    QVERIFY2(write.exitCode == 0, write.describe().constData());
    // The output is compared whole, which also shows that no progress text gets onto a pipe.
    QCOMPARE(durationsMarked(write.outText()), ImageRomText + ": " + summary + Took + '\n');
    // Read while the simulator goes on running for the next two commands. That works because it
    // saves a chip after each copy and not only when it stops.
    QCOMPARE(work.savedChip(ImageRom), programmed);

    const CliRun verify = runCli({"-p", work.port(), "verify", image});
    QVERIFY2(verify.exitCode == 0, verify.describe().constData());
    QCOMPARE(durationsMarked(verify.outText()),
             ImageRomText + QStringLiteral(": %1 bytes verified").arg(verified) + Took + '\n');

    // A second write finds nothing to do. It runs without the row's options, so even the
    // --all-pages row ends with 0 pages. Pages the file says nothing about count as already right,
    // which is why a 64-byte file gives 16 as well.
    const CliRun again = runCli({"-p", work.port(), "write", image});
    QVERIFY2(again.exitCode == 0, again.describe().constData());
    QCOMPARE(durationsMarked(again.outText()),
             ImageRomText + ": 0 pages written, 16 already right" + Took + '\n');
}

void CliTest::verifyMismatch_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("report");
    // With --single-read, the pages a difference was read in are read again before it counts
    // (the first read may have been noise); by default the whole memory is read twice.
    QTest::addColumn<QList<int>>("pagesReadAgain");

    // Bit 0 is the one withChangedBytes() flips, so the expected value in each report is the
    // chip's byte with that bit changed.
    const QByteArray chip = patternImage(1);
    // Two differences share the page at 0x120 and the third is the last byte of the memory. There
    // are no lines about reading again, because by default the second read covers everything.
    QTest::newRow("three bytes differ")
        << withChangedBytes(chip, {0x123, 0x124, 0x1FF}) << QStringList()
        << QStringLiteral("first difference at 0x0123: expected %1, read %2; 3 bytes differ")
               .arg(hexValue(static_cast<char>(chip[0x123] ^ 1)), hexValue(chip[0x123]))
        << QList<int>();
    // The file is cut to 300 bytes, so 0x12B (299) is its last one: a difference at the very end
    // is found, and the bytes behind it are not compared. The page that holds it starts at 0x120.
    QTest::newRow("one byte differs, --single-read")
        << withChangedBytes(chip.left(300), {0x12B}) << QStringList{"--single-read"}
        << QStringLiteral("first difference at 0x012B: expected %1, read %2; 1 byte differs")
               .arg(hexValue(static_cast<char>(chip[0x12B] ^ 1)), hexValue(chip[0x12B]))
        << QList<int>{0x120};
    // The pattern holds no 0xFF, so the 256 bytes behind the file all differ from the fill. The
    // report lists 32 of them and then says "and 224 more".
    QTest::newRow("short raw image with --fill FF: the rest must be erased")
        << chip.left(256) << QStringList{"--fill", "ff", "--retries", "0"}
        << QStringLiteral("first difference at 0x0100: expected 0xFF, read %1; 256 bytes differ")
               .arg(hexValue(chip[0x100]))
        << QList<int>();
}

void CliTest::verifyMismatch()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, options);
    QFETCH(QString, report);
    QFETCH(QList<int>, pagesReadAgain);

    CliWorkspace work;
    QVERIFY2(work.startOneChip(patternImage(1)), work.error());
    QVERIFY2(work.write("other.bin", file), work.error());

    const CliRun run =
        runCli(QStringList{"-p", work.port(), "verify", work.filePath("other.bin")} + options);
    QVERIFY2(run.exitCode == 3, run.describe().constData());
    // The notes about pages read again come before the verdict, since they are printed while the
    // check is still going on.
    QString readAgain;
    for (int page : pagesReadAgain)
        readAgain +=
            QStringLiteral("ds24b33-cli: page 0x%1: differs from the file, reading it "
                           "again\n")
                .arg(QString::number(page, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    // Every differing byte follows, the first 32 of them and a count of the rest.
    const QByteArray chip = patternImage(1);
    // Repeats what --fill does to the file: it is padded to 512 bytes. The one row with --fill
    // asks for FF, so that value can stand here.
    const QByteArray expected = options.contains("--fill") ? file.leftJustified(512, '\xFF') : file;
    QStringList listed;
    int differing = 0;
    for (int a = 0; a < expected.size(); ++a) {
        // Equal bytes are skipped before the counter is touched. A differing byte is counted each
        // time but listed only up to the 32nd, so the counter still gives the full number for the
        // closing line.
        if (expected[a] == chip[a] || ++differing > 32)
            continue;
        listed << QStringLiteral("  0x%1: expected %2, read %3\n")
                      .arg(QString::number(a, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                           hexValue(expected[a]), hexValue(chip[a]));
    }
    if (differing > 32)
        listed << QStringLiteral("  and %1 more\n").arg(differing - 32);
    // The whole text is compared, so an extra line or another order would fail as well.
    QCOMPARE(run.errText(),
             readAgain + "ds24b33-cli: " + ImageRomText + ": verification failed: " + report + '\n'
                 + listed.join(QString()));
}

void CliTest::writeRejectedByChip_data()
{
    QTest::addColumn<QStringList>("fault");

    // The two faults hit different steps: here the chip takes the data but refuses the copy, while
    // in the next row the data is already wrong when it is read back.
    QTest::newRow("copy refused") << QStringList{"--write-protect"};
    QTest::newRow("scratchpad does not read back") << QStringList{"--corrupt-scratchpad", "5"};
}

void CliTest::writeRejectedByChip()
{
    QFETCH(QStringList, fault);

    CliWorkspace work;
    QVERIFY2(work.startOneChip(patternImage(1), fault), work.error());
    // Both addresses lie in page 4, which starts at 0x80, the address the error has to name.
    QVERIFY2(work.write("new.bin", withChangedBytes(patternImage(1), {0x85, 0x86})), work.error());

    const CliRun run = runCli({"-p", work.port(), "write", work.filePath("new.bin")});
    // 3 says that the chip was reached but does not hold the data, as for a failed verify; 2
    // stands for trouble on the port or the bus.
    QVERIFY2(run.exitCode == 3, run.describe().constData());
    verifyErrorLine(run);
    QVERIFY2(run.errText().contains("write of " + ImageRomText + " failed: the page at 0x0080"),
             run.describe().constData());
    QVERIFY(run.out.isEmpty());
    // With no copy done there may be no saved file yet; a clean exit makes the simulator save the
    // chip as it is, so the next check can show that it is unchanged.
    QVERIFY(work.stopSimulator());
    QCOMPARE(work.savedChip(ImageRom), patternImage(1));
}

void CliTest::chipSelection_data()
{
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("error"); // lines the standard error must hold

    const QStringList verifyImage{"verify", "%DIR%/1.bin"};
    // A choice is not made for the user, and the list shows the codes in the form -r accepts.
    QTest::newRow("several chips and no -r: the list")
        << QStringList{"--devices", "2"} << QStringList{"read", "%DIR%/out.bin"} << 1
        << QStringList{"ds24b33-cli: 2 chips on the bus; choose one with -r ROM:",
                       "  " + ErasedRomText, "  " + ImageRomText};
    // Exit code 2 and not 1: the command line is fine, it is the bus that lacks the chip.
    QTest::newRow("-r names a chip that is not on the bus")
        << QStringList{"--devices", "1"} << QStringList{"-r", ErasedRom, "read", "%DIR%/out.bin"}
        << 2 << QStringList{"ds24b33-cli: chip " + ErasedRomText + " is not on the bus; found:"};
    // The image matches the chip, so the family code is the only reason left for refusing.
    QTest::newRow("another family refused for verify")
        << QStringList{"--rom", ForeignRom, "--image", "%DIR%/1.bin"} << verifyImage << 1
        << QStringList{"ds24b33-cli: " + ForeignRomText
                       + ": family code 0x10 is not a DS24B33's (0x23); refused (--force to go on "
                         "anyway)"};
    QTest::newRow("another family refused for write")
        << QStringList{"--rom", ForeignRom} << QStringList{"write", "%DIR%/1.bin"} << 1
        << QStringList{"family code 0x10"};
    // A damaged device beside the chip -r names is a warning; without -r it stops the run.
    QTest::newRow("-r beside a device with a bad CRC")
        << QStringList{"--devices", "1", "--image", "%DIR%/1.bin", "--bad-crc-device"}
        << QStringList{"-r", ImageRom} + verifyImage << 0
        << QStringList{"ds24b33-cli: warning: a device read as 23 BA DC 0C 00 00 00",
                       "fails its CRC check"};
    // Without -r the damaged code could be the chip that was meant, so the run stops instead of
    // taking the one that reads well.
    QTest::newRow("no -r beside a device with a bad CRC")
        << QStringList{"--devices", "1", "--image", "%DIR%/1.bin", "--bad-crc-device"}
        << verifyImage << 2 << QStringList{"failed its CRC check"};
    // --force turns the refusal into a warning, and the verify then succeeds because the chip
    // holds the image.
    QTest::newRow("another family with --force")
        << QStringList{"--rom", ForeignRom, "--image", "%DIR%/1.bin"}
        << QStringList{"--force"} + verifyImage << 0 << QStringList{"warning: " + ForeignRomText};
}

void CliTest::chipSelection()
{
    QFETCH(QStringList, simulator);
    QFETCH(QStringList, command);
    QFETCH(int, exitCode);
    QFETCH(QStringList, error);

    CliWorkspace work;
    QVERIFY2(work.write("1.bin", patternImage(1)), work.error());
    QVERIFY2(work.startSimulator(expanded(simulator, work.path())), work.error());

    const CliRun run = runCli(QStringList{"-p", work.port()} + expanded(command, work.path()));
    QVERIFY2(run.exitCode == exitCode, run.describe().constData());
    // Applies to the rows with exit code 0 too: their warnings carry the same prefix as errors.
    verifyErrorLine(run);
    for (const QString &line : error)
        QVERIFY2(run.errText().contains(line), run.describe().constData());
    // A read that was refused must not leave a file behind, not even an empty one, which could
    // pass for a saved chip.
    if (exitCode != 0) {
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFileInfo::exists(work.filePath("out.bin")));
    }
}

void CliTest::linkFailure_data()
{
    QTest::addColumn<QStringList>("simulator"); // empty: no simulator, a port that is not there
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("error");

    // Uses the path that linkFailure() makes up inside the empty folder.
    QTest::newRow("port that does not exist")
        << QStringList() << QStringList{"scan"}
        << "ds24b33-cli: cannot open port %PORT%: no such device\n";
    // Every reply comes after the tool has given up on it: Connect's two probes go unanswered,
    // and nothing is scanned.
    QTest::newRow("nothing answers on the port")
        << QStringList{"--reply-delay", "3000"} << QStringList{"read", "%DIR%/out.bin"}
        << "ds24b33-cli: scan failed: no reply from the gateway on %PORT%\n";
    // Connect's probe takes one packet and one reply, a scan of one chip 194 packets and 128
    // replies; the read follows.
    QTest::newRow("line goes away during a read")
        << QStringList{"--devices", "1", "--line-gone-after", "301"}
        << QStringList{"read", "%DIR%/out.bin"}
        << "ds24b33-cli: read of " + ImageRomText
            + " failed: no reply from the gateway on %PORT%\n";
    // One chip: the set-up packet, Connect's probe and one scan pass are 196 packets; then the
    // chip is gone, and the read finds nothing but 0xFF.
    // The search may have been misread: it is asked twice more before the chip counts as gone.
    QString noAnswer;
    // Two retries are the default, so three failed tries in all: two announced here and the third
    // in the closing error.
    for (int n = 1; n <= 2; ++n)
        noAnswer += QStringLiteral("ds24b33-cli: read from 0x0000: everything read was 0xFF and "
                                   "the chip did not answer a search, retrying (%1 of 2)\n")
                        .arg(n);
    noAnswer += "ds24b33-cli: read of " + ImageRomText
        + " failed: the chip does not answer on the 1-Wire bus (everything read was 0xFF and a "
          "search for its ROM code found nothing)\n";
    // The chip goes at packet 201, a few packets after the 196 of the start and the scan. So the
    // scan still finds it, and the read that follows does not.
    QTest::newRow("chip unplugged before a read")
        << QStringList{"--devices", "1", "--unplug-after", "201"}
        << QStringList{"read", "%DIR%/out.bin"} << noAnswer;
    // The text is the same as for a read, "read of" included, because a verify starts by reading
    // the chip.
    QTest::newRow("chip unplugged before a verify")
        << QStringList{"--devices", "1", "--unplug-after", "201"}
        << QStringList{"verify", "%DIR%/1.bin"} << noAnswer;
    // Every read slot reads the echoed command byte, a 1: the bus would pass for empty.
    QString echoed;
    // An echoing port looks like an empty bus at first, hence the two retries of the search; the
    // cause is named in the closing error.
    for (int n = 1; n <= 2; ++n)
        echoed += QStringLiteral("ds24b33-cli: search pass 1: no device answered a search slot, "
                                 "retrying (%1 of 2)\n")
                      .arg(n);
    echoed += "ds24b33-cli: scan failed: no gateway answers on %PORT%: the port echoes back every "
              "byte it is sent (its TX and RX joined: a loopback plug, or a cable with no "
              "gateway on it)\n";
    QTest::newRow("an adapter that echoes, no gateway")
        << QStringList{"--loopback"} << QStringList{"read", "%DIR%/out.bin"} << echoed;
}

void CliTest::linkFailure()
{
    QFETCH(QStringList, simulator);
    QFETCH(QStringList, command);
    QFETCH(QString, error);

    CliWorkspace work;
    QVERIFY2(work.write("1.bin", patternImage(1)), work.error());
    QVERIFY2(work.write("2.bin", patternImage(2)), work.error());
    // Replaced by the simulator's terminal below, except in the row that wants a port that does
    // not exist.
    QString port = work.filePath("ttyNotThere");
    if (!simulator.isEmpty()) {
        QVERIFY2(work.startSimulator(expanded(simulator, work.path())), work.error());
        port = work.port();
    }

    const CliRun run = runCli(QStringList{"-p", port} + expanded(command, work.path()));
    QVERIFY2(run.exitCode == 2, run.describe().constData());
    // expanded() works on lists, so the one text is wrapped and taken out again. The port has to
    // be passed because the expected errors name it.
    QCOMPARE(run.errText(), expanded({error}, work.path(), port).constFirst());
    QVERIFY(!QFileInfo::exists(work.filePath("out.bin")));
}

void CliTest::fileErrors_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QByteArray>("content"); // of %DIR%/file.hex
    QTest::addColumn<SpecialFile>("special");
    QTest::addColumn<QString>("error");
    const auto none = SpecialFile::None;

    // A valid record to build the others from. The data 00, 11 to FF adds up to 17 × 120 = 0x7F8,
    // and the length 0x10 makes that 0x808; 0x100 - 0x08 is the checksum F8.
    const QByteArray record = ":1000000000112233445566778899AABBCCDDEEFFF8";
    QTest::newRow("write: no such file")
        << QStringList{"write", "%DIR%/missing.bin"} << QByteArray() << none
        << "cannot open file %DIR%/missing.bin: no such file";
    // A folder can exist under the name given, so it needs a message other than "no such file".
    QTest::newRow("verify: a folder") << QStringList{"verify", "%DIR%"} << QByteArray() << none
                                      << "cannot open file %DIR%: it is a folder";
    QTest::newRow("write: malformed Intel HEX")
        << QStringList{"write", "%DIR%/file.hex"} << QByteArray(":10000000ZZ\r\n:00000001FF")
        << none << "%DIR%/file.hex line 1: not a valid Intel HEX record";
    // F0 for F8: one mistyped digit.
    QTest::newRow("write: a wrong checksum")
        << QStringList{"write", "%DIR%/file.hex"}
        << record + "\r\n" + record.left(42) + "0\r\n:00000001FF" << none
        << "%DIR%/file.hex line 2: wrong checksum";
    // The checksum E9 is right (04 + 03 + 10 = 0x17), so the line can only be refused for its
    // record type.
    QTest::newRow("verify: Intel HEX for the 8086")
        << QStringList{"verify", "%DIR%/file.hex"}
        << record + "\r\n:0400000300001000E9\r\n:00000001FF" << none
        << "%DIR%/file.hex line 2: start segment address record";
    // A file cut between two lines has no damaged record. The missing end record is the only sign
    // that data may be lost.
    QTest::newRow("write: Intel HEX cut short")
        << QStringList{"write", "%DIR%/file.hex"} << record + "\r\n"
        << none << "%DIR%/file.hex: no end-of-file record";
    // The folder is not created on the way.
    QTest::newRow("read: into a folder that does not exist")
        << QStringList{"read", "%DIR%/none/out.bin"} << QByteArray() << none
        << "cannot create file %DIR%/none/out.bin";
    QTest::newRow("read: onto a device that is always full")
        << QStringList{"read", "%DIR%/full.bin"} << QByteArray() << SpecialFile::FullDevice
        << "cannot write file %DIR%/full.bin: no space left on the device";
    // Replacing the link with a regular file would lose the link and pass for a saved read.
    QTest::newRow("read: onto a loop of symbolic links")
        << QStringList{"read", "%DIR%/loop.bin"} << QByteArray() << SpecialFile::LinkLoop
        << "cannot create file %DIR%/loop.bin: the symbolic links form a loop";
}

void CliTest::fileErrors()
{
    QFETCH(QStringList, command);
    QFETCH(QByteArray, content);
    QFETCH(SpecialFile, special);
    QFETCH(QString, error);

    CliWorkspace work;
    // The rows that need no file.hex leave the content empty, and then the file is not created.
    if (!content.isEmpty())
        QVERIFY2(work.write("file.hex", content), work.error());
    switch (special) {
    case SpecialFile::None:
        break;
    case SpecialFile::FullDevice:
#ifdef Q_OS_UNIX
        // Character device 1, 7 is what /dev/full is on Linux: it can be opened, but each write
        // fails for lack of space. A node in the test's own folder keeps the system's device out
        // of reach of a run that replaces its target.
        if (::mknod(QFile::encodeName(work.filePath("full.bin")).constData(), S_IFCHR | 0666,
                    makedev(1, 7))
            != 0)
            QSKIP("mknod is not permitted here (it needs root)");
#else
        // Skipping ends only this row; the other rows still run.
        QSKIP("device nodes are made with mknod");
#endif
        break;
    case SpecialFile::LinkLoop:
        // loop.bin -> loop2.bin -> loop.bin
        QVERIFY(QFile::link(work.filePath("loop2.bin"), work.filePath("loop.bin")));
        // The first link points at a name that does not exist yet, which a symbolic link may do;
        // this one closes the loop.
        QVERIFY(QFile::link(work.filePath("loop.bin"), work.filePath("loop2.bin")));
        break;
    }
    QVERIFY2(work.startOneChip(patternImage(1)), work.error());

    const CliRun run = runCli(QStringList{"-p", work.port()} + expanded(command, work.path()));
    // 4 stands for trouble with a file or an output stream, apart from the codes for the bus and
    // the chip.
    QVERIFY2(run.exitCode == 4, run.describe().constData());
    verifyErrorLine(run);
    QVERIFY2(run.errText().contains(expanded({error}, work.path()).constFirst()),
             run.describe().constData());
    QVERIFY(work.stopSimulator());
    // Holds for the failed writes above all: a file that cannot be used must not have changed a
    // single page.
    QCOMPARE(work.savedChip(ImageRom), patternImage(1));
    // Saving through a temporary file that is then renamed would succeed even here and leave a
    // regular file in place of the device.
    if (special == SpecialFile::FullDevice)
        QVERIFY(!QFileInfo(work.filePath("full.bin")).isFile());
    // isSymLink() looks at the link itself and does not follow it, so the loop does not get in the
    // way.
    if (special == SpecialFile::LinkLoop)
        QVERIFY(QFileInfo(work.filePath("loop.bin")).isSymLink());
}

void CliTest::refusedFiles_data()
{
    QTest::addColumn<QString>("fileName"); // "-": the content comes on the standard input
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    const QByteArray hexText = intelHexOf(patternImage(1));
    // The type 4 record sets the upper half of the address to 0, so the data goes to 0x8000, far
    // behind the last byte at 0x1FF. The file is well formed, yet a write would have nothing to
    // do.
    QTest::newRow("Intel HEX entirely outside the memory")
        << "file.hex"
        << hexRecord(0x04, 0, QByteArray(2, '\0'))
            + hexRecord(0x00, 0x8000, patternImage(2).left(16)) + EndRecord
        << "%DIR%/file.hex: no data byte lies inside the chip's memory";
    // 512 + 88 bytes. Cutting the image to size in silence would program a chip with part of a
    // file.
    QTest::newRow("a raw image of 600 bytes")
        << "image.bin" << patternImage(1) + patternImage(2).left(88)
        << "%DIR%/image.bin is longer than the chip's 512 bytes";
    QTest::newRow("an empty raw image")
        << "image.bin" << QByteArray() << "%DIR%/image.bin is empty";
    // Taken as raw, the text itself, colons and digits, would be written into the memory.
    QTest::newRow("Intel HEX text under a raw name")
        << "image.bin" << hexText << "%DIR%/image.bin is Intel HEX text, not a raw image";
    // A stream has no name to go by, so here the content alone gives the format away.
    QTest::newRow("Intel HEX text on the standard input")
        << "-" << hexText << "the standard input is Intel HEX text";
    // The pattern with seed 1 starts with the byte 31, not with a colon. The message also names
    // the option that reads the file anyway.
    QTest::newRow("a raw image under a hex name")
        << "image.hex" << patternImage(1)
        << "(it does not start like Intel HEX: a raw image? --format raw reads it as one)";
}

// A file that cannot be what the user meant is refused before the port is even opened: here
// the port does not exist, so any attempt to use it would end with exit 2.
void CliTest::refusedFiles()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);

    CliWorkspace work;
    QVERIFY(work.isValid());
    CliStreams streams;
    QString file = fileName;
    // The same content comes either through the standard input or as a file in the folder; file is
    // then "-" or the full path.
    if (fileName == QLatin1String("-"))
        streams.input = content;
    else
        QVERIFY(writeFile(file = work.filePath(fileName), content));

    const CliRun run =
        runCli({"-p", work.filePath("ttyNotThere"), "-r", ImageRom, "write", file}, streams);
    QVERIFY2(run.exitCode == 4, run.describe().constData());
    verifyErrorLine(run);
    QVERIFY2(run.errText().contains(expanded({error}, work.path()).constFirst()),
             run.describe().constData());
}

void CliTest::streamsAreFiles_data()
{
    QTest::addColumn<QString>("fileName"); // "-": the standard input; else a FIFO of this name
    QTest::addColumn<bool>("intelHex"); // what the stream carries
    QTest::addColumn<QStringList>("options");

    // With no name to judge by, the standard input is read as raw bytes unless --format says
    // otherwise, as it does in the next row.
    QTest::newRow("standard input, raw") << "-" << false << QStringList();
    QTest::newRow("standard input, --format ihex")
        << "-" << true << QStringList{"--format", "ihex"};
    // A FIFO cannot be rewound, so its format has to be settled and its data read in a single
    // pass.
    QTest::newRow("a FIFO whose name ends in hex") << "fifo.hex" << true << QStringList();
}

void CliTest::streamsAreFiles()
{
    QFETCH(QString, fileName);
    QFETCH(bool, intelHex);
    QFETCH(QStringList, options);
#ifndef Q_OS_UNIX
    Q_UNUSED(fileName);
    Q_UNUSED(intelHex);
    Q_UNUSED(options);
    QSKIP("FIFOs are POSIX");
#else
    CliWorkspace work;
    QVERIFY2(work.startOneChip(patternImage(1)), work.error());
    // 0x20 is the first byte of page 1, so one page is written however the data arrives.
    const QByteArray wanted = withChangedBytes(patternImage(1), {0x20});
    const QByteArray content = intelHex ? intelHexOf(wanted) : wanted;

    CliStreams streams;
    QString file = fileName;
    std::thread feeder;
    if (fileName == QLatin1String("-")) {
        streams.input = content;
    } else {
        file = work.filePath(fileName);
        // The FIFO has to exist before both the feeder and the tool start, since each of them
        // opens it by name.
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0666) == 0);
        // Feeds the FIFO once the tool opens it (which waits two seconds for a writer); gives up
        // after a minute if it never does.
        feeder = std::thread([file, content] {
            QFile fifo(file);
            for (int tries = 0; tries < 6000; ++tries) {
                // Opening a FIFO for writing without waiting fails as long as nobody reads from
                // it. That lets the thread try again and give up in the end; a plain open would
                // block for good if the tool never came.
                const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NONBLOCK);
                // A reader is there. Waiting is switched back on, so that a write that fills the
                // pipe pauses instead of failing halfway.
                if (fd >= 0) {
                    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                    // AutoCloseHandle hands the descriptor to the QFile. It is closed when the
                    // thread's function returns, and that is the end of file the tool reads up to.
                    if (fifo.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
                        fifo.write(content);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    const CliRun run = runCli(QStringList{"-p", work.port(), "write", file} + options, streams);
    // Joined before the first check, because a failed check returns from the function, and
    // destroying a std::thread that was not joined ends the whole program.
    if (feeder.joinable())
        feeder.join();
    QVERIFY2(run.exitCode == 0, run.describe().constData());
    QCOMPARE(durationsMarked(run.outText()),
             ImageRomText + ": 1 page written, 15 already right, verified" + Took + '\n');
    QVERIFY(work.stopSimulator());
    QCOMPARE(work.savedChip(ImageRom), wanted);
#endif
}

void CliTest::outputErrors_data()
{
    // Each command fails at its output, not at the chip.
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("simulator"); // false: the port does not exist
    QTest::addColumn<QString>("error");

    // The scan itself succeeds; what fails is printing the list. Without an error here, a script
    // would take the missing list for an empty bus.
    QTest::newRow("scan onto a full device")
        << QStringList{"scan"} << true
        << "ds24b33-cli: cannot write to the standard output: No space left on device\n";
    // -r is given although there is one chip only; the read goes through, and its dump has nowhere
    // to go.
    QTest::newRow("read - onto a full device")
        << QStringList{"-r", ImageRom, "read", "-"} << true
        << "ds24b33-cli: cannot write to the standard output: No space left on device\n";
    // Checked before the port is opened, with the system's reason.
    QTest::newRow("read into a folder that does not exist")
        << QStringList{"read", "%DIR%/none/out.bin"} << false
        << "ds24b33-cli: cannot create file %DIR%/none/out.bin: No such file or directory\n";
}

void CliTest::outputErrors()
{
    QFETCH(QStringList, command);
    QFETCH(bool, simulator);
    QFETCH(QString, error);

    CliWorkspace work;
    QVERIFY(work.isValid());
    // Kept where simulator is false. An attempt to open this port would end with exit code 2, so a
    // 4 shows that the output was checked first.
    QString port = work.filePath("ttyNotThere");
    if (simulator) {
        QVERIFY2(work.startSimulator({"--devices", "1"}), work.error());
        port = work.port();
    }
    CliStreams streams;
    // The tool can open the device, but its writes fail. The last row stops before it prints
    // anything.
    streams.outputFile = QStringLiteral("/dev/full");
    const CliRun run = runCli(QStringList{"-p", port} + expanded(command, work.path()), streams);
    QVERIFY2(run.exitCode == 4, run.describe().constData());
    QCOMPARE(run.errText(), expanded({error}, work.path()).constFirst());
}

// Every chip of every command gets one line of JSON, with what was meant for it and how it
// ended; a failure before any chip gets a line too.
void CliTest::logRecordsEveryChip()
{
    CliWorkspace work;
    const QString log = work.filePath("runs.jsonl");
    // One changed byte in page 15, which makes the expected pages_written 1 for each chip.
    const QByteArray wanted = withChangedBytes(patternImage(1), {0x1E0});
    const QByteArray other = withChangedBytes(patternImage(1), {0x11, 0x12});
    QVERIFY2(work.write("chip.bin", patternImage(1)), work.error());
    QVERIFY2(work.write("new.bin", wanted), work.error());
    QVERIFY2(work.write("other.bin", other), work.error());
    // Both chips start with the same memory, so the two lines of the --all write differ only in
    // what belongs to the chip.
    QVERIFY2(work.startSimulator({"--rom", ImageRom, "--image", work.filePath("chip.bin"), "--rom",
                                  ErasedRom, "--image", work.filePath("chip.bin")}),
             work.error());

    const CliRun write =
        runCli({"-p", work.port(), "--all", "--log", log, "write", work.filePath("new.bin")});
    QVERIFY2(write.exitCode == 0, write.describe().constData());
    // By now the chip holds new.bin, so other.bin, which differs from the chip's first content in
    // page 0, cannot match.
    const CliRun verify = runCli(
        {"-p", work.port(), "-r", ImageRom, "--log", log, "verify", work.filePath("other.bin")});
    QVERIFY2(verify.exitCode == 3, verify.describe().constData());
    const QString missing = work.filePath("ttyNotThere");
    const CliRun scan = runCli({"-p", missing, "--log", log, "scan"});
    QVERIFY2(scan.exitCode == 2, scan.describe().constData());
    const CliRun refused = runCli(
        {"-p", work.port(), "-r", ErasedRom, "--log", log, "write", work.filePath("missing.bin")});
    QVERIFY2(refused.exitCode == 4, refused.describe().constData());

    const QByteArray text = readFile(log);
    QVERIFY(text.endsWith('\n'));
    const QList<QByteArray> lines = text.trimmed().split('\n');
    // Four runs give five lines, because the --all write logs each of its two chips. It also shows
    // that a run adds to the file and does not start it anew.
    QCOMPARE(lines.size(), 5);
    QList<QJsonObject> entries;
    for (const QByteArray &line : lines) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(), line.constData());
        entries << document.object();
        const QString time = entries.last().value("time").toString();
        // The time must be in UTC, which the closing Z says, and in a form that can be read back.
        QVERIFY2(time.endsWith('Z') && QDateTime::fromString(time, Qt::ISODateWithMs).isValid(),
                 line.constData());
        // The default of -1 makes a missing field fail the check; with 0 it would pass unnoticed.
        QVERIFY(entries.last().value("duration_ms").toInteger(-1) >= 0);
    }
    // The verify's second read, which confirms the differences, is no retry.
    const QList<int> retries{0, 0, 0, 0, 0};
    // Here too -1 tells a missing count from a count of 0.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(entries[i].value("retries").toInt(-1), retries[i]);

    // The hash is taken over the bytes of the file, so it is the same for both chips.
    const QString sha =
        QString::fromLatin1(QCryptographicHash::hash(wanted, QCryptographicHash::Sha256).toHex());
    // --all: one line per chip, in search order.
    for (int i = 0; i < 2; ++i) {
        const QJsonObject &entry = entries[i];
        // Search order again: the chip given second to the simulator is logged first.
        QCOMPARE(entry.value("rom").toString(), i == 0 ? ErasedRom : ImageRom);
        QCOMPARE(entry.value("port").toString(), work.port());
        QCOMPARE(entry.value("command").toString(), QStringLiteral("write"));
        QCOMPARE(entry.value("file").toString(), work.filePath("new.bin"));
        QCOMPARE(entry.value("sha256").toString(), sha);
        QCOMPARE(entry.value("pages_written").toInt(), 1);
        QCOMPARE(entry.value("result").toString(), QStringLiteral("ok"));
        QCOMPARE(entry.value("exit_code").toInt(-1), 0);
        QVERIFY(entry.value("message").toString().endsWith("1 page written, 15 already right, "
                                                           "verified"));
    }
    QCOMPARE(entries[2].value("result").toString(), QStringLiteral("mismatch"));
    QCOMPARE(entries[2].value("exit_code").toInt(), 3);
    // A verify logs the field too, with the value 0.
    QCOMPARE(entries[2].value("pages_written").toInt(-1), 0);
    QCOMPARE(
        entries[2].value("sha256").toString(),
        QString::fromLatin1(QCryptographicHash::hash(other, QCryptographicHash::Sha256).toHex()));
    QVERIFY(entries[2].value("message").toString().contains("verification failed"));
    QCOMPARE(entries[3].value("command").toString(), QStringLiteral("scan"));
    // isNull() is true for a JSON null but not for a key that is absent, so these fields must be
    // in the line even when there is nothing to put in them.
    QVERIFY(entries[3].value("rom").isNull());
    QVERIFY(entries[3].value("file").isNull());
    QVERIFY(entries[3].value("sha256").isNull());
    QCOMPARE(entries[3].value("result").toString(), QStringLiteral("bus"));
    // The log gets the same words as the standard error, without the tool's prefix.
    QCOMPARE(entries[3].value("message").toString(),
             "cannot open port " + missing + ": no such device");
    // A file refused before any chip was touched: the line still names the chip -r named.
    QCOMPARE(entries[4].value("rom").toString(), ErasedRom);
    QCOMPARE(entries[4].value("result").toString(), QStringLiteral("file"));
    // The file could not be read, so there is nothing to hash; a hash of no bytes would look like
    // that of a real, empty file.
    QVERIFY(entries[4].value("sha256").isNull());
}

void CliTest::retriesOnANoisyLine_data()
{
    QTest::addColumn<QList<int>>("changed"); // the addresses the new image changes
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines"); // the standard error, line by line
    QTest::addColumn<int>("retries"); // as the log counts them

    // One chip; the replies come in this order: Connect's probe (1), the scan (2 to 129), the
    // chip read (130 to 641), the confirming read of the 15 pages taken for right (642 to 1121:
    // pages 0 to 4, then 6 to 15), each page written (40: 3 after Write Scratchpad, 36 of Read
    // Scratchpad, 1 after Copy Scratchpad), then the read-back (512).
    constexpr int chipRead = 130;
    // 130 + 512 for the first read, then 15 × 32 = 480 for the confirming read, gives 1122. A
    // change in the order or number of reads in the tool moves this number and the rows built on
    // it.
    constexpr int firstPage = 1122;
    // Right after the 40 replies of the one page that is written. It therefore holds only for the
    // rows that change a single page.
    constexpr int readBack = firstPage + 40;
    // 0xA5 lies in page 5, which spans 0xA0 to 0xBF; the messages name the page by its first
    // address.
    const QList<int> page5{0xA5};
    // Replies are counted from 1 over the whole run, the probe included.
    const auto drop = [](int reply) { return QStringList{"--drop-reply", QString::number(reply)}; };
    const QString prefix = QStringLiteral("ds24b33-cli: ");
    const QString page5Lost = prefix + "page 0x00A0: no reply to a read, retrying (1 of 2)";
    // Offset 1 is the second of the three replies to Write Scratchpad. Wherever the loss falls
    // within a page's 40 replies, the message is the same and the page is done again.
    QTest::newRow("lost in Write Scratchpad")
        << page5 << drop(firstPage + 1) << QStringList() << 0 << QStringList{page5Lost} << 1;
    // Offsets 3 to 38 are the 36 replies of Read Scratchpad; 19 lies in the middle.
    QTest::newRow("lost in Read Scratchpad")
        << page5 << drop(firstPage + 19) << QStringList() << 0 << QStringList{page5Lost} << 1;
    // Offset 39 is the single reply after Copy Scratchpad. The chip may have made the copy
    // already; writing the same page again does no harm.
    QTest::newRow("lost in Copy Scratchpad")
        << page5 << drop(firstPage + 39) << QStringList() << 0 << QStringList{page5Lost} << 1;
    // The reply for address 0x64 is lost, and the message gives that address: the read goes on
    // from there and does not begin again at 0.
    QTest::newRow("lost in the read-back")
        << page5 << drop(readBack + 0x64) << QStringList() << 0
        << QStringList{prefix + "read from 0x0064: no reply to a read, retrying (1 of 2)"} << 1;
    // Reply 51 falls among those of the scan, 2 to 129.
    QTest::newRow("lost in the scan")
        << page5 << drop(51) << QStringList() << 0
        << QStringList{prefix + "search pass 1: no reply to a read, retrying (1 of 2)"} << 1;
    QTest::newRow("garbled in the read-back: the page is read again")
        << page5 << QStringList{"--flip-reply", QString::number(readBack + 0xA5)} << QStringList()
        << 0 << QStringList{prefix + "page 0x00A0: read back wrong, reading it again"} << 1;
    // Page 9's new byte misread as already right: the confirming read disagrees, and on a line
    // that has shown noise the page's bytes must then be read alike three times.
    const QString page9Again =
        prefix + "page 0x0120: read differently twice, reading it again (%1 of 3)";
    // Two pages change in this row, 5 and 9. The altered reply is the one for 0x125, the new byte
    // of page 9, so a tool trusting its first read would leave that page unwritten.
    QTest::newRow("garbled in the first read: the confirming reads find the page to write")
        << QList<int>{0xA5, 0x125} << QStringList{"--flip-reply", QString::number(chipRead + 0x125)}
        << QStringList() << 0 << QStringList{page9Again.arg(1), page9Again.arg(2)} << 2;
    // Without a retry the first lost reply ends the run. It falls in Read Scratchpad, before the
    // copy, so the chip keeps its old content, as the last check expects.
    QTest::newRow("--retries 0: a lost reply ends the run")
        << page5 << drop(firstPage + 19) << QStringList{"--retries", "0"} << 2
        << QStringList{prefix + "write of " + ImageRomText
                       + " failed: no reply from the gateway on %PORT%"}
        << 0;
    const QString refused = prefix
        + "page 0x00A0: the scratchpad did not read back, or the copy was not confirmed, "
          "retrying (%1 of 2)";
    // Three tries in all. The exit code is 3, not 2: the replies did arrive, and it is the chip
    // that would not take the page.
    QTest::newRow("a copy refused every time")
        << page5 << QStringList{"--write-protect"} << QStringList() << 3
        << QStringList{refused.arg(1), refused.arg(2),
                       prefix + "write of " + ImageRomText
                           + " failed: the page at 0x00A0 did not read back from the scratchpad, "
                             "or the chip refused to copy it"}
        << 2;
}

// A failed step is retried; the exit code rests on the chip as it was finally read.
void CliTest::retriesOnANoisyLine()
{
    QFETCH(QList<int>, changed);
    QFETCH(QStringList, fault);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    QFETCH(int, retries);

    CliWorkspace work;
    const QString log = work.filePath("runs.jsonl");
    QByteArray wanted = patternImage(1);
    // The helper takes an initializer list, which cannot be made from a QList, so the addresses
    // are applied one at a time.
    for (int address : changed)
        wanted = withChangedBytes(wanted, {address});
    QVERIFY2(work.startOneChip(patternImage(1), fault), work.error());
    QVERIFY2(work.write("new.bin", wanted), work.error());

    const CliRun run = runCli(
        QStringList{"-p", work.port(), "--log", log, "write", work.filePath("new.bin")} + options);
    QVERIFY2(run.exitCode == exitCode, run.describe().constData());
    // Each row has at least one line, so the closing \n is right for all of them.
    QCOMPARE(run.errText(), expanded(lines, work.path(), work.port()).join('\n') + '\n');
    if (exitCode == 0) {
        // The number of changed addresses equals that of changed pages in these rows, since no two
        // addresses share a page.
        const QString written = changed.size() == 1 ? QStringLiteral("1 page written, 15")
                                                    : QStringLiteral("2 pages written, 14");
        QCOMPARE(durationsMarked(run.outText()),
                 QStringLiteral("%1: %2 already right, verified (%3)")
                         .arg(ImageRomText, written,
                              retries == 1 ? QStringLiteral("1 retry")
                                           : QStringLiteral("%1 retries").arg(retries))
                     + Took + '\n');
    }
    const QJsonObject entry = QJsonDocument::fromJson(readFile(log)).object();
    // Counts the repeated steps whether they succeeded or not, so a run that failed has its number
    // too.
    QCOMPARE(entry.value("retries").toInt(-1), retries);
    QVERIFY(work.stopSimulator());
    // In the two failing rows no copy took place, so the old memory must be there byte for byte.
    QCOMPARE(work.savedChip(ImageRom), exitCode == 0 ? wanted : patternImage(1));
}

// A production station: parts touched to the probe one after another, each written with a
// serial number of its own, PASS on the screen and a line in the log; a chip still on the bus is
// not written again; Ctrl+C ends the run with a summary.
void CliTest::stationProgramsEachChipAsItComes()
{
    CliWorkspace work;
    const QString log = work.filePath("station.jsonl");
    const QString state = work.filePath("serial.json");
    // Fills page 0 only. The serial goes to 0x20, the start of page 1, so the image and the number
    // do not overlap.
    QVERIFY2(work.write("config.bin", QByteArray(32, '\x42')), work.error());
    // With --hotplug the chips start off the bus. SIGUSR1 puts the next one on, in the order given
    // here, and SIGUSR2 takes one off.
    QVERIFY2(work.startSimulator({"--rom", ImageRom, "--rom", ErasedRom, "--hotplug", "--save-dir",
                                  work.saveDir()}),
             work.error());
    // A failed check in here returns from the lambda only; the wait that follows would then run
    // into its time limit.
    const auto plug = [&work](int signal) {
        QVERIFY(::kill(static_cast<pid_t>(work.simulator().process().processId()), signal) == 0);
    };

    QProcess station;
    // "20:2:be" asks for a two-byte number at 0x20 with the high byte first. The state file is
    // named so that the test counts from 500 and can look at what is left behind.
    station.start(QStringLiteral(CLI_PATH),
                  {"-p", work.port(), "--pace", "fast", "--log", log, "--serial", "20:2:be",
                   "--serial-start", "500", "--serial-state", state, "station",
                   work.filePath("config.bin")});
    QVERIFY(station.waitForStarted());
    QByteArray out;
    // Output is collected across the calls and searched from the start, so a text that came early
    // is not missed. This works because the awaited texts differ: the counter in brackets moves on
    // with each chip. The loop also ends if the station exits.
    const auto waitFor = [&](const QByteArray &text) {
        QDeadlineTimer deadline(60'000);
        while (!out.contains(text) && !deadline.hasExpired()
               && station.state() == QProcess::Running) {
            station.waitForReadyRead(100);
            out += station.readAllStandardOutput();
        }
        return out.contains(text);
    };
    // The chip is plugged in after this text, so that it arrives while the station is looking for
    // one.
    QVERIFY2(waitFor("waiting for a chip"), out.constData());
    plug(SIGUSR1); // the first part onto the probe
    QVERIFY2(waitFor("(passed 1, failed 0)"), out.constData());
    plug(SIGUSR1); // a second part beside it: only the new one is written
    QVERIFY2(waitFor("(passed 2, failed 0)"), out.constData());
    plug(SIGUSR2); // the first one leaves
    QVERIFY(::kill(static_cast<pid_t>(station.processId()), SIGINT) == 0);
    // The signal asks the station to finish, so it still has its summary to print before it exits.
    QVERIFY(station.waitForFinished(60'000));
    // Adds what was printed after the last wait, which includes the summary.
    out += station.readAllStandardOutput();
    QCOMPARE(station.exitStatus(), QProcess::NormalExit);
    QVERIFY2(station.exitCode() == 0, station.readAllStandardError().constData());
    QVERIFY2(durationsMarked(QString::fromUtf8(out))
                 .endsWith(QStringLiteral("station: 2 passed, 0 failed") + Took + '\n'),
             out.constData());
    // Two verdicts, each in block letters (the A's bar) and in a line with the chip's code.
    QCOMPARE(out.count("#####"), 2);
    // Exactly two, although the first chip was still on the bus when the second came: a chip
    // already done is not programmed again.
    QCOMPARE(out.count("PASS  "), 2);

    const QList<QByteArray> lines = readFile(log).trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    // The order of arrival, which is the order of the log here, not the search order of a scan.
    const QStringList roms{ImageRom, ErasedRom};
    // Stopped before the loop, because the loop reads the chips from the files the simulator
    // saves.
    QVERIFY(work.stopSimulator());
    for (int i = 0; i < 2; ++i) {
        const QJsonObject entry = QJsonDocument::fromJson(lines[i]).object();
        QCOMPARE(entry.value("command").toString(), QStringLiteral("station"));
        QCOMPARE(entry.value("rom").toString(), QString(roms[i]).remove(' '));
        QCOMPARE(entry.value("chip_fields").toObject().value("serial").toInt(), 500 + i);
        const QByteArray chip = work.savedChip(QString(roms[i]).remove(' '));
        QCOMPARE(chip.left(32), QByteArray(32, '\x42'));
        // 500 is 0x01F4 and 501 is 0x01F5, stored with the high byte first.
        QCOMPARE(chip.mid(0x20, 2), QByteArray::fromHex(i == 0 ? "01F4" : "01F5"));
    }
    // The next number to give out: 500 and 501 are used up. A later run with this state file goes
    // on from 502.
    QCOMPARE(QJsonDocument::fromJson(readFile(state)).object().value("next").toInt(), 502);
}

// Ctrl+C in the middle of a write stops it at the next step and still logs the chip.
void CliTest::interruptedWriteLeavesItsLogLine()
{
    CliWorkspace work;
    const QString log = work.filePath("runs.jsonl");
    QVERIFY2(work.write("new.bin", patternImage(7)), work.error());
    QVERIFY2(work.startSimulator({"--devices", "1", "--save-dir", work.saveDir()}), work.error());
    QProcess write;
    // --all-pages makes the write take all 16 pages whatever the chip holds, which leaves time to
    // interrupt it.
    write.start(
        QStringLiteral(CLI_PATH),
        {"-p", work.port(), "--log", log, "--all-pages", "write", work.filePath("new.bin")});
    QVERIFY(write.waitForStarted());
    // The simulator saves the chip after each copy: the first saved page means the write is
    // under way (a standard-pace write of 16 pages takes some 17 s).
    QDeadlineTimer deadline(60'000);
    // Polls for the first saved file rather than sleeping for a fixed time, so that the signal
    // comes neither before the first page nor after the last on a slower machine.
    while (QDir(work.saveDir()).isEmpty() && !deadline.hasExpired())
        QThread::msleep(20);
    QVERIFY(::kill(static_cast<pid_t>(write.processId()), SIGINT) == 0);
    QVERIFY(write.waitForFinished(60'000));
    // A process that the signal itself had ended would show as CrashExit. NormalExit means that
    // the tool caught it and finished in its own way, which is what leaves time for the log line.
    QCOMPARE(write.exitStatus(), QProcess::NormalExit);
    // 128 plus 2, the number of SIGINT, as shells report an interrupted command.
    QCOMPARE(write.exitCode(), 130);
    QVERIFY(write.readAllStandardError().contains("interrupted"));
    const QJsonObject entry = QJsonDocument::fromJson(readFile(log)).object();
    QCOMPARE(entry.value("result").toString(), QStringLiteral("interrupted"));
    QCOMPARE(entry.value("exit_code").toInt(), 130);
}

// Three gateways at once: each chip gets the image and a serial number of its own (none twice,
// none skipped), every line says its port, the log has a whole line per chip.
void CliTest::writesThroughSeveralGatewaysAtOnce()
{
    CliWorkspace work;
    const QString log = work.filePath("runs.jsonl");
    const QByteArray image = patternImage(3);
    QVERIFY2(work.write("new.bin", image), work.error());
    // Three different codes, since each chip's saved file is named after its code.
    const QStringList roms{ImageRom, ErasedRom, QStringLiteral("2331B3240000000D")};
    std::array<SimProcess, 3> sims;
    QStringList ports;
    for (int i = 0; i < 3; ++i) {
        // Each simulator saves into a folder of its own, named 0, 1 and 2.
        QVERIFY(sims[i].start({"--rom", roms[i], "--save-dir", work.filePath(QString::number(i))}));
        ports << sims[i].path();
    }
    // The ports come both as a repeated -p and as a list with a comma. "40:2" names no byte order,
    // and the decoding below shows that the low byte then comes first.
    const CliRun run =
        runCli({"-p", ports[0], "-p", ports[1] + ',' + ports[2], "--pace", "fast", "--serial",
                "40:2", "--log", log, "write", work.filePath("new.bin")});
    QVERIFY2(run.exitCode == 0, run.describe().constData());
    QStringList lines = run.outText().split('\n', Qt::SkipEmptyParts);
    // One line per gateway and the closing one.
    QCOMPARE(lines.size(), 4);
    // Each gateway's line as it is done, then one for them all.
    QCOMPARE(durationsMarked(lines.takeLast()), QStringLiteral("3 of 3 gateways succeeded") + Took);
    // The gateways finish in no fixed order, so each line is checked only for starting with one of
    // the ports, the part before the first ": ".
    for (const QString &line : lines)
        QVERIFY2(ports.contains(line.section(QStringLiteral(": "), 0, 0)), qPrintable(line));
    // Three lines in one log written at the same time: lines that ran into each other would change
    // the count.
    QCOMPARE(readFile(log).trimmed().split('\n').size(), 3);

    QList<int> serials;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(sims[i].stop());
        const QByteArray chip = readFile(savedChipFile(work.filePath(QString::number(i)), roms[i]));
        // Around the two bytes of the serial, 0x40 and 0x41, the image must be as it was in the
        // file.
        QCOMPARE(chip.left(0x40), image.left(0x40));
        QCOMPARE(chip.mid(0x42), image.mid(0x42));
        // Low byte first: 01 00 is 1. The casts keep a byte above 0x7F from counting as negative.
        serials << (static_cast<std::uint8_t>(chip[0x40])
                    | static_cast<std::uint8_t>(chip[0x41]) << 8);
    }
    // Which gateway gets which number depends on timing, so the numbers are sorted; then 1, 2, 3
    // shows that none was given twice or left out.
    std::sort(serials.begin(), serials.end());
    QCOMPARE(serials, (QList<int>{1, 2, 3}));
}

void CliTest::writeAllChips_data()
{
    QTest::addColumn<QStringList>("roms");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("reports");

    // The new image changes one byte at 0x1E0, so it is page 15 that gets written on each chip.
    const QString written = QStringLiteral(": 1 page written, 15 already right, verified");
    // The reports come in search order, not in the order in which the chips are given to the
    // simulator.
    QTest::newRow("every chip on the bus")
        << QStringList{ImageRom, ErasedRom} << 0
        << QStringList{ErasedRomText + written + Took, ImageRomText + written + Took,
                       "2 of 2 chips programmed" + Took};
    // The foreign chip comes first in the search, yet the other two are still programmed. It gets
    // no line on the standard output, but it counts in "2 of 3" and makes the exit code 1.
    QTest::newRow("a chip of another family is left alone")
        << QStringList{ImageRom, ForeignRom, ErasedRom} << 1
        << QStringList{ErasedRomText + written + Took, ImageRomText + written + Took,
                       "2 of 3 chips programmed" + Took};
}

void CliTest::writeAllChips()
{
    QFETCH(QStringList, roms);
    QFETCH(int, exitCode);
    QFETCH(QStringList, reports);

    CliWorkspace work;
    const QByteArray before = patternImage(1);
    const QByteArray after = withChangedBytes(before, {0x1E0});
    QVERIFY2(work.write("chip.bin", before), work.error());
    QVERIFY2(work.write("new.bin", after), work.error());
    QStringList simulator{"--save-dir", work.saveDir()};
    // Each --rom is followed by its own --image, so all the chips start out alike.
    for (const QString &rom : roms)
        simulator << "--rom" << rom << "--image" << work.filePath("chip.bin");
    QVERIFY2(work.startSimulator(simulator), work.error());

    const CliRun run = runCli({"-p", work.port(), "--all", "write", work.filePath("new.bin")});
    QVERIFY2(run.exitCode == exitCode, run.describe().constData());
    QCOMPARE(durationsMarked(run.outText()), reports.join('\n') + '\n');
    QVERIFY(work.stopSimulator());
    for (const QString &rom : roms) {
        // 23 in front is the family code of the chips the tool writes; the others must come out as
        // they went in.
        const bool ds24b33 = rom.startsWith(QStringLiteral("23"));
        QCOMPARE(work.savedChip(rom), ds24b33 ? after : before);
    }
}

void CliTest::fastPace_data()
{
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QString>("fellBack"); // the words of a fall-back, or empty

    // The simulator keeps to real timing here, so that pauses which are too short can show as
    // failures.
    QTest::newRow("a gateway as fast as a real one") << QStringList{"--physical-timing"} << "";
    // The chip's first copy takes far longer than the fast pace waits after the copy's E/S
    // byte; the first page written is written again at the standard pace.
    QTest::newRow("a chip whose first copy is slow")
        << QStringList{"--physical-timing", "--slow-first-copy", "100"}
        << "fell back to the standard pace at page 14";
}

void CliTest::fastPace()
{
    QFETCH(QStringList, simulator);
    QFETCH(QString, fellBack);

    CliWorkspace work;
    const QString log = work.filePath("runs.jsonl");
    QVERIFY2(work.startOneChip(patternImage(1), simulator), work.error());
    // Pages 14 and 15 change.
    const QByteArray wanted = withChangedBytes(patternImage(1), {0x1C5, 0x1E5});
    // 0x1C5 / 32 gives page 14 and 0x1E5 / 32 gives page 15. Page 14 is thus the first one
    // written, the one that meets the slow copy and is named in the fall-back.
    QVERIFY2(work.write("new.bin", wanted), work.error());

    const CliRun write = runCli(
        {"-p", work.port(), "--pace", "fast", "--log", log, "write", work.filePath("new.bin")});
    QVERIFY2(write.exitCode == 0, write.describe().constData());
    QCOMPARE(work.savedChip(ImageRom), wanted);
    const QString summary = ImageRomText + ": 2 pages written, 14 already right, verified";
    // Only the beginning is compared, because a fall-back adds its words behind it.
    QVERIFY2(write.outText().startsWith(summary), write.describe().constData());
    const QJsonObject entry = QJsonDocument::fromJson(readFile(log)).object();
    QCOMPARE(entry.value("result").toString(), QStringLiteral("ok"));
    if (!fellBack.isEmpty()) {
        // On the standard error as it happens, in the summary and in the log.
        QVERIFY2(write.errText().contains(ImageRomText + ": " + fellBack + '\n'),
                 write.describe().constData());
        QCOMPARE(durationsMarked(write.outText()), summary + ", " + fellBack + Took + '\n');
        // Without this a reader of the log could not tell why one chip took longer than the
        // others.
        QVERIFY(entry.value("message").toString().endsWith(fellBack));
    }

    // The fast pace applies to reading too: both commands must get the same bytes the simulator
    // saved.
    const CliRun verify =
        runCli({"-p", work.port(), "--pace", "fast", "verify", work.filePath("new.bin")});
    QVERIFY2(verify.exitCode == 0, verify.describe().constData());
    const CliRun read =
        runCli({"-p", work.port(), "--pace", "fast", "read", work.filePath("read.bin")});
    QVERIFY2(read.exitCode == 0, read.describe().constData());
    QCOMPARE(readFile(work.filePath("read.bin")), wanted);
}

void CliTest::lateRepliesWarnedOnce()
{
    // A USB adapter that holds every reply for 16 ms: the scan's replies show it, and the tool
    // says so once, on the standard error and in the log line, with the fix.
    CliWorkspace work;
    const QString log = work.filePath("runs.jsonl");
    QVERIFY2(work.startSimulator({"--devices", "1", "--usb-latency", "16"}), work.error());

    const CliRun scan = runCli({"-p", work.port(), "--log", log, "scan"});
    QVERIFY2(scan.exitCode == 0, scan.describe().constData());
    QCOMPARE(scan.outText(), ImageRomText + '\n');
    // The dot does not match a line break, so the pattern also demands that the whole warning,
    // with both names of the setting, stands on one line.
    const QRegularExpression warning(
        QStringLiteral("warning: the adapter delivers replies (\\d+) ms late; set its latency "
                       "timer to 1 ms: .*latency_timer.*Latency Timer \\(msec\\)\n"));
    const QRegularExpressionMatch said = warning.match(scan.errText());
    QVERIFY2(said.hasMatch(), scan.describe().constData());
    QVERIFY(said.captured(1).toInt() >= 16); // never less than the timer holds them
    // The scan receives many late replies but warns a single time.
    QCOMPARE(scan.errText().count(QStringLiteral("warning:")), 1);
    const QJsonObject entry = QJsonDocument::fromJson(readFile(log)).object();
    QCOMPARE(entry.value("result").toString(), QStringLiteral("ok"));
    // The warning follows the outcome in the message, and the result stays "ok": slow replies are
    // no failure.
    QVERIFY(entry.value("message").toString().startsWith(
        QStringLiteral("1 device found; warning: the adapter delivers replies ")));
}

// DS24B33_PORT names the port when -p does not; -p wins.
void CliTest::portFromTheEnvironment()
{
    // Set in the test's own process, from which the started tools inherit it.
    qputenv("DS24B33_PORT", "DEMO");
    const CliRun fromEnvironment = runCli({"scan"});
    const CliRun given = runCli({"-p", "/nonexistent/tty", "scan"});
    // Removed before the first check. A failed check leaves the function at once, and the variable
    // would then reach the tests that follow.
    qunsetenv("DS24B33_PORT");
    QVERIFY2(fromEnvironment.exitCode == 0, fromEnvironment.describe().constData());
    QCOMPARE(fromEnvironment.outText(), ErasedRomText + '\n' + ImageRomText + '\n');
    // The DEMO scan would have succeeded, so a 2 shows that the port from -p was used.
    QVERIFY2(given.exitCode == 2, given.describe().constData());
    QVERIFY2(given.errText().contains("cannot open port /nonexistent/tty"),
             given.describe().constData());
}

// -q leaves the data and the outcome; a retry on a noisy line is neither.
void CliTest::quietLeavesOutTheRetries()
{
    CliWorkspace work;
    // Reply 51 is lost within the scan, as in the row "lost in the scan", where the same loss
    // prints a line about the retry.
    QVERIFY2(work.startSimulator({"--devices", "1", "--drop-reply", "51"}), work.error());
    const CliRun run = runCli({"-q", "-p", work.port(), "scan"});
    QVERIFY2(run.exitCode == 0, run.describe().constData());
    // One chip, one line: the data is there in full even though the retry is kept quiet.
    QCOMPARE(run.outText().count('\n'), 1);
    QVERIFY2(run.err.isEmpty(), run.describe().constData());
}

// On a terminal (here the pseudo-terminal of script(1)) an error is red, unless NO_COLOR says
// otherwise; the runs on pipes above show none.
void CliTest::errorsInColourOnATerminal()
{
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        QSKIP("script(1) is not installed");
    for (const bool noColor : {false, true}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Taken out first, so that a NO_COLOR in the environment of whoever runs the tests does
        // not decide the outcome.
        environment.remove(QStringLiteral("NO_COLOR"));
        if (noColor)
            environment.insert(QStringLiteral("NO_COLOR"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        // -q leaves out script's own messages, -e passes on the command's exit code and -c names
        // the command; the recording goes to /dev/null. The misspelt command fails without needing
        // a port.
        process.start(script, {"-qec", QStringLiteral(CLI_PATH " wirte"), "/dev/null"});
        QVERIFY(process.waitForFinished(30'000));
        // On a terminal both output streams of the tool end up on the same screen, so the error is
        // found in what script prints.
        const QByteArray shown = process.readAllStandardOutput();
        QVERIFY2(shown.contains("unknown command \"wirte\""), shown.constData());
        // ESC [31m switches a terminal to red.
        QCOMPARE(shown.contains("\x1b[31m"), !noColor);
    }
}

// On a terminal the bar names the page it is at and, once a page is done, the time left; a scan
// ends with its count and time. -q draws none of it. (On the pipes of the other tests none of
// it shows: their outputs are compared whole.)
void CliTest::progressOnATerminal_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("shown"); // patterns, each found in what the terminal showed
    QTest::addColumn<QStringList>("absent");

    // One string and not a list, because script takes the whole command line as a single argument.
    const QString read = QStringLiteral("-p DEMO -r 235A3C110000005B read %DIR%/out.bin");
    // No time is shown for page 1, as nothing has been measured yet. The space in front of " 0 s
    // left" lets "10 s left" pass. The \r is optional because a terminal usually turns \n into
    // \r\n.
    QTest::newRow("a read: the page and the time left")
        << read
        << QStringList{"Reading .*  page 1 of 16", "Reading .*  page 9 of 16, \\d+ s left",
                       ": 512 bytes read into .*out\\.bin in \\d+\\.\\d s\r?\n"}
        << QStringList{"page 1 of 16, \\d+ s left", "page 17", " 0 s left"};
    // "bytes read" is on the list too: -q drops the closing line of a read as well as the bar.
    QTest::newRow("-q: no bar") << "-q " + read << QStringList{}
                                << QStringList{"Reading", "page", "left", "bytes read"};
    // The count and time are a message with the tool's prefix, apart from the list of codes
    // itself.
    QTest::newRow("a scan: its count and time")
        << QStringLiteral("-p DEMO scan")
        << QStringList{"ds24b33-cli: 2 devices found in \\d+\\.\\d s"} << QStringList{};
    QTest::newRow("-q scan: the list alone")
        << QStringLiteral("-q -p DEMO scan") << QStringList{} << QStringList{"found"};
}

void CliTest::progressOnATerminal()
{
    QFETCH(QString, arguments);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        QSKIP("script(1) is not installed");
    // Gives the reads a place for out.bin; the scan rows do not use it.
    QTemporaryDir dir;
    QProcess process;
    process.start(script,
                  {"-qec", QStringLiteral(CLI_PATH " ") + arguments.replace("%DIR%", dir.path()),
                   "/dev/null"});
    QVERIFY(process.waitForFinished(60'000));
    const QString terminal = QString::fromUtf8(process.readAllStandardOutput());
    // This is the tool's own exit code, which script hands on because of -e.
    QVERIFY2(process.exitCode() == 0, qPrintable(terminal));
    for (const QString &pattern : shown)
        QVERIFY2(terminal.contains(QRegularExpression(pattern)),
                 qPrintable(pattern + '\n' + terminal));
    // Looks through everything the terminal received, so text that was drawn and then overwritten
    // counts as shown.
    for (const QString &pattern : absent)
        QVERIFY2(!terminal.contains(QRegularExpression(pattern)),
                 qPrintable(pattern + '\n' + terminal));
}

// A QCoreApplication is enough for running processes, so these tests need no display.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
