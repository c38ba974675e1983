// The command line in process: each mistake's words, each option refused on exactly the commands
// its description leaves out, and the help naming what the table says. tst_cli runs the tool for
// the exit codes.

#include "cli_commands.h"
#include "cli_console.h"
#include "cli_options.h"

#include <QTest>

#include <algorithm>

namespace {

// A value each option takes, so that only where it is given can make it a mistake.
QStringList givenAs(const OptionDescription &option)
{
    const QString name = option.names.constLast();
    const QString flag = option.names.constFirst().size() == 1
        ? QStringLiteral("-") + option.names.constFirst()
        : QStringLiteral("--") + name;
    if (option.valueName.isEmpty())
        return {flag};
    static const QHash<QString, QString> values{
        {QStringLiteral("rom"), QStringLiteral("235A3C110000005B")},
        {QStringLiteral("serial"), QStringLiteral("1F0:4")},
        {QStringLiteral("serial-start"), QStringLiteral("1")},
        {QStringLiteral("serial-step"), QStringLiteral("1")},
        {QStringLiteral("serial-state"), QStringLiteral("state.json")},
        {QStringLiteral("rom-at"), QStringLiteral("1E0")},
        {QStringLiteral("date-at"), QStringLiteral("1D0")},
        {QStringLiteral("crc16-at"), QStringLiteral("1FE:0-1FD")},
        {QStringLiteral("fill"), QStringLiteral("FF")},
        {QStringLiteral("format"), QStringLiteral("raw")},
        {QStringLiteral("log"), QStringLiteral("log.jsonl")},
        {QStringLiteral("pace"), QStringLiteral("fast")},
        {QStringLiteral("retries"), QStringLiteral("3")},
    };
    return {flag, values.value(name, QStringLiteral("x"))};
}

QStringList commandLine(const CommandDescription &command, const QStringList &option)
{
    QStringList arguments{QStringLiteral("ds24b33-cli")};
    // ports, serials and report speak to no gateway.
    if (!QStringList{"ports", "serials", "report"}.contains(command.name))
        arguments << QStringLiteral("-p") << QStringLiteral("/dev/ttyUSB0");
    arguments << option << command.name;
    // An argument in brackets (doctor's [PORT]) may be left out.
    if (!command.argument.isEmpty() && !command.argument.startsWith(QLatin1Char('[')))
        arguments << QStringLiteral("image.bin");
    return arguments;
}

} // namespace

Q_DECLARE_METATYPE(OptionDescription)

class CliOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void refusedOutsideItsCommands_data();
    void refusedOutsideItsCommands();
    void helpNamesEveryRow();
    void chipFileNames_data();
    void chipFileNames();
    void colourOnlyOnATerminal_data();
    void colourOnlyOnATerminal();
    void durations_data();
    void durations();
};

