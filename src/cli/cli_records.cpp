/*
 * Ties one command run to its production records: it turns the command-line options into the
 * settings of ProductionRecords, shows that object's events on the console and translates its
 * outcomes into exit codes. open() comes first, since it creates the object to which reserving,
 * committing and releasing serial numbers are passed on. finish() comes last and reports the
 * records that could not be written. Without a successful parse of the database location the
 * object is not created, and the calls fall back to fixed answers.
 */
#include "cli_records.h"

#include "chip_fields.h"
#include "cli_interrupt.h"

#include <QSysInfo>

#include <utility>

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ExitCode grows. A value outside the enumerators counts as Bus, like Link.
RunResult runResult(ExitCode code)
{
    switch (code) {
    case ExitCode::Success:
        return RunResult::Ok;
    case ExitCode::Usage:
        return RunResult::Usage;
    case ExitCode::Link:
        return RunResult::Bus;
    case ExitCode::Mismatch:
        return RunResult::Mismatch;
    case ExitCode::File:
        return RunResult::File;
    case ExitCode::Database:
        return RunResult::Database;
    case ExitCode::Interrupted:
        return RunResult::Interrupted;
    }
    return RunResult::Bus;
}

RunRecords::RunRecords(const CliOptions &options, Console &console,
                       std::shared_ptr<SerialStateFile> shared)
    : m_options(options)
    , m_console(console)
    , m_shared(std::move(shared))
{ }

// A given name wins; otherwise host and port are joined, so host "bench" with port "COM3" gives
// "bench:COM3" and two ports of one host stay apart.
QString RunRecords::stationName(const CliOptions &options)
{
    if (!options.station.isEmpty())
        return options.station;
    return QSysInfo::machineHostName() + QLatin1Char(':') + options.port;
}

// Until open() has created the records, this is the state file handed to the constructor.
const std::shared_ptr<SerialStateFile> &RunRecords::stateFile() const
{
    return m_records ? m_records->stateFile() : m_shared;
}

ExitCode RunRecords::open()
{
    const std::optional<SerialField> &field = m_options.chipFields.serial;
    ProductionRecords::Settings settings;
    settings.stateFile = m_options.serialState;
    settings.writesSerials = field.has_value();
    settings.serialStart = m_options.serialStart;
    settings.serialStep = m_options.serialStep;
    // Without a serial field there is no room for a number, so the limit is 0 and `writesSerials`
    // is false.
    settings.largestSerial = field ? largestSerial(*field) : 0;
    settings.station = stationName(m_options);
    // Only the station command sets this; the others leave it false.
    settings.waitsForDatabase = m_options.command == CliCommand::Station;
    QString error;
    if (!m_options.database.isEmpty()) {
        settings.database = parseDatabaseLocation(m_options.database, error);
        if (!settings.database) {
            m_console.error(QStringLiteral("--db: ") + error);
            return ExitCode::Usage;
        }
    }
    // The callbacks that print capture `this`, so this object must stay at its address for as long
    // as `m_records` can call them.
    ProductionRecords::Observer observer;
    observer.waiting = [this](const QString &database) {
        m_console.warning(QStringLiteral("the database %1 does not answer; waiting for it "
                                         "(Ctrl+C to stop)")
                              .arg(database));
    };
    observer.back = [this](const QString &database) {
        m_console.note(QStringLiteral("the database %1 is back").arg(database));
    };
    observer.recordWaits = [this](const QString &reason) {
        m_console.error(
            QStringLiteral("%1; the record waits for the database (the log has it)").arg(reason));
    };
    observer.recordRefused = [this](const ChipRecord &record, const QString &reason) {
        m_console.error(QStringLiteral("%1: %2; the record is not kept (the log has it)")
                            .arg(record.rom ? romLabel(*record.rom) : record.port, reason));
    };
    observer.releaseFailed = [this](const QString &reason) { m_console.error(reason); };
    // Lets a wait for the database end on Ctrl+C: any interrupt counted so far is a request to
    // stop.
    observer.stopAsked = [] { return interrupt::count() != 0; };
    // Created before it is opened, so `m_records` is set even when opening fails. `m_shared` is
    // passed without a move and keeps its value.
    m_records.emplace(std::move(settings), std::move(observer), m_shared);
    switch (m_records->open(error)) {
    case ProductionRecords::Opened::Ready:
        return ExitCode::Success;
    case ProductionRecords::Opened::DatabaseRefused:
        m_console.error(error);
        return ExitCode::Database;
    case ProductionRecords::Opened::StateFileRefused:
        m_console.error(error);
        return ExitCode::File;
    }
    return ExitCode::File;
}

bool RunRecords::reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                         QString &error)
{
    // Without records there is no number to hand out, so the answer is false and `error` is left
    // untouched.
    return m_records && m_records->reserve(rom, renew, reservation, error);
}

bool RunRecords::commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                        QString &error)
{
    // Without records there is nothing to store, which counts as success; release() answers the
    // same way.
    return !m_records || m_records->commit(rom, number, record, error);
}

bool RunRecords::release(const RomCode &rom, std::uint64_t number, QString &error)
{
    return !m_records || m_records->release(rom, number, error);
}

ExitCode RunRecords::finish()
{
    // Zero also stands for a run whose records were never created, so past the next check
    // `m_records` is known to be set.
    const int unwritten = m_records ? m_records->finish() : 0;
    if (unwritten == 0)
        return ExitCode::Success;
    m_console.error(QStringLiteral("%1 of this run could not be written to the database %2; "
                                   "the log has them")
                        .arg(unwritten == 1 ? QStringLiteral("1 record")
                                            : QStringLiteral("%1 records").arg(unwritten))
                        .arg(m_records->databaseName()));
    return m_records->hasDatabase() ? ExitCode::Database : ExitCode::File;
}
