#pragma once

#include "cli_console.h"
#include "cli_options.h"
#include "production_records.h"
#include "run_log.h"

#include <QList>

#include <memory>
#include <optional>

// The result a log line and a record give the exit code (the numbers are the same).
[[nodiscard]] RunResult runResult(ExitCode code);

// The serial numbers and the production record of one worker's chips, as the options ask:
// --db (a database connection of the worker's own), --serial-state (one locked file that all
// workers share), or numbers of this run alone, kept by the records' ProductionRecords; here
// are the options it is opened from and the console's words of what it reports.
class RunRecords : public SerialSource {
public:
    // `shared`: the state file of the run, when another worker opened it already.
    RunRecords(const CliOptions &options, Console &console,
               std::shared_ptr<SerialStateFile> shared = {});

    // Opens what the options name, before any chip is touched.
    [[nodiscard]] ExitCode open();
    [[nodiscard]] const std::shared_ptr<SerialStateFile> &stateFile() const;
    [[nodiscard]] bool takesSerials() const { return m_records && m_records->takesSerials(); }

    [[nodiscard]] bool reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                               QString &error) override;
    [[nodiscard]] bool commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                              QString &error) override;
    [[nodiscard]] bool release(const RomCode &rom, std::uint64_t number, QString &error) override;

    // The serials and records of this worker, once open: each chip's outcome is kept there
    // (see keepChip()).
    [[nodiscard]] ProductionRecords *production() { return m_records ? &*m_records : nullptr; }
    // Writes what is still waiting; Database when some record could not be written.
    [[nodiscard]] ExitCode finish();

    // The station's name: --station, or the host name and the port.
    [[nodiscard]] static QString stationName(const CliOptions &options);

private:
    const CliOptions &m_options;
    Console &m_console;
    std::shared_ptr<SerialStateFile> m_shared;
    std::optional<ProductionRecords> m_records; // once open
};
