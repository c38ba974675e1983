/*
 * Translates between text positions and byte numbers, so that a selection made anywhere can be
 * handled as whole bytes. A position becomes a boundary, the number of bytes in front of it, from
 * its line and column. selectedBytes rounds its start down and its end up, which takes in pairs
 * that are only half selected; selectBytes goes the other way, from bytes to positions.
 */
#include "dump_selection.h"

#include "dump_text.h"

#include <algorithm>

namespace {

// The boundary within a line, 0 to 8, before which a column stands; `roundUp` takes a column
// inside a pair (its second digit) to the boundary after that pair.
int boundaryInLine(int column, bool roundUp)
{
    if (column < DumpLayout::FirstPairColumn)
        return 0;
    if (column <= DumpLayout::AfterLastPairColumn) {
        // Column 10 gives pair 1, offset 1: boundary 1 rounded down, 2 rounded up.
        const int pair = (column - DumpLayout::FirstPairColumn) / DumpLayout::PairStride;
        const int offset = (column - DumpLayout::FirstPairColumn) % DumpLayout::PairStride;
        if (offset == 0)
            return pair;
        if (offset == 1)
            return roundUp ? pair + 1 : pair;
        return pair + 1; // the space behind the pair
    }
    // The gap around the bar, columns 30 to 35, counts as behind all eight bytes, not as before
    // the first cell.
    if (column < DumpLayout::FirstCellColumn)
        return DumpLayout::BytesPerLine;
    if (column <= DumpLayout::LastCellColumn)
        return column - DumpLayout::FirstCellColumn;
    return DumpLayout::BytesPerLine;
}

int boundary(const DumpText &view, int position, bool roundUp)
{
    position = std::clamp(position, 0, view.length());
    const int byte = DumpLayout::lineOf(position) * DumpLayout::BytesPerLine
        + boundaryInLine(DumpLayout::columnOf(position), roundUp);
    return std::clamp(byte, 0, view.byteCount());
}

} // namespace

DumpArea dumpAreaOf(int position)
{
    return DumpLayout::columnOf(position) >= DumpLayout::BarColumn ? DumpArea::Characters
                                                                   : DumpArea::Pairs;
}

std::optional<int> byteOfCell(int position)
{
    if (position < 0)
        return std::nullopt;
    const int byte = DumpLayout::byteIndexAt(position);
    if (byte < 0)
        return std::nullopt;
    return byte;
}

int byteAtOrAfter(const DumpText &view, int position)
{
    return boundary(view, position, false);
}

int byteBoundaryAfter(const DumpText &view, int position)
{
    return boundary(view, position, true);
}

ByteRange selectedBytes(const DumpText &view)
{
    // A bare caret on a pair's second digit would otherwise round both ways and yield a range of
    // one byte.
    if (view.selectionLength() == 0)
        return {};
    const int first = byteAtOrAfter(view, view.selectionStart());
    const int end = byteBoundaryAfter(view, view.selectionStart() + view.selectionLength());
    return {first, std::max(0, end - first)};
}

DumpArea selectionArea(const DumpText &view)
{
    return dumpAreaOf(view.anchor());
}

int editStartByte(const DumpText &view)
{
    return byteAtOrAfter(view, view.selectionStart());
}

void selectBytes(DumpText &view, ByteRange range, DumpArea area)
{
    if (range.isEmpty()) {
        // Setting the caret where it already is collapses any selection.
        view.setCaret(view.caret());
        return;
    }
    const int last = range.end() - 1;
    if (area == DumpArea::Pairs) {
        const int start = DumpLayout::pairPosition(range.first);
        // The 2 takes in both digits of the last pair: bytes 0 to 2 start at 6 and have length 12
        // + 2 - 6 = 8.
        view.setSelection(start, DumpLayout::pairPosition(last) + 2 - start);
    } else {
        const int start = DumpLayout::cellPosition(range.first);
        view.setSelection(start, DumpLayout::cellPosition(last) + 1 - start);
    }
}
