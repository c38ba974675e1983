#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// Hexadecimal text as the program writes it everywhere: upper-case digits from
// "0123456789ABCDEF", high nibble first, no prefix. When it reads, either case counts.

// The two digits of a byte ('0', 'D' for 13).
[[nodiscard]] std::array<char, 2> hexDigits(std::uint8_t value);
// The same as text: the dump's pairs, the small fields, ROM codes ("0D").
[[nodiscard]] QString hexByteText(std::uint8_t value);
// An address in the data memory as four digits ("01E0").
[[nodiscard]] QString hexAddressText(int address);
// Bytes as digit pairs separated by single spaces ("0A 08 03").
[[nodiscard]] QString hexBytesText(QByteArrayView bytes);

// The value of a hexadecimal digit in either case, or -1 (also for any character beyond ASCII,
// such as a full-width digit).
[[nodiscard]] int hexDigitValue(char digit);
[[nodiscard]] int hexDigitValue(QChar digit);
// The byte two digits stand for, or nothing when either is not a hexadecimal digit.
[[nodiscard]] std::optional<std::uint8_t> hexByteValue(QChar high, QChar low);
