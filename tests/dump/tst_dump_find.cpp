// Find in a dump (hexadecimal bytes or code page 1251 text, forwards and backwards, round the
// end) and the list of differences between a view and another image, with F6's way through it.
#include "dump_differences.h"
#include "dump_find.h"
#include "dump_selection.h"
#include "dump_text.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(FindMode)
Q_DECLARE_METATYPE(FindDirection)
Q_DECLARE_METATYPE(FindOutcome::Status)
Q_DECLARE_METATYPE(DumpArea)

namespace {

// A data memory with "Hello" at 0010 and at 01F0, the bytes 12 34 at 0020, 0100 and 01FE, and
// 0x56 after the one at 0100, and 0xFF everywhere else.
void writeFixture(DumpText &view)
{
    // Needs a view of 512 bytes, as the last 12 34 fills bytes 510 and 511. The bytes are
    // addressed by number and not by text position, so the fixture is the same for any line width.
    for (const int at : {0x010, 0x1F0}) {
        const QByteArray hello("Hello");
        for (int k = 0; k < hello.size(); ++k)
            view.putDumpByte(at + k, static_cast<std::uint8_t>(hello[k]));
    }
    for (const int at : {0x020, 0x100, 0x1FE}) {
        view.putDumpByte(at, 0x12);
        view.putDumpByte(at + 1, 0x34);
    }
    // Makes 0100 the one place where 12 34 56 occurs, for the row with a single match.
    view.putDumpByte(0x102, 0x56);
}

// The searches run on the memory of writeFixture(). The difference tests compare plain byte arrays
// and need no view.
class DumpFindTest : public QObject {
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<FindMode>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("offending");
        QTest::newRow("hex pairs")
            << FindMode::Hex << "12 34" << true << QByteArray("\x12\x34") << "";
        QTest::newRow("hex run, 0x, lower case")
            << FindMode::Hex << "0xab cd12" << true << QByteArray("\xAB\xCD\x12") << "";
        QTest::newRow("not hex") << FindMode::Hex << "12 zz" << false << QByteArray() << "zz";
        // Blanks alone are no pattern: the search text is refused, with nothing to name as
        // offending. The empty text at the end of the table gets the same answer.
        QTest::newRow("empty hex") << FindMode::Hex << "  " << false << QByteArray() << "";
        QTest::newRow("text") << FindMode::Text << "Hi!" << true << QByteArray("Hi!") << "";
        // Code page 1251 has one byte for each letter: Ж is C6 and я is FF, the value that
        // unwritten bytes of the dump have too.
        QTest::newRow("Cyrillic text in cp1251")
            << FindMode::Text << QStringLiteral("Жя") << true << QByteArray("\xC6\xFF") << "";
        QTest::newRow("text cp1251 lacks") << FindMode::Text << QStringLiteral("aä") << false
                                           << QByteArray() << QStringLiteral("ä");
        QTest::newRow("empty text") << FindMode::Text << "" << false << QByteArray() << "";
    }
    void patterns()
    {
        QFETCH(FindMode, mode);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, offending);
        const FindPattern pattern = findPatternOf({text, mode});
        QCOMPARE(pattern.ok, ok);
        if (ok)
            QCOMPARE(pattern.bytes, bytes);
        QCOMPARE(pattern.offending, offending);
    }

    void finding_data()
    {
        QTest::addColumn<FindMode>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<FindDirection>("direction");
        QTest::addColumn<int>("caretByte");
        QTest::addColumn<int>("selected"); // bytes selected from the caret's byte; 0: a caret
        QTest::addColumn<FindOutcome::Status>("status");
        QTest::addColumn<int>("first");
        QTest::addColumn<DumpArea>("area");
        using S = FindOutcome::Status;
        const auto F = FindDirection::Forward;
        const auto B = FindDirection::Backward;
        QTest::newRow("hex from the start")
            << FindMode::Hex << "12 34" << F << 0 << 0 << S::Found << 0x020 << DumpArea::Pairs;
        QTest::newRow("a match at the caret counts")
            << FindMode::Hex << "12 34" << F << 0x020 << 0 << S::Found << 0x020 << DumpArea::Pairs;
        // The caret byte is 0020 as in the row above, but now the match itself is selected. The
        // search then starts behind it and finds 0100; otherwise find next would stay where it is.
        QTest::newRow("find next moves on from the match")
            << FindMode::Hex << "12 34" << F << 0x020 << 2 << S::Found << 0x100 << DumpArea::Pairs;
        // From 0101 the match at 0100 has already begun and is passed over. The next one ends on
        // the last byte of the dump.
        QTest::newRow("the last two bytes")
            << FindMode::Hex << "12 34" << F << 0x101 << 0 << S::Found << 0x1FE << DumpArea::Pairs;
        QTest::newRow("forwards round the end")
            << FindMode::Hex << "12 34" << F << 0x1FE << 2 << S::FoundAfterWrapping << 0x020
            << DumpArea::Pairs;
        // The nearest match before 0100 is at 0020. Before 0020 there is none, so the next row
        // goes round the start to the last match, 01FE.
        QTest::newRow("backwards")
            << FindMode::Hex << "12 34" << B << 0x100 << 2 << S::Found << 0x020 << DumpArea::Pairs;
        QTest::newRow("backwards round the start")
            << FindMode::Hex << "12 34" << B << 0x020 << 2 << S::FoundAfterWrapping << 0x1FE
            << DumpArea::Pairs;
        // The caret is on the second letter of the Hello at 0010, so the next whole match is at
        // 01F0.
        QTest::newRow("text selects the characters") << FindMode::Text << "Hello" << F << 0x011 << 0
                                                     << S::Found << 0x1F0 << DumpArea::Characters;
        // In the rows with NotFound the columns first and area are not compared; the test moves on
        // before it reaches them.
        QTest::newRow("text is matched case by case")
            << FindMode::Text << "hello" << F << 0 << 0 << S::NotFound << 0 << DumpArea::Pairs;
        // The я is the byte FF, which follows both Hellos, at 0015 and 01F5. The six bytes from
        // 01F0 are selected, so the search goes on round the end to 0010.
        QTest::newRow("text round the end")
            << FindMode::Text << QStringLiteral("Helloя") << F << 0x1F0 << 6
            << S::FoundAfterWrapping << 0x010 << DumpArea::Characters;
        // The search comes all the way back to its starting point, so a single match that is
        // already selected is found again and not reported as missing.
        QTest::newRow("the only match, selected: found again round the end")
            << FindMode::Hex << "12 34 56" << F << 0x100 << 3 << S::FoundAfterWrapping << 0x100
            << DumpArea::Pairs;
        QTest::newRow("none") << FindMode::Hex << "12 35" << F << 0 << 0 << S::NotFound << 0
                              << DumpArea::Pairs;
        // 513 pairs against 512 bytes: no start leaves room for the pattern, and the search has to
        // end with NotFound.
        QTest::newRow("longer than the dump") << FindMode::Hex << QString("FF ").repeated(513) << F
                                              << 0 << 0 << S::NotFound << 0 << DumpArea::Pairs;
    }
    void finding()
    {
        QFETCH(FindMode, mode);
        QFETCH(QString, text);
        QFETCH(FindDirection, direction);
        QFETCH(int, caretByte);
        QFETCH(int, selected);
        QFETCH(FindOutcome::Status, status);
        QFETCH(int, first);
        QFETCH(DumpArea, area);
        // A match is a range of bytes, so the same rows hold for both line widths although the
        // text positions differ.
        for (const int bytesPerLine :
             {DumpLayout::StandardBytesPerLine, DumpLayout::WideBytesPerLine}) {
            DumpText view(512);
            view.setBytesPerLine(bytesPerLine);
            writeFixture(view);
            // The selection is made in the pairs even for a text search, so a result in Characters
            // shows that the search set the area itself.
            if (selected > 0)
                selectBytes(view, {caretByte, selected}, DumpArea::Pairs);
            else
                view.setCaret(view.layout().pairPosition(caretByte));
            const QByteArray before = view.text();
            const FindOutcome outcome = findAndSelect(view, {text, mode}, direction);
            QCOMPARE(outcome.status, status);
            QCOMPARE(view.text(), before); // a search changes no byte
            if (status == FindOutcome::Status::NotFound)
                continue;
            // Taken from the pattern, since the typed text has another length: "12 34" is five
            // characters but two bytes.
            const auto length = static_cast<int>(findPatternOf({text, mode}).bytes.size());
            QCOMPARE(outcome.match, (ByteRange{first, length}));
            QCOMPARE(selectedBytes(view), (ByteRange{first, length}));
            QCOMPARE(selectionArea(view), area);
        }
    }

    void differences_data()
    {
        QTest::addColumn<QByteArray>("mine");
        QTest::addColumn<QByteArray>("other");
        QTest::addColumn<QList<int>>("bytes");
        QTest::newRow("the same") << QByteArray("abcd") << QByteArray("abcd") << QList<int>{};
        QTest::newRow("two") << QByteArray("abcd") << QByteArray("xbcz") << QList<int>{0, 3};
        // The c and d have nothing opposite them and are not listed as different.
        QTest::newRow("a shorter other: only what both hold")
            << QByteArray("abcd") << QByteArray("ab") << QList<int>{};
        QTest::newRow("every byte") << QByteArray(512, '\xFF') << QByteArray(512, '\0') << [] {
            QList<int> all;
            for (int byte = 0; byte < 512; ++byte)
                all.append(byte);
            return all;
        }();
    }
    void differences()
    {
        QFETCH(QByteArray, mine);
        QFETCH(QByteArray, other);
        QFETCH(QList<int>, bytes);
        const DumpDifferences differences(mine, other);
        QCOMPARE(differences.bytes(), bytes);
        QCOMPARE(differences.count(), bytes.size());
        // An entry keeps the values of both images at its byte, and they must not be swapped.
        for (const ViewDifference &difference : differences.list()) {
            QCOMPARE(difference.mine, static_cast<std::uint8_t>(mine[difference.byte]));
            QCOMPARE(difference.other, static_cast<std::uint8_t>(other[difference.byte]));
        }
    }

    // F6 and Shift+F6 from a byte: the entry they go to, round the end.
    void nextAndPreviousDifference_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        // Differences at bytes 3, 10 and 200: entries 0, 1 and 2.
        QTest::newRow("before the first") << -1 << 0 << 2;
        // Standing on a difference does not count as reaching it: from byte 3, next is entry 1 and
        // previous goes round to entry 2.
        QTest::newRow("on the first") << 3 << 1 << 2;
        QTest::newRow("between") << 5 << 1 << 0;
        QTest::newRow("on the middle one") << 10 << 2 << 0;
        QTest::newRow("on the last: round the end") << 200 << 0 << 1;
        QTest::newRow("after the last") << 300 << 0 << 2;
    }
    void nextAndPreviousDifference()
    {
        QFETCH(int, from);
        QFETCH(int, next);
        QFETCH(int, previous);
        QByteArray mine(512, '\xFF');
        QByteArray other = mine;
        for (const int byte : {3, 10, 200})
            other[byte] = 0;
        const DumpDifferences differences(mine, other);
        QCOMPARE(differences.nextAfter(from), next);
        QCOMPARE(differences.previousBefore(from), previous);
        // Equal images have no entry to go to, and the result then tests as false. A caller has to
        // check that before it uses the result as an entry number.
        QVERIFY(!DumpDifferences(mine, mine).nextAfter(from));
        QVERIFY(!DumpDifferences(mine, mine).previousBefore(from));
    }
};

} // namespace

std::unique_ptr<QObject> makeDumpFindTest()
{
    return std::make_unique<DumpFindTest>();
}

#include "tst_dump_find.moc"
