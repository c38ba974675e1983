#include "cli_commands.h"

#include "chip_keeping.h"
#include "cli_chip_commands.h"
#include "cli_doctor.h"
#include "cli_image.h"
#include "cli_interrupt.h"
#include "cli_layout.h"
#include "cli_production.h"
#include "cli_records.h"
#include "cli_session.h"
#include "cli_station_board.h"
#include "hex_text.h"
#include "station_loop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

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
    case CliCommand::Station:
        return QStringLiteral("station");
    case CliCommand::Doctor:
        return QStringLiteral("doctor");
    case CliCommand::Serials:
        return QStringLiteral("serials");
    case CliCommand::Report:
        return QStringLiteral("report");
    case CliCommand::Decode:
        return QStringLiteral("decode");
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
    if (rom[0] == Ds24b33FamilyCode)
        return true;
    if (options.force) {
        console.warning(
            QStringLiteral("%1: family code 0x%2 is not a DS24B33's (0x%3); going on "
                           "as asked (--force)")
                .arg(romLabel(rom), hexByteText(rom[0]), hexByteText(Ds24b33FamilyCode)));
        return true;
    }
    console.error(QStringLiteral("%1: family code 0x%2 is not a DS24B33's (0x%3); refused "
                                 "(--force to go on anyway)")
                      .arg(romLabel(rom), hexByteText(rom[0]), hexByteText(Ds24b33FamilyCode)));
    return false;
}

// What every chip of a run gets alike: the image of write, verify and station (read once, also
// from the standard input), and the state file of --serial-state (locked once for the run).
// Gateways worked on at once share them. A database of --db is checked here, before any chip;
// each worker then opens its own connection.
struct RunInputs {
    MemoryImage image;
    std::shared_ptr<SerialStateFile> stateFile;

    // The image first, so that a bad file never touches the state file, the database or the
    // port.
    [[nodiscard]] ExitCode open(const CliOptions &options, Console &console)
    {
        // read makes its image, and decode -p reads the chip's.
        if (options.command != CliCommand::Read && options.command != CliCommand::Decode) {
            if (const ExitCode loaded = loadImage(options, image, console);
                loaded != ExitCode::Success)
                return loaded;
        }
        RunRecords records(options, console);
        const ExitCode opened = records.open();
        stateFile = records.stateFile();
        return opened;
    }
};

// One command from the connection to the summary: the chips it works on, one after the other,
// each with its line in the log.
class CommandRun {
public:
    // shared: the inputs of gateways worked on at once, already open; without them the run
    // opens its own.
    CommandRun(const CliOptions &options, Console &console, RunLog &log,
               const RunInputs *shared = nullptr)
        : m_options(options)
        , m_console(console)
        , m_log(log)
        , m_inputs(shared ? *shared : m_ownInputs)
        , m_inputsOpen(shared != nullptr)
    { }

    [[nodiscard]] ExitCode scan()
    {
        const QDateTime started = QDateTime::currentDateTimeUtc();
        m_timer.start();
        m_runTimer.start();
        CliSession session(m_options.port, m_options.job.retries, m_console);
        ExitCode code = session.connect();
        int count = 0;
        if (code == ExitCode::Success) {
            std::vector<RomCode> found;
            code = session.scan(found, CliSession::ScanTrust::Confirmed,
                                [this](const RomCode &rom) { m_console.dataLine(romLabel(rom)); });
            count = static_cast<int>(found.size());
            m_latencyWarning = session.latencyWarning();
        }
        ChipWork work;
        work.code = code;
        work.retries = session.takeRetries();
        if (code == ExitCode::Success)
            work.summary =
                QStringLiteral("%1 %2 found")
                    .arg(count)
                    .arg(count == 1 ? QStringLiteral("device") : QStringLiteral("devices"));
        // The standard output is the list, one ROM code a line, for scripts: the count and the
        // time are for the terminal.
        if (code == ExitCode::Success)
            m_console.aside(work.summary + QStringLiteral(" in ") + runTime());
        return logged(started, std::nullopt, checkedOutput(work));
    }

