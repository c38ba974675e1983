#include "crc16.h"

std::uint16_t crc16Update(std::uint16_t crc, std::uint8_t byte)
{
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) {
        const bool mix = (crc & 1) != 0;
        crc >>= 1;
        if (mix)
            crc ^= 0xA001;
    }
    return crc;
}
