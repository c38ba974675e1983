// The production records and serial numbers as a line uses them: the real tool against the
// simulator on a pseudo-terminal, the serials in a state file, an SQLite file or a PostgreSQL
// server the test starts.
#include "cli_test_support.h"
#include "postgres_server.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

namespace {

// Runs the built tool as a separate process against simulated gateways and checks what is left
// behind: the bytes saved from each chip, the reserved serials, the log lines and the report. A
// test makes a fresh temporary folder, picks a keeper for the serials, starts one or two
// simulators, runs the tool, stops the simulator and only then reads the saved chip files. Later
// runs in a test reuse the same keeper, so what an earlier run reserved or recorded shows in the
// next. The last test needs no simulator: it feeds the report a log written by hand.
const QString ChipX = QStringLiteral("235A3C110000005B");
// Where both chips take part, ChipX is given to the simulator first, so it is the one that
// "--faulty-chip 1" hits and the one plugged in first; ChipY then shows which number comes next.
const QString ChipY = QStringLiteral("2330B3240000003A");

// Test data rows carry this value, and keeperOptions() turns it into command line options, so one
// test body serves all the keepers it has rows for.
enum class Keeper { StateFile, Sqlite, Postgres };

// The options that keep the serials in the keeper; empty (and the reason) when it is not there.
[[nodiscard]] QStringList keeperOptions(Keeper keeper, const QTemporaryDir &dir, QString &error)
{
    // The PostgreSQL server is shared by the tests of this process, so each call needs a database
    // name of its own: the first is cli_<pid>_0, the next cli_<pid>_1. The process id keeps two
    // test processes apart.
    static QAtomicInteger<int> counter;
    switch (keeper) {
    case Keeper::StateFile:
        // Only a path is handed over here; nothing is created. The folder is new for each row, so
        // numbering starts at 1.
        return {"--serial-state", dir.filePath("serials.json")};
    case Keeper::Sqlite:
        return {"--db", dir.filePath("records.sqlite")};
    case Keeper::Postgres: {
        PostgresServer *server = sharedPostgresServer(error);
        if (!server)
            return {};
        const QString address = server->createDatabase(
            QStringLiteral("cli_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++),
            error);
        // The empty address has to become an empty list: {"--db", ""} would hold two entries, pass
        // the callers' isEmpty() check and run the tool without a database.
        return address.isEmpty() ? QStringList() : QStringList{"--db", address};
    }
    }
    // Every enumerator returns above. A value outside the enum ends here and counts as a keeper
    // that is not there.
    return {};
}

// A keeper that is not there: the test fails where PostgreSQL is required (CI), or skips.
#define skipOrFail(error)                                                                          \
    do {                                                                                           \
        if (PostgresServer::required())                                                            \
            QFAIL(qPrintable(error));                                                              \
        QSKIP(qPrintable(error));                                                                  \
    } while (false)

// Reads the two-byte serial that "--serial 1E0:2" puts on a chip, low byte first: 06 00 gives 6,
// and 2C 01 gives 0x2C + 0x01 * 256 = 300. The array must hold at least 0x1E2 bytes, which a full
// 512-byte chip file does.
[[nodiscard]] int serialOf(const QByteArray &chip)
{
    // The casts keep bytes from 0x80 up positive where char is signed; without them FF would turn
    // into -1 and spoil the whole number.
    return static_cast<unsigned char>(chip[0x1E0]) | static_cast<unsigned char>(chip[0x1E1]) << 8;
}

} // namespace

// Lets a Keeper travel through the test table's addColumn and QFETCH. It stands outside the
// unnamed namespace because it specialises a Qt template, and before the class because the inline
// test bodies already need it.
Q_DECLARE_METATYPE(Keeper)

class CliRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // A chip whose write failed keeps its serial reserved when the page that holds the serial
    // may have been copied, and gives it back when the write failed before that page. The
    // first chip is write-protected: its write fails at page 0.
    void failedChipKeepsOrGivesBackItsSerial_data()
    {
        QTest::addColumn<Keeper>("keeper");
        QTest::addColumn<QString>("serialAt");
        // The number the second chip must carry: 1 when the failed chip gave its serial back, 2
        // when serial 1 stays reserved.
        QTest::addColumn<int>("nextChipGets");
        for (const auto &[keeper, name] :
             {std::pair{Keeper::StateFile, "state file"}, std::pair{Keeper::Sqlite, "sqlite"},
              std::pair{Keeper::Postgres, "postgres"}}) {
            // 0x1E0 is 480, and 480 / 32 puts the serial in page 15. The write fails at page 0, so
            // the serial cannot have reached the chip and 1 is free for the next one.
            QTest::addRow("%s: failed before the serial's page", name) << keeper << "1E0:2" << 1;
            // Here the serial is bytes 0 and 1 of page 0, the very page that fails. The chip may
            // hold it, so the next chip has to get 2.
            QTest::addRow("%s: failed at the serial's page", name) << keeper << "0:2" << 2;
        }
    }
    void failedChipKeepsOrGivesBackItsSerial()
    {
        QFETCH(Keeper, keeper);
        QFETCH(QString, serialAt);
        QFETCH(int, nextChipGets);
        QTemporaryDir dir;
        QString keeperError;
        const QStringList records = keeperOptions(keeper, dir, keeperError);
        // skipOrFail is a macro because QFAIL and QSKIP return from the function they are written
        // in; it has to expand in the test body itself to end the test.
        if (records.isEmpty())
            skipOrFail(keeperError);
        const QString image = dir.filePath("page0.bin");
        // 32 bytes fill exactly one page, and 42 differs from the FF of an unwritten chip, so a
        // written page can be told from an untouched one.
        QVERIFY(writeFile(image, QByteArray(32, '\x42')));
        SimProcess sim;
        QVERIFY(sim.start({"--rom", ChipX, "--rom", ChipY, "--write-protect", "--faulty-chip", "1",
                           "--save-dir", dir.path()}));
        // Both runs get the same keeper options, so the second run starts from whatever the failed
        // one left there.
        const QStringList common =
            QStringList{"-p", sim.path(), "--pace", "fast", "-q", "--serial", serialAt} + records;

        // The failing chip has to go first: it takes serial 1, and only then can the second chip's
        // number tell whether 1 was kept or given back.
        const CliRun failed = runCli(common + QStringList{"-r", ChipX, "write", image});
        QVERIFY2(failed.exitCode != 0, failed.describe().constData());
        const CliRun passed = runCli(common + QStringList{"-r", ChipY, "write", image});
        QVERIFY2(passed.exitCode == 0, passed.describe().constData());
        QVERIFY(sim.stop());
        const QByteArray chip = readFile(savedChipFile(dir.path(), ChipY));
        // serialOf() reads at 1E0 only, so the row with the serial at 0 is decoded here in the
        // same byte order. Had the image gone out without a serial, this would read 0x4242 = 16962
        // and the comparison would fail.
        const int got = serialAt == QLatin1String("0:2")
            ? (static_cast<unsigned char>(chip[0]) | static_cast<unsigned char>(chip[1]) << 8)
            : serialOf(chip);
        QCOMPARE(got, nextChipGets);

        // The reservation the engineer sees: the failed chip's, only where it may hold it.
        const CliRun listing = runCli(QStringList{"serials"} + records);
        QVERIFY2(listing.exitCode == 0, listing.describe().constData());
        // Compares two truths, so it checks both ways: the row for serial 1 with ChipX must be
        // listed when the next chip got 2, and must be absent when it got 1.
        QCOMPARE(listing.outText().contains(QStringLiteral("1       ") + ChipX), nextChipGets == 2);
        if (nextChipGets == 2) {
            const CliRun released = runCli(QStringList{"serials", "release", "1"} + records);
            QVERIFY2(released.exitCode == 0, released.describe().constData());
            QVERIFY2(released.outText().contains(QStringLiteral("serial 1 released"))
                         && released.outText().contains(ChipX)
                         && released.outText().contains(QStringLiteral("back in the pool")),
                     released.describe().constData());
            // A new process lists the serials again, which shows that the release was stored in
            // the keeper and was not just reported by the run that made it.
            const CliRun after = runCli(QStringList{"serials"} + records);
            QVERIFY2(after.outText().contains(QStringLiteral("back in the pool: 1\n")),
                     after.describe().constData());
        }
    }

