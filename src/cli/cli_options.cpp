/*
 * Turns the arguments into a CliOptions or into one sentence about the first mistake found. Two
 * tables drive it: the commands, and the options, each row with its names, help, commands and a
 * reader that checks a value and stores it. The same rows feed Qt's parser, the help text and the
 * descriptions handed out at the end. parseCommandLine settles the command and its arguments
 * first, then repeated options, the ports, and last the ordered check steps. That order matters,
 * because readers and cross checks look at the command and at what earlier steps stored.
 */
#include "cli_options.h"

#include "cli_layout.h"
#include "count_text.h"
#include "crc8.h"
#include "dump_bytes.h"
#include "help_text.h"
#include "hex_text.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>
#include <utility>

namespace {

// The options in the result are default ones: whatever had been read before the mistake is not
// handed on.
[[nodiscard]] ParsedCommandLine invalid(const QString &error)
{
    return {ParseStatus::Invalid, {}, error};
}

// Takes its text by value because it cuts the prefix off its own copy.
[[nodiscard]] std::optional<std::uint8_t> byteValue(QString text)
{
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // The length is measured after the prefix is gone: "0xFF" leaves "FF" and gives 255, while
    // "0FF" is refused for its three digits although its value would fit in a byte. An empty text
    // fails in the conversion.
    if (!ok || text.size() > 2)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// A ROM code whose CRC byte is wrong cannot be on any bus: it was mistyped.
[[nodiscard]] QString romCrcFault(const RomCode &rom)
{
    // The code is in bus order, so bytes 0 to 6 go into the CRC and byte 7 is what it should come
    // to.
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
    // The bound keeps the cast to int exact. 200 (hexadecimal) passes here although the memory
    // ends at 1FF; chipFieldsFit refuses it later, with a message that names the field and the
    // memory's range.
    if (!value || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<int>(*value);
}

[[nodiscard]] std::optional<std::uint64_t> numberValue(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    // The test of the first character refuses a sign or a leading blank, whatever the conversion
    // would make of it. The test for an empty text stands before it because at(0) needs a
    // character. A number too large for 64 bits leaves `ok` false.
    if (!ok || text.isEmpty() || !text.at(0).isDigit())
        return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

// What an option does with its value (an empty one for a switch); an error text when the value
// will not do. An option given more than once (only -p may be) is read once per value, in order.
using Reader = std::function<QString(CliOptions &options, const QString &value)>;

// `argument` is more than help text: parseCommandLine compares it with "FILE" to decide whether a
// file name must follow the command. The forms in brackets do not match, and the commands that
// have them are told apart by their CliCommand value.
struct CommandRow {
    QString name;
    CliCommand command;
    // "FILE" when the command needs one; "[PORT]": doctor's may follow it; "[FILE]": decode
    // reads a file or the chip of -p.
    QString argument{};
    QString help{};
};

// Every command, in the order the help lists them; the order in which an option's commands are
// named.
const QList<CommandRow> &commandTable()
{
    // Built once, on the first call, and not changed afterwards, so an iterator or reference into
    // it stays good for the whole run.
    static const QList<CommandRow> table{
        {.name = QStringLiteral("ports"),
         .command = CliCommand::Ports,
         .help = QStringLiteral("list the serial ports the system reports, and DEMO")},
        {.name = QStringLiteral("scan"),
         .command = CliCommand::Scan,
         .help = QStringLiteral("list the ROM codes on the bus, one per line, in search order")},
        {.name = QStringLiteral("read"),
         .command = CliCommand::Read,
         .argument = QStringLiteral("FILE"),
         .help = QStringLiteral("read the data memory into FILE; '-' prints it as a dump to the "
                                "standard output (or in the form --format names)")},
        {.name = QStringLiteral("write"),
         .command = CliCommand::Write,
         .argument = QStringLiteral("FILE"),
         .help = QStringLiteral("program FILE into the chip: only the pages that change are "
                                "written, then the whole memory is read back and compared")},
        {.name = QStringLiteral("verify"),
         .command = CliCommand::Verify,
         .argument = QStringLiteral("FILE"),
         .help = QStringLiteral("read the chip and compare the bytes FILE holds")},
        {.name = QStringLiteral("station"),
         .command = CliCommand::Station,
         .argument = QStringLiteral("FILE"),
         .help = QStringLiteral(
             "a production station: write FILE (as write does, with its options) into each chip "
             "that comes onto the bus, show PASS or FAIL, wait for it to leave; Ctrl+C finishes "
             "the chip in progress and stops, twice stops at once")},
        {.name = QStringLiteral("doctor"),
         .command = CliCommand::Doctor,
         .argument = QStringLiteral("[PORT]"),
         .help = QStringLiteral(
             "check, one line each, what stands between PORT (or -p PORT; without one, the only "
             "port the system lists) and a programmed chip: the device, this user's right to it, "
             "other programs holding it, the adapter and its latency timer, an echo, the "
             "gateway, the bus; each failure with its fix; exit 0 only when the port could "
             "program a chip")},
        {.name = QStringLiteral("serials"),
         .command = CliCommand::Serials,
         .argument = QStringLiteral("[release N]"),
         .help = QStringLiteral("the serial numbers of --db or --serial-state: the next fresh one, "
                                "those back in the pool, the reservations of chips that may hold "
                                "theirs; release N gives an open reservation back to the pool")},
        {.name = QStringLiteral("report"),
         .command = CliCommand::Report,
         .argument = QStringLiteral("[LOG...]"),
         .help = QStringLiteral("what a line produced, from --db or from --log files: passed, "
                                "failed, first-pass yield, failures by cause, per station, lot "
                                "and day, the serial numbers used")},
        {.name = QStringLiteral("decode"),
         .command = CliCommand::Decode,
         .argument = QStringLiteral("[FILE]"),
         .help = QStringLiteral("print the fields --layout names as they are in FILE ('-': the "
                                "standard input), or in the chip with -p instead of FILE, one "
                                "'name = value' line each (--format json: one JSON object); a "
                                "field that breaks its valid rule or a CRC that does not match "
                                "is said, and the exit status is 3")},
    };
    return table;
}

// These commands may run on several gateways at once, and they are the measure by which helpLine
// decides whether an option's commands are worth naming. decode is not among them: it can read a
// chip, but through one gateway.
const QList<CliCommand> OnChips{CliCommand::Read, CliCommand::Write, CliCommand::Verify,
                                CliCommand::Station};

[[nodiscard]] bool touchesChipMemory(CliCommand command)
{
    return OnChips.contains(command);
}

// The commands on the records alone: no gateway, and arguments of their own.
[[nodiscard]] bool onRecords(CliCommand command)
{
    return command == CliCommand::Serials || command == CliCommand::Report;
}

// The names of the commands an option applies to, in the help's order. The station writes too,
// one chip after another: an option of the write that the station shares is the write's, and
// named as the write's alone.
[[nodiscard]] QStringList scopeWords(const QList<CliCommand> &commands)
{
    // Lists are compared element by element, so this recognizes Write followed by Station and no
    // other order. With it, --serial given to read is answered "applies to write only", without a
    // word of the station.
    const bool writesOnly = commands == QList<CliCommand>{CliCommand::Write, CliCommand::Station};
    QStringList words;
    // Walking the command table, not the option's own list, puts the names in the help's order
    // however the option lists them.
    for (const CommandRow &row : commandTable()) {
        if (commands.contains(row.command) && !(writesOnly && row.command == CliCommand::Station))
            words << row.name;
    }
    return words;
}

// "read and verify", "read, write, verify and station"; one command alone is that command's
// only, except to the station refused an option of the write: it is told whose it is.
[[nodiscard]] QString scopeText(const QList<CliCommand> &commands, CliCommand refused)
{
    // `commands` must name at least one command, or there would be no last word to take. An option
    // without commands applies to every one, so checkOption does not ask for its scope. As an
    // example, --all is "write only" when read is refused it, but plain "write" for the station,
    // which writes too.
    QStringList words = scopeWords(commands);
    if (words.size() == 1)
        return refused == CliCommand::Station && words.constFirst() == QLatin1String("write")
            ? words.constFirst()
            : words.constFirst() + QStringLiteral(" only");
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// One row serves the parser, the help, the descriptions and the checks. Its first name is the key
// by which CheckOrder finds it and by which its values are fetched, so changing that name means
// changing CheckOrder as well.
struct OptionRow {
    QStringList names; // the letter first, when there is one: it names the option in messages
    QString valueName{}; // empty for a switch
    // What it does, without the commands it applies to (the help puts those in front). Empty
    // when the option shares the help line of the row before it ("--serial-start N,
    // --serial-step N").
    QString help{};
    // The commands it applies to (empty: every one); on any other it is refused.
    QList<CliCommand> commands{};
    // checkOption passes over a row without a reader. -p has none either, since readPorts has
    // dealt with it by then.
    Reader read{}; // empty for -h and -V, which stop the parse
    bool repeatable = false;
    // Commands it does not apply to that still read its value as elsewhere and then refuse it
    // with words of their own, at their place in the checks (the station finds its chips
    // itself: "no -r").
    QList<CliCommand> refusedLaterIn{};

    [[nodiscard]] bool appliesTo(CliCommand command) const
    {
        // A command in refusedLaterIn counts as one the option applies to, so its value is read
        // and the refusal is left to a cross check. scopeText goes by `commands` alone and does
        // not name it.
        return commands.isEmpty() || commands.contains(command) || refusedLaterIn.contains(command);
    }
    // The help names the commands of an option narrower than the commands that work on chips;
    // one that applies to all of them says nothing of it.
    [[nodiscard]] QString helpLine() const
    {
        // --pace covers all four commands of OnChips and gets no prefix, nor does -r, whose
        // refusal by the station still counts in appliesTo. --fill leaves out read, so its line
        // starts with "write, verify, station: ".
        if (help.isEmpty() || commands.isEmpty()
            || std::all_of(OnChips.begin(), OnChips.end(),
                           [this](CliCommand c) { return appliesTo(c); }))
            return help;
        return scopeWords(commands).join(QStringLiteral(", ")) + QStringLiteral(": ") + help;
    }
};

// The part of the options a field belongs to: their own, or how each chip's job runs.
template <typename Part> [[nodiscard]] Part &partOf(CliOptions &options)
{
    // Part is deduced from the member pointer a row gives: &JobSettings::allPages writes into
    // options.job, &CliOptions::force into the options themselves. The choice is made at compile
    // time, because only the chosen branch has the right type to return.
    if constexpr (std::is_same_v<Part, JobSettings>)
        return options.job;
    else
        return options;
}

// `value` is what the field becomes when the switch is given. It is false for switches that turn
// something off: --no-verify clears readBack, and --single-read clears confirmReads.
template <typename Part> [[nodiscard]] Reader setSwitch(bool Part::*field, bool value = true)
{
    return [field, value](CliOptions &options, const QString &) {
        partOf<Part>(options).*field = value;
        // Returned as a QString and not as {}, since the lambda's return type is deduced from it.
        return QString();
    };
}

// One of a few words, each standing for a value of the field.
template <typename T, typename Part>
[[nodiscard]] Reader setChoice(T Part::*field, QList<std::pair<QString, T>> choices,
                               QString refusal)
{
    // Captures by copy, because the reader lives on in the option table long after the arguments
    // of this call are gone. Words must match exactly, so "FAST" is refused, and `refusal` needs a
    // %1 for the word that was given.
    return [=](CliOptions &options, const QString &value) {
        for (const auto &[word, choice] : choices) {
            if (value == word) {
                partOf<Part>(options).*field = choice;
                return QString();
            }
        }
        return refusal.arg(value);
    };
}

// --serial-start, --serial-step.
[[nodiscard]] Reader setNumber(std::uint64_t CliOptions::*field, const QString &name,
                               std::uint64_t minimum)
{
    return [=](CliOptions &options, const QString &value) {
        const std::optional<std::uint64_t> number = numberValue(value);
        // The start may be 0, the step must be at least 1, as a step of 0 would lead to no new
        // number. The message names the lower bound only when there is one: --serial-step 0 is
        // told "a whole number from 1 on".
        if (!number || *number < minimum)
            return QStringLiteral("--%1 wants a whole number%2, not \"%3\"")
                .arg(name, minimum > 0 ? QStringLiteral(" from %1 on").arg(minimum) : QString(),
                     value);
        options.*field = *number;
        return QString();
    };
}

// --rom-at, --date-at.
[[nodiscard]] Reader setAddress(std::optional<int> ChipFieldLayout::*field, const QString &name)
{
    // Checks only that the text is an address of up to 16 bits. Whether the field fits in the
    // memory and keeps clear of the others can be told once all fields are known, and is left to
    // chipFieldsFit.
    return [=](CliOptions &options, const QString &value) {
        const std::optional<int> address = addressValue(value);
        if (!address)
            return QStringLiteral("--%1 wants an address in hexadecimal (e.g. 1F8), not \"%2\"")
                .arg(name, value);
        options.chipFields.*field = *address;
        return QString();
    };
}

// The port of every command that needs one when -p is not given.
constexpr char PortVariable[] = "DS24B33_PORT";

// The gateways are read first and as a whole, before any other option is looked at: every name
// once, several only for the commands that work on chips, none for ports, one for the rest.
[[nodiscard]] QString readPorts(const QCommandLineParser &parser, CliOptions &options,
                                const QString &commandText)
{
    // -p A -p B and -p A,B come to the same list, in the order given.
    for (const QString &value : parser.values(QStringLiteral("port"))) {
        for (const QString &name : value.split(QLatin1Char(','))) {
            // Tested before the device behind the name, so that a plain repetition gets the
            // shorter message.
            if (options.ports.contains(name))
                return QStringLiteral("-p %1 given more than once").arg(name);
            // A link to a port (a udev name, the simulator's --link) and the port itself are
            // one gateway: opened twice, the second open would find it in use.
            const QString device = QFileInfo(name).canonicalFilePath();
            // canonicalFilePath is empty for a name that is no existing path. Without the test for
            // an empty `device`, two such names would compare equal and be taken for one port, so
            // they are told apart by their text alone.
            for (const QString &earlier : std::as_const(options.ports)) {
                if (!device.isEmpty() && QFileInfo(earlier).canonicalFilePath() == device)
                    return QStringLiteral("-p %1 and -p %2 are the same port (%3), given twice")
                        .arg(earlier, name, device);
            }
            // Empty pieces are dropped: "ttyUSB0,,ttyUSB1" gives two ports.
            if (!name.isEmpty())
                options.ports << name;
        }
    }
    // A bench with one gateway names it once, in the environment, for every command.
    const QString fromEnvironment = qEnvironmentVariable(PortVariable);
    // The variable stands in only when -p gave no port. ports and the commands on records use no
    // gateway, and doctor without a port looks for the only one listed. For decode, a port from
    // the environment next to a FILE would look like two sources and be refused.
    if (options.ports.isEmpty() && options.command != CliCommand::Ports
        && options.command != CliCommand::Doctor && options.command != CliCommand::Decode
        && !onRecords(options.command) && !fromEnvironment.isEmpty())
        options.ports << fromEnvironment;
    // value(0) gives an empty string when the list is empty, and that is what the tests below take
    // as "no port".
    options.port = options.ports.value(0);
    if (options.ports.size() > 1) {
        if (!touchesChipMemory(options.command))
            return QStringLiteral("several gateways (-p) apply to %1")
                .arg(scopeText(OnChips, options.command));
        // Several chips cannot share one stream, neither as the source of a write nor as the
        // target of a read.
        if (options.file == QLatin1String("-"))
            return QStringLiteral("with several gateways FILE cannot be '-'");
        // read then makes a file per chip beside FILE, named after it: beside a device node
        // or a pipe they would land in /dev or wherever the pipe lives.
        const QFileInfo file(options.file);
        if (options.command == CliCommand::Read && file.exists() && !file.isFile())
            return QStringLiteral("with several gateways read makes a file per chip named after "
                                  "FILE (FILE-ROM.bin); %1 is not a plain file")
                .arg(options.file);
    }
    // Asks the parser, not the options, about -r, since the ports are read before any other option
    // and options.rom is still unset. Refusing it here also puts this message ahead of the one
    // about the commands -r applies to.
    if (options.command == CliCommand::Ports || onRecords(options.command)) {
        if (parser.isSet(QStringLiteral("port")) || parser.isSet(QStringLiteral("rom")))
            return QStringLiteral("%1 takes no -p or -r").arg(commandText);
    } else if (options.command == CliCommand::Decode) {
        // decode reads a file or a chip (and not both: decodeReadsOneSource).
        if (options.port.isEmpty() && options.file.isEmpty())
            return QStringLiteral("decode needs a FILE, or the gateway's port: -p PORT");
    } else if (options.port.isEmpty() && options.command != CliCommand::Doctor) {
        // Every other command speaks to a gateway: before what is asked of it, where it is.
        return QStringLiteral("%1 needs the gateway's port: -p PORT (or %2=PORT)")
            .arg(commandText, QLatin1String(PortVariable));
    }
    return {};
}

// The code is stored before its CRC is checked. That does no harm, as a fault ends the parse and
// the options are dropped with it.
[[nodiscard]] QString readRom(CliOptions &options, const QString &value)
{
    options.rom = parseRomText(value);
    if (!options.rom)
        return QStringLiteral("-r wants a ROM code as 16 hexadecimal digits or as scan prints it, "
                              "not \"%1\"")
            .arg(value);
    return romCrcFault(*options.rom);
}

[[nodiscard]] QString readSerial(CliOptions &options, const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    // The number of parts is tested before each access, so a value without a colon ends in the
    // message below and not in an index out of range.
    const std::optional<int> address = parts.size() >= 2 ? addressValue(parts[0]) : std::nullopt;
    bool ok = false;
    // The length is decimal while the address is hexadecimal: 1F0:10 means ten bytes from 1F0 on,
    // not sixteen.
    const int length = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
    static const QStringList encodings{QStringLiteral("le"), QStringLiteral("be"),
                                       QStringLiteral("bcd"), QStringLiteral("ascii")};
    // The index in the list becomes the SerialEncoding by a cast further down, so the words must
    // stay in the order of its enumerators. Without a third part the index is 0, which is "le".
    // Four or more parts also give 0 here, but are refused by the count.
    const qsizetype encoding = parts.size() == 3 ? encodings.indexOf(parts[2]) : 0;
    if (!address || !ok || length < 1 || parts.size() > 3 || encoding < 0)
        return QStringLiteral("--serial wants ADDR:LEN[:le|be|bcd|ascii] (e.g. 1F0:4 or "
                              "0x1F0:8:ascii), not \"%1\"")
            .arg(value);
    // For 0x1F0:8:ascii this is address 496, length 8 and index 3. The upper end of the length is
    // not looked at here; chipFieldsFit does that, together with the start number.
    options.chipFields.serial =
        SerialField{*address, length, static_cast<SerialEncoding>(encoding)};
    return {};
}

[[nodiscard]] QString readCrc16(CliOptions &options, const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    const QStringList range = parts.size() == 2 ? parts[1].split(QLatin1Char('-')) : QStringList();
    // split() returns at least one part, even for an empty text, so parts[0] exists. The two ends
    // of the range are looked at only when their separators are there.
    const std::optional<int> address = addressValue(parts[0]);
    const std::optional<int> from = range.size() == 2 ? addressValue(range[0]) : std::nullopt;
    const std::optional<int> to = range.size() == 2 ? addressValue(range[1]) : std::nullopt;
    if (!address || !from || !to)
        return QStringLiteral("--crc16-at wants ADDR:FROM-TO in hexadecimal (e.g. 1FE:0-1FD), not "
                              "\"%1\"")
            .arg(value);
    // 1FE:0-1FD becomes address 510 and a range from 0 to 509, with both ends part of it. How the
    // range lies in the memory, and whether the checksum falls inside it, is left to
    // chipFieldsFit.
    options.chipFields.crc16 = Crc16Field{*address, *from, *to};
    return {};
}

[[nodiscard]] QString readFill(CliOptions &options, const QString &value)
{
    // The byte is kept as an optional, so --fill 00 differs from no --fill at all.
    options.fill = byteValue(value);
    if (!options.fill)
        return QStringLiteral("--fill wants a byte in hexadecimal (FF, 0x00), not \"%1\"")
            .arg(value);
    return {};
}

[[nodiscard]] QString readRetries(CliOptions &options, const QString &value)
{
    bool ok = false;
    options.job.retries = value.toInt(&ok);
    // A failed conversion yields 0, which would be a valid count, so `ok` has to be tested as well
    // as the range.
    if (!ok || options.job.retries < 0 || options.job.retries > CliOptions::MaxRetries)
        return QStringLiteral("--retries wants a whole number from 0 to %1, not \"%2\"")
            .arg(CliOptions::MaxRetries)
            .arg(value);
    return {};
}

[[nodiscard]] QString readLog(CliOptions &options, const QString &value)
{
    options.logFile = value;
    // "-" means a standard stream for FILE, but not here: the log has to be a named file. Whether
    // it can be opened is not tried while the command line is read.
    if (value.isEmpty() || value == QLatin1String("-"))
        return QStringLiteral("--log needs a file name");
    return {};
}

// --format: an image file's form, or report's.
// The words of --format, by the commands that take them: one list for the parser and for what
// the shell completes.
const QList<std::pair<QString, FileFormat>> FileFormatWords{
    {QStringLiteral("ihex"), FileFormat::IntelHex}, {QStringLiteral("raw"), FileFormat::RawBinary}};
// The flag is the value for CliOptions::decodeJson.
const QList<std::pair<QString, bool>> DecodeFormatWords{{QStringLiteral("json"), true},
                                                        {QStringLiteral("text"), false}};
const QList<std::pair<QString, ReportFormat>> ReportFormatWords{
    {QStringLiteral("text"), ReportFormat::Text},
    {QStringLiteral("csv"), ReportFormat::Csv},
    {QStringLiteral("html"), ReportFormat::Html}};

[[nodiscard]] QString readFormat(CliOptions &options, const QString &value)
{
    // Comes first so that json on any other command is told where it belongs, and not that
    // --format is one of some other words.
    if (value == QLatin1String("json") && options.command != CliCommand::Decode)
        return QStringLiteral("--format json applies to decode only");
    // A word that is not json or text falls through to the file forms below. For decode, --format
    // raw therefore says how FILE is read and leaves the printed form alone, and an unknown word
    // gets the message about ihex and raw.
    if (options.command == CliCommand::Decode) {
        for (const auto &[word, json] : DecodeFormatWords) {
            if (value == word) {
                options.decodeJson = json;
                return {};
            }
        }
    }
    if (options.command == CliCommand::Report)
        return setChoice(&CliOptions::reportFormat, ReportFormatWords,
                         QStringLiteral("--format of report is text, csv or html, not \"%1\""))(
            options, value);
    return setChoice(&CliOptions::format, FileFormatWords,
                     QStringLiteral("--format is ihex or raw, not \"%1\""))(options, value);
}

// --since, --until: a day (YYYY-MM-DD, UTC; --until takes the whole day in) or a moment
// (2027-01-03T14:00, UTC unless it says otherwise).
[[nodiscard]] Reader setMoment(QDateTime CliOptions::*field, const QString &name, bool endOfDay)
{
    return [=](CliOptions &options, const QString &value) {
        const QDate day = QDate::fromString(value, Qt::ISODate);
        QDateTime moment;
        // A day is written with exactly ten characters. The length keeps 2027-01-03T14:00 out of
        // this branch, whatever QDate makes of its beginning.
        if (day.isValid() && value.size() == 10) {
            // --until 2027-01-03 becomes 2027-01-04 00:00 UTC, the first moment after that day,
            // and --since 2027-01-03 becomes 2027-01-03 00:00 UTC.
            moment = QDateTime(endOfDay ? day.addDays(1) : day, QTime(0, 0), Qt::UTC);
        } else {
            moment = QDateTime::fromString(value, Qt::ISODate);
            // A text without a zone is parsed as local time. Setting the specification to UTC
            // keeps the clock reading and changes only its meaning, so 14:00 stays 14:00. A text
            // with its own offset, such as +02:00, is not local time and keeps its offset.
            if (moment.isValid() && moment.timeSpec() == Qt::LocalTime)
                moment.setTimeSpec(Qt::UTC);
        }
        if (!moment.isValid())
            return QStringLiteral("--%1 wants a day (2027-01-03) or a moment (2027-01-03T14:00), "
                                  "not \"%2\"")
                .arg(name, value);
        options.*field = moment;
        return QString();
    };
}

// A text that may not be empty (--db, --station, --operator, --lot).
[[nodiscard]] Reader setText(QString CliOptions::*field, QString refusal)
{
    return [=](CliOptions &options, const QString &value) {
        // Blanks alone count as empty, but a value that passes is stored as typed, with any blanks
        // around it.
        if (value.trimmed().isEmpty())
            return refusal;
        options.*field = value;
        return QString();
    };
}

[[nodiscard]] QString readSerialState(CliOptions &options, const QString &value)
{
    options.serialState = value;
    return {};
}

// Every option, in the order the help lists them.
const QList<OptionRow> &optionTable()
{
    // The station writes too, one chip after another: the options of a write apply to it, but
    // it finds its chips itself and writes each of them (no --all, no -r), and it writes (no
    // --dry-run).
    static const QList<OptionRow> table = [] {
        // Station must stay second: scopeWords recognizes exactly this list, and the other way
        // round messages and help would name both commands.
        const QList<CliCommand> writing{CliCommand::Write, CliCommand::Station};
        const QList<CliCommand> onBus{CliCommand::Scan, CliCommand::Read, CliCommand::Write,
                                      CliCommand::Verify, CliCommand::Station};
        return QList<OptionRow>{
            {.names = {QStringLiteral("p"), QStringLiteral("port")},
             .valueName = QStringLiteral("PORT"),
             .help = QStringLiteral(
                 "the gateway's serial port (ttyUSB0, /dev/ttyUSB0, COM3), or DEMO: a built-in "
                 "simulated gateway with two chips, the window's (what is written to them lasts "
                 "until the command ends); given more than once or as a list (-p "
                 "ttyUSB0,ttyUSB1), read, write, verify and station work on every gateway at "
                 "once, each line starting with its port; read then writes one file per chip, "
                 "its ROM code added to the name (image-235A3C110000005B.bin)"),
             // Read first and as a whole: readPorts.
             .repeatable = true},
            {.names = {QStringLiteral("r"), QStringLiteral("rom")},
             .valueName = QStringLiteral("ROM"),
             .help = QStringLiteral(
                 "the chip to use, as scan prints it (\"23 5A 3C 11 00 00 00 5B\") or as 16 "
                 "hexadecimal digits; without it, the only chip on the bus"),
             .commands = {CliCommand::Read, CliCommand::Write, CliCommand::Verify,
                          CliCommand::Decode},
             .read = readRom,
             .refusedLaterIn = {CliCommand::Station}},
            {.names = {QStringLiteral("all")},
             .help = QStringLiteral("program every chip on the bus, one after the other"),
             .commands = {CliCommand::Write},
             .read = setSwitch(&CliOptions::allChips)},
            {.names = {QStringLiteral("all-pages")},
             .help = QStringLiteral("write all 16 pages, also those already right"),
             .commands = writing,
             .read = setSwitch(&JobSettings::allPages)},
            {.names = {QStringLiteral("no-verify")},
             .help = QStringLiteral("do not read the memory back afterwards"),
             .commands = writing,
             .read = setSwitch(&JobSettings::readBack, false)},
            {.names = {QStringLiteral("dry-run")},
             .help = QStringLiteral("read the chip and list the pages that would be written and "
                                    "every byte that would change; write nothing"),
             .commands = {CliCommand::Write},
             .read = setSwitch(&CliOptions::dryRun)},
            {.names = {QStringLiteral("layout")},
             .valueName = QStringLiteral("FILE"),
             .help = QStringLiteral(
                 "the fields of the memory, named in a Kaitai Struct .ksy file (see the manual): "
                 "decode prints them, verify also checks their valid rules and CRCs, write and "
                 "station write the production fields it names instead of --serial, --rom-at, "
                 "--date-at and --crc16-at"),
             .commands = {CliCommand::Write, CliCommand::Verify, CliCommand::Station,
                          CliCommand::Decode},
             .read = readLayoutOption},
            {.names = {QStringLiteral("set")},
             .valueName = QStringLiteral("NAME=VALUE"),
             .help = QStringLiteral("set a field of --layout in the image before it is written, "
                                    "as decode prints it (version=3, name=\"Boiler 2\", "
                                    "list=[1, 2]); may be given more than once"),
             .commands = writing,
             .read = readSetOption,
             .repeatable = true},
            {.names = {QStringLiteral("serial")},
             .valueName = QStringLiteral("ADDR:LEN[:ENC]"),
             .help = QStringLiteral(
                 "a serial number in LEN bytes at ADDR (hexadecimal), as le (binary, low byte "
                 "first; the default), be, bcd or ascii (decimal digits); one number per chip "
                 "that passes"),
             .commands = writing,
             .read = readSerial},
            {.names = {QStringLiteral("serial-start")},
             .valueName = QStringLiteral("N"),
             .help = QStringLiteral("the first serial number (default 1) and the step (default 1)"),
             .commands = writing,
             .read = setNumber(&CliOptions::serialStart, QStringLiteral("serial-start"), 0)},
            {.names = {QStringLiteral("serial-step")},
             .valueName = QStringLiteral("N"),
             .commands = writing,
             .read = setNumber(&CliOptions::serialStep, QStringLiteral("serial-step"), 1)},
            {.names = {QStringLiteral("serial-state")},
             .valueName = QStringLiteral("FILE"),
             .help = QStringLiteral("remember the next serial number, those given back by chips "
                                    "that failed and those reserved for chips that may hold "
                                    "theirs, in FILE across runs (it overrides --serial-start); "
                                    "one run at a time"),
             .commands = {CliCommand::Write, CliCommand::Station, CliCommand::Serials},
             .read = readSerialState},
            {.names = {QStringLiteral("db")},
             .valueName = QStringLiteral("DATABASE"),
             .help = QStringLiteral("keep the serial numbers and a record of every chip in "
                                    "DATABASE: a file (SQLite, made on first use) or "
                                    "postgresql://user@host[:port]/dbname, a server the stations "
                                    "of a line share (the password from PGPASSWORD or "
                                    "~/.pgpass); a chip keeps the serial it got the first time"),
             .commands = {CliCommand::Write, CliCommand::Station, CliCommand::Serials,
                          CliCommand::Report},
             .read = setText(&CliOptions::database, QStringLiteral("--db needs a database"))},
            {.names = {QStringLiteral("new-serial")},
             .help = QStringLiteral("a fresh serial number even for a chip that has one"),
             .commands = writing,
             .read = setSwitch(&CliOptions::newSerial)},
            {.names = {QStringLiteral("station")},
             .valueName = QStringLiteral("NAME"),
             .help = QStringLiteral("the station's name in the log and the records (default the "
                                    "host name and the port), the operator's and the lot's"),
             .commands = writing,
             .read = setText(&CliOptions::station, QStringLiteral("--station needs a name"))},
            {.names = {QStringLiteral("operator")},
             .valueName = QStringLiteral("NAME"),
             .commands = writing,
             .read = setText(&CliOptions::operatorName, QStringLiteral("--operator needs a name"))},
            {.names = {QStringLiteral("lot")},
             .valueName = QStringLiteral("NAME"),
             .commands = writing,
             .read = setText(&CliOptions::lot, QStringLiteral("--lot needs a name"))},
            {.names = {QStringLiteral("since")},
             .valueName = QStringLiteral("WHEN"),
             .help = QStringLiteral("the records from WHEN (a day, 2027-01-03, or a moment, "
                                    "2027-01-03T14:00; UTC) up to --until WHEN (that day "
                                    "included)"),
             .commands = {CliCommand::Report},
             .read = setMoment(&CliOptions::since, QStringLiteral("since"), false)},
            {.names = {QStringLiteral("until")},
             .valueName = QStringLiteral("WHEN"),
             .commands = {CliCommand::Report},
             .read = setMoment(&CliOptions::until, QStringLiteral("until"), true)},
            {.names = {QStringLiteral("rom-at")},
             .valueName = QStringLiteral("ADDR"),
             .help = QStringLiteral("the chip's own ROM code, 8 bytes in bus order, at ADDR"),
             .commands = writing,
             .read = setAddress(&ChipFieldLayout::romAt, QStringLiteral("rom-at"))},
            {.names = {QStringLiteral("date-at")},
             .valueName = QStringLiteral("ADDR"),
             .help = QStringLiteral("the UTC date at ADDR, 4 bytes BCD YYYYMMDD (20 26 12 16)"),
             .commands = writing,
             .read = setAddress(&ChipFieldLayout::dateAt, QStringLiteral("date-at"))},
            {.names = {QStringLiteral("crc16-at")},
             .valueName = QStringLiteral("ADDR:FROM-TO"),
             .help = QStringLiteral("at ADDR, the 1-Wire CRC-16 of the bytes FROM to TO as the "
                                    "chip is meant to hold them, inverted, low byte first; "
                                    "computed last"),
             .commands = writing,
             .read = readCrc16},
            {.names = {QStringLiteral("single-read")},
             .help = QStringLiteral(
                 "trust one read of the memory, for a line known to be clean; by default what "
                 "they report is confirmed by a second read (and a page read twice differently "
                 "is read again)"),
             .commands = {CliCommand::Read, CliCommand::Verify, CliCommand::Decode},
             .read = setSwitch(&JobSettings::confirmReads, false)},
            {.names = {QStringLiteral("fill")},
             .valueName = QStringLiteral("BYTE"),
             .help = QStringLiteral("every byte FILE does not cover is BYTE (e.g. FF)"),
             .commands = {CliCommand::Write, CliCommand::Verify, CliCommand::Station},
             .read = readFill},
            {.names = {QStringLiteral("format")},
             .valueName = QStringLiteral("FORM"),
             .help = QStringLiteral(
                 "ihex or raw, whatever FILE's name says; for report: text "
                 "(the default), csv or html; for decode: json or text (the default), "
                 "what it prints"),
             .commands = OnChips + QList<CliCommand>{CliCommand::Report, CliCommand::Decode},
             .read = readFormat},
            {.names = {QStringLiteral("log")},
             .valueName = QStringLiteral("FILE"),
             .help = QStringLiteral("append one JSON line per chip and command to FILE"),
             .commands = onBus,
             .read = readLog},
            {.names = {QStringLiteral("pace")},
             .valueName = QStringLiteral("PACE"),
             .help = QStringLiteral(
                 "standard (the default) waits the protocol's fixed pauses; fast waits only as "
                 "long as the gateway and the chip need (a write about six times quicker); a "
                 "page whose check fails at the fast pace is written again at the standard "
                 "pace, which the rest of that chip's write keeps"),
             .commands = {CliCommand::Read, CliCommand::Write, CliCommand::Verify,
                          CliCommand::Station, CliCommand::Decode},
             .read = setChoice(&JobSettings::pace,
                               {{QStringLiteral("standard"), Pace::Standard},
                                {QStringLiteral("fast"), Pace::Fast}},
                               QStringLiteral("--pace is standard or fast, not \"%1\""))},
            {.names = {QStringLiteral("retries")},
             .valueName = QStringLiteral("N"),
             .help =
                 QStringLiteral(
                     "try a failed step again up to N times (default %1; 0: never): a page, the "
                     "rest of a read, a search pass, a search that found other codes than the "
                     "one before, a page read twice differently; a page that reads back wrong "
                     "is read again, then written again, once")
                     .arg(JobSettings::DefaultRetries),
             .commands = {CliCommand::Scan, CliCommand::Read, CliCommand::Write, CliCommand::Verify,
                          CliCommand::Station, CliCommand::Decode},
             .read = readRetries},
            {.names = {QStringLiteral("force")},
             .help = QStringLiteral("also work on a chip whose family code is not 0x%1")
                         .arg(hexByteText(Ds24b33FamilyCode)),
             .commands = {CliCommand::Read, CliCommand::Write, CliCommand::Verify,
                          CliCommand::Station, CliCommand::Decode},
             .read = setSwitch(&CliOptions::force)},
            {.names = {QStringLiteral("q"), QStringLiteral("quiet")},
             .help = QStringLiteral(
                 "no progress bar, no reports and no retry lines; errors are still printed"),
             .read = setSwitch(&CliOptions::quiet)},
            {.names = {QStringLiteral("h"), QStringLiteral("help")},
             .help = QStringLiteral("show this text")},
            {.names = {QStringLiteral("V"), QStringLiteral("version")},
             .help = QStringLiteral("show the version")},
        };
    }();
    // checkSteps keeps pointers to these rows, which works because the table is built once and not
    // changed afterwards.
    return table;
}

// The options' half of the help: each row's names and value name beside its text.
[[nodiscard]] QString optionsHelp()
{
    QList<HelpItem> items;
    for (const OptionRow &row : optionTable()) {
        const QString term = optionTerm(row.names, row.valueName);
        // A row without help joins the term of the item before it, so its place in the table
        // matters: --operator and --lot follow --station, whose text speaks of all three. The test
        // for an empty list keeps last() from being called with nothing there.
        if (row.help.isEmpty() && !items.isEmpty())
            items.last().term += QStringLiteral(", ") + term;
        else
            items.append({term, row.helpLine()});
    }
    return helpTable(items);
}

// How options go together, checked at their place among the options' own checks.
using CrossCheck = QString (*)(const QCommandLineParser &parser, const CliOptions &options);

[[nodiscard]] QString stationTakesNoRom(const QCommandLineParser &, const CliOptions &options)
{
    // Runs after the step that reads -r, so a mistyped code is reported as such before the station
    // says that it takes none.
    if (options.command == CliCommand::Station && options.rom)
        return QStringLiteral("station takes each chip that comes onto the bus: no -r");
    return {};
}

[[nodiscard]] QString serialOptionsNeedSerial(const QCommandLineParser &parser,
                                              const CliOptions &options)
{
    // Asks the parser which options were given, because serialStart and serialStep hold defaults
    // and do not tell. The field itself may come from --serial or from the layout, so this step
    // stands after both. The serials command uses --serial-state without any field and is let
    // through.
    for (const char *needsSerial : {"serial-start", "serial-step", "serial-state"}) {
        if (parser.isSet(QLatin1String(needsSerial)) && !options.chipFields.serial
            && options.command != CliCommand::Serials)
            return QStringLiteral("--%1 applies with --serial").arg(QLatin1String(needsSerial));
    }
    return {};
}

// The option that places a field.
[[nodiscard]] QString fieldOption(ChipField field)
{
    // Without a default label the compiler can point out an enumerator that was added and has no
    // case here. The return after the switch covers a value outside the enumeration.
    switch (field) {
    case ChipField::Serial:
        return QStringLiteral("--serial");
    case ChipField::Rom:
        return QStringLiteral("--rom-at");
    case ChipField::Date:
        return QStringLiteral("--date-at");
    case ChipField::Crc16:
        return QStringLiteral("--crc16-at");
    }
    return {};
}

[[nodiscard]] QString chipFieldFaultText(const ChipFieldFault &fault)
{
    // `span` is the field at fault. `other` is used for an overlap only, `from` and `to` for the
    // two faults of the checksum's range.
    const FieldSpan &span = fault.span;
    switch (fault.kind) {
    case ChipFieldFault::Kind::OutsideMemory:
        // --serial 1FE:4 would take the bytes 1FE to 201, two of them past the end. The verb has
        // to agree with the noun countText chooses: "1 byte ... does", "4 bytes ... do".
        return QStringLiteral("%1: %2 from %3 %4 not fit in the memory (0000 to 01FF)")
            .arg(fieldOption(span.field), countText(span.length, "byte", "bytes"),
                 hexAddressText(span.first),
                 span.length == 1 ? QStringLiteral("does") : QStringLiteral("do"));
    case ChipFieldFault::Kind::Overlap:
        return QStringLiteral("%1 and %2 overlap (%3 to %4 and %5 to %6)")
            .arg(fieldOption(span.field), fieldOption(fault.other.field),
                 hexAddressText(span.first), hexAddressText(static_cast<int>(span.last())),
                 hexAddressText(fault.other.first),
                 hexAddressText(static_cast<int>(fault.other.last())));
    case ChipFieldFault::Kind::RangeOutsideMemory:
        return QStringLiteral("--crc16-at: the range %1-%2 is not inside 0000 to 01FF")
            .arg(hexAddressText(fault.from), hexAddressText(fault.to));
    case ChipFieldFault::Kind::ChecksumInsideRange:
        return QStringLiteral("--crc16-at: the checksum at %1 lies inside its own range %2-%3")
            .arg(hexAddressText(span.first), hexAddressText(fault.from), hexAddressText(fault.to));
    }
    return {};
}

[[nodiscard]] QString chipFieldsFit(const QCommandLineParser &, const CliOptions &options)
{
    const ChipFieldLayout &layout = options.chipFields;
    // Where the fields lie is settled first; after that the serial number is tried in its field.
    if (const std::optional<ChipFieldFault> fault = layout.fault())
        return chipFieldFaultText(*fault);
    // Tries the number the run is set to start with. As le in 1 byte, 255 can be held and 256
    // cannot, so a start that is too large is refused before any chip is touched. The label names
    // the layout's field when the serial comes from there.
    if (layout.serial && !encodeSerial(options.serialStart, *layout.serial))
        return QStringLiteral("%1: the number %2 does not fit in %3")
            .arg(serialFieldLabel(options))
            .arg(options.serialStart)
            .arg(layout.serial->length == 1
                     ? QStringLiteral("1 byte")
                     : QStringLiteral("%1 bytes").arg(layout.serial->length));
    // Holds for a serial field from the layout too, as both end up in chipFields.
    if (options.dryRun && layout.serial)
        return QStringLiteral("--dry-run hands out no serial numbers: leave --serial out");
    return {};
}

[[nodiscard]] QString layoutFits(const QCommandLineParser &parser, const CliOptions &options)
{
    // By now the readers of --layout and of these options have written to the same chipFields, so
    // only the parser can tell who placed what. Running before chipFieldsFit makes the mixture the
    // first thing reported, ahead of any overlap it causes.
    for (const char *field : {"serial", "rom-at", "date-at", "crc16-at"}) {
        if (parser.isSet(QStringLiteral("layout")) && parser.isSet(QLatin1String(field)))
            return QStringLiteral("--layout gives the production fields: leave --%1 out")
                .arg(QLatin1String(field));
    }
    return layoutOptionsFit(options);
}

// decode: the layout to print, and a file or a chip (not both); checked last, so that an
// option decode does not take is told as such first.
[[nodiscard]] QString decodeReadsOneSource(const QCommandLineParser &, const CliOptions &options)
{
    if (options.command != CliCommand::Decode)
        return {};
    // readPorts has already refused a decode with neither, so past this test exactly one source is
    // left.
    if (!options.port.isEmpty() && !options.file.isEmpty())
        return QStringLiteral("decode reads FILE or the chip of -p, not both");
    if (!options.layout)
        return QStringLiteral("decode needs --layout FILE, the fields to print");
    return {};
}

[[nodiscard]] QString allExcludesRom(const QCommandLineParser &, const CliOptions &options)
{
    // Needs both options read, which is why its step comes after theirs.
    if (options.allChips && options.rom)
        return QStringLiteral("--all and -r exclude each other");
    return {};
}

// Where the serial numbers and records come from, and what serials and report read.
[[nodiscard]] QString recordsFit(const QCommandLineParser &, const CliOptions &options)
{
    if (options.newSerial && !options.chipFields.serial)
        return QStringLiteral("--new-serial applies with --serial");
    // Stands before the test for serials below, so a serials command that gets past both has
    // exactly one source of numbers.
    if (!options.database.isEmpty() && !options.serialState.isEmpty())
        return QStringLiteral("--db keeps the serial numbers itself: leave --serial-state out");
    if (options.command == CliCommand::Serials && options.database.isEmpty()
        && options.serialState.isEmpty())
        return QStringLiteral("serials needs --db DATABASE or --serial-state FILE");
    // The positional arguments of report are the log files, and one of them is enough.
    if (options.command == CliCommand::Report && options.database.isEmpty()
        && options.arguments.isEmpty())
        return QStringLiteral("report needs --db DATABASE or the logs to read (report LOG...)");
    return {};
}

// One step of the checks: an option of the table, or how some go together.
struct CheckStep {
    // A step sets one of the two. checkOptions calls `check` whenever there is no row, so a step
    // with neither would end in a call through a null pointer.
    const char *option = nullptr;
    CrossCheck check = nullptr;
};

// The order in which the tool has always looked for mistakes, so that a command line with
// several is told the same one as ever: each option given twice first, then each option's
// command and value, the checks of how they go together among them. Options not named here
// come after, in the table's order.
const std::array CheckOrder{
    CheckStep{"r"},
    CheckStep{"format"},
    CheckStep{"fill"},
    CheckStep{"retries"},
    CheckStep{"log"},
    CheckStep{"pace"},
    CheckStep{"force"},
    CheckStep{"all"},
    CheckStep{"dry-run"},
    CheckStep{"all-pages"},
    CheckStep{"no-verify"},
    CheckStep{.check = stationTakesNoRom},
    CheckStep{"layout"},
    CheckStep{"set"},
    CheckStep{"serial"},
    CheckStep{"serial-start"},
    CheckStep{"serial-step"},
    CheckStep{"serial-state"},
    CheckStep{.check = serialOptionsNeedSerial},
    CheckStep{"rom-at"},
    CheckStep{"date-at"},
    CheckStep{"crc16-at"},
    CheckStep{.check = layoutFits},
    CheckStep{.check = chipFieldsFit},
    CheckStep{"single-read"},
    CheckStep{.check = allExcludesRom},
    CheckStep{"db"},
    CheckStep{"new-serial"},
    CheckStep{"station"},
    CheckStep{"operator"},
    CheckStep{"lot"},
    CheckStep{"since"},
    CheckStep{"until"},
    CheckStep{.check = recordsFit},
    CheckStep{.check = decodeReadsOneSource},
};

// CheckOrder with its options' rows, then a step for each row it does not name, in the table's
// order.
struct Step {
    // Points into optionTable(); the name has been resolved to its row once, so the checks do not
    // search for it again.
    const OptionRow *row = nullptr;
    CrossCheck check = nullptr;
};

[[nodiscard]] const QList<Step> &checkSteps()
{
    static const QList<Step> steps = [] {
        QList<Step> list;
        // Compares with a row's first name: "r" finds the ROM option, "rom" would not. A name in
        // CheckOrder that no row carries stops a debug build at the assertion.
        const auto rowNamed = [](const char *name) -> const OptionRow * {
            for (const OptionRow &row : optionTable()) {
                if (row.names.constFirst() == QLatin1String(name))
                    return &row;
            }
            Q_ASSERT_X(false, "CheckOrder", name);
            return nullptr;
        };
        for (const CheckStep &step : CheckOrder)
            list.append({step.option ? rowNamed(step.option) : nullptr, step.check});
        // Rows are compared by address, which is why the table has to be the same object on each
        // call. As CheckOrder stands, this adds -p, -q, -h and -V, in that order. A new option
        // works without an entry in CheckOrder; it is then checked after all the others.
        for (const OptionRow &row : optionTable()) {
            if (std::none_of(list.begin(), list.end(),
                             [&](const Step &step) { return step.row == &row; }))
                list.append({.row = &row});
        }
        return list;
    }();
    return steps;
}

// Each option once: "-r A -r B" is a mistake, not a choice of the last.
[[nodiscard]] QString givenTwice(const QCommandLineParser &parser)
{
    // Runs before any value is read, so a repetition is reported even when one of the values is
    // wrong too. Qt files the values of a short and a long name together: -r A --rom B counts as
    // two. --set and -p are marked repeatable and passed over.
    for (const Step &step : checkSteps()) {
        if (step.row && !step.row->repeatable
            && parser.values(step.row->names.constFirst()).size() > 1)
            return QStringLiteral("%1 given more than once")
                .arg(optionName(step.row->names.constFirst()));
    }
    return {};
}

// One option: whether it applies to the command, then each of its values.
[[nodiscard]] QString checkOption(const QCommandLineParser &parser, const OptionRow &row,
                                  CliOptions &options)
{
    const QString &name = row.names.constFirst();
    if (!row.read || !parser.isSet(name))
        return {};
    // The command is tested before the value: scan --fill ZZ is told which commands --fill applies
    // to, not that ZZ is no byte.
    if (!row.appliesTo(options.command))
        return QStringLiteral("%1 applies to %2")
            .arg(optionName(name), scopeText(row.commands, options.command));
    // A switch has no values in the parser, so it gets a list with one empty text. That makes its
    // reader run exactly once.
    const QStringList values =
        row.valueName.isEmpty() ? QStringList{QString()} : parser.values(name);
    // The values go to the reader in the order given, and the first that fails ends the option.
    // Those before it are already stored, which for --set means already in the list of settings.
    for (const QString &value : values) {
        if (QString error = row.read(options, value); !error.isEmpty())
            return error;
    }
    return {};
}

[[nodiscard]] QString didYouMean(const QString &name)
{
    // An empty name gives an empty text, so callers can append the result without asking whether
    // there was a suggestion.
    return name.isEmpty() ? QString() : QStringLiteral("; did you mean \"%1\"?").arg(name);
}

// A parse that failed: an option the tool does not have, in its own words and with the one
// it most likely meant, or what Qt's parser says of the rest (a value missing).
[[nodiscard]] QString unknownOptionText(const QCommandLineParser &parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    // No unknown name means the parse failed for another reason, such as an option at the end
    // without its value, and Qt's own text says which.
    if (unknown.isEmpty())
        return parser.errorText();
    const QString &name = unknown.constFirst();
    QStringList names;
    for (const OptionRow &row : optionTable()) {
        for (const QString &known : row.names) {
            // One-letter names are offered only for a one-letter mistake. Against a longer word
            // they would be no useful suggestion.
            if (known.size() > 1 || name.size() == 1)
                names << known;
        }
    }
    const QString suggestion = nearestName(name, names);
    return QStringLiteral("unknown option \"%1\"").arg(optionName(name))
        + didYouMean(suggestion.isEmpty() ? QString() : optionName(suggestion));
}

// Checks every option and how they go together, in the one order.
[[nodiscard]] QString checkOptions(const QCommandLineParser &parser, CliOptions &options)
{
    // Each option step may write to `options`, and the cross checks after it rely on that. Moving
    // a step in CheckOrder can therefore change what a check gets to see, and not only which
    // message comes first.
    for (const Step &step : checkSteps()) {
        QString fault =
            step.row ? checkOption(parser, *step.row, options) : step.check(parser, options);
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // -qp COM3 is -q and -p COM3; a long name needs two dashes. One dash before a long name is
    // read letter by letter, so an unknown option may be reported as a single letter.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options are recognized after the command as well: read image.bin -p COM3 is the same as -p
    // COM3 read image.bin.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // The description stays empty because the help is put together by helpText, not by Qt. An
    // empty value name makes the option a switch.
    for (const OptionRow &row : optionTable())
        parser.addOption(QCommandLineOption(row.names, QString(), row.valueName));

    // parse() reports back, where process() would print its own message and end the program. The
    // list has to begin with the program's name, which the parser skips.
    if (!parser.parse(arguments))
        return invalid(unknownOptionText(parser));
    // Asked before the command is looked for, so that -h and -V work alone. An unknown option has
    // already ended the parse by this point, and with both switches the help wins.
    if (parser.isSet(QStringLiteral("help")))
        return {ParseStatus::ShowHelp, {}, {}};
    if (parser.isSet(QStringLiteral("version")))
        return {ParseStatus::ShowVersion, {}, {}};

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return invalid(QStringLiteral("no command given"));
    const QString &commandText = positional.constFirst();
    const QList<CommandRow> &commands = commandTable();
    // The command has to match exactly, in lower case as the table has it.
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CommandRow &c) { return commandText == c.name; });
    if (found == commands.end()) {
        QStringList names;
        for (const CommandRow &command : commands)
            names << command.name;
        return invalid(QStringLiteral("unknown command \"%1\"").arg(commandText)
                       + didYouMean(nearestName(commandText, names)));
    }

    ParsedCommandLine parsed;
    CliOptions &options = parsed.options;
    // Set before any option is read: the readers of --format and --layout, the port rules and the
    // cross checks depend on it.
    options.command = found->command;
    const bool needsFile = found->argument == QLatin1String("FILE");
    // doctor names its port as -p does, or after the command.
    const bool portAfter = found->command == CliCommand::Doctor && positional.size() == 2;
    if (portAfter && parser.isSet(QStringLiteral("port")))
        return invalid(QStringLiteral("doctor takes one port: doctor PORT or -p PORT"));
    // Put into the list here, where readPorts finds it. Since -p was ruled out just above, that
    // function adds nothing to it and only takes it over as options.port.
    if (portAfter)
        options.ports << positional.at(1);
    // decode reads a FILE, or the chip of -p.
    const bool fileGiven =
        needsFile || (found->command == CliCommand::Decode && positional.size() == 2);
    // Kept as they are, without the command's own name; for report they are file names, for
    // serials the words after it. What they mean is not examined in this parse.
    if (onRecords(options.command))
        options.arguments = positional.mid(1);
    // The count includes the command itself. read wants 2, scan 1, and the commands on records
    // accept whatever number there is.
    const qsizetype wanted = onRecords(options.command) ? positional.size()
        : fileGiven || portAfter                        ? 2
                                                        : 1;
    if (positional.size() < wanted)
        return invalid(QStringLiteral("%1 needs a FILE").arg(commandText));
    // Index `wanted` is the first argument too many: for read a.bin b.bin it is 2, and the message
    // names b.bin.
    if (positional.size() > wanted)
        return invalid(QStringLiteral("unexpected argument \"%1\"").arg(positional.at(wanted)));
    if (fileGiven)
        options.file = positional.at(1);
    // An empty name would look like no FILE at all to the checks that follow, which test
    // options.file for being empty.
    if (options.file.isEmpty() && fileGiven)
        return invalid(QStringLiteral("%1 needs a FILE, not an empty name").arg(commandText));

    // From here on the first fault ends the parse. The ports come before the other options, and
    // readPorts already needs the command and FILE, both set above.
    if (const QString fault = givenTwice(parser); !fault.isEmpty())
        return invalid(fault);
    if (const QString fault = readPorts(parser, options, commandText); !fault.isEmpty())
        return invalid(fault);
    if (const QString fault = checkOptions(parser, options); !fault.isEmpty())
        return invalid(fault);
    return parsed;
}

QStringList formatChoices()
{
    QStringList words;
    const auto add = [&words](const auto &table) {
        for (const auto &entry : table) {
            // "text" belongs to decode and to report but is listed once. The result is ihex, raw,
            // json, text, csv, html.
            if (!words.contains(entry.first))
                words << entry.first;
        }
    };
    add(FileFormatWords);
    add(DecodeFormatWords);
    add(ReportFormatWords);
    return words;
}

QList<OptionDescription> optionDescriptions()
{
    QList<OptionDescription> descriptions;
    for (const OptionRow &row : optionTable()) {
        QStringList commands;
        for (const CommandRow &command : commandTable()) {
            // Goes by `commands` alone: the station is not listed for -r, which it would refuse.
            // An empty list means that the option applies to every command, as for -p and -q.
            if (row.commands.contains(command.command))
                commands << command.name;
        }
        descriptions.append({row.names, row.valueName, row.helpLine(), commands});
    }
    return descriptions;
}

QList<CommandDescription> commandDescriptions()
{
    // The argument goes out as the help shows it, brackets included: empty for ports, [FILE] for
    // decode.
    QList<CommandDescription> descriptions;
    for (const CommandRow &row : commandTable())
        descriptions.append({row.name, row.argument, row.help});
    return descriptions;
}

QString helpText()
{
    // Commands and options come from the tables, so a new row shows up by itself. The paragraphs
    // on files, the environment and the exit codes are fixed text and have to be kept in step by
    // hand.
    QList<HelpItem> commandItems;
    for (const CommandRow &row : commandTable())
        commandItems.append(
            {row.argument.isEmpty() ? row.name : row.name + QLatin1Char(' ') + row.argument,
             row.help});
    const QString commands = helpTable(commandItems);
    const QString options = optionsHelp();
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
               "Environment: DS24B33_PORT names the gateway's port for the commands that need "
               "one when\n"
               "-p is not given.\n"
               "\n"
               "Exit codes: 0 success; 1 usage error, several chips and no -r, or a chip that is "
               "not\n"
               "a DS24B33 without --force; 2 port, gateway or bus failure, or the chip is not on "
               "the\n"
               "bus; 3 the chip does not hold the image (verification mismatch); 4 file error "
               "(an\n"
               "image, the output, the standard output or the log); 5 the database of --db cannot "
               "be\n"
               "reached, is not one of production records, or did not take a record.\n");
}
