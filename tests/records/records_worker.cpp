// records_worker DATABASE STATION COUNT: reserves a serial for each of COUNT chips of its own
// (ROM codes made from the station's number), commits each with its record, and prints the
// numbers it got, one a line. Exit 1 at the first failure, with the reason on stderr.
#include "record_database.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4)
        return 2;
    QString error;
    const std::optional<DatabaseLocation> location = parseDatabaseLocation(arguments[1], error);
    const int station = arguments[2].toInt();
    const int count = arguments[3].toInt();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!location) {
        err << error << '\n';
        return 1;
    }
    RecordDatabase database(*location);
    if (database.open(error) != DatabaseRefusal::None) {
        err << error << '\n';
        return 1;
    }
    database.setNumbering(1, 1, RecordDatabase::LargestStored,
                          QStringLiteral("station-%1").arg(station));
    for (int chip = 0; chip < count; ++chip) {
        const RomCode rom{0x23,
                          static_cast<std::uint8_t>(station),
                          static_cast<std::uint8_t>(chip),
                          static_cast<std::uint8_t>(chip >> 8),
                          0,
                          0,
                          0,
                          0};
        SerialReservation reservation;
        if (!database.reserve(rom, false, reservation, error)) {
            err << error << '\n';
            return 1;
        }
        ChipRecord record;
        record.time = QDateTime::currentDateTimeUtc();
        record.command = QStringLiteral("write");
        record.station = QStringLiteral("station-%1").arg(station);
        record.rom = rom;
        record.serial = reservation.number;
        record.id = newRecordId();
        record.line = "{}";
        if (!database.commit(rom, reservation.number, record, error)) {
            err << error << '\n';
            return 1;
        }
        out << reservation.number << '\n';
    }
    return 0;
}
