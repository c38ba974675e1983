#pragma once

#include "chip_record.h"
#include "database_location.h"
#include "record_database.h"
#include "serial_source.h"
#include "serial_state_file.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The serial numbers and the production records of one worker's chips: a database connection of
// the worker's own, one locked state file that all workers share, or numbers of this run alone.
// It is the SerialSource the chip writes take their numbers from; a station whose database went
// away waits here for it to come back, and the records it could not write are kept, in order,
// and written first once it is back. No words of its own: the front end words what it reports.
class ProductionRecords : public SerialSource {
public:
    struct Settings {
        std::optional<DatabaseLocation> database;
        QString stateFile; // without a database: the serials of a run kept in this file
        bool writesSerials = false; // the run writes a serial number into each chip
        std::uint64_t serialStart = 1;
        std::uint64_t serialStep = 1;
        std::uint64_t largestSerial = 0; // what the serial's field can hold
        QString station;
        // A station waits for a database that went away; a single write fails instead.
        bool waitsForDatabase = false;
    };

    // What it reports as it happens, on the calling thread.
    struct Observer {
        // The database does not answer: the station waits for it.
        std::function<void(const QString &database)> waiting;
        std::function<void(const QString &database)> back;
        // A record could not be written (told once per reason): it waits for the database.
        std::function<void(const QString &error)> recordWaits;
        // The database answers but did not take a record held from before (a constraint, a
        // value it cannot hold): waiting would not change that, so it is dropped from the wait.
        std::function<void(const ChipRecord &record, const QString &error)> recordRefused;
        // A number that never reached its chip could not be given back.
        std::function<void(const QString &error)> releaseFailed;
        // Asked while waiting: true gives up the wait.
        std::function<bool()> stopAsked;
        // Sleeps this long while waiting (by default the thread sleeps).
        std::function<void(int ms)> sleep;
    };

    // What became of a chip's record.
    enum class Kept {
        Written, // or nothing was to be written
        Held, // the database is away: the record waits for it, and is written once it is back
        Refused, // the database answers and did not take it: see the error
    };

    enum class Opened {
        Ready,
        DatabaseRefused, // see the error
        StateFileRefused,
    };

    // `shared`: the state file of the run, when another worker opened it already.
    ProductionRecords(Settings settings, Observer observer,
                      std::shared_ptr<SerialStateFile> shared = {});

    // Opens what the settings name, before any chip is touched.
    [[nodiscard]] Opened open(QString &error);
    [[nodiscard]] const std::shared_ptr<SerialStateFile> &stateFile() const { return m_stateFile; }
    [[nodiscard]] bool takesSerials() const { return m_database || m_stateFile; }
    [[nodiscard]] bool hasDatabase() const { return m_database != nullptr; }
    [[nodiscard]] QString databaseName() const;

    [[nodiscard]] bool reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                               QString &error) override;
    [[nodiscard]] bool commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                              QString &error) override;
    [[nodiscard]] bool release(const RomCode &rom, std::uint64_t number, QString &error) override;

    // The chip's serial settled as its outcome says, and its record kept: used with the record
    // (it passed), given back (it failed before the number could reach it), or kept reserved.
    // A record that a database gone away could not take is held and written once it is back;
    // one that the database, or the state file, refused is not kept.
    [[nodiscard]] Kept settle(ChipRecord record, const RomCode &rom, bool passed,
                              const std::optional<SerialReservation> &serial,
                              bool serialMayBeInChip, QString &error);
    // Writes what is still waiting; the number of records that could not be written.
    [[nodiscard]] int finish();

    // How often a station whose database went away asks for it again.
    static constexpr int DatabaseRetryMs = 2000;

private:
    struct Pending {
        std::optional<SerialReservation> serial;
        RomCode rom{};
        ChipRecord record;
    };

    [[nodiscard]] bool write(const Pending &pending, QString &error);
    // Writes the held records in order; false when the database is away. A record the database
    // refused is dropped and its reason kept in m_refusal; the observer hears of it unless it is
    // the record of `settling`, whose refusal settle() returns.
    [[nodiscard]] bool writePending(const QString &settling = {});
    // Whether a write that failed met a database that still answers (it refused that write)
    // rather than one that went away. A state file has no connection to lose.
    [[nodiscard]] bool stillAnswers();
    // The station waits until the database answers again (true), or it is stopped (false).
    [[nodiscard]] bool waitForDatabase();
    [[nodiscard]] bool stopAsked() const { return m_observer.stopAsked && m_observer.stopAsked(); }

    Settings m_settings;
    Observer m_observer;
    std::shared_ptr<SerialStateFile> m_stateFile;
    std::unique_ptr<RecordDatabase> m_database;
    QList<Pending> m_pending;
    QString m_lastFailure;
    struct Refusal {
        QString recordId;
        QString error;
    };
    std::optional<Refusal> m_refusal; // of the last record refused
};
