#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The 1-Wire CRC-8: polynomial X^8 + X^5 + X^4 + 1, register starting at 0, data least
// significant bit first (the reflected form, 0x8C). Byte 7 of every ROM code is this CRC of
// bytes 0 to 6.
[[nodiscard]] std::uint8_t crc8(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::uint8_t crc8Update(std::uint8_t crc, std::uint8_t byte);

// True when byte 7 of the ROM code is the CRC-8 of bytes 0 to 6.
[[nodiscard]] bool romCrcValid(std::span<const std::uint8_t, 8> rom);
