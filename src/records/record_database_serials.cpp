// The serial numbers of a record database: reserved for a ROM code, used, given back.
#include "record_database.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The messages below hand this text to the multi-argument form of QString::arg, which takes only
// strings and fills its markers in one pass, so a "%2" inside a database's display name is not
// mistaken for a marker.
[[nodiscard]] QString numberText(std::uint64_t number)
{
    return QString::number(static_cast<qulonglong>(number));
}

// UTC with milliseconds keeps the times of stations in different time zones comparable, and text
// of this fixed layout sorts in time order.
[[nodiscard]] QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

} // namespace

// Runs inside the transaction that reserve has begun and neither begins nor finishes one itself:
// taking a number out of the pool or moving the counter holds only if the caller's transaction is
// committed. On false, error is set and the caller must end the transaction.
bool RecordDatabase::takeNumber(std::uint64_t &number, QString &error)
{
    QSqlQuery query(database());
    const auto failed = [&] {
        error = QStringLiteral("the serial numbers of %1: %2")
                    .arg(m_location.displayName(), query.lastError().text());
        return false;
    };
    // A number given back first, the smallest: the counter moves on only when none is.
    if (!query.exec(QStringLiteral("SELECT MIN(number) FROM serial_pool")))
        return failed();
    // MIN over an empty table still gives one row, holding NULL, so a row alone does not mean that
    // the pool has a number.
    if (query.next() && !query.value(0).isNull()) {
        number = static_cast<std::uint64_t>(query.value(0).toLongLong());
        query.prepare(QStringLiteral("DELETE FROM serial_pool WHERE number = ?"));
        query.addBindValue(static_cast<qint64>(number));
        return query.exec() || failed();
    }
    // The counter row must exist by now; reserve inserts it before calling here.
    if (!query.exec(QStringLiteral("SELECT next_number FROM serial_counter WHERE id = 1")))
        return failed();
    // The counter holds the next number to hand out, not the last one. With a largest of 255, a
    // step of 10 and a counter at 250, this call hands out 250 and stores 260; the next call finds
    // 260 above 255 and refuses. NULL means that an earlier call reached the end of the column.
    if (!query.next() || query.value(0).isNull()
        || static_cast<std::uint64_t>(query.value(0).toLongLong()) > m_largest) {
        error = QStringLiteral("no serial number left in %1 that the field can hold (the largest "
                               "is %2)")
                    .arg(m_location.displayName(), numberText(m_largest));
        return false;
    }
    // Copied out before the query object is prepared again, which discards its current row.
    number = static_cast<std::uint64_t>(query.value(0).toLongLong());
    // A counter that would pass what the column holds has run out: it never wraps.
    const QVariant next = number > LargestStored - m_step
        ? QVariant(QMetaType(QMetaType::LongLong))
        : QVariant(static_cast<qint64>(number + m_step));
    query.prepare(QStringLiteral("UPDATE serial_counter SET next_number = ? WHERE id = 1"));
    query.addBindValue(next);
    return query.exec() || failed();
}