    // A state file serves one run at a time: a second run sharing it is refused before it
    // sends anything, and told which process holds it.
    void stateFileServesOneRunAtATime()
    {
        QTemporaryDir dir;
        const QString state = dir.filePath("serials.json");
        const QString image = dir.filePath("page0.bin");
        QVERIFY(writeFile(image, QByteArray(32, '\x42')));
        SimProcess stationSim;
        // No chip is given to this simulator, so the station stays waiting and keeps the state
        // file in use for as long as the test needs it.
        QVERIFY(stationSim.start({"--hotplug"}));
        QProcess station;
        // Started directly and not through runCli(), because this process has to stay alive while
        // the second run is tried.
        station.start(QStringLiteral(CLI_PATH),
                      {"-p", stationSim.path(), "--serial", "1E0:2", "--serial-state", state,
                       "station", image});
        QVERIFY(station.waitForStarted());
        QByteArray out;
        QDeadlineTimer deadline(60'000);
        // The second run may start only once the station says it waits; started sooner, the two
        // would race for the state file. Output is collected across reads, as the text can arrive
        // in pieces.
        while (!out.contains("waiting for a chip") && !deadline.hasExpired()) {
            station.waitForReadyRead(100);
            out += station.readAllStandardOutput();
        }
        QVERIFY2(out.contains("waiting for a chip"), out.constData());

        // The second run gets a simulator and a port of its own, so the state file is the only
        // thing the two runs share and the refusal can come from nothing else.
        SimProcess sim;
        QVERIFY(sim.start({"--rom", ChipX, "--save-dir", dir.path()}));
        const CliRun second = runCli(
            {"-p", sim.path(), "--serial", "1E0:2", "--serial-state", state, "write", image});
        QCOMPARE(second.exitCode, 4);
        QVERIFY2(second.errText().contains(QStringLiteral("in use by another run"))
                     && second.errText().contains(QString::number(station.processId())),
                 second.describe().constData());
        // The station is ended only after the refusal has been checked, since the message must
        // name the process id of a run that still holds the file.
        QVERIFY(::kill(static_cast<pid_t>(station.processId()), SIGINT) == 0);
        QVERIFY(station.waitForFinished(60'000));
        QVERIFY(sim.stop());
        // All 512 bytes still FF: neither the image's 42 nor a serial reached the chip.
        QCOMPARE(readFile(savedChipFile(dir.path(), ChipX)), QByteArray(512, '\xFF'));
    }

    // A database that cannot be used is refused before any chip is touched, with its own exit
    // code.
    void unusableDatabaseRefusedBeforeAnyChip_data()
    {
        QTest::addColumn<QString>("database"); // "foreign" makes an SQLite file of another program
        QTest::addColumn<QString>("reason");
        // An address on the local machine at port 1, where no server is expected to listen, so the
        // connection fails without needing PostgreSQL installed.
        QTest::newRow("no server")
            << "postgresql://line@127.0.0.1:1/records"
            << "cannot open the database postgresql://line@127.0.0.1:1/records";
        QTest::newRow("another program's file") << "foreign"
                                                << "cannot be read as one";
        // SQLite can create a missing file but not a missing folder, so the path fails because of
        // its folder.
        QTest::newRow("a folder that is not there") << "missing/records.sqlite"
                                                    << "does not exist";
    }
    void unusableDatabaseRefusedBeforeAnyChip()
    {
        QFETCH(QString, database);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The column holds a short name for the case, turned here into a usable path. Relative
        // paths are moved into the temporary folder, and a postgresql: address stays as it is.
        if (database == QLatin1String("foreign")) {
            database = dir.filePath("records.sqlite");
            // Plain comma-separated text lacks the header an SQLite file starts with, so the file
            // exists and can be opened but is no database.
            QVERIFY(writeFile(database, "serial,rom\n1,23\n"));
        } else if (!database.startsWith(QLatin1String("postgresql:"))) {
            database = dir.filePath(database);
        }
        const QString image = dir.filePath("page0.bin");
        QVERIFY(writeFile(image, QByteArray(32, '\x42')));
        SimProcess sim;
        QVERIFY(sim.start({"--rom", ChipX, "--save-dir", dir.path()}));
        const CliRun run =
            runCli({"-p", sim.path(), "--serial", "1E0:2", "--db", database, "write", image});
        // Exit code 5 stands for the database; a state file in use by another run ends with 4.
        QCOMPARE(run.exitCode, 5);
        QVERIFY2(run.errText().contains(reason), run.describe().constData());
        QVERIFY(sim.stop());
        QCOMPARE(readFile(savedChipFile(dir.path(), ChipX)), QByteArray(512, '\xFF'));
    }

    // Two gateways at once on one database: every chip its own number, every chip its record.
    void twoGatewaysShareOneDatabase_data()
    {
        QTest::addColumn<Keeper>("keeper");
        // Only the two databases get a row, as the test also reads the chips' records back through
        // the report.
        QTest::newRow("sqlite") << Keeper::Sqlite;
        QTest::newRow("postgres") << Keeper::Postgres;
    }
    void twoGatewaysShareOneDatabase()
    {
        QFETCH(Keeper, keeper);
        QTemporaryDir dir;
        QString keeperError;
        const QStringList records = keeperOptions(keeper, dir, keeperError);
        if (records.isEmpty())
            skipOrFail(keeperError);
        const QString image = dir.filePath("page0.bin");
        QVERIFY(writeFile(image, QByteArray(32, '\x42')));
        // Each simulator saves into a folder of its own, so the files of the two gateways cannot
        // mix.
        const QString left = dir.filePath("left");
        const QString right = dir.filePath("right");
        QVERIFY(QDir().mkpath(left) && QDir().mkpath(right));
        SimProcess first;
        SimProcess second;
        QVERIFY(first.start({"--devices", "3", "--save-dir", left}));
        // These three ROM codes are given by hand so that they differ from those of the first
        // simulator's three chips; the report below counts six different chips.
        QVERIFY(second.start({"--rom", "23110000000000C4", "--rom", "2322000000000070", "--rom",
                              "233300000000001C", "--save-dir", right}));
        const CliRun run =
            runCli(QStringList{"-p", first.path(), "-p", second.path(), "--pace", "fast", "--all",
                               "-q", "--serial", "1E0:2", "--lot", "L-1", "write", image}
                   + records);
        QVERIFY2(run.exitCode == 0, run.describe().constData());
        QVERIFY(first.stop() && second.stop());
        // A set drops duplicates and order. Which chip gets which number is left open, but two
        // chips sharing number 3 would leave five entries, and a skipped number would bring in a
        // 7; both fail the comparison.
        QSet<int> serials;
        for (const QString &folder : {left, right}) {
            for (const QString &name : QDir(folder).entryList({"*.bin"}))
                serials.insert(serialOf(readFile(QDir(folder).filePath(name))));
        }
        QCOMPARE(serials, (QSet<int>{1, 2, 3, 4, 5, 6}));
        const CliRun report = runCli(QStringList{"report", "--format", "csv"} + records);
        QVERIFY2(report.outText().contains(QStringLiteral("passed,6\nfailed,0\nchips,6\n"))
                     && report.outText().contains(QStringLiteral("lowest_serial,1\n"
                                                                 "highest_serial,6\n"
                                                                 "serials_used,6\n"))
                     && report.outText().contains(QStringLiteral("\nL-1,6,0\n")),
                 report.describe().constData());
    }

    // The line's server restarts in the middle of a station run: the station says it waits,
    // programs no chip meanwhile, and goes on with the next number once the server is back.
    // The password in the address (the test server takes any) is shown nowhere: not in the
    // process's arguments, its output, the log or the records.
    void stationWaitsForItsDatabase()
    {
        QString error;
        PostgresServer *server = sharedPostgresServer(error);
        if (!server)
            skipOrFail(error);
        const QString database = server->createDatabase(
            QStringLiteral("cli_wait_%1").arg(QCoreApplication::applicationPid()), error);
        QVERIFY2(!database.isEmpty(), qPrintable(error));
        const QString secret = QStringLiteral("pw-never-shown");
        const QString withPassword = QString(database).replace(
            QStringLiteral("//postgres@"), QStringLiteral("//postgres:%1@").arg(secret));
        QTemporaryDir dir;
        const QString image = dir.filePath("page0.bin");
        const QString log = dir.filePath("station.jsonl");
        QVERIFY(writeFile(image, QByteArray(32, '\x42')));
        SimProcess sim;
        QVERIFY(sim.start({"--rom", ChipX, "--rom", ChipY, "--hotplug", "--save-dir", dir.path()}));
        QProcess station;
        // Progress lines and the message about the database may come on either stream; merged,
        // waitFor() finds both in one text.
        station.setProcessChannelMode(QProcess::MergedChannels);
        station.start(QStringLiteral(CLI_PATH),
                      {"-p", sim.path(), "--pace", "fast", "--serial", "1E0:2", "--db", database,
                       "--log", log, "station", image});
        QVERIFY(station.waitForStarted());
        QByteArray out;
        // Searches everything printed since the start, not just new output, so each awaited text
        // must be one that has not appeared before; the rising pass count sees to that. It gives
        // up after 60 seconds or when the station exits, and leaves the check to the caller, which
        // can then show the output.
        const auto waitFor = [&](const QByteArray &text) {
            QDeadlineTimer deadline(60000);
            while (!out.contains(text) && !deadline.hasExpired()
                   && station.state() == QProcess::Running) {
                station.waitForReadyRead(100);
                out += station.readAll();
            }
            return out.contains(text);
        };
        // The simulator takes its hotplug commands as signals: SIGUSR1 brings in the next part,
        // and SIGUSR2 is sent before the following one.
        const auto plug = [&sim](int signal) {
            QVERIFY(::kill(static_cast<pid_t>(sim.process().processId()), signal) == 0);
        };
        QVERIFY2(waitFor("waiting for a chip"), out.constData());
        const QByteArray arguments =
            readFile(QStringLiteral("/proc/%1/cmdline").arg(station.processId()));
        QVERIFY2(arguments.contains("--db") && !arguments.contains(secret.toUtf8()),
                 arguments.constData());
        plug(SIGUSR1);
        // The first chip must be finished before the server stops; otherwise the outage could fall
        // into the middle of its record.
        QVERIFY2(waitFor("(passed 1, failed 0)"), out.constData());
        QVERIFY(server->stop());
        plug(SIGUSR2);
        plug(SIGUSR1); // the second part, while the database is away
        QVERIFY2(waitFor("does not answer; waiting for it (Ctrl+C to stop)"), out.constData());
        // Gives the station time to do something wrong. Checked at once, the log could still have
        // one line merely because a second write had not got that far.
        QTest::qWait(500);
        QCOMPARE(readFile(log).count('\n'), 1); // nothing programmed meanwhile
        QVERIFY2(server->restart(error), qPrintable(error));
        // No signal is sent after the restart, so this pass is the part that was plugged in during
        // the outage, taken up without being plugged again.
        QVERIFY2(waitFor("(passed 2, failed 0)"), out.constData());
        QVERIFY(::kill(static_cast<pid_t>(station.processId()), SIGINT) == 0);
        QVERIFY(station.waitForFinished(60000));
        out += station.readAll();
        // Stopping the station with Ctrl+C is its normal end and gives exit code 0, even after an
        // outage.
        QVERIFY2(station.exitCode() == 0, out.constData());
        QVERIFY(sim.stop());
        // The number after the first chip's 1, so waiting used up no serial; a 3 here would mean
        // one was lost during the outage.
        QCOMPARE(serialOf(readFile(savedChipFile(dir.path(), ChipY))), 2);
        const CliRun report = runCli({"report", "--format", "csv", "--db", database});
        QVERIFY2(report.outText().contains(QStringLiteral("passed,2\nfailed,0\n")),
                 report.describe().constData());
        QVERIFY(!out.contains(secret.toUtf8()) && !readFile(log).contains(secret.toUtf8()));
    }

    // The report over logs of known counts: chip A failed on the bus and passed on its second
    // try, B passed, C failed its verification; a scan and a line before any chip count for
    // nothing; the next day's chip D falls outside --until.
    // A record the database refuses while it answers (here a rule of the line's own on one
    // chip) fails that chip with the database's reason and exit code 5; the other chip of the
    // same run is written and recorded, and the log says what the database does not hold.
    void refusedRecordFailsItsChipOnly()
    {
        QTemporaryDir dir;
        const QString database = dir.filePath("records.sqlite");
        // Listing the serials makes the tool set up its tables in the new file. The trigger below
        // needs chip_records to exist.
        const CliRun made = runCli({"serials", "--db", database});
        QVERIFY2(made.exitCode == 0, made.describe().constData());
        {
            // The inner block makes the connection and its query go out of scope before
            // removeDatabase(), which Qt requires; otherwise it warns that the connection is still
            // in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "rule");
            db.setDatabaseName(database);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // RAISE(ABORT) undoes the insert and hands its text back as the error, which the tool
            // must pass on. The WHEN clause limits this to ChipX, so the database works normally
            // for ChipY.
            QVERIFY(query.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON "
                                              "chip_records WHEN NEW.rom = '%1' BEGIN SELECT "
                                              "RAISE(ABORT, 'not on this line'); END")
                                   .arg(ChipX)));
            db.close();
        }
        QSqlDatabase::removeDatabase("rule");
        const QString image = dir.filePath("page0.bin");
        QVERIFY(writeFile(image, QByteArray(32, '\x42')));
        const QString log = dir.filePath("write.jsonl");
        SimProcess sim;
        QVERIFY(sim.start({"--rom", ChipX, "--rom", ChipY}));
        const CliRun run = runCli({"-p", sim.path(), "--pace", "fast", "--serial", "1E0:2", "--db",
                                   database, "--log", log, "--all", "write", image});
        QVERIFY(sim.stop());
        // One refused record is enough for exit code 5, although the other chip passed.
        QVERIFY2(run.exitCode == 5, run.describe().constData());
        QVERIFY2(run.errText().contains(QStringLiteral("the database did not take the record: "))
                     && run.errText().contains(QStringLiteral("not on this line")),
                 run.describe().constData());
        QVERIFY2(run.outText().contains(QStringLiteral("1 of 2 chips programmed")),
                 run.describe().constData());
        // Keyed by ROM code, so the check does not depend on the order in which the chips were
        // logged. The empty piece after the last line break is skipped.
        QMap<QString, QString> results;
        for (const QByteArray &line : readFile(log).split('\n')) {
            if (!line.isEmpty()) {
                const QJsonObject entry = QJsonDocument::fromJson(line).object();
                results.insert(entry.value("rom").toString(), entry.value("result").toString());
            }
        }
        // The log keeps the refused chip with the result "database", while the report below finds
        // only one pass: the log is where the missing record can be seen.
        QCOMPARE(results.value(ChipX), QStringLiteral("database"));
        QCOMPARE(results.value(ChipY), QStringLiteral("ok"));
        const CliRun report = runCli({"report", "--format", "csv", "--db", database});
        QVERIFY2(report.outText().contains(QStringLiteral("passed,1\n")),
                 report.describe().constData());
    }

    void reportOfLogs()
    {
        QTemporaryDir dir;
        const QString log = dir.filePath("line.jsonl");
        // A line as --log writes it, with the fields a report reads.
        const auto line = [](const char *time, const char *station, const char *rom,
                             const char *command, const char *result, int serial) {
            // A null rom pointer becomes a JSON null, which is how an entry without a chip looks,
            // such as a scan or a bus fault before a chip was found.
            QJsonObject entry{
                {"time", time},       {"port", "p"},
                {"station", station}, {"operator", QJsonValue::Null},
                {"lot", "L-7"},       {"rom", rom ? QJsonValue(rom) : QJsonValue::Null},
                {"command", command}, {"result", result},
                {"exit_code", 0},     {"message", "m"},
                {"duration_ms", 1}};
            // Serial 0 means none: the entry then has no chip_fields at all, rather than a serial
            // of 0 that would lower the report's lowest serial.
            if (serial > 0)
                entry.insert("chip_fields", QJsonObject{{"serial", serial}});
            // The compact form has no line breaks inside, so each entry stays on one line, as the
            // log format needs.
            return QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
        };
        const int none = 0;
        QVERIFY(writeFile(
            log,
            line("2027-01-02T08:00:00.000Z", "s1", "2301000000000000", "write", "bus", none)
                + line("2027-01-02T08:01:00.000Z", "s1", "2301000000000000", "write", "ok", 10)
                + line("2027-01-02T08:02:00.000Z", "s2", "2302000000000000", "station", "ok", 11)
                + line("2027-01-02T08:03:00.000Z", "s2", "2303000000000000", "station", "mismatch",
                       none)
                + line("2027-01-02T08:04:00.000Z", "s2", nullptr, "station", "bus", none)
                + line("2027-01-02T08:05:00.000Z", "s1", nullptr, "scan", "ok", none)
                + line("2027-01-03T08:00:00.000Z", "s1", "2304000000000000", "write", "ok", 12)));
        // The day given to --until is included: the entries of 2 January count and the one of 3
        // January does not.
        const CliRun csv = runCli({"report", "--format", "csv", "--until", "2027-01-02", log});
        QVERIFY2(csv.exitCode == 0, csv.describe().constData());
        // Three chips count: 2301 failed and then passed, 2302 passed, 2303 failed. Only 2302
        // passed at its first try, so the yield is 1 / 3 = 0.3333, while passes and failures count
        // tries, two of each. The bus fault without a ROM code is left out, so "bus" stays at 1.
        QCOMPARE(csv.outText(),
                 QStringLiteral("measure,value\n"
                                "passed,2\n"
                                "failed,2\n"
                                "chips,3\n"
                                "first_pass_yield,0.3333\n"
                                "lowest_serial,10\n"
                                "highest_serial,11\n"
                                "serials_used,2\n"
                                "\n"
                                "cause,failed\n"
                                "bus,1\n"
                                "mismatch,1\n"
                                "\n"
                                "station,passed,failed\n"
                                "s1,1,1\n"
                                "s2,1,1\n"
                                "\n"
                                "lot,passed,failed\n"
                                "L-7,2,2\n"
                                "\n"
                                "day,passed,failed\n"
                                "2027-01-02,2,2\n"));
        // Without a date limit chip 2304 joins in, passed at its first try: 2 of 4 chips, 50.0 %.
        const CliRun text = runCli({"report", log});
        QVERIFY2(
            text.outText().contains(QStringLiteral("First-pass yield    50.0 % (2 of 4 chips)")),
            text.describe().constData());
        // From 3 January on only chip 2304 is left, hence a single pass in the table.
        const CliRun html = runCli({"report", "--format", "html", "--since", "2027-01-03", log});
        QVERIFY2(html.exitCode == 0 && html.outText().startsWith(QStringLiteral("<!DOCTYPE html>"))
                     && html.outText().contains(QStringLiteral("<svg"))
                     && html.outText().contains(QStringLiteral("<tr><th>Passed</th><td>1</td>")),
                 html.describe().constData());
    }
};

// Builds a main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(CliRecordsTest)

#include "tst_cli_records.moc"
