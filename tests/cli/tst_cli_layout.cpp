// ds24b33-cli with a layout file: decode of a file and of a chip, the command lines it refuses,
// and a production write whose fields come from the layout, checked by decode and verify.

#include "cli_test_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the command-line program through runCli and judges each run by its exit code, its output
// and its error text. Two tests are table-driven: a _data slot fills the rows, and Qt Test calls
// the slot of the same name once per row. The last test instead sends a chain of commands to one
// simulated chip, so each step depends on what the earlier ones left there. The expected codes are
// 0 for success, 1 for a refused command line and 3 for data that break the layout's rules.
const QString Sensor = QStringLiteral(DS24B33_EXAMPLES_DIR "/sensor-config.ksy");
// The directory macro must expand to a string literal, because it is joined to the file name at
// compile time.
const QString Production = QStringLiteral(DS24B33_EXAMPLES_DIR "/production-line.ksy");

// The sensor example's fields, every one as its rules want it.
QByteArray sensorImage()
{
    // Bytes that no put call below touches stay FF.
    QByteArray memory(512, '\xFF');
    // Each replacement is as long as the bytes it overwrites, so the image keeps its 512 bytes and
    // later addresses do not shift.
    const auto put = [&memory](int address, const QByteArray &hex) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        memory.replace(address, bytes.size(), bytes);
    };
    put(0x00, "5343");
    put(0x02, "02");
    put(0x03, "01");
    put(0x04, "426F696C657200000000000000000000"); // "Boiler"
    // Numbers are stored low byte first: 3C 00 is 0x003C, which decodes as 60.
    put(0x14, "3C00");
    // A little-endian 32-bit float: 00 00 00 3F is 0x3F000000, or 0.5. The next one, 0x3F800000,
    // is 1.
    put(0x20, "0000003F");
    put(0x24, "0000803F");
    put(0x28, "0A000B000C000D00");
    put(0x30, "00010203");
    return memory;
}

// The text decode of sensorImage(), byte for byte. A change to a value there needs the same change
// here and in the "json" row.
const QByteArray SensorLines = "magic = 53 43\nversion = 2\nkind = probe\nname = \"Boiler\"\n"
                               "interval_s = 60\noffset_c = 0.5\ngain = 1\n"
                               "thresholds = [10, 11, 12, 13]\nfactory_key = 00 01 02 03\n";

} // namespace

class CliLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void decodeFile_data()
    {
        // QFETCH finds columns by name and type, so these must match the variables in
        // decodeFile(), and each row must stream its values in this order.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");

        const QByteArray good = sensorImage();
        QByteArray bad = good;
        // Breaks three separate fields, so the row shows that decode goes on after the first
        // failure. 'X' is 58, which turns the magic 53 43 into 53 58.
        bad[0x01] = 'X';
        bad[0x02] = 9;
        // Both bytes of interval_s are cleared to give 0, one below its least valid value.
        bad[0x14] = 0;
        bad[0x15] = 0;
        QTest::newRow("text") << QStringList() << good << 0 << SensorLines << QByteArray();
        QTest::newRow("json")
            << QStringList{"--format", "json"} << good << 0
            << QByteArray("{\n  \"magic\": \"53 43\",\n  \"version\": 2,\n  \"kind\": \"probe\",\n"
                          "  \"name\": \"Boiler\",\n  \"interval_s\": 60,\n  \"offset_c\": 0.5,\n"
                          "  \"gain\": 1,\n  \"thresholds\": [10, 11, 12, 13],\n"
                          "  \"factory_key\": \"00 01 02 03\"\n}\n")
            << QByteArray();
        QTest::newRow("every failure said")
            << QStringList() << bad << 3 << QByteArray()
            << QByteArray("ds24b33-cli: magic holds 53 58, not the fixed 53 43\n"
                          "ds24b33-cli: version is 9, above the greatest valid value 3\n"
                          "ds24b33-cli: interval_s is 0, below the least valid value 1\n");
    }
    void decodeFile()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, image);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);

        QTemporaryDir dir;
        const QString file = dir.filePath("image.bin");
        QVERIFY(writeFile(file, image));
        // The same image goes in once by file name and once through standard input as "-". Both
        // must give the same results, so the expected messages cannot contain a file name.
        for (const bool fromStandardInput : {false, true}) {
            const CliRun run = runCli(
                QStringList{"decode", "--layout", Sensor, fromStandardInput ? "-" : file} + options,
                CliStreams{fromStandardInput ? image : QByteArray(), {}});
            QVERIFY2(run.exitCode == exitCode, run.describe().constData());
            // A row with no expected output leaves standard output unchecked, while the error text
            // is compared in every row.
            if (!out.isEmpty())
                QCOMPARE(run.out, out);
            QCOMPARE(run.err, err);
        }
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Qt Test stores a streamed string literal as a QString, which is why the rows can give
        // the message as a plain literal.
        QTest::addColumn<QString>("error");

        QTest::newRow("decode without a layout")
            << QStringList{"decode", "x.bin"} << "decode needs --layout FILE";
        QTest::newRow("decode without a source") << QStringList{"decode", "--layout", Sensor}
                                                 << "decode needs a FILE, or the gateway's port";
        QTest::newRow("decode of a file and a chip")
            << QStringList{"decode", "--layout", Sensor, "-p", "DEMO", "x.bin"}
            << "decode reads FILE or the chip of -p, not both";
        QTest::newRow("a refused layout, with its place")
            << QStringList{"decode", "--layout", DS24B33_TEST_DATA_DIR "/overlap.ksy", "x.bin"}
            << "--layout: " DS24B33_TEST_DATA_DIR
               "/overlap.ksy:6:6: field b (0003 to 0004) overlaps field a";
        QTest::newRow("--set without a layout")
            << QStringList{"-p", "DEMO", "write", "--set", "version=1", "x.bin"}
            << "--set needs --layout";
        QTest::newRow("--set of no field")
            << QStringList{"-p", "DEMO", "write", "--layout", Sensor, "--set", "colour=1", "x.bin"}
            << "--set colour=1: the layout has no field colour";
        // The value 4 is the first one past the limit of 3, so this tests the edge of the range.
        QTest::newRow("--set of a value that breaks valid")
            << QStringList{"-p", "DEMO", "write", "--layout", Sensor, "--set", "version=4", "x.bin"}
            << "--set version=4: version is 4, above the greatest valid value 3";
        QTest::newRow("--set of a production field")
            << QStringList{"-p",       "DEMO",  "write",    "--layout",
                           Production, "--set", "serial=4", "x.bin"}
            << "--set serial=4: serial is a production field";
        QTest::newRow("--set without a value")
            << QStringList{"-p", "DEMO", "write", "--layout", Sensor, "--set", "version", "x.bin"}
            << "--set wants NAME=VALUE";
        QTest::newRow("--layout and an address option")
            << QStringList{"-p",       "DEMO",       "write",     "--layout",
                           Production, "--crc16-at", "1FE:0-1FD", "x.bin"}
            << "--layout gives the production fields: leave --crc16-at out";
        // The sensor layout supplies no serial, so the start value has nothing to apply to.
        // productionWriteFromTheLayout() passes the same option with the production layout, and
        // there it is accepted.
        QTest::newRow("--serial-start with the layout's serial is fine, without one not")
            << QStringList{"-p",   "DEMO",           "write", "--layout",
                           Sensor, "--serial-start", "5",     "x.bin"}
            << "--serial-start applies with --serial";
        QTest::newRow("--layout for read")
            << QStringList{"-p", "DEMO", "read", "--layout", Sensor, "x.bin"}
            << "--layout applies to write, verify, station and decode";
        QTest::newRow("--format json for read")
            << QStringList{"-p", "DEMO", "read", "--format", "json", "x.bin"}
            << "--format json applies to decode only";
    }
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CliRun run = runCli(arguments);
        QVERIFY2(run.exitCode == 1, run.describe().constData());
        QVERIFY2(run.errText().startsWith(QStringLiteral("ds24b33-cli: ")),
                 run.describe().constData());
        // Only a part of the message is matched, so text around it may change without breaking a
        // row.
        QVERIFY2(run.errText().contains(error), run.describe().constData());
    }

    // The production fields come from the layout, --set changes the image, and what the chip
    // then holds decodes as meant and verifies with its CRC; a CRC that no longer matches is
    // told by verify.
    void productionWriteFromTheLayout()
    {
        QTemporaryDir dir;
        const QString image = dir.filePath("board.bin");
        // The image starts as all zeros, so the non-zero values decoded later must have come from
        // --set or from the production fields.
        QVERIFY(writeFile(image, QByteArray(512, '\0')));
        SimProcess sim;
        // The simulator must be running before sim.path() is handed to a command.
        QVERIFY(sim.start({"--devices", "1"}));

        const CliRun write = runCli({"-p", sim.path(), "--pace", "fast", "write", "--layout",
                                     Production, "--serial-start", "4660", "--set", "format=1",
                                     "--set", "model=CTRL-200", image});
        QVERIFY2(write.exitCode == 0, write.describe().constData());

        const CliRun decode =
            runCli({"-p", sim.path(), "decode", "--layout", Production, "--format", "json"});
        QVERIFY2(decode.exitCode == 0, decode.describe().constData());
        const QJsonObject fields = QJsonDocument::fromJson(decode.out).object();
        QCOMPARE(fields.value("format").toInt(), 1);
        QCOMPARE(fields.value("model").toString(), QStringLiteral("CTRL-200"));
        // The first chip written gets the start value itself, not the one after it.
        QCOMPARE(fields.value("serial").toInt(), 4660);
        QCOMPARE(fields.value("rom").toString(), QStringLiteral("23 5A 3C 11 00 00 00 5B"));
        // Only the length is checked, not the content. Eleven characters is what four bytes take
        // as spaced hex pairs, as in 00 01 02 03.
        QCOMPARE(fields.value("made_on").toString().size(), 11);

        // What the chip holds passes the layout's checks, its CRC-16 included.
        const CliRun read = runCli({"-p", sim.path(), "read", dir.filePath("chip.bin")});
        QVERIFY2(read.exitCode == 0, read.describe().constData());
        // The file was just read from this chip, so the bytes agree and the result rests on the
        // layout's checks.
        const CliRun verify =
            runCli({"-p", sim.path(), "verify", "--layout", Production, dir.filePath("chip.bin")});
        QVERIFY2(verify.exitCode == 0, verify.describe().constData());

        // One byte inside the CRC's range changed behind the layout's back.
        QByteArray chip = readFile(dir.filePath("chip.bin"));
        // Flipping the lowest bit changes the byte whatever it held, and a CRC-16 detects every
        // single-bit change. Address 0x100 lies within the covered range 0000 to 01FD.
        chip[0x100] = static_cast<char>(chip[0x100] ^ 1);
        QVERIFY(writeFile(dir.filePath("changed.bin"), chip));
        // Written without --layout, so the stored CRC stays as it was and no longer fits the data.
        const CliRun change = runCli({"-p", sim.path(), "write", dir.filePath("changed.bin")});
        QVERIFY2(change.exitCode == 0, change.describe().constData());
        // Compared with changed.bin, which the chip now matches, so the stale CRC is left as the
        // reason for exit code 3.
        const CliRun check = runCli(
            {"-p", sim.path(), "verify", "--layout", Production, dir.filePath("changed.bin")});
        QVERIFY2(check.exitCode == 3, check.describe().constData());
        // The message names the chip by the same ROM that decode reported. The CRC values
        // themselves are not compared.
        QVERIFY2(check.errText().startsWith(
                     QStringLiteral("ds24b33-cli: 23 5A 3C 11 00 00 00 5B: crc holds ")),
                 check.describe().constData());
        QVERIFY2(check.errText().contains(QLatin1String("but the CRC-16 of 0000 to 01FD is")),
                 check.describe().constData());
    }
};

// This main creates a QCoreApplication, so the tests run without a display. The moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(CliLayoutTest)
#include "tst_cli_layout.moc"
