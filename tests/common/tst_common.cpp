// The words every room shares: hexadecimal text, the ROM code's text, plain bytes, the layout
// of --help tables and the time an operation still needs.
#include "byte_target.h"
#include "help_text.h"
#include "hex_text.h"
#include "remaining_time.h"
#include "rom_code.h"
#include "test_classes.h"

#include <QCoreApplication>
#include <QList>
#include <QTest>

#include <chrono>
#include <optional>

namespace {

// One moment of an operation on a hand-moved clock: at atMs, either start() (done < 0) or
// record(done, total).
struct TimingStep {
    // Milliseconds from the clock's zero, not from the step before: left() sets the clock to this
    // value afresh, so the steps of one row are listed in rising time.
    int atMs = 0;
    int done = -1;
    // Read only when done is zero or more; the start() rows write 0 here.
    int total = 0;
};

} // namespace

// Makes the list usable as a test column in addColumn and QFETCH. The macro specialises a Qt
// template and must stand at global scope, which is why the unnamed namespace is closed before it
// and opened again after it.
Q_DECLARE_METATYPE(QList<TimingStep>)

namespace {

// ROM codes of the public 1-Wire documents.
const RomCode RomA{0x10, 0x21, 0xF5, 0x35, 0x03, 0x08, 0x00, 0x55};
const RomCode RomB{0x10, 0x67, 0xC6, 0x69, 0x73, 0x51, 0xFF, 0x8D};
// Small and zero bytes: a formatter that dropped leading zeros would turn 02 into 2, and the text
// would no longer read back.
const RomCode RomC{0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00, 0xA2};

// Each slot with the suffix _data fills a table, and QTest runs the slot of the same name once for
// each row. Three pairs turn numbers into text, the last turns two characters back into a number.
class HexTextTest : public QObject {
    Q_OBJECT

private slots:
    void byteText_data()
    {
        // An int column, because the rows stream plain literals such as 0x0D and QTest wants the
        // streamed type to match the column's type.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0x00 << "00";
        QTest::newRow("thirteen") << 0x0D << "0D";
        QTest::newRow("letters upper case") << 0xAB << "AB";
        QTest::newRow("all ones") << 0xFF << "FF";
    }
    void byteText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(hexByteText(static_cast<std::uint8_t>(value)), text);
        // The same digits by the second route. The length 2 is given, so the comparison does not
        // rely on a terminating zero behind the digits.
        const auto digits = hexDigits(static_cast<std::uint8_t>(value));
        QCOMPARE(QString::fromLatin1(digits.data(), 2), text);
    }

    void addressText_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 0x0000 << "0000";
        QTest::newRow("a page") << 0x01E0 << "01E0";
        // 0x01FF is 511, the last address of a 512-byte memory. The row after it lies far beyond
        // that, so the formatter must not limit or cut its argument.
        QTest::newRow("last byte") << 0x01FF << "01FF";
        QTest::newRow("four digits in use") << 0xBEEF << "BEEF";
    }
    void addressText()
    {
        QFETCH(int, address);
        QFETCH(QString, text);
        QCOMPARE(hexAddressText(address), text);
    }

    void bytesText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Spaces stand between bytes only: one byte gives two characters, three give eight.
        // romText, tested below, also ends in a space.
        QTest::newRow("none") << QByteArray() << "";
        QTest::newRow("one, no space") << QByteArray::fromHex("0a") << "0A";
        QTest::newRow("a packet") << QByteArray::fromHex("0a0803") << "0A 08 03";
    }
    void bytesText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(hexBytesText(bytes), text);
    }

    void byteValue_data()
    {
        QTest::addColumn<QString>("digits");
        // -1 lies outside 0 to 255, so a refusal cannot be mistaken for a parsed byte.
        QTest::addColumn<int>("value"); // -1: refused
        QTest::newRow("upper case") << "AB" << 0xAB;
        QTest::newRow("lower case") << "ab" << 0xAB;
        QTest::newRow("mixed") << "fE" << 0xFE;
        QTest::newRow("decimal digits") << "09" << 0x09;
        QTest::newRow("g is no digit") << "0g" << -1;
        QTest::newRow("space") << " 0" << -1;
        // Unicode counts this character as a digit, so a parser that asked for digits in general
        // would accept it. Only the ASCII forms may pass; the Cyrillic letter in the next row
        // merely looks like a Latin A.
        QTest::newRow("full-width digit") << QStringLiteral("１0") << -1;
        QTest::newRow("Cyrillic A") << QStringLiteral("А0") << -1;
    }
    void byteValue()
    {
        QFETCH(QString, digits);
        QFETCH(int, value);
        // Both characters are indexed without a length check, so every row must hold at least two.
        const auto parsed = hexByteValue(digits[0], digits[1]);
        QCOMPARE(parsed ? int{*parsed} : -1, value);
    }
};

