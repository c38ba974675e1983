#include "cli_commands.h"

#include "cli_image.h"
#include "cli_session.h"
#include "data_memory.h"
#include "ds24b33_commands.h"
#include "dump_text.h"
#include "operation_fields.h"

#include <QSerialPortInfo>

#include <algorithm>

namespace {

constexpr std::uint8_t Ds24b33Family = 0x23;

[[nodiscard]] DumpResolver resolverOf(DumpText &dump)
{
    return [&dump]() -> DumpText & { return dump; };
}

ExitCode listPorts(Console &console)
{
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo &a, const QSerialPortInfo &b) {
        return a.portName() < b.portName();
    });
    qsizetype width = qstrlen(DemoBench::PortName);
    for (const QSerialPortInfo &port : ports)
        width = std::max(width, port.portName().size());
    for (const QSerialPortInfo &port : ports) {
        QString line = port.portName().leftJustified(width + 2) + port.description();
        if (port.hasVendorIdentifier() && port.hasProductIdentifier())
            line += QStringLiteral("  %1:%2")
                        .arg(port.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                        .arg(port.productIdentifier(), 4, 16, QLatin1Char('0'));
        console.dataLine(line.trimmed());
    }
    console.dataLine(QString::fromLatin1(DemoBench::PortName).leftJustified(width + 2)
                     + QStringLiteral("simulated gateway with two DS24B33 (built in)"));
    return ExitCode::Success;
}

ExitCode scanBus(CliSession &session, Console &console)
{
    std::vector<RomCode> found;
    return session.scan(found, [&console](const RomCode &rom) { console.dataLine(romLabel(rom)); });
}

// Refuses, unless forced, a chip whose family code says it is no DS24B33: its memory commands
// mean something else, and a write could harm it.
[[nodiscard]] bool familyAccepted(const RomCode &rom, const CliOptions &options, Console &console)
{
    if (rom[0] == Ds24b33Family)
        return true;
    if (options.force) {
        console.warning(QStringLiteral("%1: family code 0x%2 is not a DS24B33's (0x23); going on "
                                       "as asked (--force)")
                            .arg(romLabel(rom), hexByteText(rom[0])));
        return true;
    }
    console.error(QStringLiteral("%1: family code 0x%2 is not a DS24B33's (0x23); refused "
                                 "(--force to go on anyway)")
                      .arg(romLabel(rom), hexByteText(rom[0])));
    return false;
}

// Reads the whole data memory of one chip into the dump, with a progress bar named label.
[[nodiscard]] ExitCode readChip(CliSession &session, Console &console, const RomCode &rom,
                                const QString &label, DumpText &memory)
{
    PlainOperationFields fields;
    const DeviceContext device{session.link(), rom, fields, console.progress(label)};
    const OperationResult result = readDataMemory(device, resolverOf(memory));
    console.endProgress();
    if (!result.completed())
        return session.operationFailed(QStringLiteral("read of %1").arg(romLabel(rom)), result);
    return ExitCode::Success;
}

[[nodiscard]] ExitCode compareWithChip(Console &console, const RomCode &rom,
                                       const QByteArray &expected, DumpText &read)
{
    const ImageMismatch mismatch = compareImages(expected, imageBytes(read));
    if (mismatch.count == 0)
        return ExitCode::Success;
    console.error(
        QStringLiteral("%1: verification failed: %2").arg(romLabel(rom), mismatch.text()));
    return ExitCode::Mismatch;
}

ExitCode readCommand(CliSession &session, Console &console, const CliOptions &options,
                     const RomCode &rom)
{
    DumpText memory(ds24b33::DataMemorySize);
    if (const ExitCode read = readChip(session, console, rom, QStringLiteral("Reading"), memory);
        read != ExitCode::Success)
        return read;
    if (const ExitCode saved = saveImageFile(options.file, memory, console);
        saved != ExitCode::Success)
        return saved;
    if (options.file != QLatin1String("-"))
        console.report(QStringLiteral("%1: %2 bytes read into %3")
                           .arg(romLabel(rom))
                           .arg(ds24b33::DataMemorySize)
                           .arg(options.file));
    return ExitCode::Success;
}

ExitCode verifyCommand(CliSession &session, Console &console, const RomCode &rom,
                       const QByteArray &expected)
{
    DumpText memory(ds24b33::DataMemorySize);
    if (const ExitCode read = readChip(session, console, rom, QStringLiteral("Verifying"), memory);
        read != ExitCode::Success)
        return read;
    if (const ExitCode compared = compareWithChip(console, rom, expected, memory);
        compared != ExitCode::Success)
        return compared;
    console.report(QStringLiteral("%1: %2 bytes verified").arg(romLabel(rom)).arg(expected.size()));
    return ExitCode::Success;
}