// Each mistake told in one line, before anything is opened. A command line with several mistakes
// is told the same one as ever: the gateways first, then the options in the tool's own order,
// not in the order of --help.
void CliOptionsTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    const QString demo = QStringLiteral("DEMO");
    const QString ImageRom = QStringLiteral("235A3C110000005B");
    QTest::newRow("unknown command") << QStringList{"-p", demo, "erase"} << "unknown command";
    // A slip of the keyboard is told with the name it most likely was.
    QTest::newRow("a mistyped command") << QStringList{"-p", demo, "wirte", "x.bin"}
                                        << "unknown command \"wirte\"; did you mean \"write\"?";
    QTest::newRow("a mistyped option") << QStringList{"-p", demo, "--pase", "fast", "read", "x.bin"}
                                       << "unknown option \"--pase\"; did you mean \"--pace\"?";
    // One gateway under two names would be opened twice, and found in use the second time.
    QTest::newRow("one port under two names")
        << QStringList{"-p", "/dev/null", "-p", "/dev/../dev/null", "read", "x.bin"}
        << "-p /dev/null and -p /dev/../dev/null are the same port (/dev/null), given twice";
    // Several gateways' read makes a file per chip beside FILE: never in /dev.
    QTest::newRow("a device node as the FILE of several gateways' read")
        << QStringList{"-p", "A", "-p", "B", "read", "/dev/null"}
        << "/dev/null is not a plain file";
    QTest::newRow("read without a file") << QStringList{"-p", demo, "read"} << "needs a FILE";
    QTest::newRow("scan without a port") << QStringList{"scan"} << "-p PORT";
    QTest::newRow("malformed ROM")
        << QStringList{"-p", demo, "-r", "23 5A 3C", "read", "x.bin"} << "-r wants";
    QTest::newRow("--all with verify")
        << QStringList{"-p", demo, "--all", "verify", "x.bin"} << "--all applies to write";
    QTest::newRow("--all and -r") << QStringList{"-p",     demo,    "--all", "-r",
                                                 ImageRom, "write", "x.bin"}
                                  << "exclude each other";
    QTest::newRow("--fill for read") << QStringList{"-p", demo, "--fill", "FF", "read", "x.bin"}
                                     << "--fill applies to write, verify and station";
    QTest::newRow("--retries below 0") << QStringList{"-p", demo, "--retries", "-1", "scan"}
                                       << "--retries wants a whole number from 0 to 100";
    QTest::newRow("--format of another kind")
        << QStringList{"-p", demo, "--format", "srec", "write", "x.bin"}
        << "--format is ihex or raw";
    QTest::newRow("--pace for scan") << QStringList{"-p", demo, "--pace", "fast", "scan"}
                                     << "--pace applies to read, write, verify, station and decode";
    // Each chip's own fields are checked before anything is sent.
    QTest::newRow("--serial too short for its number")
        << QStringList{"-p", demo, "--serial", "1F0:1", "--serial-start", "300", "write", "x.bin"}
        << "--serial: the number 300 does not fit in 1 byte";
    const QString line = QStringLiteral(DS24B33_EXAMPLES_DIR "/production-line.ksy");
    QTest::newRow("a layout's serial too short for its number")
        << QStringList{"-p",         demo,    "--layout", line, "--serial-start",
                       "5000000000", "write", "x.bin"}
        << "serial in " + line + ": the number 5000000000 does not fit in 4 bytes";
    QTest::newRow("fields that overlap")
        << QStringList{"-p", demo, "--serial", "1F0:2", "--rom-at", "1F1", "write", "x.bin"}
        << "--serial and --rom-at overlap (01F0 to 01F1 and 01F1 to 01F8)";
    QTest::newRow("a field past the end")
        << QStringList{"-p", demo, "--rom-at", "1FC", "write", "x.bin"}
        << "--rom-at: 8 bytes from 01FC do not fit in the memory";
    // Lengths as long as an int can say are refused as well.
    QTest::newRow("a serial field of the longest length")
        << QStringList{"-p", "/nonexistent/tty", "--serial", "1FF:2147483647", "write", "x.bin"}
        << "--serial: 2147483647 bytes from 01FF do not fit in the memory";
    QTest::newRow("a CRC inside its own range")
        << QStringList{"-p", demo, "--crc16-at", "10:0-1FF", "station", "x.bin"}
        << "--crc16-at: the checksum at 0010 lies inside its own range";
    QTest::newRow("--serial for verify")
        << QStringList{"-p", demo, "--serial", "0:2", "verify", "x.bin"}
        << "--serial applies to write";
    QTest::newRow("station with -r")
        << QStringList{"-p", demo, "-r", ImageRom, "station", "x.bin"} << "no -r";
    QTest::newRow("--pace of another kind")
        << QStringList{"-p", demo, "--pace", "slow", "read", "x.bin"}
        << "--pace is standard or fast, not \"slow\"";
    QTest::newRow("several mistakes: a port twice before anything else")
        << QStringList{"-p", "A,B", "-p", "A", "scan"} << "-p A given more than once";
    QTest::newRow("several mistakes: --fill before --all")
        << QStringList{"--all", "--fill", "FF", "ports"}
        << "--fill applies to write, verify and station";
    QTest::newRow("several mistakes: --log twice before --rom-at twice")
        << QStringList{"-p",    demo, "--rom-at", "1", "--rom-at", "2",
                       "--log", "a",  "--log",    "b", "write",    "x.bin"}
        << "--log given more than once";
    QTest::newRow("several mistakes: --serial-start alone before --rom-at's value")
        << QStringList{"-p", demo, "--serial-start", "5", "--rom-at", "zz", "write", "x.bin"}
        << "--serial-start applies with --serial";
}

void CliOptionsTest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const ParsedCommandLine parsed =
        parseCommandLine(QStringList{QStringLiteral("ds24b33-cli")} + arguments);
    QCOMPARE(parsed.status, ParseStatus::Invalid);
    QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
}

void CliOptionsTest::refusedOutsideItsCommands_data()
{
    QTest::addColumn<OptionDescription>("option");
    for (const OptionDescription &option : optionDescriptions()) {
        // -p, -h and -V are read before the commands' options.
        if (option.names.contains(QLatin1String("port")) || option.names.contains("help")
            || option.names.contains("version"))
            continue;
        QTest::newRow(qPrintable(option.names.constLast())) << option;
    }
}

void CliOptionsTest::refusedOutsideItsCommands()
{
    QFETCH(OptionDescription, option);
    const QStringList given = givenAs(option);
    for (const CommandDescription &command : commandDescriptions()) {
        const ParsedCommandLine parsed = parseCommandLine(commandLine(command, given));
        const bool applies = option.commands.isEmpty() || option.commands.contains(command.name);
        // ports and the station say so of -r in their own words ("ports takes no -p or -r").
        const bool refused = parsed.status == ParseStatus::Invalid
            && (parsed.error.startsWith(given.constFirst() + QStringLiteral(" applies to "))
                || parsed.error.endsWith(QStringLiteral("no ") + given.constFirst())
                || parsed.error.endsWith(QStringLiteral("or ") + given.constFirst()));
        QVERIFY2(refused != applies,
                 qPrintable(command.name + QStringLiteral(": ") + parsed.error));
        if (refused && parsed.error.contains(QLatin1String(" applies to ")))
            QVERIFY2(parsed.error.contains(option.commands.constFirst()), qPrintable(parsed.error));
    }
}

