// A record that the database refuses is not a database gone: the first fails its chip with the
// database's reason and the station goes on; only a lost connection holds the record until the
// database is back.

#include "postgres_server.h"
#include "production_records.h"
#include "records_fixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Keeper)
Q_DECLARE_METATYPE(ProductionRecords::Kept)

namespace {

[[nodiscard]] RomCode romOf(char name)
{
    return {0x23, static_cast<std::uint8_t>(name), 0, 0, 0, 0, 0, 0};
}

// Runs one statement in the fixture's database, beside the records' own connection.
[[nodiscard]] bool runSql(Keeper keeper, const QString &address, const QString &statement,
                          QString &error)
{
    const std::optional<DatabaseLocation> location = parseDatabaseLocation(address, error);
    if (!location)
        return false;
    bool ran = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(
            keeper == Keeper::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
            QStringLiteral("rule"));
        db.setDatabaseName(keeper == Keeper::Postgres ? location->databaseName : location->path);
        db.setHostName(location->host);
        db.setPort(location->port);
        db.setUserName(location->user);
        QSqlQuery query(db);
        ran = db.open() && query.exec(statement);
        if (!ran)
            error = query.lastError().text() + db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rule"));
    return ran;
}

[[nodiscard]] ChipRecord recordOf(char name, bool passed)
{
    ChipRecord record;
    record.time = QDateTime::currentDateTimeUtc();
    record.command = QStringLiteral("station");
    record.station = QStringLiteral("bench");
    record.port = QStringLiteral("A");
    record.rom = romOf(name);
    record.result = passed ? QStringLiteral("ok") : QStringLiteral("mismatch");
    record.exitCode = passed ? 0 : 3;
    record.line = "{}";
    return record;
}

} // namespace

class KeptRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void refusedOrGone_data();
    void refusedOrGone();
};

void KeptRecordsTest::refusedOrGone_data()
{
    QTest::addColumn<Keeper>("keeper");
    QTest::addColumn<QString>("fault"); // SQL of a rule of the line, or "server stops"
    QTest::addColumn<bool>("passed");
    QTest::addColumn<ProductionRecords::Kept>("kept");
    QTest::addColumn<QString>("reason"); // in the error of a refusal

    const QString trigger =
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON chip_records WHEN NEW.rom = '%1' "
                       "BEGIN SELECT RAISE(ABORT, 'refused by the line'); END")
            .arg(romDigits(romOf('A')));
    const QString check = QStringLiteral("ALTER TABLE chip_records ADD CONSTRAINT line_rule "
                                         "CHECK (rom IS NULL OR rom <> '%1')")
                              .arg(romDigits(romOf('A')));
    QTest::newRow("sqlite: a passed chip's record refused")
        << Keeper::Sqlite << trigger << true << ProductionRecords::Kept::Refused
        << QStringLiteral("refused by the line");
    QTest::newRow("sqlite: a failed chip's record refused")
        << Keeper::Sqlite << trigger << false << ProductionRecords::Kept::Refused
        << QStringLiteral("refused by the line");
    QTest::newRow("postgres: a passed chip's record refused")
        << Keeper::Postgres << check << true << ProductionRecords::Kept::Refused
        << QStringLiteral("line_rule");
    QTest::newRow("postgres: a failed chip's record refused")
        << Keeper::Postgres << check << false << ProductionRecords::Kept::Refused
        << QStringLiteral("line_rule");
    QTest::newRow("postgres: the server gone, a passed chip")
        << Keeper::Postgres << QStringLiteral("server stops") << true
        << ProductionRecords::Kept::Held << QString();
    QTest::newRow("postgres: the server gone, a failed chip")
        << Keeper::Postgres << QStringLiteral("server stops") << false
        << ProductionRecords::Kept::Held << QString();
}

void KeptRecordsTest::refusedOrGone()
{
    QFETCH(Keeper, keeper);
    QFETCH(QString, fault);
    QFETCH(bool, passed);
    QFETCH(ProductionRecords::Kept, kept);
    QFETCH(QString, reason);

    RecordsFixture fixture(keeper);
    QString error;
    if (!fixture.prepare(error)) {
        if (PostgresServer::required())
            QFAIL(qPrintable(error));
        QSKIP(qPrintable(error));
    }
    ProductionRecords::Settings settings;
    settings.database = parseDatabaseLocation(fixture.address(), error);
    settings.writesSerials = true;
    settings.largestSerial = 0xFFFF;
    settings.station = QStringLiteral("bench");
    settings.waitsForDatabase = true;
    ProductionRecords::Observer observer;
    observer.sleep = [](int) {};
    ProductionRecords records(settings, observer);
    QCOMPARE(records.open(error), ProductionRecords::Opened::Ready);
    SerialReservation serial;
    QVERIFY2(records.reserve(romOf('A'), false, serial, error), qPrintable(error));

    PostgresServer *server = nullptr;
    if (fault == QLatin1String("server stops")) {
        server = sharedPostgresServer(error);
        QVERIFY(server && server->stop());
    } else {
        QVERIFY2(runSql(keeper, fixture.address(), fault, error), qPrintable(error));
    }
    error.clear();
    QCOMPARE(records.settle(recordOf('A', passed), romOf('A'), passed, serial, passed, error),
             kept);
    QVERIFY2(error.contains(reason), qPrintable(error));
    if (server)
        QVERIFY2(server->restart(error), qPrintable(error));

    // The station goes on: the next chip gets its number and its record, and a record that
    // waited for the database is written first.
    SerialReservation next;
    QVERIFY2(records.reserve(romOf('B'), false, next, error), qPrintable(error));
    QVERIFY(next.number != serial.number || !passed);
    QCOMPARE(records.settle(recordOf('B', true), romOf('B'), true, next, true, error),
             ProductionRecords::Kept::Written);
    QCOMPARE(records.finish(), 0);

    RecordDatabase database(*settings.database);
    QCOMPARE(database.open(error), DatabaseRefusal::None);
    QList<ChipRecord> written;
    QVERIFY(database.records({}, {}, written, error));
    QStringList roms;
    for (const ChipRecord &record : written)
        roms << romDigits(*record.rom);
    const QStringList expected = kept == ProductionRecords::Kept::Held
        ? QStringList{romDigits(romOf('A')), romDigits(romOf('B'))}
        : QStringList{romDigits(romOf('B'))};
    QCOMPARE(roms, expected);
}

std::unique_ptr<QObject> makeKeptRecordsTest()
{
    return std::make_unique<KeptRecordsTest>();
}

#include "tst_kept_records.moc"
