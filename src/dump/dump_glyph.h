#pragma once

#include <QChar>

#include <cstdint>

// What a dump shows in a character cell. A code shows as its code page 1251 character, except
// the two codes with no character at all: 31, which stands for every value 0 to 30, and the
// unassigned 0x98. They show as a placeholder one cell wide, so that the column stays aligned.
// The dump's text keeps the codes themselves. DEL (0x7F) keeps its own character in the window,
// so that a copy of the character cells pastes back as the same bytes; on a terminal, where it
// is a control character, it shows as the placeholder too (terminalGlyph).
inline constexpr char16_t PlaceholderGlyph = u'\u25E6'; // a white bullet

[[nodiscard]] bool isPlaceholderCode(std::uint8_t code);
[[nodiscard]] QChar dumpGlyph(std::uint8_t code);
[[nodiscard]] QChar terminalGlyph(std::uint8_t code);
