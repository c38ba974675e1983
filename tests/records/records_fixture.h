#pragma once

#include "record_database.h"
#include "serial_state_file.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// The three keepers of serial numbers the tests run every rule against: the JSON state file,
// an SQLite file and a database on a throw-away PostgreSQL server.
enum class Keeper { StateFile, Sqlite, Postgres };

class RecordsFixture {
public:
    explicit RecordsFixture(Keeper keeper);

    // Ready to open sources; false when the engine is not there (the test then skips, or fails
    // where PostgreSQL is required).
    [[nodiscard]] bool prepare(QString &error);
    // A new source on the same numbers, as the next run would open it.
    [[nodiscard]] std::unique_ptr<SerialSource> open(QString &error, std::uint64_t start = 1,
                                                     std::uint64_t largest = 0xFFFF);
    // The location of the database (not the state file).
    [[nodiscard]] const QString &address() const { return m_address; }
    [[nodiscard]] QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    Keeper m_keeper;
    QTemporaryDir m_dir;
    QString m_address;
};

// An empty database of its own on the shared test server; the test fails or skips (see
// PostgresServer::required) when there is none. Use with QVERIFY/QSKIP in the caller.
[[nodiscard]] QString postgresDatabaseForTest(QString &error);
