#include "dump_glyph.h"

#include "cp1251.h"
#include "dump_text.h"

namespace {

constexpr std::uint8_t Delete = 0x7F;
// The one code that code page 1251 leaves unassigned; the byte value is legal, it just has no
// character.
constexpr std::uint8_t Unassigned = 0x98;

} // namespace

bool isPlaceholderCode(std::uint8_t code)
{
    return code == displayChar(0) || code == Unassigned;
}

QChar dumpGlyph(std::uint8_t code)
{
    return isPlaceholderCode(code) ? QChar(PlaceholderGlyph) : unicodeOfCp1251(code);
}

QChar terminalGlyph(std::uint8_t code)
{
    return code == Delete ? QChar(PlaceholderGlyph) : dumpGlyph(code);
}
