#include "cli_commands.h"

#include "cli_chip_commands.h"
#include "cli_image.h"
#include "cli_log.h"
#include "cli_session.h"
#include "hex_text.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSerialPortInfo>

#include <algorithm>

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
        CliSession session(m_options.port, m_options.retries, m_console);
        ExitCode code = session.connect();
        int count = 0;
        if (code == ExitCode::Success) {
            std::vector<RomCode> found;
            code = session.scan(found,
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

        CliSession session(m_options.port, m_options.retries, m_console);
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
            return logged(started, std::nullopt, failed);
        }

        // With --all a chip that fails its check or its verification does not stop the others;
        // a failure of the link, of a file or of the log does. The first failure gives the exit
        // code.
        ChipCommands commands(m_options, m_image, session, m_console);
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
    [[nodiscard]] ChipWork chipCommand(ChipCommands &commands, const RomCode &rom,
                                       ImageOutput &output)
    {
        switch (m_options.command) {
        case CliCommand::Read:
            return commands.read(rom, output);
        case CliCommand::Verify:
            return commands.verify(rom);
        case CliCommand::Write:
            return commands.write(rom);
        case CliCommand::Ports:
        case CliCommand::Scan:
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
        entry.retries = work.retries;
        entry.exitCode = work.code;
        entry.message = work.code == ExitCode::Success ? work.summary : m_console.lastMessage();
        if (!m_latencyWarning.isEmpty())
            entry.message += QStringLiteral("; warning: ") + m_latencyWarning;
        entry.durationMs = m_timer.elapsed();
        if (m_log.append(entry))
            return work.code;
        m_console.error(QStringLiteral("cannot write the log %1: %2")
                            .arg(m_log.fileName(), m_log.errorString()));
        return work.code == ExitCode::Success ? ExitCode::File : work.code;
    }

    const CliOptions &m_options;
    Console &m_console;
    RunLog &m_log;
    MemoryImage m_image;
    QElapsedTimer m_timer;
    bool m_outputFailureShown = false;
    QString m_latencyWarning; // the session's, for every line of the run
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
