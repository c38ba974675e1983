/*
 * Stores chip records in a SQLite file or on a PostgreSQL server through Qt SQL, and lays out the
 * tables for serial numbers beside them. open() checks the location, connects and hands over to
 * checkSchema(), which creates the tables in an empty database and refuses one that is foreign or
 * newer. Writes go through begin(), the statement and then finish(), which commits or rolls back.
 * The methods reach their connection by the name held in m_connectionName, so open() has to
 * succeed before records are read or written. After a lost connection, reconnect() runs the same
 * opening path again.
 */
#include "record_database.h"

#include "network_file_system.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace {

// The row that says the database is ours, and which version of the schema it holds.
constexpr const char *ApplicationName = "ds24b33-programmer production records";

// Qt keeps connections in one registry for the whole process, and adding a second under the same
// name replaces the first. The counter gives each object a name of its own, starting at 0; relaxed
// order is enough because only uniqueness matters.
[[nodiscard]] QString newConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("ds24b33-records-%1").arg(counter.fetchAndAddRelaxed(1));
}

[[nodiscard]] QStringList schemaStatements(bool postgres)
{
    // Both forms let the database number the rows itself. SQLite does that for an INTEGER PRIMARY
    // KEY, while PostgreSQL needs BIGSERIAL.
    const QString recordKey =
        postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY");
    // The order matters: a table comes before the row or index that needs it. The partial unique
    // index allows a ROM code any number of retired serials but at most one that is reserved or
    // used. The serial_counter table is created without its row.
    return {
        QStringLiteral("CREATE TABLE ds24b33_schema (key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO ds24b33_schema (key, value) VALUES ('application', '%1'), "
                       "('version', '%2')")
            .arg(QLatin1String(ApplicationName))
            .arg(RecordDatabase::SchemaVersion),
        // One row: the next fresh number, NULL once the numbers have run out.
        QStringLiteral("CREATE TABLE serial_counter (id INTEGER PRIMARY KEY CHECK (id = 1), "
                       "next_number BIGINT)"),
        // Every number ever bound to a chip: reserved (the chip may hold it), used (it passed
        // with it), retired (the chip got a new one; the old one is never handed out again).
        QStringLiteral("CREATE TABLE serials (number BIGINT PRIMARY KEY, rom TEXT NOT NULL, "
                       "state TEXT NOT NULL CHECK (state IN ('reserved', 'used', 'retired')), "
                       "station TEXT NOT NULL, reserved_at TEXT NOT NULL, used_at TEXT)"),
        QStringLiteral("CREATE UNIQUE INDEX serials_current_of_rom ON serials (rom) "
                       "WHERE state <> 'retired'"),
        // Numbers given back by chips that failed before the number reached them.
        QStringLiteral("CREATE TABLE serial_pool (number BIGINT PRIMARY KEY)"),
        QStringLiteral("CREATE TABLE chip_records (id %1, record_id TEXT NOT NULL UNIQUE, "
                       "time TEXT NOT NULL, command TEXT NOT NULL, station TEXT NOT NULL, "
                       "operator TEXT NOT NULL, lot TEXT NOT NULL, port TEXT NOT NULL, rom TEXT, "
                       "serial BIGINT, result TEXT NOT NULL, exit_code INTEGER NOT NULL, "
                       "message TEXT NOT NULL, pages_written INTEGER NOT NULL, "
                       "retries INTEGER NOT NULL, duration_ms BIGINT NOT NULL, sha256 TEXT, "
                       "readback_sha256 TEXT, line TEXT NOT NULL)")
            .arg(recordKey),
        QStringLiteral("CREATE INDEX chip_records_by_time ON chip_records (time)"),
    };
}

} // namespace

// Nothing is connected yet; only the location and a connection name are stored until open() is
// called.
RecordDatabase::RecordDatabase(DatabaseLocation location)
    : m_location(std::move(location))
    , m_connectionName(newConnectionName())
{ }

