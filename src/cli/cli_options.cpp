/*
 * Turns the argument list into CliOptions or one error text, and holds the help text. Qt's parser
 * splits the arguments; parseCommandLine then finds the command in a table and checks the options
 * against it, as many of them apply to some commands and not to others. The first fault found ends
 * the work through invalid(), so the order of the checks decides which message the user sees. The
 * options for fields that differ from chip to chip are declared and read by ChipFieldOptions,
 * after the command is known to accept them. The outcome is returned, and printing it is left to
 * the caller.
 */
#include "cli_options.h"

#include "crc8.h"
#include "dump_bytes.h"
#include "help_text.h"
#include "hex_text.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>

namespace {

// needsFile settles two things: how many positional arguments the command takes and whether
// --format applies to it.
struct CommandName {
    const char *name;
    CliCommand command;
    bool needsFile;
};

// The count has to match the rows: one too small does not compile, one too large leaves a zeroed
// entry without a name for the search to run into. A new command also needs its row in helpText().
constexpr std::array<CommandName, 6> Commands{{
    {"ports", CliCommand::Ports, false},
    {"scan", CliCommand::Scan, false},
    {"read", CliCommand::Read, true},
    {"write", CliCommand::Write, true},
    {"verify", CliCommand::Verify, true},
    {"station", CliCommand::Station, true},
}};

// The options go back in their default state, so whatever was filled in before the fault does not
// reach the caller.
[[nodiscard]] ParsedCommandLine invalid(const QString &error)
{
    return {ParseStatus::Invalid, {}, error};
}

// Decides who may use -r, --pace, --force and several gateways. Scan talks to the bus but is not
// in the list, as it reads ROM codes and no memory.
[[nodiscard]] bool touchesChipMemory(CliCommand command)
{
    return command == CliCommand::Read || command == CliCommand::Write
        || command == CliCommand::Verify || command == CliCommand::Station;
}

// The prefix is dropped before the length is tested, so "0xFF" and "FF" both give 255. At most two
// characters may remain: "100" is refused, and so is "007" although its value would fit. That
// limit also means the cast below loses nothing.
[[nodiscard]] std::optional<std::uint8_t> byteValue(QString text)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    if (!ok || text.size() > 2)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// A ROM code whose CRC byte is wrong cannot be on any bus: it was mistyped.
[[nodiscard]] QString romCrcFault(const RomCode &rom)
{
    // The CRC runs over bytes 0 to 6, the family code and the serial number, and is compared with
    // byte 7. An empty result means that they agree.
    const std::uint8_t expected = crc8(std::span<const std::uint8_t>(rom.data(), 7));
    if (rom[7] == expected)
        return {};
    return QStringLiteral("-r %1: the last byte is the CRC-8 of the first seven, which is %2, "
                          "not %3 (a typo?)")
        .arg(romLabel(rom), hexByteText(expected), hexByteText(rom[7]));
}

// An address in the memory, in hexadecimal ("1F0", "0x1F0").
[[nodiscard]] std::optional<int> addressValue(const QString &text)
{
    // As Go to Address reads it; whether it lies inside the memory is the fields' check.
    const std::optional<std::uint64_t> value = readHexNumber(text);
    // Keeps the cast to int exact: "FFFF" gives 65535, while "10000" is refused here. An address
    // such as "200" (512), just past the memory, still passes.
    if (!value || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<int>(*value);
}

// Qt's conversion skips leading spaces and takes a sign, so the first character is tested as well:
// " 5" and "+5" are refused. A number beyond 64 bits makes the conversion itself fail. Emptiness
// is tested before at(0), which needs a character to look at.
[[nodiscard]] std::optional<std::uint64_t> numberValue(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || text.isEmpty() || !text.at(0).isDigit())
        return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

// The options of the fields each chip gets of its own; an error text when one is wrong.
struct ChipFieldOptions {
    // The value name in the third place is what makes Qt expect a value after the option. The
    // description is left empty, here and in parseCommandLine, because helpText() is written by
    // hand and Qt's own help is not used.
    QCommandLineOption serial{QStringLiteral("serial"), QString(), QStringLiteral("FIELD")};
    QCommandLineOption serialStart{QStringLiteral("serial-start"), QString(), QStringLiteral("N")};
    QCommandLineOption serialStep{QStringLiteral("serial-step"), QString(), QStringLiteral("N")};
    QCommandLineOption serialState{QStringLiteral("serial-state"), QString(),
                                   QStringLiteral("FILE")};
    QCommandLineOption romAt{QStringLiteral("rom-at"), QString(), QStringLiteral("ADDR")};
    QCommandLineOption dateAt{QStringLiteral("date-at"), QString(), QStringLiteral("ADDR")};
    QCommandLineOption crc16At{QStringLiteral("crc16-at"), QString(), QStringLiteral("FIELD")};

    // Used to register the options with the parser and to refuse them for commands that write
    // nothing. An option added to this struct belongs in this list, in read() and in the once-only
    // list of parseCommandLine.
    [[nodiscard]] QList<QCommandLineOption> all() const
    {
        return {serial, serialStart, serialStep, serialState, romAt, dateAt, crc16At};
    }

    // Fills options.chipFields and the serial settings, and returns an empty text when all is
    // well. The serial field is read first because the checks on its companion options look at
    // layout.serial. After a fault the options may be half filled; the caller discards them.
    [[nodiscard]] QString read(const QCommandLineParser &parser, CliOptions &options) const
    {
        ChipFieldLayout &layout = options.chipFields;
        if (parser.isSet(serial)) {
            // For example, "1F0:4" becomes address 0x1F0 (496), length 4 and the first encoding,
            // le. The address is hexadecimal but the length is decimal, so "1F0:10" means ten
            // bytes.
            const QStringList parts = parser.value(serial).split(QLatin1Char(':'));
            const std::optional<int> address =
                parts.size() >= 2 ? addressValue(parts[0]) : std::nullopt;
            // Stays false when there is no length part, so that a lone address is refused by the
            // test below.
            bool ok = false;
            const int length = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
            // The position in this list is cast to SerialEncoding, so the order here must be that
            // of the enumerators.
            static const QStringList encodings{QStringLiteral("le"), QStringLiteral("be"),
                                               QStringLiteral("bcd"), QStringLiteral("ascii")};
            // Without a third part the index is 0, which is le; an unknown word gives -1 and is
            // refused. A fourth part also leaves 0 here and is caught by the count of parts.
            const qsizetype encoding = parts.size() == 3 ? encodings.indexOf(parts[2]) : 0;
            if (!address || !ok || length < 1 || parts.size() > 3 || encoding < 0)
                return QStringLiteral("--serial wants ADDR:LEN[:le|be|bcd|ascii] (e.g. 1F0:4 or "
                                      "0x1F0:8:ascii), not \"%1\"")
                    .arg(parser.value(serial));
            layout.serial = SerialField{*address, length, static_cast<SerialEncoding>(encoding)};
        }
        for (const QCommandLineOption *number : {&serialStart, &serialStep}) {
            if (!parser.isSet(*number))
                continue;
            const std::optional<std::uint64_t> value = numberValue(parser.value(*number));
            // A start of 0 is fine, but a step of 0 would give chip after chip the same number.
            // The options are told apart by their address, which works because the loop runs over
            // pointers to the members themselves.
            if (!value || (number == &serialStep && *value == 0))
                return QStringLiteral("--%1 wants a whole number%2, not \"%3\"")
                    .arg(number->names().first(),
                         number == &serialStep ? QStringLiteral(" from 1 on") : QString(),
                         parser.value(*number));
            (number == &serialStart ? options.serialStart : options.serialStep) = *value;
        }
        options.serialState = parser.value(serialState);
        // Checked after --serial has been read, so the order of the options on the command line
        // does not matter.
        for (const QCommandLineOption *needsSerial : {&serialStart, &serialStep, &serialState}) {
            if (parser.isSet(*needsSerial) && !layout.serial)
                return QStringLiteral("--%1 applies with --serial")
                    .arg(needsSerial->names().first());
        }
        for (const QCommandLineOption *at : {&romAt, &dateAt}) {
            if (!parser.isSet(*at))
                continue;
            // Both options take a bare address, since the length of what they place is fixed: 8
            // bytes for the ROM code and 4 for the date.
            const std::optional<int> address = addressValue(parser.value(*at));
            if (!address)
                return QStringLiteral("--%1 wants an address in hexadecimal (e.g. 1F8), not \"%2\"")
                    .arg(at->names().first(), parser.value(*at));
            (at == &romAt ? layout.romAt : layout.dateAt) = *address;
        }
        if (parser.isSet(crc16At)) {
            const QStringList parts = parser.value(crc16At).split(QLatin1Char(':'));
            // With "1FE:0-1FD" the parts are "1FE" and "0-1FD", giving the address 510 and the
            // range 0 to 509. A missing colon or dash leaves the range empty, and from and to then
            // stay unset and lead to the refusal.
            const QStringList range =
                parts.size() == 2 ? parts[1].split(QLatin1Char('-')) : QStringList();
            // split() returns at least one part, even for an empty value, so parts[0] exists
            // whatever was typed.
            const std::optional<int> address = addressValue(parts[0]);
            const std::optional<int> from =
                range.size() == 2 ? addressValue(range[0]) : std::nullopt;
            const std::optional<int> to = range.size() == 2 ? addressValue(range[1]) : std::nullopt;
            if (!address || !from || !to)
                return QStringLiteral("--crc16-at wants ADDR:FROM-TO in hexadecimal (e.g. "
                                      "1FE:0-1FD), not \"%1\"")
                    .arg(parser.value(crc16At));
            layout.crc16 = Crc16Field{*address, *from, *to};
        }
        // The layout is judged as a whole, once every field given is in it.
        if (const QString problem = layout.problem(); !problem.isEmpty())
            return problem;
        // Tries the first number before any chip is touched: 300 in one binary byte, for instance,
        // is refused here and not in the middle of a run. It comes after problem(), so the field
        // itself has already been accepted.
        if (layout.serial && !encodeSerial(options.serialStart, *layout.serial))
            return QStringLiteral("--serial: the number %1 does not fit in %2")
                .arg(options.serialStart)
                .arg(layout.serial->length == 1
                         ? QStringLiteral("1 byte")
                         : QStringLiteral("%1 bytes").arg(layout.serial->length));
        return {};
    }
};

} // namespace

// The arguments must start with the program's name, as Qt's own list does, because the parser
// skips the first entry. The options in the result are meaningful when the status is neither a
// fault nor a request for help or the version.
ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Letters may be joined: "-qp COM3" is -q and -p COM3, and "-pCOM3" works too. Long names
    // therefore need two dashes.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Lets options follow the command, as in "read image.bin -p COM3". A lone "-" is still a
    // positional argument for Qt, which is how it can stand for FILE.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")}, QString(),
                                  QStringLiteral("PORT"));
    const QCommandLineOption rom({QStringLiteral("r"), QStringLiteral("rom")}, QString(),
                                 QStringLiteral("ROM"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")}, QString());
    const QCommandLineOption force(QStringLiteral("force"), QString());
    const QCommandLineOption all(QStringLiteral("all"), QString());
    const QCommandLineOption allPages(QStringLiteral("all-pages"), QString());
    const QCommandLineOption noVerify(QStringLiteral("no-verify"), QString());
    const QCommandLineOption singleRead(QStringLiteral("single-read"), QString());
    const QCommandLineOption dryRun(QStringLiteral("dry-run"), QString());
    const ChipFieldOptions fieldOptions;
    const QCommandLineOption fill(QStringLiteral("fill"), QString(), QStringLiteral("BYTE"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORM"));
    const QCommandLineOption log(QStringLiteral("log"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption pace(QStringLiteral("pace"), QString(), QStringLiteral("PACE"));
    const QCommandLineOption retries(QStringLiteral("retries"), QString(), QStringLiteral("N"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")}, QString());
    // An option missing from this list would be refused as unknown by the parser, even though the
    // code below asks for it.
    parser.addOptions({port, rom, quiet, force, all, allPages, noVerify, singleRead, dryRun, fill,
                       format, log, pace, retries, help, version});
    parser.addOptions(fieldOptions.all());

    // parse() reports a fault by its return value, whereas Qt's process() would print a message
    // and end the program itself.
    if (!parser.parse(arguments))
        return invalid(parser.errorText());
    // Answered before the command is looked at, so that "-h" works alone or next to an incomplete
    // command. When both are given, help comes before the version.
    if (parser.isSet(help))
        return {ParseStatus::ShowHelp, {}, {}};
    if (parser.isSet(version))
        return {ParseStatus::ShowVersion, {}, {}};

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return invalid(QStringLiteral("no command given"));
    const QString &commandText = positional.constFirst();
    // The match is exact, case included: "Read" is an unknown command.
    const auto found = std::find_if(Commands.begin(), Commands.end(), [&](const CommandName &c) {
        return commandText == QLatin1String(c.name);
    });
    if (found == Commands.end())
        return invalid(QStringLiteral("unknown command \"%1\"").arg(commandText));

    // The status is not set anywhere below, so a command line that passes every check is returned
    // with the default status of ParsedCommandLine.
    ParsedCommandLine parsed;
    CliOptions &options = parsed.options;
    options.command = found->command;
    // The command itself counts as one of the positional arguments. This also makes `wanted` the
    // index of the first one too many: for "read a b" it is 2, and the message names "b".
    const qsizetype wanted = found->needsFile ? 2 : 1;
    if (positional.size() < wanted)
        return invalid(QStringLiteral("%1 needs a FILE").arg(commandText));
    if (positional.size() > wanted)
        return invalid(QStringLiteral("unexpected argument \"%1\"").arg(positional.at(wanted)));
    if (found->needsFile)
        options.file = positional.at(1);
    // An empty name can arrive from a quoted shell variable that is not set; it passes the count
    // above and needs a test of its own.
    if (options.file.isEmpty() && found->needsFile)
        return invalid(QStringLiteral("%1 needs a FILE, not an empty name").arg(commandText));

    // Each option once: "-p A -p B" is a mistake, not a choice of the last.
    for (const QCommandLineOption *single :
         {&rom, &fill, &format, &log, &pace, &retries, &fieldOptions.serial,
          &fieldOptions.serialStart, &fieldOptions.serialStep, &fieldOptions.serialState,
          &fieldOptions.romAt, &fieldOptions.dateAt, &fieldOptions.crc16At}) {
        // values() has one entry for each time the option was given. -p is not in the list because
        // repeating it names further gateways, and switches without a value are not because
        // repeating them changes nothing.
        if (parser.values(*single).size() > 1) {
            // As the help names it: "-p" for a letter, "--fill" for a word.
            const QString name = single->names().first();
            const QLatin1String dashes(name.size() == 1 ? "-" : "--");
            return invalid(QStringLiteral("%1%2 given more than once").arg(dashes, name));
        }
    }

    options.quiet = parser.isSet(quiet);
    options.force = parser.isSet(force);
    options.allChips = parser.isSet(all);
    options.allPages = parser.isSet(allPages);
    // The options on the command line switch checks off, but the fields say what is to be done:
    // without --no-verify and --single-read both are true.
    options.readBack = !parser.isSet(noVerify);
    options.confirmReads = !parser.isSet(singleRead);
    options.dryRun = parser.isSet(dryRun);
    // Repeated options and comma lists add up in the order given: "-p A,B -p C" yields A, B, C.
    // Names are compared as typed. Empty pieces, as in "A,,B", are skipped and do not count as
    // duplicates.
    for (const QString &value : parser.values(port)) {
        for (const QString &name : value.split(QLatin1Char(','))) {
            if (options.ports.contains(name))
                return invalid(QStringLiteral("-p %1 given more than once").arg(name));
            if (!name.isEmpty())
                options.ports << name;
        }
    }
    // The first gateway, or an empty string when none was named; the check for a missing port
    // below relies on that.
    options.port = options.ports.value(0);
    if (options.ports.size() > 1) {
        if (!touchesChipMemory(options.command))
            return invalid(QStringLiteral("several gateways (-p) apply to read, write, verify "
                                          "and station"));
        // A single standard input or output cannot be shared by several gateways working at once.
        if (options.file == QLatin1String("-"))
            return invalid(QStringLiteral("with several gateways FILE cannot be '-'"));
    }

    if (options.command == CliCommand::Ports) {
        // Asks whether the option was given, not whether it has a value, so an empty -p is refused
        // here as well.
        if (parser.isSet(port) || parser.isSet(rom))
            return invalid(QStringLiteral("ports takes no -p or -r"));
    } else if (options.port.isEmpty()) {
        return invalid(QStringLiteral("%1 needs the gateway's port: -p PORT").arg(commandText));
    }

    if (parser.isSet(rom)) {
        // The station passes this test and is turned away further down with a message of its own.
        // A mistyped ROM code is therefore reported first, even for the station.
        if (!touchesChipMemory(options.command))
            return invalid(QStringLiteral("-r applies to read, write and verify"));
        options.rom = parseRomText(parser.value(rom));
        if (!options.rom)
            return invalid(QStringLiteral("-r wants a ROM code as 16 hexadecimal digits or as "
                                          "scan prints it, not \"%1\"")
                               .arg(parser.value(rom)));
        // --force makes no difference here: it concerns the family code of a chip, not a ROM code
        // whose CRC is wrong.
        if (const QString fault = romCrcFault(*options.rom); !fault.isEmpty())
            return invalid(fault);
    }
    if (parser.isSet(format)) {
        // The form describes FILE, so the option makes no sense for a command without one.
        if (!found->needsFile)
            return invalid(QStringLiteral("--format applies to read, write, verify and station"));
        const QString form = parser.value(format);
        if (form == QLatin1String("ihex"))
            options.format = FileFormat::IntelHex;
        else if (form == QLatin1String("raw"))
            options.format = FileFormat::RawBinary;
        else
            return invalid(QStringLiteral("--format is ihex or raw, not \"%1\"").arg(form));
    }
    if (parser.isSet(fill)) {
        // Read is left out because its FILE is the target: it has no gaps in an image to fill.
        if (options.command != CliCommand::Write && options.command != CliCommand::Verify
            && options.command != CliCommand::Station)
            return invalid(QStringLiteral("--fill applies to write, station and verify"));
        options.fill = byteValue(parser.value(fill));
        if (!options.fill)
            return invalid(QStringLiteral("--fill wants a byte in hexadecimal (FF, 0x00), not "
                                          "\"%1\"")
                               .arg(parser.value(fill)));
    }
    if (parser.isSet(retries)) {
        if (options.command == CliCommand::Ports)
            return invalid(
                QStringLiteral("--retries applies to scan, read, write, verify and station"));
        bool ok = false;
        options.retries = parser.value(retries).toInt(&ok);
        // 0 is accepted and means that a failed step is not tried again. When the text is not a
        // number, toInt() has stored 0 as well, so `ok` has to be asked too.
        if (!ok || options.retries < 0 || options.retries > CliOptions::MaxRetries)
            return invalid(QStringLiteral("--retries wants a whole number from 0 to %1, not "
                                          "\"%2\"")
                               .arg(CliOptions::MaxRetries)
                               .arg(parser.value(retries)));
    }
    if (parser.isSet(log)) {
        if (options.command == CliCommand::Ports)
            return invalid(
                QStringLiteral("--log applies to scan, read, write, verify and station"));
        options.logFile = parser.value(log);
        // "-" stands for a standard stream when given as FILE, so it is not taken for the name of
        // a log.
        if (options.logFile.isEmpty() || options.logFile == QLatin1String("-"))
            return invalid(QStringLiteral("--log needs a file name"));
    }
    if (parser.isSet(pace)) {
        if (!touchesChipMemory(options.command))
            return invalid(QStringLiteral("--pace applies to read, write, verify and station"));
        const QString value = parser.value(pace);
        if (value == QLatin1String("standard"))
            options.pace = Pace::Standard;
        else if (value == QLatin1String("fast"))
            options.pace = Pace::Fast;
        else
            return invalid(QStringLiteral("--pace is standard or fast, not \"%1\"").arg(value));
    }
    // Scan and ports never work on a chip's memory, so there is no family check for --force to
    // lift.
    if (options.force && !touchesChipMemory(options.command))
        return invalid(QStringLiteral("--force applies to read, write, verify and station"));
    if (options.command != CliCommand::Write) {
        // The station writes too, one chip after another: the options of a write apply, but
        // it finds its chips itself and writes each of them.
        const bool station = options.command == CliCommand::Station;
        // --all and --dry-run are refused for everything but write. The station keeps --all-pages,
        // --no-verify and the field options, which the other commands are refused as well.
        QList<QCommandLineOption> writeOnly{all, dryRun};
        if (!station)
            writeOnly += QList<QCommandLineOption>{allPages, noVerify} + fieldOptions.all();
        for (const QCommandLineOption &option : writeOnly) {
            if (parser.isSet(option))
                return invalid(QStringLiteral("--%1 applies to write%2")
                                   .arg(option.names().first(),
                                        station ? QString() : QStringLiteral(" only")));
        }
        // Needed because touchesChipMemory() let the station through when -r was read above.
        if (station && parser.isSet(rom))
            return invalid(QStringLiteral("station takes each chip that comes onto the bus: "
                                          "no -r"));
    }
    // Called after the command check, so that a field option given with read or verify is reported
    // as out of place, not as badly written. For those commands no field option is set by now, and
    // the call finds nothing to read.
    if (const QString fault = fieldOptions.read(parser, options); !fault.isEmpty())
        return invalid(fault);
    // The other fields may go with --dry-run: the ROM code, the date and the CRC use up nothing,
    // while a serial number is handed out once.
    if (options.dryRun && options.chipFields.serial)
        return invalid(QStringLiteral("--dry-run hands out no serial numbers: leave --serial out"));
    // Write and station are refused as well: the option is about the second read that confirms
    // what read and verify report.
    if (parser.isSet(singleRead) && options.command != CliCommand::Read
        && options.command != CliCommand::Verify)
        return invalid(QStringLiteral("--single-read applies to read and verify"));
    // Only write can get here with --all, and -r names one chip where --all means each chip on the
    // bus.
    if (options.allChips && options.rom)
        return invalid(QStringLiteral("--all and -r exclude each other"));
    return parsed;
}

// Written by hand and not generated from the parser, so it has to be kept in step with it. The
// defaults in the texts, such as 2 retries or a serial step of 1, are plain words here: changing
// one in CliOptions does not change it here. The family code is the exception and is filled in
// from its constant.
QString helpText()
{
    // These rows repeat the names of the Commands table above, with FILE added where needsFile is
    // set.
    const QString commands = helpTable({
        {QStringLiteral("ports"),
         QStringLiteral("list the serial ports the system reports, and DEMO")},
        {QStringLiteral("scan"),
         QStringLiteral("list the ROM codes on the bus, one per line, in search order")},
        {QStringLiteral("read FILE"),
         QStringLiteral("read the data memory into FILE; '-' prints it as a dump to the standard "
                        "output (or in the form --format names)")},
        {QStringLiteral("write FILE"),
         QStringLiteral("program FILE into the chip: only the pages that change are written, "
                        "then the whole memory is read back and compared")},
        {QStringLiteral("verify FILE"),
         QStringLiteral("read the chip and compare the bytes FILE holds")},
        {QStringLiteral("station FILE"),
         QStringLiteral("a production station: write FILE (as write does, with its options) "
                        "into each chip that comes onto the bus, show PASS or FAIL, wait for it "
                        "to leave; Ctrl+C finishes the chip in progress and stops, twice stops "
                        "at once")},
    });
    // Options and their letters must match those registered in parseCommandLine, including the
    // ones from ChipFieldOptions. A row may name two options that belong together, as the serial
    // start and step do.
    const QString options = helpTable({
        {QStringLiteral("-p, --port PORT"),
         QStringLiteral("the gateway's serial port (ttyUSB0, /dev/ttyUSB0, COM3), or DEMO: a "
                        "built-in simulated gateway with two chips, the window's (what is "
                        "written to them lasts until the command ends); given more than once "
                        "or as a list (-p ttyUSB0,ttyUSB1), read, write, verify and station "
                        "work on every gateway at once, each line starting with its port; "
                        "read then writes one file per chip, its ROM code added to the name "
                        "(image-235A3C110000005B.bin)")},
        {QStringLiteral("-r, --rom ROM"),
         QStringLiteral("the chip to use, as scan prints it (\"23 5A 3C 11 00 00 00 5B\") or as "
                        "16 hexadecimal digits; without it, the only chip on the bus")},
        {QStringLiteral("--all"),
         QStringLiteral("write: program every chip on the bus, one after the other")},
        {QStringLiteral("--all-pages"),
         QStringLiteral("write: write all 16 pages, also those already right")},
        {QStringLiteral("--no-verify"),
         QStringLiteral("write: do not read the memory back afterwards")},
        {QStringLiteral("--dry-run"),
         QStringLiteral("write: read the chip and list the pages that would be written and every "
                        "byte that would change; write nothing")},
        {QStringLiteral("--serial ADDR:LEN[:ENC]"),
         QStringLiteral("write: a serial number in LEN bytes at ADDR (hexadecimal), as le "
                        "(binary, low byte first; the default), be, bcd or ascii (decimal digits); "
                        "one number per chip that passes")},
        {QStringLiteral("--serial-start N, --serial-step N"),
         QStringLiteral("write: the first serial number (default 1) and the step (default 1)")},
        {QStringLiteral("--serial-state FILE"),
         QStringLiteral("write: remember the next serial number, and those given back by chips "
                        "that failed, in FILE across runs (it overrides --serial-start)")},
        {QStringLiteral("--rom-at ADDR"),
         QStringLiteral("write: the chip's own ROM code, 8 bytes in bus order, at ADDR")},
        {QStringLiteral("--date-at ADDR"),
         QStringLiteral("write: the UTC date at ADDR, 4 bytes BCD YYYYMMDD (20 26 12 16)")},
        {QStringLiteral("--crc16-at ADDR:FROM-TO"),
         QStringLiteral("write: at ADDR, the 1-Wire CRC-16 of the bytes FROM to TO as the chip "
                        "is meant to hold them, inverted, low byte first; computed last")},
        {QStringLiteral("--single-read"),
         QStringLiteral("read, verify: trust one read of the memory, for a line known to be "
                        "clean; by default what they report is confirmed by a second read (and "
                        "a page read twice differently is read again)")},
        {QStringLiteral("--fill BYTE"),
         QStringLiteral("write, verify: every byte FILE does not cover is BYTE (e.g. FF)")},
        {QStringLiteral("--format FORM"), QStringLiteral("ihex or raw, whatever FILE's name says")},
        {QStringLiteral("--log FILE"),
         QStringLiteral("append one JSON line per chip and command to FILE")},
        {QStringLiteral("--pace PACE"),
         QStringLiteral("read, write, verify: standard (the default) waits the protocol's fixed "
                        "pauses; fast waits only as long as the gateway and the chip need (a "
                        "write about six times quicker); a page whose check fails at the fast "
                        "pace is written again at the standard pace, which the rest of that "
                        "chip's write keeps")},
        {QStringLiteral("--retries N"),
         QStringLiteral("try a failed step again up to N times (default 2; 0: never): a page, "
                        "the rest of a read, a search pass, a page read twice differently; a "
                        "page that reads back wrong is read again, then written again, once")},
        {QStringLiteral("--force"),
         QStringLiteral("also work on a chip whose family code is not 0x%1")
             .arg(hexByteText(Ds24b33FamilyCode))},
        {QStringLiteral("-q, --quiet"),
         QStringLiteral("no progress bar and no reports; errors are still printed")},
        {QStringLiteral("-h, --help"), QStringLiteral("show this text")},
        {QStringLiteral("-V, --version"), QStringLiteral("show the version")},
    });
    // The lines of this part are broken by hand, so a changed sentence means moving the line ends
    // too. What it says about files repeats the refusals of loadImage() and the choice of the form
    // by name, and the numbers at the end are the values of ExitCode; a change there has to be
    // made here as well.
    return QStringLiteral("Usage: ds24b33-cli [options] COMMAND [FILE]\n"
                          "\n"
                          "Reads, writes and verifies the data memory of DS24B33 1-Wire EEPROMs "
                          "(512 bytes in 16\n"
                          "pages of 32) through a UART-to-1-Wire gateway on a serial port.\n"
                          "\n"
                          "Commands:\n")
        + commands + QStringLiteral("\nOptions:\n") + options
        + QStringLiteral(
               "\n"
               "Files: a name ending in \"hex\" (in any case, e.g. image.hex) is Intel HEX, any "
               "other\n"
               "name (a pipe's, '-' for the standard input) a raw binary image. A file states "
               "the\n"
               "bytes it holds: write leaves the bytes it does not cover as the chip has them, "
               "and\n"
               "verify compares only the bytes it holds. A file with no byte inside the memory, a "
               "raw\n"
               "image that is empty or longer than 512 bytes, and Intel HEX under a raw name "
               "are\n"
               "refused. scan prints each ROM code as 8 bytes in bus order (family code first).\n"
               "\n"
               "Exit codes: 0 success; 1 usage error, several chips and no -r, or a chip that is "
               "not\n"
               "a DS24B33 without --force; 2 port, gateway or bus failure, or the chip is not on "
               "the\n"
               "bus; 3 the chip does not hold the image (verification mismatch); 4 file error "
               "(an\n"
               "image, the output, the standard output or the log).\n");
}
