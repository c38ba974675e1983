#include "cli_options.h"

#include "crc8.h"
#include "dump_bytes.h"
#include "help_text.h"
#include "hex_text.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

struct CommandName {
    const char *name;
    CliCommand command;
    bool needsFile;
};

constexpr std::array<CommandName, 6> Commands{{
    {"ports", CliCommand::Ports, false},
    {"scan", CliCommand::Scan, false},
    {"read", CliCommand::Read, true},
    {"write", CliCommand::Write, true},
    {"verify", CliCommand::Verify, true},
    {"station", CliCommand::Station, true},
}};

[[nodiscard]] ParsedCommandLine invalid(const QString &error)
{
    return {ParseStatus::Invalid, {}, error};
}

[[nodiscard]] bool touchesChipMemory(CliCommand command)
{
    return command == CliCommand::Read || command == CliCommand::Write
        || command == CliCommand::Verify || command == CliCommand::Station;
}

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
    if (!value || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<int>(*value);
}

[[nodiscard]] std::optional<std::uint64_t> numberValue(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || text.isEmpty() || !text.at(0).isDigit())
        return std::nullopt;
    return static_cast<std::uint64_t>(value);
}

// What an option does with its value (an empty one for a switch); an error text when the value
// will not do. An option given more than once (only -p may be) is read once per value, in order.
using Reader = std::function<QString(CliOptions &options, const QString &value)>;

constexpr std::array<CliCommand, 4> OnChips{CliCommand::Read, CliCommand::Write, CliCommand::Verify,
                                            CliCommand::Station};

struct OptionRow {
    QStringList names; // the letter first, when there is one: it names the option in messages
    QString valueName; // empty for a switch
    // Empty when the option shares the help line of the row before it ("--serial-start N,
    // --serial-step N").
    QString help;
    // The commands it applies to (empty: every one), and how its refusal elsewhere names them.
    QList<CliCommand> commands{};
    QString appliesTo{};
    Reader read{}; // empty for -h and -V, which stop the parse
    bool repeatable = false;
    // The station writes too: where the option is the write's own, its refusal there reads
    // differently ("--all applies to write"). Empty: as elsewhere.
    QString appliesToInStation{};
};

[[nodiscard]] Reader setSwitch(bool CliOptions::*field, bool value = true)
{
    return [field, value](CliOptions &options, const QString &) {
        options.*field = value;
        return QString();
    };
}

