/*
 * Maps single characters between code page 1251 and Unicode in three ranges. Below 0x80 both
 * values are equal, from 0xC0 a constant offset applies, and the 64 codes between them use a
 * table, indexed one way and searched the other.
 */
#include "cp1251.h"

#include <array>

namespace {

// 0x80 to 0xBF; 0xC0 to 0xFF are the 64 Cyrillic letters U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98 unassigned
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
};

// The table holds U+FFFD in this slot; the reverse search skips it, so a replacement character is
// not turned into 0x98.
constexpr std::uint8_t Unassigned = 0x98;
constexpr char32_t FirstCyrillic = 0x0410;

} // namespace

QChar unicodeOfCp1251(std::uint8_t code)
{
    if (code < 0x80)
        return QChar(static_cast<char16_t>(code));
    // 0xE0 is 0x20 past 0xC0 and gives U+0430.
    if (code >= 0xC0)
        return QChar(static_cast<char16_t>(FirstCyrillic + (code - 0xC0)));
    return QChar(UpperHalf[code - 0x80]);
}

std::optional<std::uint8_t> cp1251OfUnicode(char32_t character)
{
    if (character < 0x80)
        return static_cast<std::uint8_t>(character);
    // U+044F, the last of the 64, gives 0xFF; U+0451 lies outside and is found in the table as
    // 0xB8.
    if (character >= FirstCyrillic && character < FirstCyrillic + 64)
        return static_cast<std::uint8_t>(0xC0 + (character - FirstCyrillic));
    for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(0x80 + i);
        if (code != Unassigned && UpperHalf[i] == character)
            return code;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> cp1251OfUnicode(QChar character)
{
    // Half of a surrogate pair matches no range and gives nothing.
    return cp1251OfUnicode(static_cast<char32_t>(character.unicode()));
}
