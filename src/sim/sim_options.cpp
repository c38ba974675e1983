/*
 * Turns the simulator's command line into a checked SimOptions, or into help text or an error
 * message for main to print. One table of rows drives the parsing, the help and the exported
 * option descriptions; each row carries a setter that checks its value and writes it into
 * SimOptions. parseSimOptions first lets Qt split the arguments, then runs the setters, and only
 * then checks the options against each other, since those checks need the final chip count. Later,
 * chipRoms expands the accepted options into one ROM code per chip. Nothing here prints, exits or
 * opens a file.
 */
#include "sim_options.h"

#include "demo_bench.h"
#include "help_text.h"

#include <QCommandLineParser>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

const QString Usage = QStringLiteral("Usage: onewire-gateway-sim [options]\n");
// Shown after the usage line by helpText and handed out alone by simDescription, so it must read
// well without that line. It repeats facts that live elsewhere and must change with them: the exit
// codes in main, the default of two chips in parseSimOptions and the made-up ROM codes in
// chipRoms.
const QString Description = QStringLiteral(
    "Simulates the UART-to-1-Wire gateway with DS24B33 chips on its bus, on a pseudo-terminal\n"
    "that the programmer opens like a serial adapter. The first line of the standard output is\n"
    "the terminal's device path. SIGINT or SIGTERM end the simulator; it then saves the chips'\n"
    "memory (with --save-dir) and removes its --link.\n"
    "\n"
    "Without options the bus holds two erased DS24B33, ROM codes 23 5A 3C 11 00 00 00 5B and\n"
    "23 30 B3 24 00 00 00 3A (those of the programmer's DEMO port).\n"
    "Faults are off by default; a count of 0 turns its fault off.\n"
    "\n"
    "Exit status: 0 when stopped, 2 when the command line (or a file, folder or link it names)\n"
    "is refused, 1 when the simulator cannot serve (no pseudo-terminal, a failure while\n"
    "serving).\n");

// What an option does with its value (empty for a switch); an error text when the value will
// not do. Repeatable options are applied once per value.
using Setter = std::function<QString(SimOptions &options, const QString &value)>;

// One command-line option. A new row is enough to have it parsed, applied, listed in the help and
// returned by simOptionDescriptions.
struct OptionRow {
    QStringList names; // the long name last; it names the option in messages
    // Also decides how parseSimOptions applies the row: when empty, the setter runs once with an
    // empty string; otherwise it runs for each value given.
    QString valueName; // empty for a switch
    QString help;
    // Left null for --help, which parseSimOptions answers before any setter runs and skips in its
    // loop.
    Setter set;
};

// Stores the value unchecked, so a path that cannot be used only shows up when main tries it. An
// empty value passes too, and main treats an empty field as the option not being given. Given
// twice, the later value overwrites the earlier.
[[nodiscard]] Setter setText(QString SimOptions::*field)
{
    return [field](SimOptions &options, const QString &value) {
        options.*field = value;
        return QString();
    };
}

// Takes a function that returns a reference rather than a member pointer, because many switches
// sit one level down, in faults or chipOptions, where a pointer to a member of SimOptions does not
// reach.
[[nodiscard]] Setter setSwitch(std::function<bool &(SimOptions &)> field)
{
    return [field = std::move(field)](SimOptions &options, const QString &) {
        field(options) = true;
        return QString();
    };
}

// A whole number from minimum to maximum.
[[nodiscard]] Setter setCount(const QString &name, int minimum, int maximum,
                              std::function<int &(SimOptions &)> field)
{
    // Captured by value because the setter lives in the static table long after setCount's
    // parameters are gone.
    return [=](SimOptions &options, const QString &value) {
        bool ok = false;
        const int number = value.toInt(&ok);
        // toInt also reports failure for an empty text, a fraction such as 1.5 and a number too
        // big for int, so these get the same message as one out of range. The user's text is put
        // into the message last: arg() fills the lowest marker left, so a typed %3 put in earlier
        // would be taken for a marker.
        if (!ok || number < minimum || number > maximum)
            return QStringLiteral("--%1 wants a whole number from %2 to %3, not \"%4\"")
                .arg(name)
                .arg(minimum)
                .arg(maximum)
                .arg(value);
        field(options) = number;
        return QString();
    };
}