// The connection exists only if open() got as far as adding it. The handle used for close() is a
// temporary that is gone before removeDatabase(), since Qt warns about a connection removed while
// a handle or query still uses it.
RecordDatabase::~RecordDatabase()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        database().close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

// The false keeps Qt from opening a closed connection on the quiet, so that answers() sees its
// real state and opening stays with open(). The handle returned is a light copy that shares the
// one connection.
QSqlDatabase RecordDatabase::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

// Keeps the numbering in memory only and touches no table, so it does not need an open connection.
// The largest number is capped at LargestStored, whatever the caller asks for.
void RecordDatabase::setNumbering(std::uint64_t start, std::uint64_t step, std::uint64_t largest,
                                  QString station)
{
    m_start = start;
    m_step = step;
    m_largest = std::min(largest, LargestStored);
    m_station = std::move(station);
}

// Can be called again on the same object, as reconnect() does. The tests that need no connection
// come first, so that their errors name the actual cause instead of a driver's general message. On
// a refusal `error` holds the text to show.
DatabaseRefusal RecordDatabase::open(QString &error)
{
    const QString shown = m_location.displayName();
    if (!isPostgres()) {
        const QFileInfo file(m_location.path);
        const QString folder = file.absolutePath();
        // SQLite creates a missing file but not a missing folder, so only the folder has to exist.
        if (!QFileInfo(folder).isDir()) {
            error = QStringLiteral("cannot open the database %1: the folder %2 does not exist")
                        .arg(shown, QDir::toNativeSeparators(folder));
            return DatabaseRefusal::Unreachable;
        }
        // The folder is asked rather than the file, which may not have been created yet.
        if (const QString network = networkFileSystemOf(folder); !network.isEmpty()) {
            error = QStringLiteral("the database %1 lies on a network file system (%2), where "
                                   "SQLite's locks do not hold and two stations would corrupt "
                                   "it; keep it on a local disk, or share a PostgreSQL server")
                        .arg(shown, network);
            return DatabaseRefusal::NetworkFileSystem;
        }
    }
    const QString driver = isPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        error = QStringLiteral("cannot open the database %1: Qt's %2 driver is not installed")
                    .arg(shown, driver);
        return DatabaseRefusal::Unreachable;
    }
    // A second open() reuses the connection already registered; adding it again would replace it
    // under handles still in use, such as the one reconnect() holds.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
        ? database()
        : QSqlDatabase::addDatabase(driver, m_connectionName);
    // Driver settings take effect only when the connection is opened, so all of them come before
    // db.open().
    if (isPostgres()) {
        db.setHostName(m_location.host);
        db.setPort(m_location.port);
        db.setUserName(m_location.user);
        // Without one in the address, libpq finds it itself: PGPASSWORD, then ~/.pgpass.
        if (!m_location.password.isEmpty())
            db.setPassword(m_location.password);
        db.setDatabaseName(m_location.databaseName);
        // This timeout counts seconds, SQLite's busy timeout below milliseconds: 5 seconds to
        // reach a server, 30 seconds to wait for another station's lock.
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    } else {
        db.setDatabaseName(m_location.path);
        // Stations sharing the file wait for each other's short transactions.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    }
    if (!db.open()) {
        error = QStringLiteral("cannot open the database %1: %2")
                    .arg(shown, db.lastError().text().trimmed());
        return DatabaseRefusal::Unreachable;
    }
    // An opened connection does not yet prove a usable database: SQLite may open any file and
    // object only at the first statement that reads it.
    return checkSchema(error);
}

// Asks the database itself, because isOpen() tells only what this side believes and stays true
// after a server has gone away.
bool RecordDatabase::answers()
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return false;
    QSqlQuery ping(db);
    // A connection the server closed reports itself as one error rather than as a statement's.
    return ping.exec(QStringLiteral("SELECT 1"))
        && ping.lastError().type() != QSqlError::ConnectionError;
}

