#pragma once

#include <QChar>

#include <cstdint>
#include <optional>

// Code page 1251 (windows-1251), the character set of the dumps' character column and of typed
// characters. Codes 0 to 127 are ASCII; 0x98 is the one code the code page leaves unassigned.

// The Unicode character of a code; U+FFFD for the unassigned 0x98.
[[nodiscard]] QChar unicodeOfCp1251(std::uint8_t code);
// The code of a Unicode character, or nothing when code page 1251 has no such character.
[[nodiscard]] std::optional<std::uint8_t> cp1251OfUnicode(char32_t character);
[[nodiscard]] std::optional<std::uint8_t> cp1251OfUnicode(QChar character);