// The upper limit for packet and reply counts that have no natural one. It must fit an int, as
// setCount parses and compares in int.
constexpr int LargeCount = 1'000'000'000;

// The order of the rows matters twice: it is the order of the help, and parseSimOptions applies
// options in this order, not in that of the command line. A setter therefore must not rely on an
// option further down having been applied.
const QList<OptionRow> &optionTable()
{
    // Built on the first call and then shared by every caller. The setters keep no state of their
    // own, so parsing again starts afresh with a new SimOptions.
    static const QList<OptionRow> table{
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("show this text"), {}},
        {{QStringLiteral("link")},
         QStringLiteral("PATH"),
         QStringLiteral("also make a symbolic link to the pseudo-terminal at PATH (replacing an "
                        "older link there); removed on exit"),
         setText(&SimOptions::linkPath)},
        {{QStringLiteral("devices")},
         QStringLiteral("N"),
         QStringLiteral("put N DS24B33 chips on the bus (0 to 32; default: as many as --rom "
                        "gives, or 2)"),
         setCount(QStringLiteral("devices"), 0, 32,
                  [](SimOptions &o) -> int & { return o.chipCount; })},
        {{QStringLiteral("rom")},
         QStringLiteral("ROM"),
         QStringLiteral("the ROM code of the next chip, byte 0 (the family code) first, as 16 "
                        "hexadecimal digits (235A3C110000005B) or as ds24b33-cli scan prints "
                        "it; repeatable. It is used as given, even with a wrong CRC byte; chips "
                        "without one get valid made-up codes"),
         [](SimOptions &options, const QString &value) {
             // An empty result means the text could not be read as a ROM code. A wrong CRC byte is
             // not looked at here, as the help promises.
             const std::optional<RomCode> rom = parseRomText(value);
             if (!rom)
                 return QStringLiteral("--rom wants 16 hexadecimal digits, not \"%1\"").arg(value);
             // A ROM code is unique to its chip: two chips with one code answer a search as one
             // and a Match ROM together, which no real bus can show.
             if (std::find(options.roms.begin(), options.roms.end(), *rom) != options.roms.end())
                 return QStringLiteral("--rom %1 given twice: two chips cannot share a ROM code")
                     .arg(romLabel(*rom));
             // The position in this list is the chip's index: chipRoms keeps the given codes first
             // and in order, and main loads image number i into chip number i.
             options.roms.push_back(*rom);
             return QString();
         }},
        {{QStringLiteral("image")},
         QStringLiteral("FILE"),
         QStringLiteral("load a raw memory image (at most 512 bytes; the rest stays erased) into "
                        "the next chip; repeatable"),
         [](SimOptions &options, const QString &value) {
             // Only the name is kept. main opens the file and checks its size once the whole
             // command line has been accepted.
             options.imageFiles << value;
             return QString();
         }},
        {{QStringLiteral("save-dir")},
         QStringLiteral("DIR"),
         QStringLiteral("save each chip's memory as <ROM as 16 hexadecimal digits>.bin in DIR "
                        "after every copy into its memory and on exit"),
         setText(&SimOptions::saveDir)},
        {{QStringLiteral("trace")},
         QStringLiteral("FILE"),
         QStringLiteral("write every packet, reply and copy, with the time, to FILE ('-' for the "
                        "standard error)"),
         setText(&SimOptions::traceFile)},
        {{QStringLiteral("physical-timing")},
         {},
         QStringLiteral("the gateway takes as long as a real one: each packet's serial time at "
                        "115200 baud 8N2 (96 us a byte), then its 1-Wire time (reset 960 us, byte "
                        "560 us, bit 70 us); a reply leaves when that is done and takes its own "
                        "serial time. A packet complete before the gateway has finished the one "
                        "before is an overrun: traced, counted, and reported on exit"),
         [](SimOptions &options, const QString &) {
             // Raises the timing from Instant only, so that --strict-timing keeps its effect
             // whichever of the two setters runs first.
             if (options.timing == TimingModel::Instant)
                 options.timing = TimingModel::Physical;
             return QString();
         }},
        {{QStringLiteral("strict-timing")},
         {},
         QStringLiteral("with --physical-timing: an overrunning packet is lost, as in a gateway "
                        "with a single receive buffer (implies --physical-timing)"),
         [](SimOptions &options, const QString &) {
             // Set without a look at the old value, since strict timing includes the physical one;
             // --strict-timing alone is enough.
             options.timing = TimingModel::PhysicalStrict;
             return QString();
         }},
        {{QStringLiteral("read-scratchpad-crc")},
         {},
         QStringLiteral("Read Scratchpad sends the inverted CRC-16 before its 0xFF bytes"),
         setSwitch([](SimOptions &o) -> bool & { return o.chipOptions.readScratchpadCrc; })},
        {{QStringLiteral("hotplug")},
         {},
         QStringLiteral("the chips are parts touched to a probe one after another: none is on "
                        "the bus at the start; SIGUSR1 puts the next chip on the bus (in the "
                        "order given), SIGUSR2 lifts the chip that has been on it longest"),
         setSwitch([](SimOptions &o) -> bool & { return o.hotplug; })},
        {{QStringLiteral("empty-bus")},
         {},
         QStringLiteral("fault: nothing on the bus (no presence, every bit reads 1)"),
         setSwitch([](SimOptions &o) -> bool & { return o.faults.emptyBus; })},
        {{QStringLiteral("loopback")},
         {},
         QStringLiteral("fault: no gateway, the adapter's TX joined to its RX: every byte sent "
                        "comes straight back"),
         setSwitch([](SimOptions &o) -> bool & { return o.faults.loopback; })},
        {{QStringLiteral("bad-crc-device")},
         {},
         QStringLiteral("fault: one more device, whose ROM byte 7 is not its CRC-8"),
         setSwitch([](SimOptions &o) -> bool & { return o.faults.badCrcDevice; })},
        {{QStringLiteral("drop-reply")},
         QStringLiteral("N"),
         QStringLiteral("fault: the N-th reply (counting from 1) is never sent"),
         setCount(QStringLiteral("drop-reply"), 0, LargeCount,
                  [](SimOptions &o) -> int & { return o.faults.dropReply; })},
        {{QStringLiteral("flip-reply")},
         QStringLiteral("N"),
         QStringLiteral("fault: the N-th reply (counting from 1) arrives with bit 0 flipped"),
         setCount(QStringLiteral("flip-reply"), 0, LargeCount,
                  [](SimOptions &o) -> int & { return o.faults.flipReply; })},
        {{QStringLiteral("junk-bytes")},
         QStringLiteral("K"),
         QStringLiteral("fault: K junk bytes (0xA5) follow every reply"),
         setCount(QStringLiteral("junk-bytes"), 0, 1000,
                  [](SimOptions &o) -> int & { return o.faults.junkBytes; })},
        {{QStringLiteral("reply-delay")},
         QStringLiteral("MS"),
         QStringLiteral("fault: every reply comes MS milliseconds late"),
         setCount(QStringLiteral("reply-delay"), 0, 60'000,
                  [](SimOptions &o) -> int & { return o.faults.replyDelayMs; })},
        {{QStringLiteral("usb-latency")},
         QStringLiteral("MS"),
         QStringLiteral("model a USB serial adapter with a latency timer of MS milliseconds (0 "
                        "to 255; 16 is the common default): the bytes sent to the program wait "
                        "in the adapter until MS ms after the first of them began to wait, then "
                        "go together, in order (default: 0, a plain serial line)"),
         setCount(QStringLiteral("usb-latency"), 0, 255,
                  [](SimOptions &o) -> int & { return o.faults.usbLatencyMs; })},
        {{QStringLiteral("line-gone-after")},
         QStringLiteral("N"),
         QStringLiteral("fault: after N packets (and their replies) the line goes away: the "
                        "simulator hangs up the terminal and exits"),
         setCount(QStringLiteral("line-gone-after"), 0, LargeCount,
                  [](SimOptions &o) -> int & { return o.faults.lineGoneAfterPackets; })},
        {{QStringLiteral("late-extra-byte")},
         QStringLiteral("N"),
         QStringLiteral("fault: one extra byte (0xA5) follows the N-th reply 1.5 ms after it, "
                        "when the program has already taken the reply"),
         setCount(QStringLiteral("late-extra-byte"), 0, LargeCount,
                  [](SimOptions &o) -> int & { return o.faults.lateExtraByte; })},
        {{QStringLiteral("unplug-after")},
         QStringLiteral("N"),
         QStringLiteral("fault: after N packets every chip leaves the bus, as if unplugged (the "
                        "gateway stays)"),
         setCount(QStringLiteral("unplug-after"), 0, LargeCount,
                  [](SimOptions &o) -> int & { return o.faults.unplugAfterPackets; })},
        {{QStringLiteral("corrupt-scratchpad")},
         QStringLiteral("OFFSET"),
         QStringLiteral("fault: the chip stores the scratchpad byte written at OFFSET (0 to 31) "
                        "with bit 0 flipped"),
         setCount(QStringLiteral("corrupt-scratchpad"), 0, Ds24b33Model::ScratchpadSize - 1,
                  [](SimOptions &o) -> int & { return o.faults.corruptScratchpadOffset; })},
        {{QStringLiteral("write-protect")},
         {},
         QStringLiteral("fault: the chip refuses every copy (reads 0xFF after the authorization, "
                        "memory unchanged)"),
         setSwitch([](SimOptions &o) -> bool & { return o.faults.writeProtected; })},
        {{QStringLiteral("slow-first-copy")},
         QStringLiteral("MS"),
         QStringLiteral("fault: the chip's first copy takes MS milliseconds to program instead "
                        "of 5"),
         setCount(QStringLiteral("slow-first-copy"), 0, 60'000,
                  [](SimOptions &o) -> int & { return o.faults.slowFirstCopyMs; })},
        {{QStringLiteral("faulty-chip")},
         QStringLiteral("N"),
         QStringLiteral("the chip that --corrupt-scratchpad, --write-protect and --slow-first-copy "
                        "affect, 1 for the first (default: 0, every chip)"),
         setCount(QStringLiteral("faulty-chip"), 0, 32,
                  [](SimOptions &o) -> int & { return o.faults.faultyChip; })},
        {{QStringLiteral("fault-rate")},
         QStringLiteral("P"),
         QStringLiteral("fault: a noisy line; each reply is lost or has one bit flipped with "
                        "probability P (0 to 1, e.g. 0.0005)"),
         [](SimOptions &options, const QString &value) {
             bool ok = false;
             const double rate = value.toDouble(&ok);
             if (!ok || !(rate >= 0.0 && rate <= 1.0))
                 return QStringLiteral("--fault-rate wants a probability from 0 to 1, not \"%1\"")
                     .arg(value);
             options.faults.faultRate = rate;
             return QString();
         }},
        {{QStringLiteral("seed")},
         QStringLiteral("N"),
         QStringLiteral("seed the noise of --fault-rate, so that a run repeats exactly (default "
                        "1)"),
         [](SimOptions &options, const QString &value) {
             bool ok = false;
             // Parsed as unsigned 64-bit, so seeds beyond the range of int are accepted, unlike
             // the counts that go through setCount.
             const auto seed = value.toULongLong(&ok);
             if (!ok)
                 return QStringLiteral("--seed wants a whole number, not \"%1\"").arg(value);
             options.faults.faultSeed = seed;
             return QString();
         }},
    };
    return table;
}