void CliOptionsTest::helpNamesEveryRow()
{
    const QString help = helpText().simplified();
    for (const CommandDescription &command : commandDescriptions())
        QVERIFY2(help.contains(command.help.simplified()), qPrintable(command.name));
    for (const OptionDescription &option : optionDescriptions()) {
        QVERIFY2(help.contains(option.help.simplified()), qPrintable(option.names.constLast()));
        // A narrower scope stands in front of the option's text, made from its commands.
        if (!option.commands.isEmpty() && option.help.contains(QLatin1String(": "))
            && option.commands.size() < 4)
            QVERIFY2(option.help.startsWith(option.commands.constFirst()), qPrintable(option.help));
    }
}

// Several gateways' read names each chip's file after FILE and the chip's ROM code.
void CliOptionsTest::chipFileNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("chipFile");

    QTest::newRow("a name and its suffix") << "dump.bin"
                                           << "dump-235A3C110000005B.bin";
    QTest::newRow("no suffix") << "dump"
                               << "dump-235A3C110000005B";
    QTest::newRow("in a folder") << "out/dump.hex"
                                 << "out/dump-235A3C110000005B.hex";
    // A name that is all suffix is all name: the chip's file never starts with '-'.
    QTest::newRow("a dot file") << ".hidden"
                                << ".hidden-235A3C110000005B";
    QTest::newRow("a dot file in a folder") << "out/.hidden"
                                            << "out/.hidden-235A3C110000005B";
}

void CliOptionsTest::chipFileNames()
{
    QFETCH(QString, file);
    QFETCH(QString, chipFile);
    const RomCode rom{0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B};
    QCOMPARE(fileOfChip(file, rom), chipFile);
}

// Colour on a terminal only, and NO_COLOR with any value turns it off; an empty value is as if
// it were not set.
void CliOptionsTest::colourOnlyOnATerminal_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QByteArray>("noColor");
    QTest::addColumn<Tone>("tone");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a pass on a terminal")
        << true << QByteArray() << Tone::Good << QStringLiteral("\x1b[32mPASS\x1b[0m");
    QTest::newRow("a failure on a terminal")
        << true << QByteArray() << Tone::Bad << QStringLiteral("\x1b[31mPASS\x1b[0m");
    QTest::newRow("a warning on a terminal")
        << true << QByteArray() << Tone::Warning << QStringLiteral("\x1b[33mPASS\x1b[0m");
    QTest::newRow("a plain line on a terminal")
        << true << QByteArray() << Tone::Plain << QStringLiteral("PASS");
    QTest::newRow("NO_COLOR=1") << true << QByteArray("1") << Tone::Good << QStringLiteral("PASS");
    QTest::newRow("NO_COLOR empty")
        << true << QByteArray("") << Tone::Bad << QStringLiteral("\x1b[31mPASS\x1b[0m");
    QTest::newRow("a pipe or a file")
        << false << QByteArray() << Tone::Bad << QStringLiteral("PASS");
}

void CliOptionsTest::colourOnlyOnATerminal()
{
    QFETCH(bool, terminal);
    QFETCH(QByteArray, noColor);
    QFETCH(Tone, tone);
    QFETCH(QString, shown);
    QCOMPARE(painted(QStringLiteral("PASS"), tone, colourWanted(terminal, noColor)), shown);
}

// How a final line says how long it took, and a progress bar how long it still needs: tenths
// below a minute, whole seconds above, at the edge where the tenths would round to a minute.
void CliOptionsTest::durations_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("took");
    QTest::addColumn<QString>("left"); // the same time, whole seconds, as time left

    QTest::newRow("nothing") << 0 << "0.0 s"
                             << "0 s left";
    QTest::newRow("a read") << 1'640 << "1.6 s"
                            << "1 s left";
    QTest::newRow("tenths round half up") << 3'650 << "3.7 s"
                                          << "3 s left";
    QTest::newRow("just below a minute") << 59'949 << "59.9 s"
                                         << "59 s left";
    QTest::newRow("rounds to a minute") << 59'950 << "1 min 0 s"
                                        << "59 s left";
    QTest::newRow("a minute and more") << 72'400 << "1 min 12 s"
                                       << "1 min 12 s left";
    QTest::newRow("seconds round half up above a minute") << 72'500 << "1 min 13 s"
                                                          << "1 min 12 s left";
    QTest::newRow("an hour stays in minutes") << 3'600'000 << "60 min 0 s"
                                              << "60 min 0 s left";
}

void CliOptionsTest::durations()
{
    QFETCH(int, milliseconds);
    QFETCH(QString, took);
    QFETCH(QString, left);
    QCOMPARE(durationText(std::chrono::milliseconds(milliseconds)), took);
    QCOMPARE(timeLeftText(std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::milliseconds(milliseconds))),
             left);
}

QTEST_GUILESS_MAIN(CliOptionsTest)
#include "tst_cli_options.moc"
