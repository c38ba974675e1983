// The dump's coordinates: where each byte stands, and what stands at each position.
#include "dump_layout.h"
#include "dump_selection.h"
#include "dump_text.h"

#include <QTest>

#include <memory>

namespace {

// Checks DumpLayout, which works out positions from a byte count and a number of bytes per line,
// with both 8 and 16 bytes to a line. Several tests also build a DumpText and compare the computed
// columns with the characters that stand there, so the arithmetic and the text cannot drift apart
// unnoticed.
class DumpLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<int>("byteCount");
        QTest::addColumn<int>("bytesPerLine");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("length");
        // The last line has no CR LF, hence the length is lines * line length - 2: 64 * 46 - 2 =
        // 2942.
        QTest::newRow("data memory") << 512 << 8 << 64 << 2942;
        QTest::newRow("scratchpad") << 32 << 8 << 4 << 182;
        QTest::newRow("one line") << 8 << 8 << 1 << 44;
        // A short last line is as wide as a full one: 9 bytes need two lines and 2 * 46 - 2 = 90
        // positions.
        QTest::newRow("a short last line") << 9 << 8 << 2 << 90;
        // With no bytes there are no lines, the length is 0 rather than -2, and lastLine() becomes
        // -1.
        QTest::newRow("empty") << 0 << 8 << 0 << 0;
        // Sixteen bytes to a line make 76 columns of text, 78 with the line end.
        QTest::newRow("wide data memory") << 512 << 16 << 32 << 32 * 78 - 2;
        QTest::newRow("wide, one line") << 16 << 16 << 1 << 76;
        QTest::newRow("wide, a short last line") << 17 << 16 << 2 << 154;
    }
    void sizes()
    {
        QFETCH(int, byteCount);
        QFETCH(int, bytesPerLine);
        QFETCH(int, lines);
        QFETCH(int, length);
        const DumpLayout layout(byteCount, bytesPerLine);
        QCOMPARE(layout.lineCount(), lines);
        QCOMPARE(layout.lastLine(), lines - 1);
        QCOMPARE(layout.length(), length);
        if (byteCount > 0) { // the layout describes the text a fill builds
            DumpText dump(byteCount);
            // A view is built first and then given its line width, so the wide rows also test that
            // the text is laid out anew. For 8 the result has to be the same as the standard
            // layout.
            dump.setBytesPerLine(bytesPerLine);
            QCOMPARE(dump.length(), length);
            QCOMPARE(dump.layout(), layout);
        }
    }

    void byteCoordinates_data()
    {
        QTest::addColumn<int>("bytesPerLine");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("pairColumn");
        QTest::addColumn<int>("cellColumn");
        QTest::addColumn<int>("pair");
        QTest::addColumn<int>("cell");
        QTest::newRow("byte 0") << 8 << 0 << 0 << 6 << 36 << 6 << 36;
        QTest::newRow("byte 7, the end of a line") << 8 << 7 << 0 << 27 << 43 << 27 << 43;
        QTest::newRow("byte 8, the next line") << 8 << 8 << 1 << 6 << 36 << 52 << 82;
        QTest::newRow("scratchpad byte 31") << 8 << 31 << 3 << 27 << 43 << 165 << 181;
        QTest::newRow("byte 511") << 8 << 511 << 63 << 27 << 43 << 2925 << 2941;
        QTest::newRow("wide byte 0") << 16 << 0 << 0 << 6 << 60 << 6 << 60;
        QTest::newRow("wide byte 8, mid-line") << 16 << 8 << 0 << 30 << 68 << 30 << 68;
        QTest::newRow("wide byte 15, the end of a line") << 16 << 15 << 0 << 51 << 75 << 51 << 75;
        QTest::newRow("wide byte 16, the next line") << 16 << 16 << 1 << 6 << 60 << 84 << 138;
        QTest::newRow("wide byte 511") << 16 << 511 << 31 << 51 << 75 << 2469 << 2493;
    }
    void byteCoordinates()
    {
        QFETCH(int, bytesPerLine);
        QFETCH(int, byte);
        QFETCH(int, line);
        QFETCH(int, pairColumn);
        QFETCH(int, cellColumn);
        QFETCH(int, pair);
        QFETCH(int, cell);
        // The scratchpad row uses the 512-byte layout too: the place of a byte depends on its
        // index and the line width, not on how many bytes follow.
        const DumpLayout layout(512, bytesPerLine);
        QCOMPARE(layout.pairPosition(byte), pair);
        QCOMPARE(layout.cellPosition(byte), cell);
        QCOMPARE(layout.lineOf(pair), line);
        QCOMPARE(layout.columnOf(pair), pairColumn);
        QCOMPARE(layout.columnOf(cell), cellColumn);
        QCOMPARE(layout.positionOf(line, pairColumn), pair);
        // Both digits and the cell lead back to the byte.
        QCOMPARE(layout.byteIndexAt(pair), byte);
        QCOMPARE(layout.byteIndexAt(pair + 1), byte);
        QCOMPARE(layout.byteIndexAt(cell), byte);
    }

    // The rows sit on the borders between areas, where an error of one column would show: the last
    // digit at 28 against the space at 29, the last cell at 43 against the line end at 44.
    void whatStandsInAColumn_data()
    {
        QTest::addColumn<int>("bytesPerLine");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("digit");
        QTest::addColumn<bool>("cell");
        QTest::addColumn<int>("byteInLine"); // -1: no byte
        QTest::newRow("address") << 8 << 0 << false << false << -1;
        QTest::newRow("colon") << 8 << 4 << false << false << -1;
        QTest::newRow("space before the first pair") << 8 << 5 << false << false << -1;
        QTest::newRow("first pair, high digit") << 8 << 6 << true << false << 0;
        QTest::newRow("first pair, low digit") << 8 << 7 << true << false << 0;
        QTest::newRow("space between pairs") << 8 << 8 << false << false << -1;
        QTest::newRow("second pair, high digit") << 8 << 9 << true << false << 1;
        QTest::newRow("last pair, low digit") << 8 << 28 << true << false << 7;
        QTest::newRow("space behind the last pair") << 8 << 29 << false << false << -1;
        QTest::newRow("bar") << 8 << 32 << false << false << -1;
        QTest::newRow("space before the cells") << 8 << 35 << false << false << -1;
        QTest::newRow("first cell") << 8 << 36 << false << true << 0;
        QTest::newRow("last cell") << 8 << 43 << false << true << 7;
        QTest::newRow("line end") << 8 << 44 << false << false << -1;
        QTest::newRow("LF") << 8 << 45 << false << false << -1;
        QTest::newRow("wide, ninth pair") << 16 << 30 << true << false << 8;
        QTest::newRow("wide, last pair, low digit") << 16 << 52 << true << false << 15;
        QTest::newRow("wide, space behind the last pair") << 16 << 53 << false << false << -1;
        QTest::newRow("wide, bar") << 16 << 56 << false << false << -1;
        QTest::newRow("wide, first cell") << 16 << 60 << false << true << 0;
        QTest::newRow("wide, last cell") << 16 << 75 << false << true << 15;
        QTest::newRow("wide, line end") << 16 << 76 << false << false << -1;
    }
    void whatStandsInAColumn()
    {
        QFETCH(int, bytesPerLine);
        QFETCH(int, column);
        QFETCH(bool, digit);
        QFETCH(bool, cell);
        QFETCH(int, byteInLine);
        const DumpLayout layout(512, bytesPerLine);
        QCOMPARE(layout.isDigitColumn(column), digit);
        QCOMPARE(layout.isCellColumn(column), cell);
        // On line 2.
        const int position = layout.positionOf(2, column);
        QCOMPARE(layout.byteIndexAt(position), byteInLine < 0 ? -1 : 2 * bytesPerLine + byteInLine);
    }

    void namedColumnsMatchTheText_data()
    {
        QTest::addColumn<int>("bytesPerLine");
        QTest::addColumn<QByteArray>("secondLine");
        // The address is the index of the line's first byte in hexadecimal, so the second line
        // reads 0008 here and 0010 in the wide layout. The cells hold the raw byte 0xFF, not a
        // substitute character.
        QTest::newRow("standard") << 8
                                  << QByteArray("0008: FF FF FF FF FF FF FF FF   |   ")
                + QByteArray(8, '\xFF');
        QTest::newRow("wide") << 16
                              << QByteArray("0010: FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF"
                                            "   |   ")
                + QByteArray(16, '\xFF');
    }
    void namedColumnsMatchTheText()
    {
        // The named columns where a fill puts them.
        QFETCH(int, bytesPerLine);
        QFETCH(QByteArray, secondLine);
        // Two lines are the least that show both cases: the first ends in CR LF, the second is the
        // last and has no line end.
        DumpText dump(2 * bytesPerLine);
        dump.setBytesPerLine(bytesPerLine);
        const DumpLayout &layout = dump.layout();
        // A full line length is asked for, but the text stops after the last cell, so 44 or 76
        // characters come back instead of 46 or 78.
        const QByteArray line = dump.text().mid(layout.positionOf(1, 0), layout.lineLength());
        QCOMPARE(line, secondLine); // the last line has no line end
        QCOMPARE(line.mid(DumpLayout::FirstPairColumn, 2), QByteArray("FF"));
        // lastDigitColumn() is the low digit of the last pair, so the pair starts one column
        // before it.
        QCOMPARE(line.mid(layout.lastDigitColumn() - 1, 2), QByteArray("FF"));
        QCOMPARE(line.at(layout.afterLastPairColumn()), ' ');
        QCOMPARE(line.at(layout.barColumn()), '|');
        QCOMPARE(line.at(layout.firstCellColumn()), '\xFF');
        QCOMPARE(line.at(layout.lastCellColumn()), '\xFF');
        QCOMPARE(line.size(), layout.textColumns());
        QCOMPARE(dump.text().mid(layout.positionOf(0, layout.lineEndColumn()), 2),
                 QByteArray("\r\n"));
    }

    void pagesBeginEveryThirtyTwoBytes_data()
    {
        QTest::addColumn<int>("bytesPerLine");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("begins");
        QTest::newRow("standard, line 0") << 8 << 0 << true;
        QTest::newRow("standard, line 3") << 8 << 3 << false;
        QTest::newRow("standard, line 4") << 8 << 4 << true;
        QTest::newRow("wide, line 1") << 16 << 1 << false;
        QTest::newRow("wide, line 2") << 16 << 2 << true;
        QTest::newRow("wide, line 31") << 16 << 31 << false;
    }
    void pagesBeginEveryThirtyTwoBytes()
    {
        QFETCH(int, bytesPerLine);
        QFETCH(int, line);
        QFETCH(bool, begins);
        QCOMPARE(DumpLayout(512, bytesPerLine).beginsPage(line, 32), begins);
    }

    // A place in one layout and the same place in the other: digits and cells keep their byte,
    // anything between goes to the next byte of the same area.
    void translatedPositions_data()
    {
        QTest::addColumn<int>("position"); // in the standard layout of 512 bytes
        QTest::addColumn<int>("wide");
        const DumpLayout wide(512, 16);
        const DumpLayout standard(512);
        QTest::newRow("byte 9, high digit") << standard.pairPosition(9) << wide.pairPosition(9);
        QTest::newRow("byte 9, low digit")
            << standard.pairPosition(9) + 1 << wide.pairPosition(9) + 1;
        QTest::newRow("byte 9, cell") << standard.cellPosition(9) << wide.cellPosition(9);
        QTest::newRow("address of line 1") << standard.positionOf(1, 0) << wide.pairPosition(8);
        QTest::newRow("behind the last pair of line 0")
            << standard.positionOf(0, 29) << wide.pairPosition(8);
        QTest::newRow("the two spaces") << standard.positionOf(0, 31) << wide.pairPosition(8);
        QTest::newRow("the bar") << standard.positionOf(1, 32) << wide.cellPosition(8);
        // The line end follows the cells, so it leads to the next byte's cell, byte 8, and not to
        // its pair.
        QTest::newRow("line end of line 0") << standard.positionOf(0, 44) << wide.cellPosition(8);
        // No byte follows here, so the end of one text becomes the end of the other. Behind the
        // last pair the offset of 2 from the pair's start is kept for the same reason.
        QTest::newRow("the end of the text") << standard.length() << wide.length();
        QTest::newRow("behind the last pair")
            << standard.pairPosition(511) + 2 << wide.pairPosition(511) + 2;
    }
    void translatedPositions()
    {
        QFETCH(int, position);
        QFETCH(int, wide);
        QCOMPARE(DumpLayout(512).translated(position, DumpLayout(512, 16)), wide);
        // And back: a byte's own place comes back where it was.
        const DumpLayout standard(512);
        // Only digits and cells are taken back. Several separators share one target, so the way
        // back from there is not unique: positions 29, 31 and 46 all become wide position 30.
        if (standard.byteIndexAt(position) >= 0)
            QCOMPARE(DumpLayout(512, 16).translated(wide, standard), position);
    }

    // Laying the bytes out anew keeps every byte, as its pair stands, and the selection's bytes.
    void relayoutKeepsBytesAndSelection()
    {
        DumpText dump(512);
        // The cast keeps the low eight bits, so the pattern wraps: byte 37 gets 259 - 256 = 3.
        // Neighbouring bytes differ, which exposes a shifted or swapped byte.
        for (int byte = 0; byte < 512; ++byte)
            dump.putDumpByte(byte, static_cast<std::uint8_t>(byte * 7));
        dump.putPairDigits(0x1A, 'a', 'b'); // a lower-case pair from an Intel HEX file
        // Bytes 14 to 18 cross a line border in both layouts, since byte 16 starts a line in
        // either, so the selection has to be carried over a line end.
        selectBytes(dump, {0x0E, 5}, DumpArea::Characters);
        const QByteArray before = dump.text();
        dump.setBytesPerLine(16);
        QCOMPARE(dump.layout().bytesPerLine(), 16);
        for (int byte = 0; byte < 512; ++byte) {
            // Byte 0x1A would hold 26 * 7 = 182 by the pattern, but its digits were overwritten
            // with "ab", which reads as 0xAB.
            const auto value = byte == 0x1A ? std::uint8_t{0xAB} : std::uint8_t(byte * 7);
            QCOMPARE(dump.getDumpByte(byte), value);
            QCOMPARE(dump.at(dump.layout().cellPosition(byte)), displayChar(value));
        }
        // The value alone would not show a change of case, so the digits are compared as text:
        // rebuilding the lines from byte values would turn "ab" into "AB".
        QCOMPARE(dump.pairText(0x1A), (std::array<char, 2>{'a', 'b'}));
        QCOMPARE(selectedBytes(dump), (ByteRange{0x0E, 5}));
        QCOMPARE(selectionArea(dump), DumpArea::Characters);
        // Going back to 8 has to restore the very same text, lower-case pair included, so
        // switching the width twice loses nothing.
        dump.setBytesPerLine(8);
        QCOMPARE(dump.text(), before);
        QCOMPARE(selectedBytes(dump), (ByteRange{0x0E, 5}));
    }
};

} // namespace

// The test class is in an unnamed namespace, so this function is the way to create it from another
// source file; the caller owns the result.
std::unique_ptr<QObject> makeDumpLayoutTest()
{
    return std::make_unique<DumpLayoutTest>();
}

#include "tst_dump_layout.moc"
