#pragma once

class DumpText;

// The blank dumps the window starts with (every byte 0xFF): the three data memory views, and
// the three scratchpad views. The chip's name in the window's field is the window's business.
void fillDataMemoryViews(DumpText &first, DumpText &second, DumpText &third, int dataMemorySize);
void fillScratchpadViews(DumpText &first, DumpText &second, DumpText &third, int scratchpadSize);