// Gives a ROM code the number it already holds, or takes a new one when it has none or renew is
// set. Every path after begin leaves through finish, which ends the transaction and with it the
// lock on the counter.
bool RecordDatabase::reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                             QString &error)
{
    if (!begin(error))
        return false;
    QSqlQuery query(database());
    const auto failed = [&] {
        error = QStringLiteral("the serial numbers of %1: %2")
                    .arg(m_location.displayName(), query.lastError().text());
        // The reason is already in error; finish gets a scratch string so that it cannot replace
        // it.
        QString ignored;
        return finish(false, ignored);
    };
    // The counter row, made the first time; on PostgreSQL its lock then holds every other
    // station's reservation until this one is committed.
    query.prepare(QStringLiteral("INSERT INTO serial_counter (id, next_number) VALUES (1, ?) "
                                 "ON CONFLICT (id) DO NOTHING"));
    // The start counts only while the row is missing: on a conflict the insert does nothing, so a
    // later change of m_start does not move an existing counter. The clamp keeps the cast to a
    // signed value from turning negative.
    query.addBindValue(static_cast<qint64>(std::min(m_start, LargestStored)));
    if (!query.exec())
        return failed();
    if (isPostgres()
        && !query.exec(QStringLiteral("SELECT next_number FROM serial_counter WHERE id = 1 "
                                      "FOR UPDATE")))
        return failed();
    const QString romKey = romDigits(rom);
    // Both 'reserved' and 'used' rows match, so a chip that is written again gets its earlier
    // number back unless renew is set.
    query.prepare(
        QStringLiteral("SELECT number FROM serials WHERE rom = ? AND state <> 'retired'"));
    query.addBindValue(romKey);
    if (!query.exec())
        return failed();
    if (query.next()) {
        const auto known = static_cast<std::uint64_t>(query.value(0).toLongLong());
        if (!renew) {
            // The false marks a number the chip already had, against the true given below for one
            // just taken.
            reservation = {known, false};
            return finish(true, error);
        }
        // Its history stays; the number is never handed out again.
        query.prepare(QStringLiteral("UPDATE serials SET state = 'retired' WHERE number = ?"));
        query.addBindValue(static_cast<qint64>(known));
        if (!query.exec())
            return failed();
    }
    std::uint64_t number = 0;
    if (!takeNumber(number, error)) {
        QString ignored;
        return finish(false, ignored);
    }
    query.prepare(QStringLiteral("INSERT INTO serials (number, rom, state, station, reserved_at) "
                                 "VALUES (?, ?, 'reserved', ?, ?)"));
    query.addBindValue(static_cast<qint64>(number));
    query.addBindValue(romKey);
    query.addBindValue(m_station);
    query.addBindValue(nowText());
    if (!query.exec())
        return failed();
    reservation = {number, true};
    return finish(true, error);
}

// Marks the number used and stores the record together; a row that is already 'used' matches too,
// and gets a new used_at.
bool RecordDatabase::commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                            QString &error)
{
    if (!begin(error))
        return false;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("UPDATE serials SET state = 'used', used_at = ? "
                                 "WHERE number = ? AND rom = ? AND state <> 'retired'"));
    query.addBindValue(nowText());
    query.addBindValue(static_cast<qint64>(number));
    query.addBindValue(romDigits(rom));
    if (!query.exec()) {
        error = QStringLiteral("the serial numbers of %1: %2")
                    .arg(m_location.displayName(), query.lastError().text());
        QString ignored;
        return finish(false, ignored);
    }
    if (query.numRowsAffected() != 1) {
        // Released by hand while the chip was being written: the chip holds a number that may
        // now be another's. Nothing is marked; the engineer must look.
        error = QStringLiteral("serial %1 is no longer reserved for ROM %2 in %3")
                    .arg(numberText(number), romDigits(rom), m_location.displayName());
        QString ignored;
        return finish(false, ignored);
    }
    const bool inserted = insertRecord(record, error);
    // The insert's outcome decides the whole transaction: if the record is refused, the number is
    // not marked used either.
    return finish(inserted, error);
}

// Only a 'reserved' row with both this number and this ROM code is deleted. When none matches,
// nothing goes into the pool and that is not an error, so a repeated release does not pool a
// number twice.
bool RecordDatabase::release(const RomCode &rom, std::uint64_t number, QString &error)
{
    if (!begin(error))
        return false;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("DELETE FROM serials WHERE number = ? AND rom = ? "
                                 "AND state = 'reserved'"));
    query.addBindValue(static_cast<qint64>(number));
    query.addBindValue(romDigits(rom));
    bool ok = query.exec();
    if (ok && query.numRowsAffected() == 1) {
        query.prepare(QStringLiteral("INSERT INTO serial_pool (number) VALUES (?)"));
        query.addBindValue(static_cast<qint64>(number));
        ok = query.exec();
    }
    if (!ok)
        error = QStringLiteral("the serial numbers of %1: %2")
                    .arg(m_location.displayName(), query.lastError().text());
    return finish(ok, error);
}

