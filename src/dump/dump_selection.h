#pragma once

#include <optional>

class DumpLayout;
class DumpText;

// The two places of a line where a byte is edited: its hexadecimal pair and its character cell.
// What a paste expects, and what a copy gives, depends on the area the user works in.
enum class DumpArea {
    Pairs, // the address and the pairs, up to the two spaces before the bar
    Characters, // from the bar to the line end
};

// A run of bytes of a view.
struct ByteRange {
    int first = 0;
    int count = 0;

    [[nodiscard]] bool isEmpty() const { return count <= 0; }
    [[nodiscard]] int end() const { return first + count; }
    [[nodiscard]] bool contains(int byte) const { return byte >= first && byte < end(); }

    friend bool operator==(const ByteRange &, const ByteRange &) = default;
};

[[nodiscard]] DumpArea dumpAreaOf(const DumpLayout &layout, int position);

// The byte whose pair digit or character cell stands at a position; nothing for an address,
// a separator or a line end.
[[nodiscard]] std::optional<int> byteOfCell(const DumpLayout &layout, int position);

// Byte boundaries: the first byte whose cells lie at or after a position (where typing or a paste
// from there goes), and the first byte that lies wholly after it (where a selection ending there
// stops). They differ inside a pair: from its second digit the byte itself is where a paste
// goes, and a selection ending on that digit takes the byte in. Both are clamped to the view.
[[nodiscard]] int byteAtOrAfter(const DumpText &view, int position);
[[nodiscard]] int byteBoundaryAfter(const DumpText &view, int position);

// The bytes the selection touches, in whichever area it was made; empty without a selection.
// A selection is shown, copied, cut and filled as whole bytes.
[[nodiscard]] ByteRange selectedBytes(const DumpText &view);
// The area the selection was begun in (its anchor), which is also where the caret types.
[[nodiscard]] DumpArea selectionArea(const DumpText &view);
// Where a paste or an edit of the selection starts: the first selected byte, or the byte at the
// caret when nothing is selected.
[[nodiscard]] int editStartByte(const DumpText &view);

// Selects a run of bytes in one area: the anchor before the first byte's cell, the caret after
// the last byte's cell.
void selectBytes(DumpText &view, ByteRange range, DumpArea area);