// Programs one chip: the pages that differ from what it holds (all with --all-pages), each
// checked as it is copied, then the whole memory read back and compared.
ExitCode writeCommand(CliSession &session, Console &console, const CliOptions &options,
                      const RomCode &rom, DumpText &image)
{
    const QByteArray wanted = imageBytes(image);
    PageMask pages = AllPages;
    if (!options.allPages) {
        DumpText present(ds24b33::DataMemorySize);
        if (const ExitCode read =
                readChip(session, console, rom, QStringLiteral("Reading"), present);
            read != ExitCode::Success)
            return read;
        pages = differingPages(wanted, imageBytes(present));
    }

    const int written = static_cast<int>(pages.count());
    if (pages.any()) {
        PlainOperationFields fields;
        const DeviceContext device{session.link(), rom, fields,
                                   console.progress(QStringLiteral("Writing"))};
        const OperationResult result = writeDataMemory(device, resolverOf(image), pages);
        console.endProgress();
        if (!result.completed())
            return session.operationFailed(QStringLiteral("write of %1").arg(romLabel(rom)),
                                           result);
    }

    // With nothing written, the read that found every page right was the verification.
    const bool readBack = options.readBack && pages.any();
    if (readBack) {
        DumpText present(ds24b33::DataMemorySize);
        if (const ExitCode read =
                readChip(session, console, rom, QStringLiteral("Verifying"), present);
            read != ExitCode::Success)
            return read;
        if (const ExitCode compared = compareWithChip(console, rom, wanted, present);
            compared != ExitCode::Success)
            return compared;
    }

    QString summary = QStringLiteral("%1: %2 %3 written")
                          .arg(romLabel(rom))
                          .arg(written)
                          .arg(written == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    if (!options.allPages)
        summary += QStringLiteral(", %1 already right").arg(ds24b33::PageCount - written);
    if (readBack)
        summary += QStringLiteral(", verified");
    else if (!options.readBack)
        summary += QStringLiteral(", not verified");
    console.report(summary);
    return ExitCode::Success;
}

// read, write and verify: the image first (a bad file never touches the port), then the chips.
ExitCode memoryCommand(const CliOptions &options, Console &console)
{
    DumpText image(ds24b33::DataMemorySize);
    if (options.command != CliCommand::Read) {
        if (const ExitCode loaded = loadImageFile(options.file, image, console);
            loaded != ExitCode::Success)
            return loaded;
    }

    CliSession session(options.port, console);
    std::vector<RomCode> chips;
    if (const ExitCode connected = session.connect(); connected != ExitCode::Success)
        return connected;
    if (const ExitCode chosen = session.chooseChips(options, chips); chosen != ExitCode::Success)
        return chosen;

    // With --all a chip that fails its check or its verification does not stop the others; a
    // failure of the link does. The first failure gives the exit code.
    ExitCode outcome = ExitCode::Success;
    int programmed = 0;
    for (const RomCode &rom : chips) {
        ExitCode result = ExitCode::Usage;
        if (familyAccepted(rom, options, console)) {
            switch (options.command) {
            case CliCommand::Read:
                result = readCommand(session, console, options, rom);
                break;
            case CliCommand::Verify:
                result = verifyCommand(session, console, rom, imageBytes(image));
                break;
            case CliCommand::Write:
                result = writeCommand(session, console, options, rom, image);
                break;
            case CliCommand::Ports:
            case CliCommand::Scan:
                break;
            }
        }
        if (result == ExitCode::Success)
            ++programmed;
        else if (outcome == ExitCode::Success)
            outcome = result;
        if (result == ExitCode::Link || result == ExitCode::File)
            break;
    }
    if (options.allChips)
        console.report(
            QStringLiteral("%1 of %2 chips programmed").arg(programmed).arg(chips.size()));
    return outcome;
}

} // namespace

ExitCode runCommand(const CliOptions &options, Console &console)
{
    switch (options.command) {
    case CliCommand::Ports:
        return listPorts(console);
    case CliCommand::Scan: {
        CliSession session(options.port, console);
        if (const ExitCode connected = session.connect(); connected != ExitCode::Success)
            return connected;
        return scanBus(session, console);
    }
    case CliCommand::Read:
    case CliCommand::Write:
    case CliCommand::Verify:
        break;
    }
    return memoryCommand(options, console);
}
