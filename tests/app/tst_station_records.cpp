// The window's station keeps its records as the command-line station does: every chip's record
// in the database with the station, the operator and the lot, and its line in the run log.

#include "postgres_server.h"
#include "record_database.h"
#include "scripted_dialogs.h"
#include "station_bench.h"
#include "station_command_line.h"
#include "station_controller.h"
#include "station_tile.h"
#include "station_window.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <semaphore>
#include <set>

namespace {

// Takes a file path or a server address, which must be one that parses, as the location is used
// unchecked. A failure is printed and leaves the list without the expected records, so the
// caller's count fails with the reason in the output.
[[nodiscard]] QList<ChipRecord> recordsIn(const QString &database)
{
    QString error;
    const std::optional<DatabaseLocation> location = parseDatabaseLocation(database, error);
    RecordDatabase records(*location);
    QList<ChipRecord> found;
    // The two empty filters ask for all records; they are asked for only once the database has
    // opened.
    if (records.open(error) != DatabaseRefusal::None || !records.records({}, {}, found, error))
        qWarning("%s", qPrintable(error));
    return found;
}

// A log that cannot be opened gives no lines, which the callers see as a wrong count.
[[nodiscard]] QList<QByteArray> logLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // The last line ends with a newline too, so "a\nb\n" splits into three parts, the last of them
    // empty.
    lines.removeAll(QByteArray());
    return lines;
}

// The record database made, with a rule of the line that refuses every record of one chip: a
// database that answers, and says no.
void refuseRecordsOf(const QString &database, const RomCode &rom)
{
    {
        // Opening the database creates the chip_records table, which must exist before a trigger
        // can be put on it. The block closes this connection before the next one changes the file.
        QString error;
        RecordDatabase records(*parseDatabaseLocation(database, error));
        QVERIFY2(records.open(error) == DatabaseRefusal::None, qPrintable(error));
    }
    {
        // The connection and the query have to be destroyed before removeDatabase() below, since
        // Qt warns of a connection still in use; the block ends their lives in time.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing"));
        db.setDatabaseName(database);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // RAISE(ABORT) makes the insert fail with this message, and the test later looks for the
        // same words in the failure and the log. Inserts for other chips are not touched.
        QVERIFY(query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON chip_records "
                                          "WHEN NEW.rom = '%1' BEGIN SELECT RAISE(ABORT, "
                                          "'no records of this chip on this line'); END")
                               .arg(romDigits(rom))));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("refusing"));
}

} // namespace

// A test sets up the gateways, makes the station, scripts the operator's name, starts, waits in
// runUntil() for the expected number of verdicts, and then reads the database and the log back
// from disk.
class TestStationRecords : public QObject {
    Q_OBJECT

private slots:
    void init();
    void recordsAndLog();
    void databaseRefusedAtStart_data();
    void databaseRefusedAtStart();
    void refusedRecordFailsOnlyItsChip();
    void commandLineNamesTheRecords();
    void databaseGoneWhileRunning();

private:
    [[nodiscard]] StationSetup setup() const;
    [[nodiscard]] std::unique_ptr<StationWindow> makeStation(TwoGateways &gateways);
    void runUntil(StationWindow &station, int verdicts);

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedDialogs m_dialogs;
    QString m_database;
    QString m_log;
};

void TestStationRecords::init()
{
    // A new folder for every test and data row; the old one is removed with its database and log.
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = ScriptedDialogs();
    m_database = m_dir->filePath(QStringLiteral("records.sqlite"));
    m_log = m_dir->filePath(QStringLiteral("station.jsonl"));
}

// The operator is left out on purpose of the fields filled here, so Start has to ask for it and a
// test must script the answer. Tests may change the returned copy, as the refusal test does with
// the database.
StationSetup TestStationRecords::setup() const
{
    StationSetup setup = twoGatewaySetup(QDir(m_dir->path()), '\x5A');
    setup.database = m_database;
    setup.logFile = m_log;
    setup.station = QStringLiteral("line-1");
    setup.lot = QStringLiteral("LOT-9");
    return setup;
}

// The gateways must outlive the station, so the tests declare them first. The pausers have to be
// set before start(), when the workers begin to use them.
std::unique_ptr<StationWindow> TestStationRecords::makeStation(TwoGateways &gateways)
{
    auto station = std::make_unique<StationWindow>(gateways.ports(), m_dialogs, nullptr);
    station->controller().setPausers(gateways.pausers());
    return station;
}

