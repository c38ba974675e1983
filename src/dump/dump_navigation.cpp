#include "dump_navigation.h"

#include "dump_selection.h"
#include "dump_text.h"

#include <algorithm>

void navigateDump(DumpText &view, DumpNavigation where, int pageLines, bool extendSelection)
{
    if (view.byteCount() <= 0)
        return;
    const int caret = view.caret();
    const int line = view.layout().lineOf(caret);
    const int lastLine = view.layout().lastLine();
    const int lastByte = view.byteCount() - 1;
    const bool pairs = dumpAreaOf(view.layout(), caret) == DumpArea::Pairs;
    const auto placeOf = [pairs, &view](int byte) {
        return pairs ? view.layout().pairPosition(byte) : view.layout().cellPosition(byte);
    };
    int target = caret;
    switch (where) {
    case DumpNavigation::LineStart:
        target = placeOf(line * view.layout().bytesPerLine());
        break;
    case DumpNavigation::LineEnd:
        target = placeOf(std::min(lastByte, (line + 1) * view.layout().bytesPerLine() - 1));
        break;
    case DumpNavigation::DumpStart:
        target = placeOf(0);
        break;
    case DumpNavigation::DumpEnd:
        target = placeOf(lastByte);
        break;
    case DumpNavigation::PageUp:
    case DumpNavigation::PageDown: {
        const int step = where == DumpNavigation::PageUp ? -pageLines : pageLines;
        const int newLine = std::clamp(line + step, 0, lastLine);
        target = std::min(caret + (newLine - line) * view.layout().lineLength(), view.length() - 1);
        break;
    }
    }
    // A selection towards the end takes the last byte in: it ends behind the byte's first cell.
    const bool towardsEnd = where == DumpNavigation::LineEnd || where == DumpNavigation::DumpEnd;
    if (extendSelection && towardsEnd)
        target += 1;
    if (extendSelection)
        view.moveCaretKeepingAnchor(target);
    else
        view.setCaret(target);
}
