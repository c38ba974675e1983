#pragma once

#include <QString>

#include <optional>

// Where the records are kept: a file path (SQLite, created on first use) or
// postgresql://user[:password]@host[:port]/dbname (a server the stations of a line share).
struct DatabaseLocation {
    enum class Engine { Sqlite, Postgres };
    Engine engine = Engine::Sqlite;
    QString path; // SQLite
    QString host; // PostgreSQL
    int port = 5432;
    QString user;
    QString password; // only when the address carried one; never shown
    QString databaseName;

    // The location as it may be shown and logged: the file, or the address without a password.
    [[nodiscard]] QString displayName() const;
};

// Reads a location; nothing, with the reason, when an address of a server is malformed.
[[nodiscard]] std::optional<DatabaseLocation> parseDatabaseLocation(const QString &text,
                                                                    QString &error);