    // read, write and verify: the image first (a bad file never touches the port), the output
    // file of read before the chip, then the chips.
    [[nodiscard]] ExitCode memory()
    {
        const QDateTime started = QDateTime::currentDateTimeUtc();
        m_timer.start();
        m_runTimer.start();
        ImageOutput output(m_options, m_console);
        ExitCode code = ExitCode::Success;
        if (m_options.command == CliCommand::Read && !filePerChip())
            code = output.open();
        if (code == ExitCode::Success)
            code = openInputs();

        CliSession session(m_options.port, m_options.job.retries, m_console);
        std::vector<RomCode> chips;
        if (code == ExitCode::Success)
            code = session.connect();
        if (code == ExitCode::Success)
            code = session.chooseChips(m_options, chips);
        m_latencyWarning = session.latencyWarning();
        if (code != ExitCode::Success) {
            ChipWork failed;
            failed.code = code;
            failed.retries = session.takeRetries();
            // The line names the chip -r named, even when the run stopped before reaching it.
            return logged(started, m_options.rom, failed);
        }

        // With --all a chip that fails its check or its verification does not stop the others;
        // a failure of the link, of a file or of the log does. The first failure gives the exit
        // code.
        ChipCommands commands(m_options, m_inputs.image, session, m_console, serials());
        // Ctrl+C cuts the chip in progress short; it still gets its log line.
        interrupt::watch();
        commands.setCancelled([] { return interrupt::count() > 0; });
        ExitCode outcome = ExitCode::Success;
        int programmed = 0;
        for (const RomCode &rom : chips) {
            const QDateTime chipStarted = QDateTime::currentDateTimeUtc();
            m_timer.start();
            ChipWork work;
            work.code = ExitCode::Usage;
            if (familyAccepted(rom, m_options, m_console))
                work = chipCommand(commands, rom, output);
            // The first chip's line counts the retries of the bus scan too.
            work.retries = session.takeRetries();
            const ExitCode result = logged(chipStarted, rom, checkedOutput(work));
            if (result == ExitCode::Success)
                ++programmed;
            else if (outcome == ExitCode::Success)
                outcome = result;
            if (result == ExitCode::Link || result == ExitCode::File
                || result == ExitCode::Interrupted)
                break;
        }
        if (m_options.allChips)
            m_console.report(QStringLiteral("%1 of %2 chips programmed in %3")
                                 .arg(programmed)
                                 .arg(chips.size())
                                 .arg(runTime()));
        if (const ExitCode recorded = m_records->finish();
            recorded != ExitCode::Success && outcome == ExitCode::Success)
            outcome = recorded;
        if (outcome == ExitCode::Success && m_console.outputFailed())
            return outputFailure();
        return outcome;
    }

    // station: the image written into each chip that comes onto the bus, until Ctrl+C.
    [[nodiscard]] ExitCode station()
    {
        const QDateTime started = QDateTime::currentDateTimeUtc();
        m_timer.start();
        m_runTimer.start();
        ExitCode code = openInputs();
        CliSession session(m_options.port, m_options.job.retries, m_console);
        if (code == ExitCode::Success)
            code = session.connect();
        if (code != ExitCode::Success) {
            ChipWork failed;
            failed.code = code;
            return logged(started, std::nullopt, failed);
        }

        ChipCommands commands(m_options, m_inputs.image, session, m_console, serials());
        // The first Ctrl+C lets the chip in progress finish; a second one cuts it short.
        interrupt::watch();
        commands.setCancelled([] { return interrupt::count() > 1; });
        StationBoard board(m_console);
        ExitCode worst = ExitCode::Success;
        StationLoop::Observer observer;
        observer.waiting = [&board] { board.waiting(); };
        observer.damagedPart = [this](const RomCode &rom) {
            m_console.warning(QStringLiteral("a part read as %1 fails its CRC check (a bad contact "
                                             "or a damaged part); left alone")
                                  .arg(romLabel(rom)));
        };
        StationLoop loop(
            session.link(),
            [&](const RomCode &rom) {
                const QDateTime chipStarted = QDateTime::currentDateTimeUtc();
                m_timer.start();
                ChipWork work;
                work.code = ExitCode::Usage;
                if (familyAccepted(rom, m_options, m_console))
                    work = commands.write(rom);
                work.retries = session.takeRetries();
                const ExitCode result = logged(chipStarted, rom, work);
                // The chip's summary or error is already on the screen, above its verdict.
                board.verdict(rom, result == ExitCode::Success);
                worst = std::max(worst, result);
                return StationLoop::ChipDone{result == ExitCode::Success, result == ExitCode::File};
            },
            observer);
        loop.setStopAsked([] { return interrupt::count() > 0; });
        if (loop.run() == StationLoop::End::LineGone) {
            m_console.error(
                QStringLiteral("the line to the gateway on %1 is gone").arg(m_options.port));
            worst = std::max(worst, ExitCode::Link);
        }
        board.summary(runTime());
        return std::max(worst, m_records->finish());
    }

private:
    // How long the command has run, for its final line.
    [[nodiscard]] QString runTime() const
    {
        return durationText(std::chrono::milliseconds(m_runTimer.elapsed()));
    }