// Looks without taking: no transaction is begun, so another station may take the last number
// afterwards, and reserve checks again.
bool RecordDatabase::numberLeft(QString &error)
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM serial_pool), "
                                   "(SELECT next_number FROM serial_counter WHERE id = 1), "
                                   "(SELECT COUNT(*) FROM serial_counter)"))
        || !query.next()) {
        error = QStringLiteral("the serial numbers of %1: %2")
                    .arg(m_location.displayName(), query.lastError().text());
        return false;
    }
    // takeNumber draws on the pool before the counter, so the counter does not matter while the
    // pool has a number.
    if (query.value(0).toLongLong() > 0)
        return true;
    // The subquery for next_number gives NULL both for a missing row and for a counter that has
    // run out; the row count tells them apart. Without a row, the first number would be m_start,
    // so that is what is compared.
    const bool started = query.value(2).toLongLong() > 0;
    const bool left = started ? !query.value(1).isNull()
            && static_cast<std::uint64_t>(query.value(1).toLongLong()) <= m_largest
                              : m_start <= m_largest;
    if (!left)
        error = QStringLiteral("no serial number left in %1 that the field can hold (the largest "
                               "is %2)")
                    .arg(m_location.displayName(), numberText(m_largest));
    return left;
}

bool RecordDatabase::listing(SerialListing &listing, QString &error)
{
    QSqlQuery query(database());
    const auto failed = [&] {
        error = QStringLiteral("the serial numbers of %1: %2")
                    .arg(m_location.displayName(), query.lastError().text());
        return false;
    };
    if (!query.exec(QStringLiteral("SELECT next_number FROM serial_counter WHERE id = 1")))
        return failed();
    // Cleared only after the first query worked; if a later one fails, the listing is left partly
    // filled, so use it only on true.
    listing = {};
    listing.started = query.next();
    // A counter that has run out shows as started with next left at its default.
    if (listing.started && !query.value(0).isNull())
        listing.next = static_cast<std::uint64_t>(query.value(0).toLongLong());
    if (!query.exec(QStringLiteral("SELECT number FROM serial_pool ORDER BY number")))
        return failed();
    while (query.next())
        listing.pool.append(static_cast<std::uint64_t>(query.value(0).toLongLong()));
    if (!query.exec(QStringLiteral("SELECT number, rom, station, reserved_at FROM serials "
                                   "WHERE state = 'reserved' ORDER BY number")))
        return failed();
    while (query.next())
        listing.reservations.append({static_cast<std::uint64_t>(query.value(0).toLongLong()),
                                     query.value(1).toString(), query.value(2).toString(),
                                     query.value(3).toString()});
    return true;
}

// Finds the ROM code that belongs to the number, because release matches on both. Used and retired
// numbers are not in the listing and are refused here.
bool RecordDatabase::releaseReservation(std::uint64_t number, OpenReservation &released,
                                        QString &error)
{
    SerialListing open;
    if (!listing(open, error))
        return false;
    const auto found =
        std::find_if(open.reservations.begin(), open.reservations.end(),
                     [number](const OpenReservation &r) { return r.number == number; });
    if (found == open.reservations.end()) {
        error = QStringLiteral("serial %1 is not reserved in %2 (only an open reservation can be "
                               "released)")
                    .arg(numberText(number), m_location.displayName());
        return false;
    }
    // Filled in before the release is tried, so it means something only when the call returns
    // true.
    released = *found;
    const std::optional<RomCode> rom = parseRomText(found->rom);
    if (!rom) {
        error = QStringLiteral("serial %1 is reserved for a malformed ROM code")
                    .arg(numberText(number));
        return false;
    }
    return release(*rom, number, error);
}
