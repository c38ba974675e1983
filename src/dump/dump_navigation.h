#pragma once

class DumpText;

// The navigation keys every editor has, on a dump: they move the caret and nothing else, and
// keep it in the area it is in (a pair stays a pair, a character cell a character cell).
enum class DumpNavigation {
    LineStart, // Home: the first byte of the line
    LineEnd, // End: the last byte of the line
    DumpStart, // Ctrl+Home: byte 0
    DumpEnd, // Ctrl+End: the last byte
    PageUp, // Page Up: `pageLines` lines up, the column kept, no further than the first line
    PageDown, // Page Down: the same downwards, no further than the last line
};

// With extendSelection (Shift) the anchor stays where it is, and End and Ctrl+End select up to
// and including the last byte.
void navigateDump(DumpText &view, DumpNavigation where, int pageLines, bool extendSelection);
