/*
 * Checks what SerialStateFile refuses, what numbers it hands out and what it leaves on disk,
 * working on files in a temporary directory. A test prepares serials.json or leaves it absent,
 * builds the object with a starting number and the largest number the field can hold, and must get
 * open() to succeed before it asks reserve() for a number. An open object keeps other runs off the
 * file until it is destroyed, so the tests that open the same path again end the first object
 * beforehand. Failures come back as text, of which the tests look for a telling part.
 */
#include "serial_state_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The largest number a field of two bytes can hold, 65535; 65536 is the first one that must be
// refused.
constexpr std::uint64_t TwoBytes = 0xFFFF;
// 18446744073709551615. It is beyond a signed 64-bit integer and beyond what a double holds
// exactly, so a detour through either type would change the numbers near it.
constexpr std::uint64_t EightBytes = 0xFFFFFFFFFFFFFFFFULL;

// True only if every byte was taken. The file is closed when the function returns, so the object
// under test reads the complete text.
[[nodiscard]] bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A file that cannot be opened gives an empty array, so the caller's check on the content fails
// instead of the read.
[[nodiscard]] QByteArray readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The two differ in the second byte alone, which is enough for reserve() to treat them as
// different chips.
const RomCode ChipA{0x23, 0xAA, 0, 0, 0, 0, 0, 0};
const RomCode ChipB{0x23, 0xBB, 0, 0, 0, 0, 0, 0};

} // namespace

// The tests share no state: each works in a directory of its own, so they can run singly and in
// whatever order.
class SerialStateFileTest : public QObject {
    Q_OBJECT

private slots:
    // What is not a serial state is refused at the start, with the reason; nothing is handed
    // out of it.
    void refusedStates_data()
    {
        QTest::addColumn<QByteArray>("state");
        // A row's value must have exactly the column's type. std::uint64_t is unsigned long on
        // some platforms and not qulonglong, hence the explicit qulonglong in each row.
        QTest::addColumn<qulonglong>("largest");
        QTest::addColumn<QString>("reason");

        QTest::newRow("not JSON") << QByteArray("next=12") << qulonglong{TwoBytes}
                                  << "not a JSON object";
        QTest::newRow("next a fraction")
            << QByteArray(R"({"next": 1.5})") << qulonglong{TwoBytes} << "\"next\" is not";
        // 1e30 is a whole number, so a check for fractions alone would let it through; it lies far
        // above the top of 64 bits, about 1.8e19.
        QTest::newRow("next past any integer")
            << QByteArray(R"({"next": 1e30})") << qulonglong{TwoBytes} << "\"next\" is not";
        QTest::newRow("next negative")
            << QByteArray(R"({"next": -3})") << qulonglong{TwoBytes} << "\"next\" is not";
        QTest::newRow("free holds a word") << QByteArray(R"({"next": 9, "free": ["a"]})")
                                           << qulonglong{TwoBytes} << "a number in \"free\"";
        QTest::newRow("free holds a fraction") << QByteArray(R"({"next": 9, "free": [3.7]})")
                                               << qulonglong{TwoBytes} << "a number in \"free\"";
        QTest::newRow("free holds null") << QByteArray(R"({"next": 9, "free": [null]})")
                                         << qulonglong{TwoBytes} << "a number in \"free\"";
        QTest::newRow("free holds -1") << QByteArray(R"({"next": 9, "free": [-1]})")
                                       << qulonglong{TwoBytes} << "a number in \"free\"";
        // All three numbers are below 9 and fit the field, so only the repetition can be the
        // reason. Accepted, it would give 7 to two chips.
        QTest::newRow("a number twice") << QByteArray(R"({"next": 9, "free": [7, 7, 2]})")
                                        << qulonglong{TwoBytes} << "7 is listed twice";
        // 4 already belongs to a chip; taken from the free list as well, it would go to a second
        // one.
        QTest::newRow("free and reserved at once")
            << QByteArray(R"({"next": 9, "free": [4], "reserved": [{"number": 4, "rom": )"
                          R"("23AA000000000000"}]})")
            << qulonglong{TwoBytes} << "4 is listed twice";
        // The counter would go 9, 10, 11, 12, so 12 would be handed out once from the list and
        // once more by the counter.
        QTest::newRow("a free number the counter will reach")
            << QByteArray(R"({"next": 9, "free": [12]})") << qulonglong{TwoBytes}
            << "12 in \"free\" is not below \"next\" (9)";
        // 65536 is below 70000 and so passes the rule of the row before; only the width of the
        // field rules it out. The expected text names the free number although "next" is too large
        // as well.
        QTest::newRow("a free number the field cannot hold")
            << QByteArray(R"({"next": 70000, "free": [65536]})") << qulonglong{TwoBytes}
            << "65536 in \"free\" does not fit the field";
        QTest::newRow("a reservation without its chip")
            << QByteArray(R"({"next": 9, "reserved": [{"number": 4}]})") << qulonglong{TwoBytes}
            << "names no ROM code";
        // With nothing free the counter is the only source, and it stands one above the largest
        // number.
        QTest::newRow("the next number does not fit the field")
            << QByteArray(R"({"next": 65536, "free": []})") << qulonglong{TwoBytes}
            << "no serial number left that the field can hold (the largest is 65535)";
        // Above the top of 64 bits there is no larger integer to write for a counter that is used
        // up; null stands in its place.
        QTest::newRow("the numbers ran out") << QByteArray(R"({"next": null, "free": []})")
                                             << qulonglong{EightBytes} << "no serial number left";
    }
    void refusedStates()
    {
        QFETCH(QByteArray, state);
        QFETCH(qulonglong, largest);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("serials.json"));
        QVERIFY(writeText(path, state));
        // The starting number 1 would be usable, so a refusal shows that a bad file is not quietly
        // replaced by a fresh start.
        SerialStateFile file(path, 1, 1, largest, QStringLiteral("bench"));
        QString error;
        QVERIFY(!file.open(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    // A state file that could not be saved is found before any chip is touched.
    void unwritableStateIsRefusedAtTheStart()
    {
        // The directory "missing" is never created. An absent state file alone is no error, as
        // topOfSixtyFourBits() opens without one; here it is the place to save to that is lacking.
        QTemporaryDir dir;
        SerialStateFile file(dir.filePath(QStringLiteral("missing/serials.json")), 1, 1, TwoBytes,
                             {});
        QString error;
        QVERIFY(!file.open(error));
        QVERIFY2(error.contains(QStringLiteral("missing/serials.json")), qPrintable(error));
    }

    // A second run on the same file is refused, naming the run that holds it; once that run is
    // gone (a process killed leaves its lock behind, which is taken over) the file opens.
    void oneRunAtATime()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("serials.json"));
        QString error;
        // Held by pointer so that the test can end this run midway, at reset().
        auto first = std::make_unique<SerialStateFile>(path, 1, 1, TwoBytes, QString());
        QVERIFY2(first->open(error), qPrintable(error));
        SerialStateFile second(path, 1, 1, TwoBytes, QString());
        QVERIFY(!second.open(error));
        // Both objects live in this process, so the run named in the message has the test's own
        // process id.
        QVERIFY2(error.contains(QStringLiteral("in use by another run"))
                     && error.contains(QString::number(QCoreApplication::applicationPid())),
                 qPrintable(error));
        // Destroying the first object gives up its hold on the file. The refused second one is
        // still alive, so the next open also shows that a failed open() keeps nothing locked.
        first.reset();
        SerialStateFile third(path, 1, 1, TwoBytes, QString());
        QVERIFY2(third.open(error), qPrintable(error));
    }