class HelpTableTest : public QObject {
    Q_OBJECT

private slots:
    void termsAndTextsInColumns()
    {
        // The text column starts after the indent of 2, the longest term (15 characters) and a gap
        // of 2, at column 19. A term without a text gets no padding, so its line ends without
        // blanks.
        const QString table =
            helpTable({{QStringLiteral("-p, --port PORT"), QStringLiteral("the port")},
                       {QStringLiteral("--all"), QStringLiteral("every chip")},
                       {QStringLiteral("-h"), QString()}});
        QCOMPARE(table,
                 QStringLiteral("  -p, --port PORT  the port\n"
                                "  --all            every chip\n"
                                "  -h\n"));
    }

    void longTextsWrapBetweenWordsUnderTheText()
    {
        QString text;
        // The forty words with their spaces make 270 characters, enough to need several lines.
        for (int word = 0; word < 40; ++word)
            text += QStringLiteral("word%1 ").arg(word);
        const QString longWord(120, QLatin1Char('x'));
        const QStringList lines =
            helpTable({{QStringLiteral("--term"), text + longWord + QStringLiteral(" end")}})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Makes sure that wrapping took place; on fewer lines the checks below would prove little.
        QVERIFY(lines.size() > 2);
        QVERIFY(lines.first().startsWith(QStringLiteral("  --term  word0 word1 ")));
        QStringList words;
        for (const QString &line : lines) {
            // A word is not split, so the line with the 120 characters is excused from the width
            // limit.
            if (!line.contains(longWord))
                QVERIFY2(line.size() <= HelpLineWidth, qPrintable(line));
            // The first line is told from the others by its address, which works because the loop
            // takes references into the list. On the others the text must begin exactly at column
            // 10: the indent of 2, the 6 characters of --term and the gap of 2.
            if (&line != &lines.first())
                QVERIFY(line.startsWith(QString(10, QLatin1Char(' '))) && line.at(10) != u' ');
            // Cuts off the ten leading characters, the indent or the term itself, so that only
            // words of the text are collected.
            words += line.mid(10).split(QLatin1Char(' '));
        }
        // Nothing lost or split: the words come out as they went in, the long one on its own.
        QCOMPARE(words.join(QLatin1Char(' ')),
                 (text + longWord + QStringLiteral(" end")).simplified());
        // The long word shares its line with neither word39 before it nor "end" after it.
        QVERIFY(lines.contains(QString(10, QLatin1Char(' ')) + longWord));
    }
};

