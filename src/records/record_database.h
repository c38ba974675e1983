#pragma once

#include "chip_record.h"
#include "database_location.h"
#include "serial_source.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <cstdint>

// Why a database could not be opened.
enum class DatabaseRefusal {
    None,
    Unreachable, // no driver, no server, a wrong password, a file that cannot be created
    Foreign, // tables of some other program in it: nothing of ours is written there
    Newer, // our schema, of a later version than this program knows
    NetworkFileSystem, // an SQLite file on a network share, where its locks do not hold
};

// The production records and serial numbers of a line in a database (SQLite or PostgreSQL).
// The schema is the program's own and carries its version; each thread opens its own
// connection (a Qt SQL connection belongs to the thread that opened it).
//
// A serial number is taken in one transaction that serializes every station: SQLite's
// BEGIN IMMEDIATE, PostgreSQL's lock of the counter row (a counter row rather than a sequence,
// which leaves gaps when a transaction rolls back). The record of a chip that passed is written
// in the transaction that marks its number used.
class RecordDatabase : public SerialSource {
public:
    static constexpr int SchemaVersion = 1;

    explicit RecordDatabase(DatabaseLocation location);
    ~RecordDatabase() override;
    RecordDatabase(const RecordDatabase &) = delete;
    RecordDatabase &operator=(const RecordDatabase &) = delete;

    // Connects and creates the schema in an empty database; the reason when refused.
    [[nodiscard]] DatabaseRefusal open(QString &error);
    // Connects again after the connection was lost (the server restarted): true once it is back.
    [[nodiscard]] bool reconnect();
    // Whether the connection is open and answers a trivial query: a statement that failed on a
    // connection that answers was refused by the database, not lost with the connection.
    [[nodiscard]] bool answers();
    [[nodiscard]] const DatabaseLocation &location() const { return m_location; }

    // The counter of fresh numbers, started at `start` the first time a number is taken, moves
    // by `step`; no number above `largest` is handed out.
    void setNumbering(std::uint64_t start, std::uint64_t step, std::uint64_t largest,
                      QString station);
    // False, with the reason, when no number that the field can hold is left.
    [[nodiscard]] bool numberLeft(QString &error);

    [[nodiscard]] bool reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                               QString &error) override;
    [[nodiscard]] bool commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                              QString &error) override;
    [[nodiscard]] bool release(const RomCode &rom, std::uint64_t number, QString &error) override;

    // The record of a chip and command that used no serial, or whose chip failed.
    [[nodiscard]] bool append(const ChipRecord &record, QString &error);

    [[nodiscard]] bool listing(SerialListing &listing, QString &error);
    // An open reservation given back by hand: the number goes back to the pool. The reservation
    // released, or the reason when there is none for the number.
    [[nodiscard]] bool releaseReservation(std::uint64_t number, OpenReservation &released,
                                          QString &error);
    // The records from `since` (inclusive) to `until` (exclusive); an invalid time is no bound.
    [[nodiscard]] bool records(const QDateTime &since, const QDateTime &until,
                               QList<ChipRecord> &records, QString &error);

    // The largest serial number the database holds (a signed 64-bit column).
    static constexpr std::uint64_t LargestStored = 0x7FFFFFFFFFFFFFFFULL;

private:
    [[nodiscard]] DatabaseRefusal checkSchema(QString &error);
    [[nodiscard]] bool createSchema(QString &error);
    [[nodiscard]] bool begin(QString &error);
    [[nodiscard]] bool finish(bool ok, QString &error);
    [[nodiscard]] bool insertRecord(const ChipRecord &record, QString &error);
    [[nodiscard]] bool takeNumber(std::uint64_t &number, QString &error);
    [[nodiscard]] bool isPostgres() const
    {
        return m_location.engine == DatabaseLocation::Engine::Postgres;
    }
    [[nodiscard]] QSqlDatabase database() const;

    DatabaseLocation m_location;
    QString m_connectionName;
    std::uint64_t m_start = 1;
    std::uint64_t m_step = 1;
    std::uint64_t m_largest = LargestStored;
    QString m_station;
};