    // The inputs, then this worker's serial numbers and records (its own connection to a
    // database, the run's state file).
    [[nodiscard]] ExitCode openInputs()
    {
        if (!m_inputsOpen) {
            m_inputsOpen = true;
            if (const ExitCode opened = m_ownInputs.open(m_options, m_console);
                opened != ExitCode::Success)
                return opened;
        }
        m_records.emplace(m_options, m_console, m_inputs.stateFile);
        return m_records->open();
    }

    [[nodiscard]] SerialSource *serials()
    {
        return m_records && m_records->takesSerials() ? &*m_records : nullptr;
    }

    // read with several gateways: a file per chip, named after it, opened once the chip is known.
    [[nodiscard]] bool filePerChip() const
    {
        return m_options.command == CliCommand::Read && m_options.ports.size() > 1;
    }

    [[nodiscard]] ChipWork chipCommand(ChipCommands &commands, const RomCode &rom,
                                       ImageOutput &output)
    {
        switch (m_options.command) {
        case CliCommand::Read: {
            if (!filePerChip())
                return commands.read(rom, output);
            CliOptions chipOptions = m_options;
            chipOptions.file = fileOfChip(m_options.file, rom);
            ImageOutput chipOutput(chipOptions, m_console);
            ChipWork work;
            work.code = chipOutput.open();
            if (work.code == ExitCode::Success)
                work = commands.read(rom, chipOutput);
            return work;
        }
        case CliCommand::Verify:
            return commands.verify(rom);
        case CliCommand::Decode:
            return commands.decode(rom);
        case CliCommand::Write:
        case CliCommand::Station:
            return commands.write(rom);
        case CliCommand::Ports:
        case CliCommand::Scan:
        case CliCommand::Doctor:
        case CliCommand::Serials:
        case CliCommand::Report:
            break;
        }
        return {};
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
        if (m_outputFailureShown)
            return ExitCode::File;
        m_outputFailureShown = true;
        return m_console.outputFailure();
    }

    // Appends the line of one chip (or of none) to the log; a log that cannot be written fails
    // the run, since a production record with a hole in it is no record.
    [[nodiscard]] ExitCode logged(const QDateTime &started, const std::optional<RomCode> &rom,
                                  const ChipWork &work)
    {
        LogEntry entry;
        entry.started = started;
        entry.port = m_options.port;
        entry.station = RunRecords::stationName(m_options);
        entry.operatorName = m_options.operatorName;
        entry.lot = m_options.lot;
        entry.rom = rom;
        entry.command = commandName(m_options.command);
        entry.file = m_options.file;
        if (!work.meant.isEmpty())
            entry.sha256 = sha256Hex(work.meant);
        entry.pagesWritten = work.pagesWritten;
        entry.retries = work.retries;
        entry.result = runResult(work.code);
        entry.message = work.code == ExitCode::Success ? work.summary : m_console.lastMessage();
        entry.chipFields = work.chipFields;
        if (!m_latencyWarning.isEmpty())
            entry.message += QStringLiteral("; warning: ") + m_latencyWarning;
        entry.durationMs = m_timer.elapsed();
        // The record first (held while the database is away), then the line, which says so
        // when the database refused the record.
        const KeptChip kept = keepChip(entry, rom && m_records ? m_records->production() : nullptr,
                                       &m_log, work.serial, work.serialMayBeInChip, work.readBack);
        ExitCode code = work.code;
        if (kept.record == ProductionRecords::Kept::Refused) {
            m_console.error(QStringLiteral("%1: the database did not take the record: %2")
                                .arg(romLabel(*rom), kept.recordError));
            if (code == ExitCode::Success)
                code = ExitCode::Database;
        }
        if (kept.logWritten)
            return code;
        m_console.error(
            QStringLiteral("cannot write the log %1: %2").arg(m_log.fileName(), kept.logError));
        return code == ExitCode::Success ? ExitCode::File : code;
    }