class PlainBytesTest : public QObject {
    Q_OBJECT

private slots:
    void startErasedAndKeepWhatIsSet()
    {
        // A size gives erased memory, with every byte 0xFF; a QByteArray, as used further down,
        // gives its own contents and length.
        PlainBytes memory(512);
        QCOMPARE(memory.size(), 512);
        QCOMPARE(memory.bytes(), QByteArray(512, '\xFF'));
        // 0 and 511 are the two ends of the range, where an index that is off by one would show.
        // The size is compared again afterwards, since setting the last byte must not lengthen the
        // memory.
        memory.setByte(0, 0x00);
        memory.setByte(511, 0x5A);
        QCOMPARE(memory.byteAt(0), std::uint8_t{0x00});
        QCOMPARE(memory.byteAt(511), std::uint8_t{0x5A});
        QCOMPARE(memory.bytes().size(), 512);

        const PlainBytes image(QByteArray::fromHex("0102"));
        QCOMPARE(image.size(), 2);
        QCOMPARE(image.byteAt(1), std::uint8_t{0x02});
    }
};

class RomCodeTest : public QObject {
    Q_OBJECT

private slots:
    void romTextIsTwoDigitsAndASpacePerByte()
    {
        QCOMPARE(romText({0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B}),
                 QStringLiteral("23 5A 3C 11 00 00 00 5B "));
        // Eight bytes at three characters each, the space after the last byte included.
        QCOMPARE(romText({0xab, 0x0c, 0, 0, 0, 0, 0, 0xff}).size(), 24);
        QCOMPARE(romText({0xab, 0x0c, 0, 0, 0, 0, 0, 0xff}),
                 QStringLiteral("AB 0C 00 00 00 00 00 FF "));
    }

    void parseRomText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rom"); // as romText; empty: refused
        // The one normal form that every accepted spelling must lead to: the test writes the
        // parsed code back with romText before it compares.
        const QString a = QStringLiteral("10 21 F5 35 03 08 00 55 ");
        QTest::newRow("grid text with trailing space") << "10 21 F5 35 03 08 00 55 " << a;
        QTest::newRow("without trailing space") << "10 21 F5 35 03 08 00 55" << a;
        QTest::newRow("lower case") << "10 21 f5 35 03 08 00 55 " << a;
        QTest::newRow("sixteen digits") << "1021F53503080055" << a;
        QTest::newRow("sixteen digits, surrounding blanks") << "  1021f53503080055\n" << a;
        QTest::newRow("empty") << "" << QString();
        // One digit too few or too many is refused: the parser neither pads nor cuts the text.
        QTest::newRow("fifteen digits") << "1021F5350308005" << QString();
        QTest::newRow("seventeen digits") << "1021F535030800551" << QString();
        QTest::newRow("dashes between bytes") << "10-21-F5-35-03-08-00-55" << QString();
        QTest::newRow("a letter that is no digit") << "10 21 G5 35 03 08 00 55" << QString();
        QTest::newRow("seven bytes") << "10 21 F5 35 03 08 00" << QString();
        // Sixteen characters long, so a check of the length alone would let it through; the first
        // two are full-width.
        QTest::newRow("full-width digits") << QStringLiteral("１０21F53503080055") << QString();
    }
    void parseRomText()
    {
        QFETCH(QString, text);
        QFETCH(QString, rom);
        // The leading :: is needed: inside the class the plain name means this slot, which hides
        // the free function.
        const auto parsed = ::parseRomText(text);
        QCOMPARE(parsed ? romText(*parsed) : QString(), rom);
    }

    void romTextReadsBack()
    {
        // RomCode{} adds eight zero bytes, which must come back as a code and not as a refusal.
        for (const RomCode &rom : {RomA, RomB, RomC, RomCode{}})
            QVERIFY(::parseRomText(romText(rom)) == std::optional<RomCode>(rom));
    }

    void labelAndDigits()
    {
        // romLabel is romText without the space at the end, romDigits has no spaces at all. The
        // parser must take both forms back.
        QCOMPARE(romLabel(RomA), QStringLiteral("10 21 F5 35 03 08 00 55"));
        QCOMPARE(romDigits(RomA), QStringLiteral("1021F53503080055"));
        QCOMPARE(romDigits(RomCode{}), QStringLiteral("0000000000000000"));
        for (const RomCode &rom : {RomA, RomB, RomC}) {
            QVERIFY(::parseRomText(romLabel(rom)) == std::optional<RomCode>(rom));
            QVERIFY(::parseRomText(romDigits(rom)) == std::optional<RomCode>(rom));
        }
    }
};

