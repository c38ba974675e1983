// libFuzzer target for the Intel HEX reader. Whatever the file holds, the dump must keep its
// layout: same length, addresses and separators untouched, every pair two hexadecimal digits,
// every character cell showing its pair's value. And whatever the reader stored must survive a
// save and a reload unchanged.

#include "dump_text.h"
#include "intel_hex.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MemorySize = 512;

// Aborting makes libFuzzer stop and keep the input that broke the rule; unlike assert, the check
// also stays in builds that define NDEBUG.
void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "dump invariant broken: %s\n", what);
        std::abort();
    }
}

void checkLayout(const DumpText &dump, const DumpText &blank)
{
    require(dump.length() == blank.length(), "length changed");
    // Marks the three positions each byte owns, two digits and one character cell; the last loop
    // compares every unmarked position with the blank dump.
    QByteArray isByteCell(dump.length(), 0);
    for (int n = 0; n < MemorySize; ++n) {
        const int pair = dump.layout().pairPosition(n);
        const int cell = dump.layout().cellPosition(n);
        isByteCell[pair] = isByteCell[pair + 1] = isByteCell[cell] = 1;
        const int high = hexDigitValue(static_cast<char>(dump.at(pair)));
        const int low = hexDigitValue(static_cast<char>(dump.at(pair + 1)));
        require(high >= 0 && low >= 0, "pair is not two hexadecimal digits");
        // The digits 4 and 1 give (4 << 4) | 1 = 0x41, so the cell must hold displayChar(0x41).
        // The check above has already ruled out a negative digit value.
        require(dump.at(cell) == displayChar(static_cast<std::uint8_t>((high << 4) | low)),
                "character cell does not show its pair");
    }
    for (int p = 0; p < dump.length(); ++p)
        require(isByteCell[p] || dump.at(p) == blank.at(p), "address or separator changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Built once and shared by every input in the process; const, as each check compares against
    // it.
    static const DumpText blank(MemorySize);
    const QByteArrayView text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    DumpText dump(MemorySize);
    const DumpResolver view = [&dump]() -> DumpText & { return dump; };
    // Starts below the range so that a first report of 0 passes; repeated values pass too, only a
    // step back fails.
    int lastPercent = -1;
    const LoadResult result = readIntelHex(text, view, [&](int percent) {
        require(percent >= lastPercent && percent >= 0 && percent <= 100, "progress went wrong");
        lastPercent = percent;
    });
    require(result.status != LoadStatus::CannotOpen, "an in-memory text cannot fail to open");
    require((result.line == 0) == (result.status == LoadStatus::NoEndRecord),
            "line number missing or misplaced");
    require(result.line >= 0 && static_cast<std::size_t>(result.line) <= size,
            "line number beyond the text");
    checkLayout(dump, blank);

    // Starts blank rather than as a copy of dump, so a byte the saved file left out would show as
    // a difference.
    DumpText reloaded(MemorySize);
    const DumpResolver reloadedView = [&reloaded]() -> DumpText & { return reloaded; };
    const QByteArray saved = writeIntelHex(view);
    require(saved.size() == 1451, "saved file has the wrong size");
    require(readIntelHex(saved, reloadedView).status == LoadStatus::Loaded, "own file rejected");
    require(reloaded.text() == dump.text(), "save and reload changed the dump");
    return 0;
}
