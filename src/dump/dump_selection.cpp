#include "dump_selection.h"

#include "dump_text.h"

#include <algorithm>

namespace {

constexpr int LineLength = DumpText::LineLength;
constexpr int BytesPerLine = DumpText::BytesPerLine;
constexpr int PairStride = 3; // two digits and a space
constexpr int BarColumn = 32;
constexpr int AfterPairsColumn = DumpText::FirstPairColumn + PairStride * BytesPerLine; // 30
constexpr int AfterCharsColumn = DumpText::FirstCharColumn + BytesPerLine; // 44

// The boundary within a line, 0 to 8, before which a position stands; `roundUp` takes a
// position inside a pair (its second digit) to the boundary after that pair.
int boundaryInLine(int column, bool roundUp)
{
    if (column < DumpText::FirstPairColumn)
        return 0;
    if (column < AfterPairsColumn) {
        const int pair = (column - DumpText::FirstPairColumn) / PairStride;
        const int offset = (column - DumpText::FirstPairColumn) % PairStride;
        if (offset == 0)
            return pair;
        if (offset == 1)
            return roundUp ? pair + 1 : pair;
        return pair + 1; // the space behind the pair
    }
    if (column < DumpText::FirstCharColumn)
        return BytesPerLine;
    if (column < AfterCharsColumn)
        return column - DumpText::FirstCharColumn;
    return BytesPerLine;
}

int boundary(const DumpText &view, int position, bool roundUp)
{
    position = std::clamp(position, 0, view.length());
    const int line = position / LineLength;
    const int byte = line * BytesPerLine + boundaryInLine(position % LineLength, roundUp);
    return std::clamp(byte, 0, view.byteCount());
}

} // namespace

DumpArea dumpAreaOf(int position)
{
    return position % LineLength >= BarColumn ? DumpArea::Characters : DumpArea::Pairs;
}

std::optional<int> byteOfCell(int position)
{
    if (position < 0)
        return std::nullopt;
    const int line = position / LineLength;
    const int column = position % LineLength;
    if (column >= DumpText::FirstPairColumn && column < AfterPairsColumn
        && (column - DumpText::FirstPairColumn) % PairStride != 2)
        return line * BytesPerLine + (column - DumpText::FirstPairColumn) / PairStride;
    if (column >= DumpText::FirstCharColumn && column < AfterCharsColumn)
        return line * BytesPerLine + column - DumpText::FirstCharColumn;
    return std::nullopt;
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
        view.setCaret(view.caret());
        return;
    }
    const int last = range.end() - 1;
    if (area == DumpArea::Pairs) {
        const int start = DumpText::pairPosition(range.first);
        view.setSelection(start, DumpText::pairPosition(last) + 2 - start);
    } else {
        const int start = DumpText::charPosition(range.first);
        view.setSelection(start, DumpText::charPosition(last) + 1 - start);
    }
}
