// The dump's coordinates: where each byte stands, and what stands at each position.
#include "dump_layout.h"
#include "dump_text.h"

#include <QTest>

#include <memory>

namespace {

// Compares the layout's arithmetic with literal positions and then with the text DumpText really
// builds, so that the two can't drift apart. Because this Q_OBJECT class is defined in a .cpp, the
// .moc include at the end is needed to compile its meta-object code.
class DumpLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("byteCount");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("length");
        // Each line takes 46 positions including its line end, and the last line has none: 64 * 46
        // - 2 = 2942.
        QTest::newRow("data memory") << 512 << 64 << 2942;
        QTest::newRow("scratchpad") << 32 << 4 << 182;
        QTest::newRow("one line") << 8 << 1 << 44;
        // A ninth byte opens a second line that keeps its full width of 44 characters, so the
        // length is 2 * 46 - 2 = 90.
        QTest::newRow("a short last line") << 9 << 2 << 90;
        // No bytes means no lines, and the length is 0, not the -2 that the usual formula would
        // give.
        QTest::newRow("empty") << 0 << 0 << 0;
    }
    void sizes()
    {
        QFETCH(int, byteCount);
        QFETCH(int, lines);
        QFETCH(int, length);
        const DumpLayout layout(byteCount);
        QCOMPARE(layout.lineCount(), lines);
        // An empty layout reports -1 here, so code that loops up to the last line does nothing.
        QCOMPARE(layout.lastLine(), lines - 1);
        QCOMPARE(layout.length(), length);
        if (byteCount > 0) // the layout describes the text a fill builds
            QCOMPARE(DumpText(byteCount).length(), length);
    }

    void byteCoordinates_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("pairColumn");
        QTest::addColumn<int>("cellColumn");
        QTest::addColumn<int>("pair");
        QTest::addColumn<int>("cell");
        QTest::newRow("byte 0") << 0 << 0 << 6 << 36 << 6 << 36;
        QTest::newRow("byte 7, the end of a line") << 7 << 0 << 27 << 43 << 27 << 43;
        QTest::newRow("byte 8, the next line") << 8 << 1 << 6 << 36 << 52 << 82;
        QTest::newRow("scratchpad byte 31") << 31 << 3 << 27 << 43 << 165 << 181;
        QTest::newRow("byte 511") << 511 << 63 << 27 << 43 << 2925 << 2941;
    }
    void byteCoordinates()
    {
        QFETCH(int, byte);
        QFETCH(int, line);
        QFETCH(int, pairColumn);
        QFETCH(int, cellColumn);
        QFETCH(int, pair);
        QFETCH(int, cell);
        QCOMPARE(DumpLayout::pairPosition(byte), pair);
        QCOMPARE(DumpLayout::cellPosition(byte), cell);
        QCOMPARE(DumpLayout::lineOf(pair), line);
        QCOMPARE(DumpLayout::columnOf(pair), pairColumn);
        QCOMPARE(DumpLayout::columnOf(cell), cellColumn);
        QCOMPARE(DumpLayout::positionOf(line, pairColumn), pair);
        // Both digits and the cell lead back to the byte.
        QCOMPARE(DumpLayout::byteIndexAt(pair), byte);
        QCOMPARE(DumpLayout::byteIndexAt(pair + 1), byte);
        QCOMPARE(DumpLayout::byteIndexAt(cell), byte);
    }

    void whatStandsInAColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("digit");
        QTest::addColumn<bool>("cell");
        // Separators report -1 and not the nearest byte, which is how a caller can tell that a
        // position has nothing to edit.
        QTest::addColumn<int>("byteInLine"); // -1: no byte
        QTest::newRow("address") << 0 << false << false << -1;
        QTest::newRow("colon") << 4 << false << false << -1;
        QTest::newRow("space before the first pair") << 5 << false << false << -1;
        QTest::newRow("first pair, high digit") << 6 << true << false << 0;
        QTest::newRow("first pair, low digit") << 7 << true << false << 0;
        QTest::newRow("space between pairs") << 8 << false << false << -1;
        QTest::newRow("second pair, high digit") << 9 << true << false << 1;
        QTest::newRow("last pair, low digit") << 28 << true << false << 7;
        QTest::newRow("space behind the last pair") << 29 << false << false << -1;
        QTest::newRow("bar") << 32 << false << false << -1;
        QTest::newRow("space before the cells") << 35 << false << false << -1;
        QTest::newRow("first cell") << 36 << false << true << 0;
        QTest::newRow("last cell") << 43 << false << true << 7;
        QTest::newRow("line end") << 44 << false << false << -1;
        QTest::newRow("LF") << 45 << false << false << -1;
    }
    void whatStandsInAColumn()
    {
        QFETCH(int, column);
        QFETCH(bool, digit);
        QFETCH(bool, cell);
        QFETCH(int, byteInLine);
        QCOMPARE(DumpLayout::isDigitColumn(column), digit);
        QCOMPARE(DumpLayout::isCellColumn(column), cell);
        // On line 2, bytes 16 to 23.
        const int position = DumpLayout::positionOf(2, column);
        QCOMPARE(DumpLayout::byteIndexAt(position), byteInLine < 0 ? -1 : 16 + byteInLine);
    }

    void namedColumnsMatchTheText()
    {
        // "0008: 41 42 43 44 45 46 47 48   |   ABCDEFGH": the named columns where a fill puts them.
        const DumpText dump(16);
        const QByteArray line =
            dump.text().mid(DumpLayout::positionOf(1, 0), DumpLayout::LineLength);
        QCOMPARE(line.mid(DumpLayout::FirstPairColumn, 2), QByteArray("FF"));
        // LastDigitColumn is the low digit of the last pair, so the pair itself starts one column
        // earlier.
        QCOMPARE(line.mid(DumpLayout::LastDigitColumn - 1, 2), QByteArray("FF"));
        QCOMPARE(line.at(DumpLayout::AfterLastPairColumn), ' ');
        QCOMPARE(line.at(DumpLayout::FirstCellColumn), '\xFF');
        QCOMPARE(line.at(DumpLayout::LastCellColumn), '\xFF');
        // A full LineLength was asked for, but the text stops first, so mid() returns just the 44
        // visible characters.
        QCOMPARE(line.size(), DumpLayout::TextColumns); // the last line has no line end
        QCOMPARE(dump.text().mid(DumpLayout::positionOf(0, DumpLayout::LineEndColumn), 2),
                 QByteArray("\r\n"));
    }
};

} // namespace

// Hands the test to its caller as a plain QObject, together with its ownership.
std::unique_ptr<QObject> makeDumpLayoutTest()
{
    return std::make_unique<DumpLayoutTest>();
}

#include "tst_dump_layout.moc"
