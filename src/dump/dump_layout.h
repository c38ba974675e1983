#pragma once

// Where everything stands in a dump's text. One line per eight bytes,
//   "0008: 41 42 43 44 45 46 47 48   |   ABCDEFGH"
// 44 characters and a CR LF line end that counts as two positions, no line end after the last
// line. Columns 0 to 3 hold the line's first byte index, byte k of a line has its pair at
// columns 6 + 3k and 7 + 3k and its character cell at column 36 + k, and column 44 is the line
// end (CR), or the end of the text on the last line. Positions count from the start of the
// text: line L starts at L * 46.
class DumpLayout {
public:
    static constexpr int BytesPerLine = 8;
    static constexpr int LineLength = 46; // 44 characters + CR LF
    static constexpr int TextColumns = 44;
    static constexpr int LineEndColumn = TextColumns; // CR, or the end of the last line
    static constexpr int FirstPairColumn = 6;
    static constexpr int LastDigitColumn = FirstPairColumn + 3 * BytesPerLine - 2; // 28
    static constexpr int AfterLastPairColumn = LastDigitColumn + 1; // the space behind pair 8
    static constexpr int PairStride = 3; // two digits and a space
    static constexpr int BarColumn = 32; // the '|' between the pairs and the characters
    static constexpr int FirstCellColumn = 36;
    static constexpr int LastCellColumn = FirstCellColumn + BytesPerLine - 1; // 43

    explicit constexpr DumpLayout(int byteCount)
        : m_byteCount(byteCount < 0 ? 0 : byteCount)
    { }

    [[nodiscard]] constexpr int byteCount() const { return m_byteCount; }
    [[nodiscard]] constexpr int lineCount() const
    {
        return (m_byteCount + BytesPerLine - 1) / BytesPerLine;
    }
    [[nodiscard]] constexpr int lastLine() const { return lineCount() - 1; }
    // The whole text's length: 2942 positions for 512 bytes, 182 for 32.
    [[nodiscard]] constexpr int length() const
    {
        return lineCount() == 0 ? 0 : lineCount() * LineLength - 2;
    }

    // A position's line and column, and back.
    [[nodiscard]] static constexpr int lineOf(int position) { return position / LineLength; }
    [[nodiscard]] static constexpr int columnOf(int position) { return position % LineLength; }
    [[nodiscard]] static constexpr int positionOf(int line, int column)
    {
        return line * LineLength + column;
    }

    // Where a byte stands: the first digit of its pair, and its character cell.
    [[nodiscard]] static constexpr int pairPosition(int byteIndex)
    {
        return positionOf(byteIndex / BytesPerLine,
                          FirstPairColumn + PairStride * (byteIndex % BytesPerLine));
    }
    [[nodiscard]] static constexpr int cellPosition(int byteIndex)
    {
        return positionOf(byteIndex / BytesPerLine, FirstCellColumn + byteIndex % BytesPerLine);
    }

    // The columns that hold a byte: one of the two digits of a pair (6, 7, 9, 10, ... 27, 28),
    // or a character cell (36 to 43).
    [[nodiscard]] static constexpr bool isDigitColumn(int column)
    {
        return column >= FirstPairColumn && column <= LastDigitColumn
            && (column - FirstPairColumn) % PairStride != 2;
    }
    [[nodiscard]] static constexpr bool isCellColumn(int column)
    {
        return column >= FirstCellColumn && column <= LastCellColumn;
    }
    // The byte whose digit or cell stands at a position, or -1 for an address, a separator or
    // a line end.
    [[nodiscard]] static constexpr int byteIndexAt(int position)
    {
        const int column = columnOf(position);
        const int firstByte = lineOf(position) * BytesPerLine;
        if (isDigitColumn(column))
            return firstByte + (column - FirstPairColumn) / PairStride;
        if (isCellColumn(column))
            return firstByte + column - FirstCellColumn;
        return -1;
    }

private:
    int m_byteCount = 0;
};