    const CliOptions &m_options;
    Console &m_console;
    RunLog &m_log;
    RunInputs m_ownInputs;
    const RunInputs &m_inputs;
    bool m_inputsOpen = false;
    std::optional<RunRecords> m_records; // open once the inputs are
    QElapsedTimer m_timer; // the chip's, for its log line
    QElapsedTimer m_runTimer; // the command's
    bool m_outputFailureShown = false;
    QString m_latencyWarning; // the session's, for every line of the run
};

// read, write, verify or station on several gateways at once: one worker per port, each with
// its own link, pace and retries and its lines marked with its port; one log, one image, one
// allocator of serial numbers. The exit code is the highest of all.
ExitCode runOnGateways(const CliOptions &options, Console &console, RunLog &log)
{
    QElapsedTimer clock;
    clock.start();
    RunInputs inputs;
    if (const ExitCode opened = inputs.open(options, console); opened != ExitCode::Success)
        return opened;
    std::vector<ExitCode> codes(static_cast<std::size_t>(options.ports.size()), ExitCode::Success);
    // QThreads: the serial port needs Qt's own threads for its notifiers.
    std::vector<std::unique_ptr<QThread>> workers;
    for (qsizetype i = 0; i < options.ports.size(); ++i) {
        workers.emplace_back(QThread::create([&, i] {
            CliOptions mine = options;
            mine.port = options.ports[i];
            Console gateway(options.quiet, mine.port);
            CommandRun run(mine, gateway, log, &inputs);
            codes[static_cast<std::size_t>(i)] =
                options.command == CliCommand::Station ? run.station() : run.memory();
        }));
        workers.back()->start();
    }
    for (const std::unique_ptr<QThread> &worker : workers)
        worker->wait();
    // One line for the whole bench after the gateways' own, which came as each was done. A
    // station runs until it is stopped: its gateways' lines are the whole story.
    if (options.command == CliCommand::Station)
        return *std::max_element(codes.begin(), codes.end());
    QStringList failed;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != ExitCode::Success)
            failed << QStringLiteral("%1 (exit %2)")
                          .arg(options.ports[static_cast<qsizetype>(i)])
                          .arg(static_cast<int>(codes[i]));
    }
    console.report(
        QStringLiteral("%1 of %2 gateways succeeded in %3%4")
            .arg(codes.size() - static_cast<std::size_t>(failed.size()))
            .arg(codes.size())
            .arg(durationText(std::chrono::milliseconds(clock.elapsed())),
                 failed.isEmpty() ? QString() : QStringLiteral("; failed: ") + failed.join(", ")));
    return *std::max_element(codes.begin(), codes.end());
}

} // namespace

QString fileOfChip(const QString &file, const RomCode &rom)
{
    const QFileInfo info(file);
    // A name that is all suffix (.hidden) is all base: the chip's name never starts with '-'.
    const QString suffix = info.completeBaseName().isEmpty() ? QString() : info.suffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    const QString name = base + QLatin1Char('-') + romDigits(rom)
        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return info.path() == QLatin1String(".") && !file.startsWith(QLatin1String("./"))
        ? name
        : QDir(info.path()).filePath(name);
}

ExitCode runCommand(const CliOptions &options, Console &console)
{
    if (options.command == CliCommand::Doctor)
        return runDoctor(options, console);
    if (options.command == CliCommand::Serials)
        return runSerials(options, console);
    if (options.command == CliCommand::Report)
        return runReport(options, console);
    if (options.command == CliCommand::Decode && !options.file.isEmpty())
        return decodeFile(options, console);

    if (options.command == CliCommand::Ports) {
        const ExitCode listed = listPorts(console);
        return console.outputFailed() ? console.outputFailure() : listed;
    }

    RunLog log;
    if (!options.logFile.isEmpty() && !log.open(options.logFile)) {
        console.error(
            QStringLiteral("cannot open the log %1: %2").arg(options.logFile, log.errorString()));
        return ExitCode::File;
    }
    if (options.ports.size() > 1)
        return runOnGateways(options, console, log);
    CommandRun run(options, console, log);
    switch (options.command) {
    case CliCommand::Scan:
        return run.scan();
    case CliCommand::Station:
        return run.station();
    default:
        return run.memory();
    }
}
