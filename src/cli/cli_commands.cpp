#include "cli_commands.h"

#include "cli_image.h"
#include "cli_log.h"
#include "cli_session.h"
#include "data_memory.h"
#include "ds24b33_commands.h"
#include "dump_text.h"
#include "operation_fields.h"
#include "raw_binary.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSerialPortInfo>

#include <algorithm>

namespace {

constexpr std::uint8_t Ds24b33Family = 0x23;
constexpr int PageSize = ds24b33::ScratchpadSize;

[[nodiscard]] DumpResolver resolverOf(DumpText &dump)
{
    return [&dump]() -> DumpText & { return dump; };
}

[[nodiscard]] QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

[[nodiscard]] QString commandName(CliCommand command)
{
    switch (command) {
    case CliCommand::Ports:
        return QStringLiteral("ports");
    case CliCommand::Scan:
        return QStringLiteral("scan");
    case CliCommand::Read:
        return QStringLiteral("read");
    case CliCommand::Write:
        return QStringLiteral("write");
    case CliCommand::Verify:
        return QStringLiteral("verify");
    }
    return {};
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

// What one command did to one chip, for its summary and its log line.
struct ChipWork {
    ExitCode code = ExitCode::Success;
    QByteArray meant{}; // the 512 bytes meant for the chip, or read from it
    int pagesWritten = 0;
    QString summary{}; // the outcome as reported; on failure the error shown says it
};

// One command from the connection to the summary: the chips it works on, one after the other,
// each with its line in the log.
class CommandRun {
public:
    CommandRun(const CliOptions &options, Console &console, RunLog &log)
        : m_options(options)
        , m_console(console)
        , m_log(log)
    { }

    [[nodiscard]] ExitCode scan()
    {
        const QDateTime started = QDateTime::currentDateTimeUtc();
        m_timer.start();
        CliSession session(m_options.port, m_console);
        ExitCode code = session.connect();
        int count = 0;
        if (code == ExitCode::Success) {
            std::vector<RomCode> found;
            code = session.scan(found,
                                [this](const RomCode &rom) { m_console.dataLine(romLabel(rom)); });
            count = static_cast<int>(found.size());
        }
        ChipWork work{code};
        if (code == ExitCode::Success)
            work.summary =
                QStringLiteral("%1 %2 found")
                    .arg(count)
                    .arg(count == 1 ? QStringLiteral("device") : QStringLiteral("devices"));
        return logged(started, std::nullopt, checkedOutput(work));
    }

    // read, write and verify: the image first (a bad file never touches the port), the output
    // file of read before the chip, then the chips.
    [[nodiscard]] ExitCode memory()
    {
        const QDateTime started = QDateTime::currentDateTimeUtc();
        m_timer.start();
        ImageOutput output(m_options, m_console);
        ExitCode code = ExitCode::Success;
        if (m_options.command == CliCommand::Read)
            code = output.open();
        else
            code = loadImage(m_options, m_image, m_console);

        CliSession session(m_options.port, m_console);
        std::vector<RomCode> chips;
        if (code == ExitCode::Success)
            code = session.connect();
        if (code == ExitCode::Success)
            code = session.chooseChips(m_options, chips);
        if (code != ExitCode::Success)
            return logged(started, std::nullopt, ChipWork{code});

        // With --all a chip that fails its check or its verification does not stop the others;
        // a failure of the link, of a file or of the log does. The first failure gives the exit
        // code.
        ExitCode outcome = ExitCode::Success;
        int programmed = 0;
        for (const RomCode &rom : chips) {
            const QDateTime chipStarted = QDateTime::currentDateTimeUtc();
            m_timer.start();
            ChipWork work{ExitCode::Usage};
            // Every chip starts at the pace asked for: a fall-back belongs to the chip it
            // happened on.
            m_pace = m_options.pace;
            m_fellBackAtPage = -1;
            if (familyAccepted(rom, m_options, m_console))
                work = chipCommand(session, rom, output);
            const ExitCode result = logged(chipStarted, rom, checkedOutput(work));
            if (result == ExitCode::Success)
                ++programmed;
            else if (outcome == ExitCode::Success)
                outcome = result;
            if (result == ExitCode::Link || result == ExitCode::File)
                break;
        }
        if (m_options.allChips)
            m_console.report(
                QStringLiteral("%1 of %2 chips programmed").arg(programmed).arg(chips.size()));
        if (outcome == ExitCode::Success && m_console.outputFailed())
            return outputFailure();
        return outcome;
    }

private:
    [[nodiscard]] ChipWork chipCommand(CliSession &session, const RomCode &rom, ImageOutput &output)
    {
        switch (m_options.command) {
        case CliCommand::Read:
            return readCommand(session, rom, output);
        case CliCommand::Verify:
            return verifyCommand(session, rom);
        case CliCommand::Write:
            return writeCommand(session, rom);
        case CliCommand::Ports:
        case CliCommand::Scan:
            break;
        }
        return {};
    }

    // Reads the whole data memory of one chip, with a progress bar named label.
    [[nodiscard]] ExitCode readChip(CliSession &session, const RomCode &rom, const QString &label,
                                    QByteArray &memory)
    {
        DumpText dump(ds24b33::DataMemorySize);
        PlainOperationFields fields;
        const DeviceContext device{session.link(), rom, fields, m_console.progress(label), m_pace};
        const OperationResult result = readDataMemory(device, resolverOf(dump));
        m_console.endProgress();
        if (!result.completed())
            return session.operationFailed(QStringLiteral("read of %1").arg(romLabel(rom)), result);
        memory = writeRawBinary(resolverOf(dump));
        return ExitCode::Success;
    }

    // Writes the pages of `wanted` that the mask names, one at a time, each checked as it is
    // copied; counts those written.
    [[nodiscard]] ExitCode writePages(CliSession &session, const RomCode &rom,
                                      const QByteArray &wanted, const PageMask &pages, int &written)
    {
        DumpText dump(ds24b33::DataMemorySize);
        readRawBinary(wanted, resolverOf(dump));
        const ProgressCallback bar = m_console.progress(QStringLiteral("Writing"));
        const int total = static_cast<int>(pages.count());
        for (int page = 0; page < ds24b33::PageCount; ++page) {
            if (!pages.test(static_cast<std::size_t>(page)))
                continue;
            PageMask one;
            one.set(static_cast<std::size_t>(page));
            PlainOperationFields fields;
            ProgressCallback pageBar;
            if (bar)
                pageBar = [&bar, written, total](int percent) {
                    bar((written * 100 + percent) / total);
                };
            const DeviceContext device{session.link(), rom, fields, pageBar, m_pace};
            const OperationResult result = writeDataMemory(device, resolverOf(dump), one);
            if (result.fellBackAtPage >= 0 && m_pace == Pace::Fast) {
                // The page failed its check at the fast pace and passed (or not) at the standard
                // pace; this chip's other pages and its read-back keep the standard pace.
                m_pace = Pace::Standard;
                m_fellBackAtPage = result.fellBackAtPage;
                m_console.note(QStringLiteral("%1: %2").arg(romLabel(rom), fallBackText()));
            }
            if (!result.completed()) {
                m_console.endProgress();
                return session.operationFailed(QStringLiteral("write of %1").arg(romLabel(rom)),
                                               result);
            }
            ++written;
        }
        m_console.endProgress();
        return ExitCode::Success;
    }

    [[nodiscard]] ChipWork readCommand(CliSession &session, const RomCode &rom, ImageOutput &output)
    {
        ChipWork work;
        work.code = readChip(session, rom, QStringLiteral("Reading"), work.meant);
        if (work.code != ExitCode::Success)
            return work;
        work.code = output.write(work.meant);
        if (work.code != ExitCode::Success)
            return work;
        if (m_options.file == QLatin1String("-")) {
            work.summary =
                QStringLiteral("%1: %2 bytes read").arg(romLabel(rom)).arg(ds24b33::DataMemorySize);
        } else {
            work.summary = QStringLiteral("%1: %2 bytes read into %3")
                               .arg(romLabel(rom))
                               .arg(ds24b33::DataMemorySize)
                               .arg(m_options.file);
            m_console.report(work.summary);
        }
        return work;
    }

    // Compares the bytes the file holds (all of them with --fill) with what the chip holds.
    [[nodiscard]] ChipWork verifyCommand(CliSession &session, const RomCode &rom)
    {
        ChipWork work;
        QByteArray present;
        work.code = readChip(session, rom, QStringLiteral("Verifying"), present);
        if (work.code != ExitCode::Success)
            return work;
        work.meant = m_image.mergedOnto(present);
        const ImageMismatch mismatch = compareImages(m_image.bytes, present, m_image.covered);
        if (mismatch.count > 0) {
            m_console.error(
                QStringLiteral("%1: verification failed: %2").arg(romLabel(rom), mismatch.text()));
            work.code = ExitCode::Mismatch;
            return work;
        }
        const int count = m_image.coveredCount();
        work.summary = QStringLiteral("%1: %2 %3 verified")
                           .arg(romLabel(rom))
                           .arg(count)
                           .arg(count == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
        m_console.report(work.summary);
        return work;
    }

    // Programs one chip: the file's bytes merged into what the chip holds, only the pages that
    // change (all with --all-pages), each checked as it is copied, then the whole memory read
    // back and compared.
    [[nodiscard]] ChipWork writeCommand(CliSession &session, const RomCode &rom)
    {
        ChipWork work;
        const bool fullImage = m_image.coveredCount() == ds24b33::DataMemorySize;
        QByteArray present;
        // The chip's own bytes are needed for every byte the file leaves alone, and to find the
        // pages that change; only a full image written whole can go without.
        if (!fullImage || !m_options.allPages) {
            work.code = readChip(session, rom, QStringLiteral("Reading"), present);
            if (work.code != ExitCode::Success)
                return work;
        }
        work.meant = fullImage ? m_image.bytes : m_image.mergedOnto(present);
        const PageMask pages = m_options.allPages ? AllPages : differingPages(work.meant, present);

        work.code = writePages(session, rom, work.meant, pages, work.pagesWritten);
        if (work.code != ExitCode::Success)
            return work;

        // With nothing written, the read that found every page right was the verification.
        const bool readBack = m_options.readBack && pages.any();
        if (readBack) {
            QByteArray after;
            work.code = readChip(session, rom, QStringLiteral("Verifying"), after);
            if (work.code != ExitCode::Success)
                return work;
            const ImageMismatch mismatch = compareImages(work.meant, after);
            if (mismatch.count > 0) {
                m_console.error(QStringLiteral("%1: verification failed: %2")
                                    .arg(romLabel(rom), mismatch.text()));
                work.code = ExitCode::Mismatch;
                return work;
            }
        }

        const int written = work.pagesWritten;
        work.summary = QStringLiteral("%1: %2 %3 written")
                           .arg(romLabel(rom))
                           .arg(written)
                           .arg(written == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
        if (!m_options.allPages)
            work.summary += QStringLiteral(", %1 already right").arg(ds24b33::PageCount - written);
        if (readBack)
            work.summary += QStringLiteral(", verified");
        else if (!m_options.readBack)
            work.summary += QStringLiteral(", not verified");
        if (m_fellBackAtPage >= 0)
            work.summary += QStringLiteral(", ") + fallBackText();
        m_console.report(work.summary);
        return work;
    }

    // A report that could not be written fails the run: a listing that never reached the disk
    // or the pipe must not pass for one that did.
    [[nodiscard]] ChipWork checkedOutput(ChipWork work)
    {
        if (work.code == ExitCode::Success && m_console.outputFailed())
            work.code = outputFailure();
        return work;
    }

    [[nodiscard]] ExitCode outputFailure()
    {
        if (!m_outputFailureShown)
            m_console.error(QStringLiteral("cannot write to the standard output: %1")
                                .arg(m_console.outputError()));
        m_outputFailureShown = true;
        return ExitCode::File;
    }

    // Appends the line of one chip (or of none) to the log; a log that cannot be written fails
    // the run, since a production record with a hole in it is no record.
    [[nodiscard]] ExitCode logged(const QDateTime &started, const std::optional<RomCode> &rom,
                                  const ChipWork &work)
    {
        if (!m_log.isOpen())
            return work.code;
        LogEntry entry;
        entry.started = started;
        entry.port = m_options.port;
        entry.rom = rom;
        entry.command = commandName(m_options.command);
        entry.file = m_options.file;
        if (!work.meant.isEmpty())
            entry.sha256 = sha256Hex(work.meant);
        entry.pagesWritten = work.pagesWritten;
        entry.exitCode = work.code;
        entry.message = work.code == ExitCode::Success ? work.summary : m_console.lastMessage();
        entry.durationMs = m_timer.elapsed();
        if (m_log.append(entry))
            return work.code;
        m_console.error(QStringLiteral("cannot write the log %1: %2")
                            .arg(m_log.fileName(), m_log.errorString()));
        return work.code == ExitCode::Success ? ExitCode::File : work.code;
    }

    [[nodiscard]] QString fallBackText() const
    {
        return QStringLiteral("fell back to the standard pace at page %1").arg(m_fellBackAtPage);
    }

    const CliOptions &m_options;
    Console &m_console;
    RunLog &m_log;
    Pace m_pace = Pace::Standard; // the chip's: the pace asked for until a page falls back
    int m_fellBackAtPage = -1;
    MemoryImage m_image;
    QElapsedTimer m_timer;
    bool m_outputFailureShown = false;
};

} // namespace

ExitCode runCommand(const CliOptions &options, Console &console)
{
    if (options.command == CliCommand::Ports) {
        const ExitCode listed = listPorts(console);
        if (console.outputFailed()) {
            console.error(QStringLiteral("cannot write to the standard output: %1")
                              .arg(console.outputError()));
            return ExitCode::File;
        }
        return listed;
    }

    RunLog log;
    if (!options.logFile.isEmpty() && !log.open(options.logFile)) {
        console.error(
            QStringLiteral("cannot open the log %1: %2").arg(options.logFile, log.errorString()));
        return ExitCode::File;
    }
    CommandRun run(options, console, log);
    return options.command == CliCommand::Scan ? run.scan() : run.memory();
}