// A working connection is left alone. A broken one is closed and opened again with all checks, so
// a database that has meanwhile become foreign or newer also gives false. The reason is dropped;
// callers learn only whether it can be used.
bool RecordDatabase::reconnect()
{
    if (answers())
        return true;
    QSqlDatabase db = database();
    db.close();
    QString error;
    return open(error) == DatabaseRefusal::None;
}

// Looking for tables and creating them happen in one transaction, so two stations cannot both find
// the database empty and both create the schema. Once tables are found, that transaction ends and
// the version is read outside it.
DatabaseRefusal RecordDatabase::checkSchema(QString &error)
{
    const QString shown = m_location.displayName();
    // The driver's message text is all that tells a wrong file from a locked or unreadable one.
    // The test looks for SQLite's wording and is skipped for PostgreSQL.
    if (!begin(error)) {
        // SQLITE_NOTADB: a file of something else under the name given.
        if (!isPostgres() && error.contains(QLatin1String("not a database"))) {
            error = QStringLiteral("the database %1 cannot be read as one: it is some other file")
                        .arg(shown);
            return DatabaseRefusal::Foreign;
        }
        return DatabaseRefusal::Unreachable;
    }
    // The advisory lock lasts until its transaction ends, so the ways out from here on have to
    // pass through finish(), or through createSchema(), which rolls back itself.
    QSqlQuery query(database());
    // Two stations starting at once on an empty server: the second waits, then finds the schema.
    if (isPostgres() && !query.exec(QStringLiteral("SELECT pg_advisory_xact_lock(2433233)"))) {
        // The message set here survives the rollback, since finish() writes to `error` only when a
        // COMMIT fails.
        error = QStringLiteral("the database %1: %2").arg(shown, query.lastError().text());
        (void)finish(false, error);
        return DatabaseRefusal::Unreachable;
    }
    // Only tables that could belong to a program count: those of the current PostgreSQL schema, or
    // those of the SQLite file without the ones SQLite keeps for itself.
    const QString tables = isPostgres()
        ? QStringLiteral("SELECT table_name FROM information_schema.tables "
                         "WHERE table_schema = current_schema()")
        : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                         "AND name NOT LIKE 'sqlite_%'");
    if (!query.exec(tables)) {
        // A file that is no SQLite database says so here.
        const QString reason = query.lastError().text();
        QString ignored;
        (void)finish(false, ignored);
        error = QStringLiteral("the database %1 cannot be read as one (%2)").arg(shown, reason);
        return isPostgres() ? DatabaseRefusal::Unreachable : DatabaseRefusal::Foreign;
    }
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    // No tables at all means a new database. If createSchema() fails it has already rolled back,
    // and the short circuit keeps finish() from ending the transaction a second time.
    if (names.isEmpty()) {
        if (!createSchema(error) || !finish(true, error))
            return DatabaseRefusal::Unreachable;
        return DatabaseRefusal::None;
    }
    // Nothing was changed and the names are already read, so this only ends the transaction and
    // lets other stations go on; its outcome does not matter.
    QString ignored;
    (void)finish(true, ignored);
    // Tested before the schema table is queried, so that another program's database gets its own
    // message instead of an SQL error about a missing table.
    if (!names.contains(QLatin1String("ds24b33_schema"))) {
        error = QStringLiteral("the database %1 holds tables of another program; production "
                               "records need a database of their own")
                    .arg(shown);
        return DatabaseRefusal::Foreign;
    }
    // These defaults are refused below, so a query that fails, or a table without the two rows,
    // ends as Foreign.
    QString application;
    int version = 0;
    if (query.exec(QStringLiteral("SELECT key, value FROM ds24b33_schema"))) {
        while (query.next()) {
            if (query.value(0).toString() == QLatin1String("application"))
                application = query.value(1).toString();
            else if (query.value(0).toString() == QLatin1String("version"))
                version = query.value(1).toString().toInt();
        }
    }
    // A version that is not a number turns into 0 through toInt() and is refused here too.
    if (application != QLatin1String(ApplicationName) || version < 1) {
        error = QStringLiteral("the database %1 is not one of production records").arg(shown);
        return DatabaseRefusal::Foreign;
    }
    // A version from 1 up to SchemaVersion is accepted as it stands; a higher one is refused
    // before anything is written to tables whose layout may differ.
    if (version > SchemaVersion) {
        error = QStringLiteral("the database %1 holds records of a newer version (schema %2; "
                               "this program knows %3): update the program on this station")
                    .arg(shown)
                    .arg(version)
                    .arg(SchemaVersion);
        return DatabaseRefusal::Newer;
    }
    return DatabaseRefusal::None;
}

