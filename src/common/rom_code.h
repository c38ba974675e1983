#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// A 64-bit ROM code, byte 0 first on the bus: family code, 48-bit serial number, CRC-8.
using RomCode = std::array<std::uint8_t, 8>;

// Byte 0 of every DS24B33's ROM code.
inline constexpr std::uint8_t Ds24b33FamilyCode = 0x23;

// The ROM list's text of a ROM code: per byte two upper-case hexadecimal digits and a space,
// 24 characters ("10 21 F5 35 03 08 00 55 ").
[[nodiscard]] QString romText(const RomCode &rom);
// The same without the trailing space, as the command-line tool prints it and the simulator
// traces it ("10 21 F5 35 03 08 00 55").
[[nodiscard]] QString romLabel(const RomCode &rom);
// The 16 digits without spaces, as in the simulator's file names ("1021F53503080055").
[[nodiscard]] QString romDigits(const RomCode &rom);

// Reads a ROM code back from its romText (the two characters at 3k and 3k + 1 for byte k,
// digits in either case, separated by single spaces; the trailing space may be missing) or
// from 16 hexadecimal digits without spaces, as typed on a command line. Surrounding white
// space is ignored; anything else gives nothing.
[[nodiscard]] std::optional<RomCode> parseRomText(QStringView text);
