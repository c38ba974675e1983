#pragma once

#include "cli_console.h"
#include "cli_log.h"
#include "cli_options.h"
#include "record_database.h"
#include "serial_state_file.h"

#include <QList>

#include <memory>

// The serial numbers and the production record of one worker's chips, as the options ask:
// --db (a database connection of the worker's own), --serial-state (one locked file that all
// workers share), or numbers of this run alone. It is the SerialSource the chip commands take
// their numbers from; a station whose database went away waits here for it to come back.
class RunRecords : public SerialSource {
public:
    // `shared`: the state file of the run, when another worker opened it already.
    RunRecords(const CliOptions &options, Console &console,
               std::shared_ptr<SerialStateFile> shared = {});

    // Opens what the options name, before any chip is touched.
    [[nodiscard]] ExitCode open();
    [[nodiscard]] const std::shared_ptr<SerialStateFile> &stateFile() const { return m_stateFile; }
    [[nodiscard]] bool takesSerials() const { return m_database || m_stateFile; }

    [[nodiscard]] bool reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                               QString &error) override;
    [[nodiscard]] bool commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                              QString &error) override;
    [[nodiscard]] bool release(const RomCode &rom, std::uint64_t number, QString &error) override;

    // The chip's serial settled as its outcome says, and its record kept: used with the record
    // (it passed), given back (it failed before the number could reach it), or kept reserved.
    // A record the database could not take is kept and written once it is back; the failure is
    // the exit code when the run ends first (see finish()).
    void settle(const LogEntry &entry, const std::optional<SerialReservation> &serial,
                bool serialMayBeInChip, const QByteArray &readBack);
    // Writes what is still waiting; Database when some record could not be written.
    [[nodiscard]] ExitCode finish();

    // The station's name: --station, or the host name and the port.
    [[nodiscard]] static QString stationName(const CliOptions &options);

private:
    struct Pending {
        std::optional<SerialReservation> serial;
        RomCode rom{};
        ChipRecord record;
    };

    [[nodiscard]] bool write(const Pending &pending, QString &error);
    [[nodiscard]] bool writePending();
    // The station waits until the database answers again (true), or Ctrl+C (false).
    [[nodiscard]] bool waitForDatabase();

    const CliOptions &m_options;
    Console &m_console;
    std::shared_ptr<SerialStateFile> m_stateFile;
    std::unique_ptr<RecordDatabase> m_database;
    QList<Pending> m_pending;
    QString m_lastFailure;
};
