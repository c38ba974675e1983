#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The checksums a bench engineer compares a memory image with: the 1-Wire CRC-16 as the chip
// sends it after a Write Scratchpad (the CRC inverted, low byte first; a CRC-16 field written by
// the command-line tool holds the same two bytes), the 1-Wire CRC-8 (the ROM code's check), and
// the SHA-256 that the production log writes of the image.
struct Checksums {
    int byteCount = 0;
    // The 1-Wire CRC-16 of the bytes, inverted: the value whose low byte the chip sends first.
    std::uint16_t crc16 = 0;
    QByteArray crc16Bytes; // low byte first, as sent and as stored
    std::uint8_t crc8 = 0;
    QByteArray sha256Hex; // lower case, as the log writes it
};

[[nodiscard]] Checksums checksumsOf(const QByteArray &bytes);

// "C2 44", "44C2", "A1": the texts the Checksum box shows and copies.
[[nodiscard]] QString crc16BytesText(const Checksums &checksums);
[[nodiscard]] QString crc16ValueText(const Checksums &checksums);
[[nodiscard]] QString crc8Text(const Checksums &checksums);