// Verdicts count passes and failures together: "passed 2   failed 1" is 3. The number must be the
// exact total expected, because a count that goes past it does not satisfy the comparison.
void TestStationRecords::runUntil(StationWindow &station, int verdicts)
{
    // Waits until the counts are shown at all; before that there is nothing to read the numbers
    // from.
    QTRY_VERIFY_WITH_TIMEOUT(station.countsText().contains(QRegularExpression(
                                 QStringLiteral("^passed (\\d+)   failed (\\d+)"))),
                             5000);
    // The text is read anew at each try, as the workers change it while the test waits.
    const auto done = [&station] {
        const QRegularExpressionMatch counts =
            QRegularExpression(QStringLiteral("^passed (\\d+)   failed (\\d+)"))
                .match(station.countsText());
        return counts.captured(1).toInt() + counts.captured(2).toInt();
    };
    QTRY_COMPARE_WITH_TIMEOUT(done(), verdicts, 30000);
    station.stop();
    // stop() does not wait for the workers, so the test does. Reading the records or the log
    // sooner could miss a line still being written.
    QTRY_VERIFY_WITH_TIMEOUT(!station.running(), 30000);
}

// Two gateways, two PASS: each chip's record in the database with its serial, the station, the
// operator asked at Start and the lot; each chip's line in the log, the same line as the record's.
void TestStationRecords::recordsAndLog()
{
    TwoGateways gateways(true);
    const std::unique_ptr<StationWindow> station = makeStation(gateways);
    m_dialogs.textAnswers = {QStringLiteral("Ann")};
    QVERIFY(station->start(setup()));
    QCOMPARE(m_dialogs.asked.size(), 1); // the lot was given
    runUntil(*station, 2);
    for (StationTile *tile : station->tiles())
        QCOMPARE(tile->verdictText(), QStringLiteral("PASS"));

    const QList<ChipRecord> records = recordsIn(m_database);
    QCOMPARE(records.size(), 2);
    const QList<QByteArray> lines = logLines(m_log);
    QCOMPARE(lines.size(), 2);
    std::set<std::uint64_t> serials;
    // The gateways work side by side and may finish in either order, so the expected ROM is chosen
    // by the record's port, and the serials are gathered in a set.
    for (const ChipRecord &record : records) {
        QCOMPARE(record.command, QStringLiteral("station"));
        QCOMPARE(record.station, QStringLiteral("line-1"));
        QCOMPARE(record.operatorName, QStringLiteral("Ann"));
        QCOMPARE(record.lot, QStringLiteral("LOT-9"));
        QCOMPARE(record.result, QStringLiteral("ok"));
        QVERIFY(record.rom == chipRom(record.port == QLatin1String("A") ? 1 : 2));
        // The serial is optional and has to be present before it is dereferenced below.
        QVERIFY(record.serial);
        serials.insert(*record.serial);
        // A SHA-256 digest is 32 bytes, so 64 hex digits; the digest of what was read back must be
        // the same.
        QCOMPARE(record.sha256.size(), 64);
        QCOMPARE(record.readBackSha256, record.sha256);
        // The record keeps the log line byte for byte, so the two can be matched without parsing.
        QVERIFY(lines.contains(record.line));
        const QJsonObject line = QJsonDocument::fromJson(record.line).object();
        QCOMPARE(line.value(QStringLiteral("file")).toString(), setup().imageFile);
        // The serial in the line's JSON must agree with the record's own column.
        QCOMPARE(line.value(QStringLiteral("chip_fields"))
                     .toObject()
                     .value(QStringLiteral("serial"))
                     .toInteger(),
                 qint64(*record.serial));
    }
    // Two different serials from 500 up, with none skipped. Which chip got which is not fixed.
    QCOMPARE(serials, (std::set<std::uint64_t>{500, 501}));
}

void TestStationRecords::databaseRefusedAtStart_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("reason");
    // Names without a scheme are taken as relative to the test's folder, and server addresses are
    // used as they stand.
    QTest::newRow("a folder that is not there")
        << QStringLiteral("missing/records.sqlite") << QStringLiteral("does not exist");
    QTest::newRow("a file of something else")
        << QStringLiteral("image.bin") << QStringLiteral("cannot be read as one");
    // Nothing is expected to listen on port 1 of the local machine, so the connection is refused
    // there.
    QTest::newRow("a server that does not answer")
        << QStringLiteral("postgresql://line@127.0.0.1:1/records")
        << QStringLiteral("cannot open the database postgresql://line@127.0.0.1:1/records");
    // Refused as an address, unlike the row above, whose address is well formed but has no server
    // behind it.
    QTest::newRow("an address that is none") << QStringLiteral("postgresql://127.0.0.1/records")
                                             << QStringLiteral("is not a database address");
}

