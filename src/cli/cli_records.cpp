#include "cli_records.h"

#include "chip_fields.h"
#include "cli_interrupt.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QThread>

#include <utility>

namespace {

// How often a station whose database went away asks for it again.
constexpr int DatabaseRetryMs = 2000;

[[nodiscard]] QString resultOf(ExitCode code)
{
    switch (code) {
    case ExitCode::Success:
        return QStringLiteral("ok");
    case ExitCode::Usage:
        return QStringLiteral("usage");
    case ExitCode::Link:
        return QStringLiteral("bus");
    case ExitCode::Mismatch:
        return QStringLiteral("mismatch");
    case ExitCode::File:
        return QStringLiteral("file");
    case ExitCode::Database:
        return QStringLiteral("database");
    case ExitCode::Interrupted:
        return QStringLiteral("interrupted");
    }
    return QStringLiteral("unknown");
}

[[nodiscard]] QByteArray sha256Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

RunRecords::RunRecords(const CliOptions &options, Console &console,
                       std::shared_ptr<SerialStateFile> shared)
    : m_options(options)
    , m_console(console)
    , m_stateFile(std::move(shared))
{ }

QString RunRecords::stationName(const CliOptions &options)
{
    if (!options.station.isEmpty())
        return options.station;
    return QSysInfo::machineHostName() + QLatin1Char(':') + options.port;
}

ExitCode RunRecords::open()
{
    const std::optional<SerialField> &field = m_options.chipFields.serial;
    const std::uint64_t largest = field ? largestSerial(*field) : 0;
    QString error;
    if (!m_options.database.isEmpty()) {
        const std::optional<DatabaseLocation> location =
            parseDatabaseLocation(m_options.database, error);
        if (!location) {
            m_console.error(QStringLiteral("--db: ") + error);
            return ExitCode::Usage;
        }
        m_database = std::make_unique<RecordDatabase>(*location);
        if (m_database->open(error) != DatabaseRefusal::None) {
            m_console.error(error);
            return ExitCode::Database;
        }
        m_database->setNumbering(m_options.serialStart, m_options.serialStep, largest,
                                 stationName(m_options));
        if (field && !m_database->numberLeft(error)) {
            m_console.error(error);
            return ExitCode::Database;
        }
        return ExitCode::Success;
    }
    if (!field || m_stateFile)
        return ExitCode::Success;
    m_stateFile =
        std::make_shared<SerialStateFile>(m_options.serialState, m_options.serialStart,
                                          m_options.serialStep, largest, stationName(m_options));
    if (m_stateFile->open(error))
        return ExitCode::Success;
    m_stateFile.reset();
    m_console.error(error);
    return ExitCode::File;
}

bool RunRecords::reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                         QString &error)
{
    if (!m_database)
        return m_stateFile && m_stateFile->reserve(rom, renew, reservation, error);
    for (;;) {
        // Records left over from a loss of the database go first: a station never runs ahead
        // of its record by more than the chips it could not write.
        if (writePending() && m_database->reserve(rom, renew, reservation, error))
            return true;
        // A database that answers refused for a reason of its own (no number left): that
        // stands. One that is gone is waited for by a station; a single write fails.
        if (m_pending.isEmpty() && m_database->reconnect())
            return false;
        if (m_options.command != CliCommand::Station || !waitForDatabase()) {
            if (error.isEmpty())
                error = m_lastFailure;
            return false;
        }
    }
}

bool RunRecords::commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                        QString &error)
{
    if (m_database)
        return m_database->commit(rom, number, record, error);
    return !m_stateFile || m_stateFile->commit(rom, number, record, error);
}

bool RunRecords::release(const RomCode &rom, std::uint64_t number, QString &error)
{
    if (m_database)
        return m_database->release(rom, number, error);
    return !m_stateFile || m_stateFile->release(rom, number, error);
}

bool RunRecords::waitForDatabase()
{
    m_console.warning(QStringLiteral("the database %1 does not answer; waiting for it (Ctrl+C "
                                     "to stop)")
                          .arg(m_database->location().displayName()));
    while (interrupt::count() == 0) {
        for (int slept = 0; slept < DatabaseRetryMs && interrupt::count() == 0; slept += 100)
            QThread::msleep(100);
        if (interrupt::count() == 0 && m_database->reconnect()) {
            m_console.note(QStringLiteral("the database %1 is back")
                               .arg(m_database->location().displayName()));
            return true;
        }
    }
    return false;
}

void RunRecords::settle(const LogEntry &entry, const std::optional<SerialReservation> &serial,
                        bool serialMayBeInChip, const QByteArray &readBack)
{
    if (!m_database && !serial)
        return;
    Pending pending;
    pending.rom = entry.rom.value_or(RomCode{});
    ChipRecord &record = pending.record;
    record.id = newRecordId();
    record.time = entry.started.toUTC();
    record.command = entry.command;
    record.station = entry.station;
    record.operatorName = entry.operatorName;
    record.lot = entry.lot;
    record.port = entry.port;
    record.rom = entry.rom;
    record.result = resultOf(entry.exitCode);
    record.exitCode = static_cast<int>(entry.exitCode);
    record.message = entry.message;
    record.pagesWritten = entry.pagesWritten;
    record.retries = entry.retries;
    record.durationMs = entry.durationMs;
    record.sha256 = QString::fromLatin1(entry.sha256);
    if (!readBack.isEmpty())
        record.readBackSha256 = QString::fromLatin1(sha256Hex(readBack));
    record.line = logLine(entry);
    const bool passed = entry.exitCode == ExitCode::Success;
    if (serial)
        record.serial = serial->number;
    if (serial && passed) {
        pending.serial = serial; // used, in the transaction that keeps the record
    } else if (serial && serial->fresh && !serialMayBeInChip) {
        // Taken for this chip and never reached it: the next chip gets it. A number the chip
        // had before this run, or one it may hold now, stays reserved for it.
        QString error;
        if (!release(pending.rom, serial->number, error))
            m_console.error(error);
        record.serial.reset();
    }
    if (!m_database && !pending.serial)
        return;
    m_pending.append(pending);
    (void)writePending();
}

bool RunRecords::write(const Pending &pending, QString &error)
{
    if (pending.serial)
        return commit(pending.rom, pending.serial->number, pending.record, error);
    return !m_database || m_database->append(pending.record, error);
}

bool RunRecords::writePending()
{
    while (!m_pending.isEmpty()) {
        QString error;
        if (!write(m_pending.first(), error)) {
            if (error != m_lastFailure)
                m_console.error(QStringLiteral("%1; the record waits for the database (the log "
                                               "has it)")
                                    .arg(error));
            m_lastFailure = error;
            return false;
        }
        m_pending.removeFirst();
    }
    m_lastFailure.clear();
    return true;
}

ExitCode RunRecords::finish()
{
    if (m_pending.isEmpty())
        return ExitCode::Success;
    if (m_database)
        (void)m_database->reconnect();
    if (writePending())
        return ExitCode::Success;
    m_console.error(QStringLiteral("%1 of this run could not be written to the database %2; "
                                   "the log has them")
                        .arg(m_pending.size() == 1
                                 ? QStringLiteral("1 record")
                                 : QStringLiteral("%1 records").arg(m_pending.size()))
                        .arg(m_database ? m_database->location().displayName() : QString()));
    return m_database ? ExitCode::Database : ExitCode::File;
}