// Needs the transaction opened by its caller and leaves the commit to it. Both databases can roll
// back CREATE statements, so a failure halfway leaves no partial schema that would later be taken
// for another program's tables.
bool RecordDatabase::createSchema(QString &error)
{
    QSqlQuery query(database());
    for (const QString &statement : schemaStatements(isPostgres())) {
        if (!query.exec(statement)) {
            error = QStringLiteral("cannot create the records in %1: %2")
                        .arg(m_location.displayName(), query.lastError().text());
            QString ignored;
            (void)finish(false, ignored);
            return false;
        }
    }
    return true;
}

// Each success must be followed by exactly one finish(), since transactions do not nest in either
// database. After a failure no transaction is open and finish() must not be called. The statement
// is sent as SQL because Qt's own transaction() starts a plain BEGIN on SQLite, which takes the
// write lock only at the first write.
bool RecordDatabase::begin(QString &error)
{
    QSqlQuery query(database());
    // SQLite: the write lock at once, so that two stations never both read the same counter.
    if (query.exec(isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    error = QStringLiteral("the database %1: %2")
                .arg(m_location.displayName(), query.lastError().text());
    return false;
}

// True means that the work was good and its COMMIT went through. With ok false the result is false
// even when the rollback succeeds, so a caller can return it directly.
bool RecordDatabase::finish(bool ok, QString &error)
{
    QSqlQuery query(database());
    if (query.exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
        return ok;
    // A failed rollback is not reported, which keeps the message of the error that led to it.
    if (ok)
        error = QStringLiteral("the database %1: %2")
                    .arg(m_location.displayName(), query.lastError().text());
    return false;
}

// Runs inside the caller's transaction. A record whose id is already stored changes nothing and
// still gives true, so writing it again is harmless. The values are bound by position: a new
// column needs its place in the column list, a question mark and a bind call at the same place in
// the order.
bool RecordDatabase::insertRecord(const ChipRecord &record, QString &error)
{
    QSqlQuery query(database());
    // A record written again after a lost connection, whose first COMMIT went through after
    // all, is the same record: its id keeps it from being counted twice.
    query.prepare(QStringLiteral(
        "INSERT INTO chip_records (record_id, time, command, station, operator, lot, port, rom, "
        "serial, result, exit_code, message, pages_written, retries, duration_ms, sha256, "
        "readback_sha256, line) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (record_id) DO NOTHING"));
    // For the columns that may be NULL: a hash that was not computed is stored as NULL instead of
    // as an empty text.
    const auto textOrNull = [](const QString &text) {
        return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
    };
    // Qt binds a null string as NULL: a field not given is an empty text.
    const auto text = [](const QString &value) {
        // These columns are NOT NULL, so a NULL would make the whole insert fail.
        return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
    };
    // Only a record that brings its own id is recognised when it is written again; one with an
    // empty id gets a new id at each call.
    query.addBindValue(record.id.isEmpty() ? newRecordId() : record.id);
    // Times are stored as UTC text of fixed width with milliseconds, so comparing them as text
    // gives their order in time. records() depends on this for its range and its sorting.
    query.addBindValue(record.time.toUTC().toString(Qt::ISODateWithMs));
    query.addBindValue(text(record.command));
    query.addBindValue(text(record.station));
    query.addBindValue(text(record.operatorName));
    query.addBindValue(text(record.lot));
    query.addBindValue(text(record.port));
    query.addBindValue(record.rom ? QVariant(romDigits(*record.rom))
                                  : QVariant(QMetaType(QMetaType::QString)));
    // The column is a signed 64-bit integer, hence the cast; records() casts back. Without a
    // serial a typed NULL is bound, which stays distinct from the number 0.
    query.addBindValue(record.serial ? QVariant(static_cast<qint64>(*record.serial))
                                     : QVariant(QMetaType(QMetaType::LongLong)));
    query.addBindValue(text(record.result));
    query.addBindValue(record.exitCode);
    query.addBindValue(text(record.message));
    query.addBindValue(record.pagesWritten);
    query.addBindValue(record.retries);
    query.addBindValue(record.durationMs);
    query.addBindValue(textOrNull(record.sha256));
    query.addBindValue(textOrNull(record.readBackSha256));
    query.addBindValue(QString::fromUtf8(record.line));
    if (query.exec())
        return true;
    error = QStringLiteral("cannot write the record to %1: %2")
                .arg(m_location.displayName(), query.lastError().text());
    return false;
}

// One record, one transaction. If the insert fails, finish(false) rolls back and returns false
// with the insert's own message still in `error`.
bool RecordDatabase::append(const ChipRecord &record, QString &error)
{
    if (!begin(error))
        return false;
    const bool inserted = insertRecord(record, error);
    return finish(inserted, error);
}

// Adds to the list given without clearing it, and leaves it untouched when the query fails. The
// range includes `since` and excludes `until`, the same rule as in summarize().
bool RecordDatabase::records(const QDateTime &since, const QDateTime &until,
                             QList<ChipRecord> &records, QString &error)
{
    QSqlQuery query(database());
    // The rows are read once from first to last, so Qt need not keep those already passed. This
    // has to be set before exec().
    query.setForwardOnly(true);
    // The id settles equal times in the order of insertion, so the result has one fixed order.
    query.prepare(QStringLiteral(
        "SELECT time, command, station, operator, lot, port, rom, serial, result, exit_code, "
        "message, pages_written, retries, duration_ms, sha256, readback_sha256, record_id, line "
        "FROM chip_records WHERE time >= ? AND time < ? ORDER BY time, id"));
    // An open bound becomes a text that sorts before or after the stored times: "0000" comes
    // before any later year and "9999" after any earlier one. One statement thus serves all four
    // combinations of bounds.
    query.addBindValue(since.isValid() ? since.toUTC().toString(Qt::ISODateWithMs)
                                       : QStringLiteral("0000"));
    query.addBindValue(until.isValid() ? until.toUTC().toString(Qt::ISODateWithMs)
                                       : QStringLiteral("9999"));
    if (!query.exec()) {
        error = QStringLiteral("cannot read the records of %1: %2")
                    .arg(m_location.displayName(), query.lastError().text());
        return false;
    }
    while (query.next()) {
        // The indexes below follow the SELECT list, not the table or the INSERT: record_id, first
        // when written, is number 16 here.
        ChipRecord record;
        record.time = QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs).toUTC();
        record.command = query.value(1).toString();
        record.station = query.value(2).toString();
        record.operatorName = query.value(3).toString();
        record.lot = query.value(4).toString();
        record.port = query.value(5).toString();
        record.rom = parseRomText(query.value(6).toString());
        // A NULL would read as 0, so it is tested first; a record without a serial stays apart
        // from one with serial 0.
        if (!query.value(7).isNull())
            record.serial = static_cast<std::uint64_t>(query.value(7).toLongLong());
        record.result = query.value(8).toString();
        record.exitCode = query.value(9).toInt();
        record.message = query.value(10).toString();
        record.pagesWritten = query.value(11).toInt();
        record.retries = query.value(12).toInt();
        record.durationMs = query.value(13).toLongLong();
        // A NULL hash comes back as an empty string, which insertRecord() would store as NULL
        // again.
        record.sha256 = query.value(14).toString();
        record.readBackSha256 = query.value(15).toString();
        record.id = query.value(16).toString();
        record.line = query.value(17).toString().toUtf8();
        records.append(record);
    }
    return true;
}
