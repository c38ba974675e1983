#include "sim_options.h"

#include "demo_bench.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

const QString Description = QStringLiteral(
    "Simulates the UART-to-1-Wire gateway with DS24B33 chips on its bus, on a pseudo-terminal\n"
    "that the programmer opens like a serial adapter. The first line of the standard output is\n"
    "the terminal's device path. SIGINT or SIGTERM end the simulator; it then saves the chips'\n"
    "memory (with --save-dir) and removes its --link.\n"
    "\n"
    "Without options the bus holds two erased DS24B33, ROM codes 23 5A 3C 11 00 00 00 5B and\n"
    "23 30 B3 24 00 00 00 3A (those of the programmer's DEMO port).\n"
    "Faults are off by default; a count of 0 turns its fault off.");

std::optional<int> countValue(const QCommandLineParser &parser, const QCommandLineOption &option,
                              int minimum, int maximum, QString &error)
{
    if (!parser.isSet(option))
        return std::nullopt;
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok || value < minimum || value > maximum) {
        error = QStringLiteral("--%1 wants a whole number from %2 to %3, not \"%4\"")
                    .arg(option.names().constFirst())
                    .arg(minimum)
                    .arg(maximum)
                    .arg(parser.value(option));
        return std::nullopt;
    }
    return value;
}

std::optional<RomCode> parseRom(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("[\\s:-]")));
    if (text.size() != 16)
        return std::nullopt;
    RomCode rom{};
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        rom[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(text.mid(2 * i, 2).toUInt(&ok, 16));
        if (!ok)
            return std::nullopt;
    }
    return rom;
}

// A fault that would apply to nothing lets a failure-path test pass without testing anything:
// such a command line is refused instead.
QString faultThatCannotApply(const SimOptions &options)
{
    const SimulatorFaults &faults = options.faults;
    const bool chipFault =
        faults.corruptScratchpadOffset >= 0 || faults.writeProtected || faults.slowFirstCopyMs > 0;
    if (faults.faultyChip > options.chipCount)
        return QStringLiteral("--faulty-chip %1: the bus holds %2 chips")
            .arg(faults.faultyChip)
            .arg(options.chipCount);
    if (faults.faultyChip > 0 && !chipFault)
        return QStringLiteral("--faulty-chip picks the chip of --corrupt-scratchpad, "
                              "--write-protect or --slow-first-copy, and none is given");
    if (chipFault && options.chipCount == 0)
        return QStringLiteral("--corrupt-scratchpad, --write-protect and --slow-first-copy need "
                              "a chip on the bus");
    if (faults.emptyBus && (chipFault || faults.badCrcDevice))
        return QStringLiteral("--empty-bus leaves nothing on the bus for the device faults");
    if (faults.unplugAfterPackets > 0 && (faults.emptyBus || options.chipCount == 0))
        return QStringLiteral("--unplug-after needs a chip on the bus to unplug");
    return {};
}

ParsedOptions invalid(const QString &message)
{
    return {ParseOutcome::Invalid, {}, message};
}

} // namespace

