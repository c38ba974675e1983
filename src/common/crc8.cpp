#include "crc8.h"

std::uint8_t crc8Update(std::uint8_t crc, std::uint8_t byte)
{
    for (int bit = 0; bit < 8; ++bit) {
        const bool mix = ((crc ^ byte) & 1) != 0;
        crc >>= 1;
        if (mix)
            crc ^= 0x8C;
        byte >>= 1;
    }
    return crc;
}

std::uint8_t crc8(std::span<const std::uint8_t> bytes)
{
    std::uint8_t crc = 0;
    for (std::uint8_t byte : bytes)
        crc = crc8Update(crc, byte);
    return crc;
}

bool romCrcValid(std::span<const std::uint8_t, 8> rom)
{
    return crc8(rom.first<7>()) == rom[7];
}
