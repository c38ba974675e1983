// The run log's line, byte for byte: scripts on a production line read these lines, some with a
// plain text match, so the key order, the spacing and the escape of each value are fixed.

#include "run_log.h"

#include "file_name_bytes.h"

#include <QJsonDocument>
#include <QTest>

class RunLogTest : public QObject {
    Q_OBJECT

private slots:
    void lineBytes_data();
    void lineBytes();
};

void RunLogTest::lineBytes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("withRom");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("chipFields"); // as JSON; empty: none written
    QTest::addColumn<QByteArray>("line"); // what follows "time", "port" and "rom"

    QTest::newRow("a scan that reached no chip")
        << "scan" << false << QString() << "cannot open port /dev/ttyUSB9: no such device" << 2
        << QByteArray()
        << QByteArray(R"("command": "scan", "file": null, "sha256": null, )"
                      R"("pages_written": 3, "retries": 1, "result": "bus", )"
                      R"("exit_code": 2, "message": "cannot open port )"
                      R"(/dev/ttyUSB9: no such device", "duration_ms": 1234})");
    QTest::newRow("quotes and backslashes")
        << "write" << true << R"(C:\images\"new".bin)"
        << R"(cannot open "C:\images\"new".bin")" << 4 << QByteArray()
        << QByteArray(R"("command": "write", "file": "C:\\images\\\"new\".bin", )"
                      R"("sha256": "5d41", "pages_written": 3, "retries": 1, "result": "file", )"
                      R"("exit_code": 4, "message": "cannot open \"C:\\images\\\"new\".bin\"", )"
                      R"("duration_ms": 1234})");
    // The three common ones by their short escape, every other control character as \u00XX
    // (\b and \f too); DEL and a slash stay as they are.
    QTest::newRow("control characters")
        << "verify" << true << QStringLiteral("a\tb\nc\rd")
        << QStringLiteral("\x01\x08\x0b\x0c\x1f\x7f/") << 3 << QByteArray()
        << QByteArray(R"("command": "verify", "file": "a\tb\nc\rd", "sha256": "5d41", )"
                      R"("pages_written": 3, "retries": 1, "result": "mismatch", "exit_code": 3, )"
                      R"("message": "\u0001\u0008\u000b\u000c\u001f)"
                      "\x7f"
                      R"(/", "duration_ms": 1234})");
    // Characters outside ASCII as UTF-8, those beyond the 16-bit plane too.
    QTest::newRow("non-ASCII")
        << "read" << true << QStringLiteral("Bilder/Grüße €.bin")
        << QStringLiteral("Bilder/Grüße €.bin: 2 pages \U0001F600") << 0 << QByteArray()
        << QByteArray("\"command\": \"read\", \"file\": \"Bilder/Gr\xc3\xbc\xc3\x9f"
                      "e \xe2\x82\xac.bin\", \"sha256\": \"5d41\", \"pages_written\": 3, "
                      "\"retries\": 1, \"result\": \"ok\", \"exit_code\": 0, \"message\": "
                      "\"Bilder/Gr\xc3\xbc\xc3\x9f"
                      "e \xe2\x82\xac.bin: 2 pages \xf0\x9f\x98\x80\", \"duration_ms\": 1234}");
    // A name's byte that is no UTF-8 keeps its escape, so that the name can be found again.
    QTest::newRow("a name that is no UTF-8")
        << "write" << true << fileNameFromBytes("old-\xff\xe4.bin")
        << fileNameFromBytes("old-\xff\xe4.bin") + QStringLiteral(": written") << 0 << QByteArray()
        << QByteArray(R"("command": "write", "file": "old-\udcff\udce4.bin", "sha256": "5d41", )"
                      R"("pages_written": 3, "retries": 1, "result": "ok", "exit_code": 0, )"
                      R"("message": "old-\udcff\udce4.bin: written", "duration_ms": 1234})");
    // The chip's own values stand before the message, as one compact object.
    QTest::newRow("chip fields")
        << "station" << true << QStringLiteral("image.hex") << QStringLiteral("PASS") << 0
        << QByteArray(R"({"crc16":"3A 7F","date":"2026-12-16","rom":"235A3C110000005B",)"
                      R"("serial":1234567})")
        << QByteArray(R"("command": "station", "file": "image.hex", "sha256": "5d41", )"
                      R"("pages_written": 3, "retries": 1, "result": "ok", "exit_code": 0, )"
                      R"("chip_fields": {"crc16":"3A 7F","date":"2026-12-16",)"
                      R"("rom":"235A3C110000005B","serial":1234567}, )"
                      R"("message": "PASS", "duration_ms": 1234})");
}

void RunLogTest::lineBytes()
{
    QFETCH(QString, command);
    QFETCH(bool, withRom);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(int, result);
    QFETCH(QByteArray, chipFields);
    QFETCH(QByteArray, line);

    LogEntry entry;
    entry.started = QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7, 42), Qt::UTC);
    entry.port = QStringLiteral("/dev/ttyUSB0");
    if (withRom)
        entry.rom = parseRomText(u"235A3C110000005B");
    entry.command = command;
    entry.file = file;
    // A scan holds no image.
    if (command != QLatin1String("scan"))
        entry.sha256 = "5d41";
    entry.pagesWritten = 3;
    entry.retries = 1;
    entry.result = static_cast<RunResult>(result);
    entry.message = message;
    entry.durationMs = 1234;
    // Who and for what: the station always has a name; operator and lot only when given.
    entry.station = QStringLiteral("line-2:/dev/ttyUSB0");
    entry.lot = withRom ? QStringLiteral("L-07") : QString();
    if (!chipFields.isEmpty())
        entry.chipFields = QJsonDocument::fromJson(chipFields).object();

    const QByteArray rom = withRom ? R"("235A3C110000005B")" : "null";
    QCOMPARE(logLine(entry),
             R"({"time": "2026-12-16T09:05:07.042Z", "port": "/dev/ttyUSB0", )"
             R"("station": "line-2:/dev/ttyUSB0", "operator": null, "lot": )"
                 + (withRom ? QByteArray(R"("L-07")") : QByteArray("null")) + R"(, "rom": )" + rom
                 + ", " + line);
}

QTEST_GUILESS_MAIN(RunLogTest)
#include "tst_run_log.moc"
