#pragma once

#include <algorithm>

// Where everything stands in a dump's text. In the standard layout, one line per eight bytes,
//   "0008: 41 42 43 44 45 46 47 48   |   ABCDEFGH"
// 44 characters and a CR LF line end that counts as two positions, no line end after the last
// line. Columns 0 to 3 hold the line's first byte index, byte k of a line has its pair at
// columns 6 + 3k and 7 + 3k and its character cell at column 36 + k, and column 44 is the line
// end (CR), or the end of the text on the last line. Positions count from the start of the
// text: line L starts at L * 46.
//
// The wide layout has the same columns for sixteen bytes a line: the pairs at 6 + 3k up to
// column 52, the bar at 56, the cells from 60 to 75, 76 characters and the line end, so that
// line L starts at L * 78. Everything below is worked out from the bytes per line, so both
// layouts are the one arithmetic.
class DumpLayout {
public:
    static constexpr int StandardBytesPerLine = 8;
    static constexpr int WideBytesPerLine = 16;
    // The same in every layout: the address, ": ", then the pairs, each two digits and a space.
    static constexpr int FirstPairColumn = 6;
    static constexpr int PairStride = 3;
    static constexpr int LineEndLength = 2; // CR LF

    explicit constexpr DumpLayout(int byteCount = 0, int bytesPerLine = StandardBytesPerLine)
        : m_byteCount(byteCount < 0 ? 0 : byteCount)
        , m_bytesPerLine(bytesPerLine < 1 ? StandardBytesPerLine : bytesPerLine)
    { }

    [[nodiscard]] constexpr int byteCount() const { return m_byteCount; }
    [[nodiscard]] constexpr int bytesPerLine() const { return m_bytesPerLine; }

    // The named columns: 44 text columns in the standard layout (76 in the wide one).
    [[nodiscard]] constexpr int lastDigitColumn() const // 28
    {
        return FirstPairColumn + PairStride * m_bytesPerLine - 2;
    }
    [[nodiscard]] constexpr int afterLastPairColumn() const { return lastDigitColumn() + 1; } // 29
    [[nodiscard]] constexpr int barColumn() const { return afterLastPairColumn() + 3; } // 32
    [[nodiscard]] constexpr int firstCellColumn() const { return barColumn() + 4; } // 36
    [[nodiscard]] constexpr int lastCellColumn() const // 43
    {
        return firstCellColumn() + m_bytesPerLine - 1;
    }
    [[nodiscard]] constexpr int textColumns() const { return lastCellColumn() + 1; } // 44
    // CR, or the end of the last line.
    [[nodiscard]] constexpr int lineEndColumn() const { return textColumns(); }
    [[nodiscard]] constexpr int lineLength() const { return textColumns() + LineEndLength; } // 46

    [[nodiscard]] constexpr int lineCount() const
    {
        return (m_byteCount + m_bytesPerLine - 1) / m_bytesPerLine;
    }
    [[nodiscard]] constexpr int lastLine() const { return lineCount() - 1; }
    // The whole text's length: 2942 positions for 512 bytes, 182 for 32.
    [[nodiscard]] constexpr int length() const
    {
        return lineCount() == 0 ? 0 : lineCount() * lineLength() - LineEndLength;
    }

    // A position's line and column, and back.
    [[nodiscard]] constexpr int lineOf(int position) const { return position / lineLength(); }
    [[nodiscard]] constexpr int columnOf(int position) const { return position % lineLength(); }
    [[nodiscard]] constexpr int positionOf(int line, int column) const
    {
        return line * lineLength() + column;
    }

    // Where a byte stands: the first digit of its pair, and its character cell.
    [[nodiscard]] constexpr int pairPosition(int byteIndex) const
    {
        return positionOf(byteIndex / m_bytesPerLine,
                          FirstPairColumn + PairStride * (byteIndex % m_bytesPerLine));
    }
    [[nodiscard]] constexpr int cellPosition(int byteIndex) const
    {
        return positionOf(byteIndex / m_bytesPerLine,
                          firstCellColumn() + byteIndex % m_bytesPerLine);
    }

    // The columns that hold a byte: one of the two digits of a pair (6, 7, 9, 10, ... 27, 28),
    // or a character cell (36 to 43).
    [[nodiscard]] constexpr bool isDigitColumn(int column) const
    {
        return column >= FirstPairColumn && column <= lastDigitColumn()
            && (column - FirstPairColumn) % PairStride != 2;
    }
    [[nodiscard]] constexpr bool isCellColumn(int column) const
    {
        return column >= firstCellColumn() && column <= lastCellColumn();
    }
    // The byte whose digit or cell stands at a position, or -1 for an address, a separator or
    // a line end.
    [[nodiscard]] constexpr int byteIndexAt(int position) const
    {
        const int column = columnOf(position);
        const int firstByte = lineOf(position) * m_bytesPerLine;
        if (isDigitColumn(column))
            return firstByte + (column - FirstPairColumn) / PairStride;
        if (isCellColumn(column))
            return firstByte + column - firstCellColumn();
        return -1;
    }

    // Whether a line begins one of the chip's 32-byte pages (the wide layout marks them).
    [[nodiscard]] constexpr bool beginsPage(int line, int pageSize) const
    {
        return pageSize > 0 && (line * m_bytesPerLine) % pageSize == 0;
    }

    // The same place in another layout of the same bytes: a digit stays the same digit of the
    // same pair, a cell the same byte's cell; anything else (an address, a separator, a line
    // end) goes to the start of the next byte of the same area (behind the last byte at the
    // end), so that a selection still covers the same bytes and the caret types where it did.
    [[nodiscard]] constexpr int translated(int position, const DumpLayout &to) const
    {
        if (position >= length())
            return to.length();
        const int column = columnOf(position);
        const int byte = byteIndexAt(position);
        if (isDigitColumn(column))
            return to.pairPosition(byte) + (column - FirstPairColumn) % PairStride;
        if (isCellColumn(column))
            return to.cellPosition(byte);
        const int lineStart = lineOf(position) * m_bytesPerLine;
        const bool characters = column >= barColumn();
        int next = lineStart; // the first byte of the area at or after the position
        if (characters)
            next += column < firstCellColumn() ? 0 : m_bytesPerLine;
        else if (column >= FirstPairColumn)
            next += std::min((column - FirstPairColumn) / PairStride + 1, m_bytesPerLine);
        if (next >= m_byteCount)
            return characters ? to.cellPosition(m_byteCount - 1) + 1
                              : to.pairPosition(m_byteCount - 1) + 2;
        return characters ? to.cellPosition(next) : to.pairPosition(next);
    }

    friend constexpr bool operator==(const DumpLayout &, const DumpLayout &) = default;

private:
    int m_byteCount = 0;
    int m_bytesPerLine = StandardBytesPerLine;
};
