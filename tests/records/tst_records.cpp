#include "postgres_server.h"
#include "record_database.h"
#include "records_fixture.h"
#include "test_classes.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <map>
#include <memory>
#include <set>

std::unique_ptr<QObject> makeSerialStateFileTest();
std::unique_ptr<QObject> makeKeptRecordsTest();

Q_DECLARE_METATYPE(Keeper)

namespace {

[[nodiscard]] RomCode romOf(QChar name)
{
    return {0x23, static_cast<std::uint8_t>(name.unicode()), 0, 0, 0, 0, 0, 0};
}

[[nodiscard]] const char *keeperName(Keeper keeper)
{
    switch (keeper) {
    case Keeper::StateFile:
        return "state file";
    case Keeper::Sqlite:
        return "sqlite";
    case Keeper::Postgres:
        return "postgres";
    }
    return "";
}

// Prepares the fixture; a missing PostgreSQL server skips the test, or fails it in CI.
#define PREPARE(fixture)                                                                           \
    do {                                                                                           \
        QString prepareError;                                                                      \
        if (!(fixture).prepare(prepareError)) {                                                    \
            if (PostgresServer::required())                                                        \
                QFAIL(qPrintable(prepareError));                                                   \
            QSKIP(qPrintable(prepareError));                                                       \
        }                                                                                          \
    } while (false)

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    // The serial rules, step by step, on every keeper:
    //   reserve X N [fresh|known]  chip X gets N (taken now, or bound to it already)
    //   renew X N                  chip X asks for a new number (--new-serial) and gets N
    //   commit X / release X       chip X passed / failed before its serial's page was copied
    //   restart                    the run dies (kill -9) with whatever is open; a new run opens
    //   free N                     an engineer releases the open reservation of N
    void serialRules_data()
    {
        QTest::addColumn<Keeper>("keeper");
        QTest::addColumn<QString>("steps");
        struct Rule {
            const char *name;
            const char *steps;
            bool databaseOnly;
        };
        const Rule rules[] = {
            {"new chips get fresh numbers", "reserve A 1 fresh; reserve B 2 fresh", false},
            {"a chip that passed keeps its number for ever",
             "reserve A 1; commit A; restart; reserve A 1 known; commit A; reserve B 2", true},
            {"--new-serial: a fresh number, the old one never handed out again",
             "reserve A 1; commit A; renew A 2 fresh; commit A; reserve B 3", false},
            {"failed before the serial's page: the number goes back",
             "reserve A 1; release A; reserve B 1 fresh; reserve C 2", false},
            {"failed after the serial's page: kept for that chip alone",
             "reserve A 1; reserve B 2; reserve A 1 known; reserve C 3", false},
            {"killed: the chip on the probe gets its number again, no other chip does",
             "reserve A 1; reserve B 2; commit B; restart; reserve C 3; reserve A 1 known", false},
            {"released by hand: back in the pool", "reserve A 1; restart; free 1; reserve B 1",
             false},
            {"a known chip's number is never given back by its failure",
             "reserve A 1; restart; reserve A 1 known; release A; reserve B 2", false},
        };
        for (const Keeper keeper : {Keeper::StateFile, Keeper::Sqlite, Keeper::Postgres}) {
            for (const Rule &rule : rules) {
                if (rule.databaseOnly && keeper == Keeper::StateFile)
                    continue;
                QTest::addRow("%s: %s", keeperName(keeper), rule.name)
                    << keeper << QString::fromLatin1(rule.steps);
            }
        }
    }
    void serialRules()
    {
        QFETCH(Keeper, keeper);
        QFETCH(QString, steps);
        RecordsFixture fixture(keeper);
        PREPARE(fixture);
        QString error;
        std::unique_ptr<SerialSource> source = fixture.open(error);
        QVERIFY2(source, qPrintable(error));
        std::map<QChar, std::uint64_t> held;
        std::set<QChar> known; // chips whose number was theirs before the step
        for (const QString &step : steps.split(QStringLiteral("; "))) {
            const QStringList words = step.split(QLatin1Char(' '));
            const QString &verb = words[0];
            if (verb == QLatin1String("restart")) {
                source.reset();
                source = fixture.open(error);
                QVERIFY2(source, qPrintable(error));
            } else if (verb == QLatin1String("reserve") || verb == QLatin1String("renew")) {
                const QChar chip = words[1][0];
                SerialReservation reservation;
                QVERIFY2(source->reserve(romOf(chip), verb == QLatin1String("renew"), reservation,
                                         error),
                         qPrintable(step + QStringLiteral(": ") + error));
                QCOMPARE(reservation.number, words[2].toULongLong());
                if (words.size() > 3)
                    QCOMPARE(reservation.fresh, words[3] == QLatin1String("fresh"));
                held[chip] = reservation.number;
                if (!reservation.fresh)
                    known.insert(chip);
            } else if (verb == QLatin1String("commit")) {
                const QChar chip = words[1][0];
                ChipRecord record;
                record.time = QDateTime::currentDateTimeUtc();
                record.command = QStringLiteral("write");
                record.rom = romOf(chip);
                record.serial = held[chip];
                record.line = "{}";
                QVERIFY2(source->commit(romOf(chip), held[chip], record, error), qPrintable(error));
            } else if (verb == QLatin1String("release")) {
                // As the tool does: a number the chip had before this run is never given back.
                const QChar chip = words[1][0];
                if (!known.contains(chip))
                    QVERIFY2(source->release(romOf(chip), held[chip], error), qPrintable(error));
            } else if (verb == QLatin1String("free")) {
                OpenReservation released;
                const std::uint64_t number = words[1].toULongLong();
                const bool freed = keeper == Keeper::StateFile
                    ? static_cast<SerialStateFile &>(*source).releaseReservation(number, released,
                                                                                 error)
                    : static_cast<RecordDatabase &>(*source).releaseReservation(number, released,
                                                                                error);
                QVERIFY2(freed, qPrintable(error));
                QCOMPARE(released.rom, romDigits(romOf(QLatin1Char('A'))));
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
    }

    // Stations in processes of their own on one database: every chip a number of its own, no
    // number twice, every record there.
    void concurrentStations_data()
    {
        QTest::addColumn<Keeper>("keeper");
        QTest::newRow("sqlite") << Keeper::Sqlite;
        QTest::newRow("postgres") << Keeper::Postgres;
    }
    void concurrentStations()
    {
        QFETCH(Keeper, keeper);
        RecordsFixture fixture(keeper);
        PREPARE(fixture);
        constexpr int Stations = 6;
        constexpr int Chips = 40;
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int station = 0; station < Stations; ++station) {
            workers.push_back(std::make_unique<QProcess>());
            workers.back()->start(
                QStringLiteral(RECORDS_WORKER_PATH),
                {fixture.address(), QString::number(station), QString::number(Chips)});
        }
        std::set<qulonglong> numbers;
        for (const std::unique_ptr<QProcess> &worker : workers) {
            QVERIFY(worker->waitForFinished(120000));
            QVERIFY2(worker->exitCode() == 0, worker->readAllStandardError().constData());
            const QList<QByteArray> lines = worker->readAllStandardOutput().trimmed().split('\n');
            QCOMPARE(lines.size(), Chips);
            for (const QByteArray &line : lines)
                QVERIFY2(numbers.insert(line.toULongLong()).second, line.constData());
        }
        QCOMPARE(numbers.size(), std::size_t{Stations * Chips});
        QCOMPARE(*numbers.rbegin(), qulonglong{Stations * Chips}); // and no gap
        QString error;
        std::unique_ptr<SerialSource> source = fixture.open(error);
        QVERIFY2(source, qPrintable(error));
        QList<ChipRecord> records;
        QVERIFY(static_cast<RecordDatabase &>(*source).records({}, {}, records, error));
        QCOMPARE(records.size(), Stations * Chips);
    }

    // A database that is not ours, or that this program cannot use, is refused before any chip
    // is touched, with the reason.
    void refusals_data()
    {
        QTest::addColumn<Keeper>("keeper");
        QTest::addColumn<QString>("setup"); // SQL run in the database first, or a word
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("reason");

        const auto rows = [](Keeper keeper) {
            QTest::addRow("%s: another program's tables", keeperName(keeper))
                << keeper << "CREATE TABLE invoices (id INTEGER)"
                << static_cast<int>(DatabaseRefusal::Foreign) << "tables of another program";
            QTest::addRow("%s: a newer schema", keeperName(keeper))
                << keeper << "ours; UPDATE ds24b33_schema SET value = '7' WHERE key = 'version'"
                << static_cast<int>(DatabaseRefusal::Newer) << "newer version (schema 7";
        };
        rows(Keeper::Sqlite);
        rows(Keeper::Postgres);
        QTest::newRow("sqlite: not a database at all")
            << Keeper::Sqlite << "text" << static_cast<int>(DatabaseRefusal::Foreign)
            << "cannot be read as one";
        QTest::newRow("sqlite: a folder that does not exist")
            << Keeper::Sqlite << "missing folder" << static_cast<int>(DatabaseRefusal::Unreachable)
            << "does not exist";
        QTest::newRow("postgres: no server there")
            << Keeper::Postgres << "no server" << static_cast<int>(DatabaseRefusal::Unreachable)
            << "cannot open the database postgresql://postgres@127.0.0.1:";
    }
    void refusals()
    {
        QFETCH(Keeper, keeper);
        QFETCH(QString, setup);
        QFETCH(int, refusal);
        QFETCH(QString, reason);
        RecordsFixture fixture(keeper);
        PREPARE(fixture);
        QString address = fixture.address();
        QString error;
        if (setup == QLatin1String("text")) {
            QFile file(address);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("serial numbers\n1\n2\n");
        } else if (setup == QLatin1String("missing folder")) {
            address = fixture.filePath(QStringLiteral("gone/records.sqlite"));
        } else if (setup == QLatin1String("no server")) {
            address = QStringLiteral("postgresql://postgres@127.0.0.1:1/records");
        } else {
            QStringList statements = setup.split(QStringLiteral("; "));
            if (statements.first() == QLatin1String("ours")) {
                statements.removeFirst();
                QVERIFY2(fixture.open(error), qPrintable(error));
            }
            const std::optional<DatabaseLocation> location = parseDatabaseLocation(address, error);
            QVERIFY(location);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(
                    keeper == Keeper::Postgres ? "QPSQL" : "QSQLITE", "setup");
                db.setDatabaseName(keeper == Keeper::Postgres ? location->databaseName
                                                              : location->path);
                db.setHostName(location->host);
                db.setPort(location->port);
                db.setUserName(location->user);
                QVERIFY2(db.open(), qPrintable(db.lastError().text()));
                for (const QString &statement : statements) {
                    QSqlQuery query(db);
                    QVERIFY2(query.exec(statement), qPrintable(statement));
                }
                db.close();
            }
            QSqlDatabase::removeDatabase("setup");
        }
        const std::optional<DatabaseLocation> location = parseDatabaseLocation(address, error);
        QVERIFY2(location, qPrintable(error));
        RecordDatabase database(*location);
        QCOMPARE(static_cast<int>(database.open(error)), refusal);
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // The password of an address is used, never shown: not in the name the tool shows, not in
    // a refusal.
    void passwordNeverShown()
    {
        QString error;
        const std::optional<DatabaseLocation> location = parseDatabaseLocation(
            QStringLiteral("postgresql://line:s3cr3t-pw@127.0.0.1:1/records"), error);
        QVERIFY2(location, qPrintable(error));
        QCOMPARE(location->password, QStringLiteral("s3cr3t-pw"));
        QCOMPARE(location->displayName(), QStringLiteral("postgresql://line@127.0.0.1:1/records"));
        RecordDatabase database(*location);
        QCOMPARE(database.open(error), DatabaseRefusal::Unreachable);
        QVERIFY2(!error.contains(QStringLiteral("s3cr3t")), qPrintable(error));
        QVERIFY(
            !parseDatabaseLocation(QStringLiteral("postgresql://line:s3cr3t-pw@/records"), error));
        QVERIFY2(!error.contains(QStringLiteral("s3cr3t")), qPrintable(error));
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runTestClasses(
        argc, argv, {makeTestClass<RecordsTest>, makeSerialStateFileTest, makeKeptRecordsTest});
}

#include "tst_records.moc"