// Builds the --help text from the same table the parser uses, so an option cannot be accepted and
// yet be absent from the help.
[[nodiscard]] QString helpText()
{
    QList<HelpItem> items;
    for (const OptionRow &row : optionTable())
        items.append({optionTerm(row.names, row.valueName), row.help});
    return Usage + QLatin1Char('\n') + Description + QStringLiteral("\nOptions:\n")
        + helpTable(items);
}

// A fault that would apply to nothing lets a failure-path test pass without testing anything:
// such a command line is refused instead.
QString faultThatCannotApply(const SimOptions &options)
{
    // Tests the values rather than whether an option was typed, so a fault switched off with a
    // count of 0 conflicts with nothing.
    const SimulatorFaults &faults = options.faults;
    // The scratchpad fault is on from 0 upwards because 0 is a valid offset, the first byte; off
    // is a negative value, which the command line cannot give. So --corrupt-scratchpad 0 counts as
    // a fault, while --slow-first-copy 0 does not.
    const bool chipFault =
        faults.corruptScratchpadOffset >= 0 || faults.writeProtected || faults.slowFirstCopyMs > 0;
    // Chips are numbered from 1, so with two chips 2 is the last valid choice and 3 is refused.
    // The default 0 passes even on a bus with no chips.
    if (faults.faultyChip > options.chipCount)
        return QStringLiteral("--faulty-chip %1: the bus holds %2 chips")
            .arg(faults.faultyChip)
            .arg(options.chipCount);
    // Without a chip fault, the choice of a chip would have no effect.
    if (faults.faultyChip > 0 && !chipFault)
        return QStringLiteral("--faulty-chip picks the chip of --corrupt-scratchpad, "
                              "--write-protect or --slow-first-copy, and none is given");
    // Reached with --devices 0, for instance together with --write-protect.
    if (chipFault && options.chipCount == 0)
        return QStringLiteral("--corrupt-scratchpad, --write-protect and --slow-first-copy need "
                              "a chip on the bus");
    // The device with the bad CRC is refused as well, as it would have to sit on the bus that is
    // meant to be empty.
    if (faults.emptyBus && (chipFault || faults.badCrcDevice))
        return QStringLiteral("--empty-bus leaves nothing on the bus for the device faults");
    if (faults.loopback && (faults.emptyBus || chipFault || faults.badCrcDevice))
        return QStringLiteral("--loopback has no gateway and no bus for the other faults");
    // Both ways to have no chips count here: the --empty-bus fault and --devices 0.
    if (faults.unplugAfterPackets > 0 && (faults.emptyBus || options.chipCount == 0))
        return QStringLiteral("--unplug-after needs a chip on the bus to unplug");
    return {};
}

