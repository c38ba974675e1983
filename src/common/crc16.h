#pragma once

#include <cstdint>

// The 1-Wire CRC-16: polynomial X^16 + X^15 + X^2 + 1, register starting at 0, data least
// significant bit first (the reflected form, 0xA001). After a Write Scratchpad that reached the
// scratchpad's last byte the DS24B33 sends this CRC of the command byte, TA1, TA2 and the data,
// inverted, low byte first.
[[nodiscard]] std::uint16_t crc16Update(std::uint16_t crc, std::uint8_t byte);