// A database that cannot be reached is refused at Start with its reason: no gateway is opened,
// no tile shown, nothing written into the chips.
void TestStationRecords::databaseRefusedAtStart()
{
    QFETCH(QString, database);
    QFETCH(QString, reason);
    TwoGateways gateways(true);
    const std::unique_ptr<StationWindow> station = makeStation(gateways);
    StationSetup refused = setup();
    // The rest of the setup stays valid, so the database is the one reason for a refusal.
    refused.database =
        database.startsWith(QLatin1String("postgresql:")) ? database : m_dir->filePath(database);
    m_dialogs.textAnswers = {QStringLiteral("Ann")};
    QVERIFY(!station->start(refused));
    QVERIFY(!station->running());
    QVERIFY(station->tiles().empty());
    QVERIFY2(station->problemText().contains(reason), qPrintable(station->problemText()));
    // Checked for each row: the reason shown to the operator must not speak of a password.
    QVERIFY(!station->problemText().contains(QLatin1String("password")));
    // The first byte of the first gateway's chip still reads FF, so no image was written.
    QCOMPARE(gateways.simulators[0]->chips()[0]->memory()[0], std::uint8_t(0xFF));
    // Started from a line PC's command line, the same refusal is returned for the terminal.
    refused.operatorName = QStringLiteral("Ann");
    // With the operator named there is nothing left to ask. The empty second argument means that
    // the command line itself was read without error.
    QCOMPARE(station->startFromCommandLine(refused, QString()), station->problemText());
    QVERIFY(!station->running());
}

// A record the database refuses (it answers, and says no) fails that chip with the database's
// reason; the station goes on: the next chip on the same probe and the other gateway's pass.
void TestStationRecords::refusedRecordFailsOnlyItsChip()
{
    TwoGateways gateways(true);
    // The first gateway now has chips 1 and 3 and the second has chip 2, which makes three
    // verdicts in all.
    gateways.simulators[0]->addChip(chipRom(3));
    // Has to come before start(), so that the rule is in place when the first record is inserted.
    refuseRecordsOf(m_database, chipRom(1));
    const std::unique_ptr<StationWindow> station = makeStation(gateways);
    m_dialogs.textAnswers = {QStringLiteral("Ann")};
    QVERIFY(station->start(setup()));
    runUntil(*station, 3);
    QVERIFY2(station->countsText().startsWith(QLatin1String("passed 2   failed 1")),
             qPrintable(station->countsText()));
    QCOMPARE(station->failures().size(), 1);
    QVERIFY2(
        station->failures().front().contains(QLatin1String("no records of this chip on this line")),
        qPrintable(station->failures().front()));

    // The ROM of a record is optional, so the list holds optionals too.
    QList<std::optional<RomCode>> recorded;
    for (const ChipRecord &record : recordsIn(m_database))
        recorded << record.rom;
    QCOMPARE(recorded.size(), 2);
    QVERIFY(!recorded.contains(chipRom(1)));
    // The log says what the database does not hold.
    const QList<QByteArray> lines = logLines(m_log);
    // Three lines against two records: the refused chip is logged as well.
    QCOMPARE(lines.size(), 3);
    int refusedLines = 0;
    for (const QByteArray &line : lines) {
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (entry.value(QStringLiteral("rom")).toString() != romDigits(chipRom(1)))
            continue;
        ++refusedLines;
        // The result names the database as the cause, so this failure can be told from one of the
        // chip itself.
        QCOMPARE(entry.value(QStringLiteral("result")).toString(), QStringLiteral("database"));
        QVERIFY(entry.value(QStringLiteral("message"))
                    .toString()
                    .contains(QLatin1String("no records of this chip on this line")));
    }
    // Without this count the loop would pass even if no line had the refused chip's ROM.
    QCOMPARE(refusedLines, 1);
}

