#include "dump_selection.h"

#include "dump_text.h"

#include <algorithm>

namespace {

// The boundary within a line, 0 to the bytes per line, before which a column stands; `roundUp`
// takes a column inside a pair (its second digit) to the boundary after that pair.
int boundaryInLine(const DumpLayout &layout, int column, bool roundUp)
{
    if (column < DumpLayout::FirstPairColumn)
        return 0;
    if (column <= layout.afterLastPairColumn()) {
        const int pair = (column - DumpLayout::FirstPairColumn) / DumpLayout::PairStride;
        const int offset = (column - DumpLayout::FirstPairColumn) % DumpLayout::PairStride;
        if (offset == 0)
            return pair;
        if (offset == 1)
            return roundUp ? pair + 1 : pair;
        return pair + 1; // the space behind the pair
    }
    if (column < layout.firstCellColumn())
        return layout.bytesPerLine();
    if (column <= layout.lastCellColumn())
        return column - layout.firstCellColumn();
    return layout.bytesPerLine();
}

int boundary(const DumpText &view, int position, bool roundUp)
{
    position = std::clamp(position, 0, view.length());
    const DumpLayout &layout = view.layout();
    const int byte = layout.lineOf(position) * layout.bytesPerLine()
        + boundaryInLine(layout, layout.columnOf(position), roundUp);
    return std::clamp(byte, 0, view.byteCount());
}

} // namespace

DumpArea dumpAreaOf(const DumpLayout &layout, int position)
{
    return layout.columnOf(position) >= layout.barColumn() ? DumpArea::Characters : DumpArea::Pairs;
}

std::optional<int> byteOfCell(const DumpLayout &layout, int position)
{
    if (position < 0)
        return std::nullopt;
    const int byte = layout.byteIndexAt(position);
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
    return dumpAreaOf(view.layout(), view.anchor());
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
    const DumpLayout &layout = view.layout();
    if (area == DumpArea::Pairs) {
        const int start = layout.pairPosition(range.first);
        view.setSelection(start, layout.pairPosition(last) + 2 - start);
    } else {
        const int start = layout.cellPosition(range.first);
        view.setSelection(start, layout.cellPosition(last) + 1 - start);
    }
}