// The options in the result are fresh defaults, so a caller never sees values from a half-applied
// command line.
ParsedOptions invalid(const QString &message)
{
    return {ParseOutcome::Invalid, {}, message};
}

} // namespace

// Works in stages, and the first problem found is the one reported: syntax, help, stray arguments,
// single values, then combinations. The program name is expected as the first argument, as
// QCoreApplication::arguments() gives it.
ParsedOptions parseSimOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Makes -link mean --link. By default Qt would read it as the bundled short options l, i, n
    // and k.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QList<QCommandLineOption> options;
    for (const OptionRow &row : optionTable())
        options.append(QCommandLineOption(row.names, row.help, row.valueName));
    parser.addOptions(options);

    // parse() only reports an error, where process() would print it and exit by itself; main needs
    // the choice of exit status.
    if (!parser.parse(arguments))
        return invalid(parser.errorText());
    // Comes before the values are checked, so --devices x --help still shows the help. An unknown
    // option has already failed above, even with --help beside it.
    if (parser.isSet(QStringLiteral("help")))
        return {ParseOutcome::ShowHelp, {}, helpText()};
    if (!parser.positionalArguments().isEmpty())
        return invalid(QStringLiteral("unexpected argument \"%1\"")
                           .arg(parser.positionalArguments().constFirst()));

    ParsedOptions parsed;
    SimOptions &sim = parsed.options;
    // The minimum of --devices is 0, so -1 cannot come from the user and a given 0 stays distinct
    // from no answer.
    sim.chipCount = -1; // until --devices or the ROM codes say
    for (const OptionRow &row : optionTable()) {
        // Qt treats all names of an option alike, so asking for the long one also finds a use of
        // the short one.
        const QString &name = row.names.constLast();
        if (!row.set || !parser.isSet(name))
            continue;
        // A switch is applied once; an option with a value once per value, in order.
        const QStringList values =
            row.valueName.isEmpty() ? QStringList{QString()} : parser.values(name);
        for (const QString &value : values) {
            // Stops at the first value refused; later options are then not looked at.
            if (const QString error = row.set(sim, value); !error.isEmpty())
                return invalid(error);
        }
    }
    // An empty bus holds no chips: chips asked for by number, code or image would be ignored.
    const bool chipsNamed = parser.isSet(QStringLiteral("devices")) && sim.chipCount > 0;
    // Looks at what was asked for, not at the final count: --empty-bus alone still ends up with
    // the default count of 2 below and must be accepted, as must --empty-bus --devices 0.
    if (sim.faults.emptyBus && (chipsNamed || !sim.roms.empty() || !sim.imageFiles.isEmpty()))
        return invalid(QStringLiteral("--empty-bus leaves the bus empty, but --devices, --rom or "
                                      "--image put chips on it"));
    // Three --rom options without --devices give three chips. With --devices 4 the count stays 4,
    // and chipRoms makes up the fourth code. Images do not raise the count.
    if (sim.chipCount < 0)
        sim.chipCount = sim.roms.empty() ? 2 : static_cast<int>(sim.roms.size());

    // Asks the parser whether --seed was typed, since the field always holds some seed. A rate
    // given as 0 is refused as well, because there is no noise to seed.
    if (parser.isSet(QStringLiteral("seed")) && sim.faults.faultRate == 0.0)
        return invalid(
            QStringLiteral("--seed seeds the noise of --fault-rate, which is not given"));
    if (static_cast<int>(sim.roms.size()) > sim.chipCount)
        return invalid(QStringLiteral("%1 ROM codes given for %2 chips")
                           .arg(sim.roms.size())
                           .arg(sim.chipCount));
    // Fewer images than chips is fine: the chips left over keep their erased memory. Three --image
    // options alone are refused, as the count is then the default 2; they need --devices 3.
    if (sim.imageFiles.size() > sim.chipCount)
        return invalid(QStringLiteral("%1 images given for %2 chips")
                           .arg(sim.imageFiles.size())
                           .arg(sim.chipCount));
    if (const QString fault = faultThatCannotApply(sim); !fault.isEmpty())
        return invalid(fault);
    // The outcome is not assigned on this path, so the default in ParsedOptions has to be the one
    // with which main goes on to run.
    return parsed;
}

