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
        // A number that never reached its chip could not be given back.
        std::function<void(const QString &error)> releaseFailed;
        // Asked while waiting: true gives up the wait.
        std::function<bool()> stopAsked;
        // Sleeps this long while waiting (by default the thread sleeps).
        std::function<void(int ms)> sleep;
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
    // A record the database could not take is kept and written once it is back.
    void settle(ChipRecord record, const RomCode &rom, bool passed,
                const std::optional<SerialReservation> &serial, bool serialMayBeInChip);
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
    [[nodiscard]] bool writePending();
    // The station waits until the database answers again (true), or it is stopped (false).
    [[nodiscard]] bool waitForDatabase();
    [[nodiscard]] bool stopAsked() const { return m_observer.stopAsked && m_observer.stopAsked(); }

    Settings m_settings;
    Observer m_observer;
    std::shared_ptr<SerialStateFile> m_stateFile;
    std::unique_ptr<RecordDatabase> m_database;
    QList<Pending> m_pending;
    QString m_lastFailure;
};