// The line PC's start names the records and the operator: the window opens running, asks
// nothing, and keeps the records as named.
void TestStationRecords::commandLineNamesTheRecords()
{
    TwoGateways gateways(true);
    const std::unique_ptr<StationWindow> station = makeStation(gateways);
    // "--station" stands twice: the first is followed by the image file, the second gives the
    // station's name, line-2. The first argument is the program's name, as in a real start.
    const StationCommandLine read = readStationCommandLine({QStringLiteral("ds24b33-programmer"),
                                                            QStringLiteral("--station"),
                                                            setup().imageFile,
                                                            QStringLiteral("-p"),
                                                            QStringLiteral("A"),
                                                            QStringLiteral("-p"),
                                                            QStringLiteral("B"),
                                                            QStringLiteral("--serial"),
                                                            QStringLiteral("20:4"),
                                                            QStringLiteral("--serial-start"),
                                                            QStringLiteral("700"),
                                                            QStringLiteral("--db"),
                                                            m_database,
                                                            QStringLiteral("--log"),
                                                            m_log,
                                                            QStringLiteral("--station"),
                                                            QStringLiteral("line-2"),
                                                            QStringLiteral("--operator"),
                                                            QStringLiteral("Eve"),
                                                            QStringLiteral("--lot"),
                                                            QStringLiteral("L-3")});
    QVERIFY(read.setup);
    QCOMPARE(read.error, QString());
    // An empty answer means that the station started.
    QCOMPARE(station->startFromCommandLine(*read.setup, read.error), QString());
    QVERIFY(station->running());
    // The operator and the lot were both given, so no question was needed; no answer is scripted
    // here either.
    QVERIFY(m_dialogs.asked.isEmpty());
    runUntil(*station, 2);
    const QList<ChipRecord> records = recordsIn(m_database);
    QCOMPARE(records.size(), 2);
    for (const ChipRecord &record : records) {
        QCOMPARE(record.station, QStringLiteral("line-2"));
        QCOMPARE(record.operatorName, QStringLiteral("Eve"));
        QCOMPARE(record.lot, QStringLiteral("L-3"));
        // Serials count up from --serial-start, so two chips take 700 and 701, in either order.
        QVERIFY(*record.serial == 700 || *record.serial == 701);
    }
    QCOMPARE(logLines(m_log).size(), 2);
}

// The line's server goes away after Start, before the chips: the tiles say the station waits
// for the database, and once it is back the chips are programmed and recorded.
void TestStationRecords::databaseGoneWhileRunning()
{
    QString error;
    PostgresServer *server = sharedPostgresServer(error);
    // Where a server is required its absence is a failure; elsewhere the test is skipped with the
    // reason.
    if (!server) {
        if (PostgresServer::required())
            QFAIL(qPrintable(error));
        QSKIP(qPrintable(error));
    }
    // Replaces the SQLite path from init(), so that setup() and recordsIn() below both use the
    // server.
    m_database = server->createDatabase(QStringLiteral("station_window_gone"), error);
    QVERIFY2(!m_database.isEmpty(), qPrintable(error));

    // Each worker opens its records, then its gateway: held there until the server is down.
    TwoGateways gateways(true);
    // Counted from the worker threads and read by the test's thread, hence atomic. The counter and
    // the semaphore are declared before the station, so they outlive the workers that use them.
    std::atomic<int> opening{0};
    std::counting_semaphore<2> go(0);
    const PortFactory ports = gateways.ports();
    // Built here and not by makeStation(), because the port factory is wrapped to hold the workers
    // back.
    auto station = std::make_unique<StationWindow>(
        [&](const QString &name) {
            // Counted before the wait, so that a value of 2 tells the test that both workers have
            // arrived and are held here.
            ++opening;
            go.acquire();
            return ports(name);
        },
        m_dialogs, nullptr);
    station->controller().setPausers(gateways.pausers());
    m_dialogs.textAnswers = {QStringLiteral("Ann")};
    QVERIFY(station->start(setup()));
    QTRY_COMPARE_WITH_TIMEOUT(opening.load(), 2, 10000);
    // Both workers have opened their records by now, so the server goes away under open
    // connections and not during Start.
    QVERIFY(server->stop());
    // One permit for each worker; with fewer, a gateway would stay blocked and its tile would not
    // reach the waiting text.
    go.release(2);
    for (StationTile *tile : station->tiles())
        QTRY_VERIFY_WITH_TIMEOUT(
            tile->statusText().startsWith(QLatin1String("waiting for the database postgresql://")),
            20000);
    // The server has to come back at the same address, since the running station keeps the one it
    // was started with.
    QVERIFY2(server->restart(error), qPrintable(error));
    runUntil(*station, 2);
    for (StationTile *tile : station->tiles())
        QCOMPARE(tile->verdictText(), QStringLiteral("PASS"));
    // Exactly one record for each chip: the wait neither lost a record nor wrote one twice.
    QCOMPARE(recordsIn(m_database).size(), 2);
}

// Supplies main() with the application object that the station's widgets need.
QTEST_MAIN(TestStationRecords)
#include "tst_station_records.moc"
