/*
 * Resets three views together to blank dumps of one common size; the two entry points do the same
 * work and differ only in the size they are given.
 */
#include "dump_fill.h"

#include "dump_text.h"

namespace {

void fillThree(DumpText &first, DumpText &second, DumpText &third, int byteCount)
{
    for (DumpText *view : {&first, &second, &third})
        view->fill(byteCount);
}

} // namespace

void fillDataMemoryViews(DumpText &first, DumpText &second, DumpText &third, int dataMemorySize)
{
    fillThree(first, second, third, dataMemorySize);
}

void fillScratchpadViews(DumpText &first, DumpText &second, DumpText &third, int scratchpadSize)
{
    fillThree(first, second, third, scratchpadSize);
}