// One of a few words, each standing for a value of the field.
template <typename T>
[[nodiscard]] Reader setChoice(T CliOptions::*field, QList<std::pair<QString, T>> choices,
                               QString refusal)
{
    return [=](CliOptions &options, const QString &value) {
        for (const auto &[word, choice] : choices) {
            if (value == word) {
                options.*field = choice;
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
    return [=](CliOptions &options, const QString &value) {
        const std::optional<int> address = addressValue(value);
        if (!address)
            return QStringLiteral("--%1 wants an address in hexadecimal (e.g. 1F8), not \"%2\"")
                .arg(name, value);
        options.chipFields.*field = *address;
        return QString();
    };
}

// The gateways are read first and as a whole, before any other option is looked at: every name
// once, several only for the commands that work on chips, none for ports, one for the rest.
[[nodiscard]] QString readPorts(const QCommandLineParser &parser, CliOptions &options,
                                const QString &commandText)
{
    for (const QString &value : parser.values(QStringLiteral("port"))) {
        for (const QString &name : value.split(QLatin1Char(','))) {
            if (options.ports.contains(name))
                return QStringLiteral("-p %1 given more than once").arg(name);
            if (!name.isEmpty())
                options.ports << name;
        }
    }
    options.port = options.ports.value(0);
    if (options.ports.size() > 1) {
        if (!touchesChipMemory(options.command))
            return QStringLiteral("several gateways (-p) apply to read, write, verify and station");
        if (options.file == QLatin1String("-"))
            return QStringLiteral("with several gateways FILE cannot be '-'");
    }
    if (options.command == CliCommand::Ports) {
        if (parser.isSet(QStringLiteral("port")) || parser.isSet(QStringLiteral("rom")))
            return QStringLiteral("ports takes no -p or -r");
    } else if (options.port.isEmpty()) {
        // Every other command speaks to a gateway: before what is asked of it, where it is.
        return QStringLiteral("%1 needs the gateway's port: -p PORT").arg(commandText);
    }
    return {};
}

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
    const std::optional<int> address = parts.size() >= 2 ? addressValue(parts[0]) : std::nullopt;
    bool ok = false;
    const int length = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
    static const QStringList encodings{QStringLiteral("le"), QStringLiteral("be"),
                                       QStringLiteral("bcd"), QStringLiteral("ascii")};
    const qsizetype encoding = parts.size() == 3 ? encodings.indexOf(parts[2]) : 0;
    if (!address || !ok || length < 1 || parts.size() > 3 || encoding < 0)
        return QStringLiteral("--serial wants ADDR:LEN[:le|be|bcd|ascii] (e.g. 1F0:4 or "
                              "0x1F0:8:ascii), not \"%1\"")
            .arg(value);
    options.chipFields.serial =
        SerialField{*address, length, static_cast<SerialEncoding>(encoding)};
    return {};
}

[[nodiscard]] QString readCrc16(CliOptions &options, const QString &value)
{
    const QStringList parts = value.split(QLatin1Char(':'));
    const QStringList range = parts.size() == 2 ? parts[1].split(QLatin1Char('-')) : QStringList();
    const std::optional<int> address = addressValue(parts[0]);
    const std::optional<int> from = range.size() == 2 ? addressValue(range[0]) : std::nullopt;
    const std::optional<int> to = range.size() == 2 ? addressValue(range[1]) : std::nullopt;
    if (!address || !from || !to)
        return QStringLiteral("--crc16-at wants ADDR:FROM-TO in hexadecimal (e.g. 1FE:0-1FD), not "
                              "\"%1\"")
            .arg(value);
    options.chipFields.crc16 = Crc16Field{*address, *from, *to};
    return {};
}

[[nodiscard]] QString readFill(CliOptions &options, const QString &value)
{
    options.fill = byteValue(value);
    if (!options.fill)
        return QStringLiteral("--fill wants a byte in hexadecimal (FF, 0x00), not \"%1\"")
            .arg(value);
    return {};
}

[[nodiscard]] QString readRetries(CliOptions &options, const QString &value)
{
    bool ok = false;
    options.retries = value.toInt(&ok);
    if (!ok || options.retries < 0 || options.retries > CliOptions::MaxRetries)
        return QStringLiteral("--retries wants a whole number from 0 to %1, not \"%2\"")
            .arg(CliOptions::MaxRetries)
            .arg(value);
    return {};
}

[[nodiscard]] QString readLog(CliOptions &options, const QString &value)
{
    options.logFile = value;
    if (value.isEmpty() || value == QLatin1String("-"))
        return QStringLiteral("--log needs a file name");
    return {};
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
        const QList<CliCommand> writing{CliCommand::Write, CliCommand::Station};
        const QString writeOnly = QStringLiteral("write only");
        const QList<CliCommand> onChips(OnChips.begin(), OnChips.end());
        const QString onChipsText = QStringLiteral("read, write, verify and station");
        const QList<CliCommand> onBus{CliCommand::Scan, CliCommand::Read, CliCommand::Write,
                                      CliCommand::Verify, CliCommand::Station};
        const QString onBusText = QStringLiteral("scan, read, write, verify and station");
        return QList<OptionRow>{
            {{QStringLiteral("p"), QStringLiteral("port")},
             QStringLiteral("PORT"),
             QStringLiteral("the gateway's serial port (ttyUSB0, /dev/ttyUSB0, COM3), or DEMO: a "
                            "built-in simulated gateway with two chips, the window's (what is "
                            "written to them lasts until the command ends); given more than once "
                            "or as a list (-p ttyUSB0,ttyUSB1), read, write, verify and station "
                            "work on every gateway at once, each line starting with its port; "
                            "read then writes one file per chip, its ROM code added to the name "
                            "(image-235A3C110000005B.bin)"),
             {},
             {},
             {}, // read first and as a whole: readPorts
             true},
            {{QStringLiteral("r"), QStringLiteral("rom")},
             QStringLiteral("ROM"),
             QStringLiteral(
                 "the chip to use, as scan prints it (\"23 5A 3C 11 00 00 00 5B\") or as "
                 "16 hexadecimal digits; without it, the only chip on the bus"),
             onChips,
             // The station's own refusal of -r says why.
             QStringLiteral("read, write and verify"),
             readRom},
            {{QStringLiteral("all")},
             {},
             QStringLiteral("write: program every chip on the bus, one after the other"),
             {CliCommand::Write},
             writeOnly,
             setSwitch(&CliOptions::allChips),
             false,
             QStringLiteral("write")},
            {{QStringLiteral("all-pages")},
             {},
             QStringLiteral("write: write all 16 pages, also those already right"),
             writing,
             writeOnly,
             setSwitch(&CliOptions::allPages)},
            {{QStringLiteral("no-verify")},
             {},
             QStringLiteral("write: do not read the memory back afterwards"),
             writing,
             writeOnly,
             setSwitch(&CliOptions::readBack, false)},
            {{QStringLiteral("dry-run")},
             {},
             QStringLiteral(
                 "write: read the chip and list the pages that would be written and every "
                 "byte that would change; write nothing"),
             {CliCommand::Write},
             writeOnly,
             setSwitch(&CliOptions::dryRun),
             false,
             QStringLiteral("write")},
            {{QStringLiteral("serial")},
             QStringLiteral("ADDR:LEN[:ENC]"),
             QStringLiteral(
                 "write: a serial number in LEN bytes at ADDR (hexadecimal), as le "
                 "(binary, low byte first; the default), be, bcd or ascii (decimal digits); "
                 "one number per chip that passes"),
             writing,
             writeOnly,
             readSerial},
            {{QStringLiteral("serial-start")},
             QStringLiteral("N"),
             QStringLiteral("write: the first serial number (default 1) and the step (default 1)"),
             writing,
             writeOnly,
             setNumber(&CliOptions::serialStart, QStringLiteral("serial-start"), 0)},
            {{QStringLiteral("serial-step")},
             QStringLiteral("N"),
             {},
             writing,
             writeOnly,
             setNumber(&CliOptions::serialStep, QStringLiteral("serial-step"), 1)},
            {{QStringLiteral("serial-state")},
             QStringLiteral("FILE"),
             QStringLiteral("write: remember the next serial number, and those given back by chips "
                            "that failed, in FILE across runs (it overrides --serial-start)"),
             writing,
             writeOnly,
             readSerialState},
            {{QStringLiteral("rom-at")},
             QStringLiteral("ADDR"),
             QStringLiteral("write: the chip's own ROM code, 8 bytes in bus order, at ADDR"),
             writing,
             writeOnly,
             setAddress(&ChipFieldLayout::romAt, QStringLiteral("rom-at"))},
            {{QStringLiteral("date-at")},
             QStringLiteral("ADDR"),
             QStringLiteral("write: the UTC date at ADDR, 4 bytes BCD YYYYMMDD (20 26 12 16)"),
             writing,
             writeOnly,
             setAddress(&ChipFieldLayout::dateAt, QStringLiteral("date-at"))},
            {{QStringLiteral("crc16-at")},
             QStringLiteral("ADDR:FROM-TO"),
             QStringLiteral("write: at ADDR, the 1-Wire CRC-16 of the bytes FROM to TO as the chip "
                            "is meant to hold them, inverted, low byte first; computed last"),
             writing,
             writeOnly,
             readCrc16},
            {{QStringLiteral("single-read")},
             {},
             QStringLiteral("read, verify: trust one read of the memory, for a line known to be "
                            "clean; by default what they report is confirmed by a second read (and "
                            "a page read twice differently is read again)"),
             {CliCommand::Read, CliCommand::Verify},
             QStringLiteral("read and verify"),
             setSwitch(&CliOptions::confirmReads, false)},
            {{QStringLiteral("fill")},
             QStringLiteral("BYTE"),
             QStringLiteral("write, verify: every byte FILE does not cover is BYTE (e.g. FF)"),
             {CliCommand::Write, CliCommand::Verify, CliCommand::Station},
             QStringLiteral("write, station and verify"),
             readFill},
            {{QStringLiteral("format")},
             QStringLiteral("FORM"),
             QStringLiteral("ihex or raw, whatever FILE's name says"),
             onChips,
             onChipsText,
             setChoice(&CliOptions::format,
                       {{QStringLiteral("ihex"), FileFormat::IntelHex},
                        {QStringLiteral("raw"), FileFormat::RawBinary}},
                       QStringLiteral("--format is ihex or raw, not \"%1\""))},
            {{QStringLiteral("log")},
             QStringLiteral("FILE"),
             QStringLiteral("append one JSON line per chip and command to FILE"),
             onBus,
             onBusText,
             readLog},
            {{QStringLiteral("pace")},
             QStringLiteral("PACE"),
             QStringLiteral(
                 "read, write, verify: standard (the default) waits the protocol's fixed "
                 "pauses; fast waits only as long as the gateway and the chip need (a "
                 "write about six times quicker); a page whose check fails at the fast "
                 "pace is written again at the standard pace, which the rest of that "
                 "chip's write keeps"),
             onChips,
             onChipsText,
             setChoice(&CliOptions::pace,
                       {{QStringLiteral("standard"), Pace::Standard},
                        {QStringLiteral("fast"), Pace::Fast}},
                       QStringLiteral("--pace is standard or fast, not \"%1\""))},
            {{QStringLiteral("retries")},
             QStringLiteral("N"),
             QStringLiteral("try a failed step again up to N times (default 2; 0: never): a page, "
                            "the rest of a read, a search pass, a page read twice differently; a "
                            "page that reads back wrong is read again, then written again, once"),
             onBus,
             onBusText,
             readRetries},
            {{QStringLiteral("force")},
             {},
             QStringLiteral("also work on a chip whose family code is not 0x%1")
                 .arg(hexByteText(Ds24b33FamilyCode)),
             onChips,
             onChipsText,
             setSwitch(&CliOptions::force)},
            {{QStringLiteral("q"), QStringLiteral("quiet")},
             {},
             QStringLiteral("no progress bar and no reports; errors are still printed"),
             {},
             {},
             setSwitch(&CliOptions::quiet)},
            {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("show this text")},
            {{QStringLiteral("V"), QStringLiteral("version")},
             {},
             QStringLiteral("show the version")},
        };
    }();
    return table;
}

// The options' half of the help: each row's names and value name beside its text.
[[nodiscard]] QString optionsHelp()
{
    QList<HelpItem> items;
    for (const OptionRow &row : optionTable()) {
        const QString term = optionTerm(row.names, row.valueName);
        if (row.help.isEmpty() && !items.isEmpty())
            items.last().term += QStringLiteral(", ") + term;
        else
            items.append({term, row.help});
    }
    return helpTable(items);
}

// The table's rows with the named ones first, in the order named, then the others in the
// table's order: the order in which the tool has always looked for mistakes, so that a command
// line with several is told the same one as ever.
[[nodiscard]] QList<const OptionRow *> rowsInOrder(std::initializer_list<const char *> first)
{
    QList<const OptionRow *> rows;
    for (const char *name : first) {
        for (const OptionRow &row : optionTable()) {
            if (row.names.constFirst() == QLatin1String(name))
                rows << &row;
        }
    }
    for (const OptionRow &row : optionTable()) {
        if (!rows.contains(&row))
            rows << &row;
    }
    return rows;
}

// One option: whether it applies to the command, then each of its values.
[[nodiscard]] QString checkOption(const QCommandLineParser &parser, const OptionRow &row,
                                  CliOptions &options)
{
    const QString &name = row.names.constFirst();
    if (!row.read || !parser.isSet(name))
        return {};
    if (!row.commands.isEmpty() && !row.commands.contains(options.command))
        return QStringLiteral("%1 applies to %2")
            .arg(optionName(name),
                 options.command == CliCommand::Station && !row.appliesToInStation.isEmpty()
                     ? row.appliesToInStation
                     : row.appliesTo);
    const QStringList values =
        row.valueName.isEmpty() ? QStringList{QString()} : parser.values(name);
    for (const QString &value : values) {
        if (QString error = row.read(options, value); !error.isEmpty())
            return error;
    }
    return {};
}

// Checks every option and how they go together, in the order the tool has always checked them.
[[nodiscard]] QString checkOptions(const QCommandLineParser &parser, CliOptions &options)
{
    const QList<const OptionRow *> rows =
        rowsInOrder({"r", "format", "fill", "retries", "log", "pace", "force", "all", "dry-run",
                     "all-pages", "no-verify", "serial", "serial-start", "serial-step",
                     "serial-state", "rom-at", "date-at", "crc16-at", "single-read"});
    qsizetype next = 0;
    // Checks the rows up to and including the one named.
    const auto checkThrough = [&](const char *last) {
        while (next < rows.size()) {
            const OptionRow &row = *rows[next++];
            if (QString fault = checkOption(parser, row, options); !fault.isEmpty())
                return fault;
            if (last && row.names.constFirst() == QLatin1String(last))
                break;
        }
        return QString();
    };
    const ChipFieldLayout &layout = options.chipFields;
    if (QString fault = checkThrough("no-verify"); !fault.isEmpty())
        return fault;
    if (options.command == CliCommand::Station && options.rom)
        return QStringLiteral("station takes each chip that comes onto the bus: no -r");
    if (QString fault = checkThrough("serial-state"); !fault.isEmpty())
        return fault;
    for (const char *needsSerial : {"serial-start", "serial-step", "serial-state"}) {
        if (parser.isSet(QLatin1String(needsSerial)) && !layout.serial)
            return QStringLiteral("--%1 applies with --serial").arg(QLatin1String(needsSerial));
    }
    if (QString fault = checkThrough("crc16-at"); !fault.isEmpty())
        return fault;
    if (QString problem = layout.problem(); !problem.isEmpty())
        return problem;
    if (layout.serial && !encodeSerial(options.serialStart, *layout.serial))
        return QStringLiteral("--serial: the number %1 does not fit in %2")
            .arg(options.serialStart)
            .arg(layout.serial->length == 1
                     ? QStringLiteral("1 byte")
                     : QStringLiteral("%1 bytes").arg(layout.serial->length));
    if (options.dryRun && layout.serial)
        return QStringLiteral("--dry-run hands out no serial numbers: leave --serial out");
    if (QString fault = checkThrough("single-read"); !fault.isEmpty())
        return fault;
    if (options.allChips && options.rom)
        return QStringLiteral("--all and -r exclude each other");
    // The rows the order does not name.
    return checkThrough(nullptr);
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const OptionRow &row : optionTable())
        parser.addOption(QCommandLineOption(row.names, QString(), row.valueName));

    if (!parser.parse(arguments))
        return invalid(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return {ParseStatus::ShowHelp, {}, {}};
    if (parser.isSet(QStringLiteral("version")))
        return {ParseStatus::ShowVersion, {}, {}};

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return invalid(QStringLiteral("no command given"));
    const QString &commandText = positional.constFirst();
    const auto found = std::find_if(Commands.begin(), Commands.end(), [&](const CommandName &c) {
        return commandText == QLatin1String(c.name);
    });
    if (found == Commands.end())
        return invalid(QStringLiteral("unknown command \"%1\"").arg(commandText));

    ParsedCommandLine parsed;
    CliOptions &options = parsed.options;
    options.command = found->command;
    const qsizetype wanted = found->needsFile ? 2 : 1;
    if (positional.size() < wanted)
        return invalid(QStringLiteral("%1 needs a FILE").arg(commandText));
    if (positional.size() > wanted)
        return invalid(QStringLiteral("unexpected argument \"%1\"").arg(positional.at(wanted)));
    if (found->needsFile)
        options.file = positional.at(1);
    if (options.file.isEmpty() && found->needsFile)
        return invalid(QStringLiteral("%1 needs a FILE, not an empty name").arg(commandText));

    // Each option once: "-r A -r B" is a mistake, not a choice of the last.
    for (const OptionRow *row :
         rowsInOrder({"r", "fill", "format", "log", "pace", "retries", "serial", "serial-start",
                      "serial-step", "serial-state", "rom-at", "date-at", "crc16-at"})) {
        if (!row->repeatable && parser.values(row->names.constFirst()).size() > 1)
            return invalid(
                QStringLiteral("%1 given more than once").arg(optionName(row->names.constFirst())));
    }
    if (const QString fault = readPorts(parser, options, commandText); !fault.isEmpty())
        return invalid(fault);
    if (const QString fault = checkOptions(parser, options); !fault.isEmpty())
        return invalid(fault);
    return parsed;
}

QString helpText()
{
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
               "Exit codes: 0 success; 1 usage error, several chips and no -r, or a chip that is "
               "not\n"
               "a DS24B33 without --force; 2 port, gateway or bus failure, or the chip is not on "
               "the\n"
               "bus; 3 the chip does not hold the image (verification mismatch); 4 file error "
               "(an\n"
               "image, the output, the standard output or the log).\n");
}