ParsedOptions parseSimOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(Description);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this text."));
    const QCommandLineOption link(
        QStringLiteral("link"),
        QStringLiteral("Also makes a symbolic link to the pseudo-terminal at <path> (replacing an "
                       "older link there); removed on exit."),
        QStringLiteral("path"));
    const QCommandLineOption devices(
        QStringLiteral("devices"),
        QStringLiteral("Puts <n> DS24B33 chips on the bus (0 to 32; default: as many as --rom "
                       "gives, or 2)."),
        QStringLiteral("n"));
    const QCommandLineOption rom(
        QStringLiteral("rom"),
        QStringLiteral("The ROM code of the next chip, 16 hexadecimal digits, byte 0 (the family "
                       "code) first, e.g. 235A3C110000005B. Repeatable. It is used as given, "
                       "even with a wrong CRC byte. Chips without one get valid made-up codes."),
        QStringLiteral("hex16"));
    const QCommandLineOption image(
        QStringLiteral("image"),
        QStringLiteral("Loads a raw memory image (at most 512 bytes; the rest stays erased) into "
                       "the next chip. Repeatable."),
        QStringLiteral("file.bin"));
    const QCommandLineOption saveDir(
        QStringLiteral("save-dir"),
        QStringLiteral("Saves each chip's memory as <ROM as 16 hex digits>.bin in <dir> after "
                       "every copy into its memory and on exit."),
        QStringLiteral("dir"));
    const QCommandLineOption trace(
        QStringLiteral("trace"),
        QStringLiteral("Writes every packet, reply and copy, with the time, to <file> ('-' for "
                       "the standard error)."),
        QStringLiteral("file"));
    const QCommandLineOption crc(
        QStringLiteral("read-scratchpad-crc"),
        QStringLiteral("Read Scratchpad sends the inverted CRC-16 before its 0xFF bytes."));
    const QCommandLineOption emptyBus(
        QStringLiteral("empty-bus"),
        QStringLiteral("Fault: nothing on the bus (no presence, every bit reads 1)."));
    const QCommandLineOption badCrc(
        QStringLiteral("bad-crc-device"),
        QStringLiteral("Fault: one more device, whose ROM byte 7 is not its CRC-8."));
    const QCommandLineOption dropReply(
        QStringLiteral("drop-reply"),
        QStringLiteral("Fault: the <n>-th reply (counting from 1) is never sent."),
        QStringLiteral("n"));
    const QCommandLineOption flipReply(
        QStringLiteral("flip-reply"),
        QStringLiteral("Fault: the <n>-th reply (counting from 1) arrives with bit 0 flipped."),
        QStringLiteral("n"));
    const QCommandLineOption junk(
        QStringLiteral("junk-bytes"),
        QStringLiteral("Fault: <k> junk bytes (0xA5) follow every reply."), QStringLiteral("k"));
    const QCommandLineOption delay(
        QStringLiteral("reply-delay"),
        QStringLiteral("Fault: every reply comes <ms> milliseconds late."), QStringLiteral("ms"));
    const QCommandLineOption lineGone(
        QStringLiteral("line-gone-after"),
        QStringLiteral("Fault: after <n> packets (and their replies) the line goes away: the "
                       "simulator hangs up the terminal and exits."),
        QStringLiteral("n"));
    const QCommandLineOption lateExtra(
        QStringLiteral("late-extra-byte"),
        QStringLiteral("Fault: one extra byte (0xA5) follows the <n>-th reply 1.5 ms after it, "
                       "when the program has already taken the reply."),
        QStringLiteral("n"));
    const QCommandLineOption unplug(
        QStringLiteral("unplug-after"),
        QStringLiteral("Fault: after <n> packets every chip leaves the bus, as if unplugged "
                       "(the gateway stays)."),
        QStringLiteral("n"));
    const QCommandLineOption corrupt(
        QStringLiteral("corrupt-scratchpad"),
        QStringLiteral("Fault: the chip stores the scratchpad byte written at <offset> (0 to 31) "
                       "with bit 0 flipped."),
        QStringLiteral("offset"));
    const QCommandLineOption protect(
        QStringLiteral("write-protect"),
        QStringLiteral("Fault: the chip refuses every copy (reads 0xFF after the authorization, "
                       "memory unchanged)."));
    const QCommandLineOption faulty(
        QStringLiteral("faulty-chip"),
        QStringLiteral("The chip that --corrupt-scratchpad, --write-protect and --slow-first-copy "
                       "affect, 1 for the first (default: 0, every chip)."),
        QStringLiteral("n"));
    const QCommandLineOption physicalTiming(
        QStringLiteral("physical-timing"),
        QStringLiteral("The gateway takes as long as a real one: each packet's serial time at "
                       "115200 baud 8N2 (96 us a byte), then its 1-Wire time (reset 960 us, byte "
                       "560 us, bit 70 us); a reply leaves when that is done and takes its own "
                       "serial time. A packet complete before the gateway has finished the one "
                       "before is an overrun: traced, counted, and reported on exit."));
    const QCommandLineOption strictTiming(
        QStringLiteral("strict-timing"),
        QStringLiteral("With --physical-timing: an overrunning packet is lost, as in a gateway "
                       "with a single receive buffer (implies --physical-timing)."));
    const QCommandLineOption slowCopy(
        QStringLiteral("slow-first-copy"),
        QStringLiteral("Fault: the chip's first copy takes <ms> milliseconds to program instead "
                       "of 5."),
        QStringLiteral("ms"));
    const QCommandLineOption faultRate(
        QStringLiteral("fault-rate"),
        QStringLiteral("Fault: a noisy line; each reply is lost or has one bit flipped with "
                       "probability <p> (0 to 1, e.g. 0.0005)."),
        QStringLiteral("p"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Seeds the noise of --fault-rate, so that a run repeats exactly "
                       "(default 1)."),
        QStringLiteral("n"));
    parser.addOptions({help,      link,      devices,        rom,          image,    saveDir,
                       trace,     crc,       physicalTiming, strictTiming, emptyBus, badCrc,
                       dropReply, flipReply, junk,           delay,        lineGone, lateExtra,
                       unplug,    corrupt,   protect,        slowCopy,     faulty,   faultRate,
                       seed});

    if (!parser.parse(arguments))
        return invalid(parser.errorText());
    if (parser.isSet(help))
        return {ParseOutcome::ShowHelp, {}, parser.helpText()};
    if (!parser.positionalArguments().isEmpty())
        return invalid(QStringLiteral("unexpected argument \"%1\"")
                           .arg(parser.positionalArguments().constFirst()));

    ParsedOptions parsed;
    SimOptions &options = parsed.options;
    options.linkPath = parser.value(link);
    options.saveDir = parser.value(saveDir);
    options.traceFile = parser.value(trace);
    options.imageFiles = parser.values(image);
    for (const QString &text : parser.values(rom)) {
        const std::optional<RomCode> code = parseRom(text);
        if (!code)
            return invalid(
                QStringLiteral("--rom wants 16 hexadecimal digits, not \"%1\"").arg(text));
        options.roms.push_back(*code);
    }

    QString error;
    const auto count = [&](const QCommandLineOption &option, int minimum, int maximum,
                           int fallback) {
        return countValue(parser, option, minimum, maximum, error).value_or(fallback);
    };
    const int largeCount = 1'000'000'000;
    options.chipCount =
        count(devices, 0, 32, options.roms.empty() ? 2 : static_cast<int>(options.roms.size()));
    options.faults.dropReply = count(dropReply, 0, largeCount, 0);
    options.faults.flipReply = count(flipReply, 0, largeCount, 0);
    options.faults.junkBytes = count(junk, 0, 1000, 0);
    options.faults.replyDelayMs = count(delay, 0, 60'000, 0);
    options.faults.lineGoneAfterPackets = count(lineGone, 0, largeCount, 0);
    options.faults.lateExtraByte = count(lateExtra, 0, largeCount, 0);
    options.faults.unplugAfterPackets = count(unplug, 0, largeCount, 0);
    options.faults.corruptScratchpadOffset =
        count(corrupt, 0, Ds24b33Model::ScratchpadSize - 1, -1);
    options.faults.slowFirstCopyMs = count(slowCopy, 0, 60'000, 0);
    options.faults.faultyChip = count(faulty, 0, 32, 0);
    if (!error.isEmpty())
        return invalid(error);
    if (parser.isSet(faultRate)) {
        bool ok = false;
        options.faults.faultRate = parser.value(faultRate).toDouble(&ok);
        if (!ok || !(options.faults.faultRate >= 0.0 && options.faults.faultRate <= 1.0))
            return invalid(QStringLiteral("--fault-rate wants a probability from 0 to 1, not "
                                          "\"%1\"")
                               .arg(parser.value(faultRate)));
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        options.faults.faultSeed = parser.value(seed).toULongLong(&ok);
        if (!ok)
            return invalid(
                QStringLiteral("--seed wants a whole number, not \"%1\"").arg(parser.value(seed)));
        if (options.faults.faultRate == 0.0)
            return invalid(QStringLiteral("--seed seeds the noise of --fault-rate, which is "
                                          "not given"));
    }
    options.faults.emptyBus = parser.isSet(emptyBus);
    options.faults.badCrcDevice = parser.isSet(badCrc);
    options.faults.writeProtected = parser.isSet(protect);
    options.chipOptions.readScratchpadCrc = parser.isSet(crc);
    if (parser.isSet(strictTiming))
        options.timing = TimingModel::PhysicalStrict;
    else if (parser.isSet(physicalTiming))
        options.timing = TimingModel::Physical;

    if (static_cast<int>(options.roms.size()) > options.chipCount)
        return invalid(QStringLiteral("%1 ROM codes given for %2 chips")
                           .arg(options.roms.size())
                           .arg(options.chipCount));
    if (options.imageFiles.size() > options.chipCount)
        return invalid(QStringLiteral("%1 images given for %2 chips")
                           .arg(options.imageFiles.size())
                           .arg(options.chipCount));
    if (const QString fault = faultThatCannotApply(options); !fault.isEmpty())
        return invalid(fault);
    return parsed;
}

std::vector<RomCode> chipRoms(const SimOptions &options)
{
    std::vector<RomCode> roms = options.roms;
    // The first two made-up codes are the DEMO port's, so that both benches look alike.
    std::uint64_t serial = DemoBench::ImageChipSerial;
    while (static_cast<int>(roms.size()) < options.chipCount) {
        const RomCode made = romWithCrc(Ds24b33Model::FamilyCode, serial);
        serial = serial == DemoBench::ImageChipSerial ? DemoBench::ErasedChipSerial : serial + 1;
        if (std::find(roms.begin(), roms.end(), made) == roms.end())
            roms.push_back(made);
    }
    return roms;
}