QString simDescription()
{
    return Description;
}

// Copies the rows without their setters, in table order and with --help included, so that callers
// outside see the options but cannot apply them.
QList<OptionHelp> simOptionDescriptions()
{
    QList<OptionHelp> descriptions;
    for (const OptionRow &row : optionTable())
        descriptions.append({row.names, row.valueName, row.help});
    return descriptions;
}

// Gives exactly chipCount codes when called with options that parseSimOptions accepted: the given
// ones first, then made-up ones with a valid CRC. main adds its chips in this order.
std::vector<RomCode> chipRoms(const SimOptions &options)
{
    std::vector<RomCode> roms = options.roms;
    // The first two made-up codes are the DEMO port's, so that both benches look alike.
    std::uint64_t serial = DemoBench::ImageChipSerial;
    // Counts the codes kept, not the attempts, so a made-up code that is skipped is replaced by a
    // further one.
    while (static_cast<int>(roms.size()) < options.chipCount) {
        const RomCode made = romWithCrc(Ds24b33FamilyCode, serial);
        // Goes from the first DEMO serial to the second and from there up by one. It must move on
        // even when the code is then skipped, or the loop would try the same code forever.
        serial = serial == DemoBench::ImageChipSerial ? DemoBench::ErasedChipSerial : serial + 1;
        // A given code may equal a made-up one, and two chips must not share a code. If --rom
        // gives the code of ImageChipSerial and --devices is 3, the first made-up code is dropped
        // and the other chips get ErasedChipSerial and ErasedChipSerial + 1.
        if (std::find(roms.begin(), roms.end(), made) == roms.end())
            roms.push_back(made);
    }
    return roms;
}