// The expected seconds follow one rule: time since start, times units left, divided by units done,
// rounded up.
class RemainingTimeTest : public QObject {
    Q_OBJECT

private slots:
    void left_data()
    {
        QTest::addColumn<QList<TimingStep>>("steps");
        // The seconds left; -1 for nothing known yet.
        QTest::addColumn<int>("seconds");
        QTest::newRow("nothing before start") << QList<TimingStep>{{1000, 1, 16}} << -1;
        // With no unit done there is no rate, and the rule would divide by zero.
        QTest::newRow("nothing until a unit is done")
            << QList<TimingStep>{{0, -1, 0}, {5000, 0, 16}} << -1;
        // 1 s for one page and 15 pages left: 1 × 15 / 1 = 15.
        QTest::newRow("one page of sixteen in a second")
            << QList<TimingStep>{{0, -1, 0}, {1000, 1, 16}} << 15;
        // 6 s for three pages and 13 left: 6 × 13 / 3 = 26. The last page alone took 4 s and would
        // give 52.
        QTest::newRow("the rate of all pages done, not of the last one")
            << QList<TimingStep>{{0, -1, 0}, {1000, 1, 16}, {2000, 2, 16}, {6000, 3, 16}} << 26;
        // 2 s since start for two units and two left give 2; counted from zero it would be 6.
        QTest::newRow("the clock counts from start, not from construction")
            << QList<TimingStep>{{4000, -1, 0}, {6000, 2, 4}} << 2;
        // 0.2 s for one unit and one left: 0.2 s, shown as 1, so that 0 is kept for an operation
        // that is done.
        QTest::newRow("a last fraction rounds up to a second")
            << QList<TimingStep>{{0, -1, 0}, {200, 1, 2}} << 1;
        QTest::newRow("all done") << QList<TimingStep>{{0, -1, 0}, {9000, 16, 16}} << 0;
        QTest::newRow("more done than the total is all done")
            << QList<TimingStep>{{0, -1, 0}, {9000, 20, 16}} << 0;
        QTest::newRow("a total below one is ignored")
            << QList<TimingStep>{{0, -1, 0}, {1000, 1, 0}} << -1;
        QTest::newRow("start again forgets the last operation")
            << QList<TimingStep>{{0, -1, 0}, {8000, 8, 16}, {10000, -1, 0}} << -1;
        // 3600 s × 511 = 1,839,600 s. Held in nanoseconds the product is about 1.8 × 10^18, still
        // within a signed 64-bit count.
        QTest::newRow("an hour a page for 512 units does not overflow")
            << QList<TimingStep>{{0, -1, 0}, {3'600'000, 1, 512}} << 3600 * 511;
    }
    void left()
    {
        QFETCH(QList<TimingStep>, steps);
        QFETCH(int, seconds);
        std::chrono::steady_clock::time_point now{};
        // The clock reads now by reference, so each assignment in the loop moves the time that
        // remaining sees.
        RemainingTime remaining([&now] { return now; });
        for (const TimingStep &step : steps) {
            now = std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(step.atMs);
            if (step.done < 0)
                remaining.start();
            else
                remaining.record(step.done, step.total);
        }
        // Asked at the moment of the last step, since the clock is not moved after the loop.
        const auto left = remaining.left();
        QCOMPARE(left ? static_cast<int>(left->count()) : -1, seconds);
    }
};

} // namespace

// Takes the place of QTEST_MAIN, which runs a single class. A new test class must be added to this
// list to be run.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runTestClasses(argc, argv,
                          {makeTestClass<HexTextTest>, makeTestClass<RomCodeTest>,
                           makeTestClass<PlainBytesTest>, makeTestClass<HelpTableTest>,
                           makeTestClass<RemainingTimeTest>});
}

#include "tst_common.moc"