    // The numbers at the top of 64 bits: saved exactly (not negative, not rounded), read back by
    // the next run, and the counter stops at the top instead of wrapping to the bottom.
    void topOfSixtyFourBits()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("serials.json"));
        // One below the largest, which leaves exactly two numbers: this one and EightBytes.
        const std::uint64_t top = EightBytes - 1;
        QString error;
        {
            // The inner block ends this run before the next one opens the same file.
            SerialStateFile file(path, top, 1, EightBytes, QString());
            QVERIFY2(file.open(error), qPrintable(error));
            SerialReservation reservation;
            QVERIFY(file.reserve(ChipA, false, reservation, error));
            QCOMPARE(reservation.number, top);
        }
        // The number is stored as text in quotes; as a double it would be rounded to
        // 18446744073709551616.
        QVERIFY2(readText(path).contains("\"18446744073709551614\""), readText(path).constData());
        // The starting number is now 1, yet the reservations below go on at the top: an existing
        // file counts for more than the constructor's start.
        SerialStateFile next(path, 1, 1, EightBytes, QString());
        QVERIFY2(next.open(error), qPrintable(error));
        SerialReservation reservation;
        QVERIFY(next.reserve(ChipA, false, reservation, error));
        QCOMPARE(reservation.number, top); // still A's
        QVERIFY(next.reserve(ChipB, false, reservation, error));
        QCOMPARE(reservation.number, EightBytes);
        // A third chip finds both numbers taken. A counter that wrapped would offer it 0.
        QVERIFY(!next.reserve(RomCode{0x23, 0xCC}, false, reservation, error));
        QVERIFY2(error.contains(QStringLiteral("no serial number left")), qPrintable(error));
    }

    // A state file of the earlier form (next and free only) is read as it is.
    void earlierFormIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("serials.json"));
        QVERIFY(writeText(path, R"({"free":[3],"next":7})"));
        SerialStateFile file(path, 1, 1, TwoBytes, QString());
        QString error;
        QVERIFY2(file.open(error), qPrintable(error));
        SerialReservation reservation;
        QVERIFY(file.reserve(ChipA, false, reservation, error));
        // A free number is used before the counter moves.
        QCOMPARE(reservation.number, 3u);
        QVERIFY(file.reserve(ChipB, false, reservation, error));
        // The free list is empty by now, so the counter gives 7 and goes on to 8.
        QCOMPARE(reservation.number, 7u);
        // Read while the object is still open, so the new state must have been saved by reserve()
        // and not only at the end of the run.
        const QJsonObject saved = QJsonDocument::fromJson(readText(path)).object();
        // toInteger() gives 0 for a text value, so a number this small must also have been stored
        // as a plain JSON number.
        QCOMPARE(saved.value("next").toInteger(), 8);
    }
};

// The class is defined in this source file only, so a runner gets it as a QObject that it then
// owns; QTest finds the slots through the meta-object.
std::unique_ptr<QObject> makeSerialStateFileTest()
{
    return std::make_unique<SerialStateFileTest>();
}

#include "tst_serial_state_file.moc"
