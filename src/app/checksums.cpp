/*
 * Computes the CRC-16, CRC-8 and SHA-256 of a byte array in one call and turns the CRCs into
 * hexadecimal text. The text functions expect a result of checksumsOf(), since a default Checksums
 * has no CRC-16 bytes to index.
 */
#include "checksums.h"

#include "crc8.h"
#include "hex_text.h"
#include "memory_image.h"

#include <QCryptographicHash>

#include <span>

Checksums checksumsOf(const QByteArray &bytes)
{
    Checksums checksums;
    checksums.byteCount = static_cast<int>(bytes.size());
    // The same computation that writes a CRC-16 field, so that the two can never disagree.
    checksums.crc16Bytes = Crc16Field{0, 0, static_cast<int>(bytes.size()) - 1}.valueOver(bytes);
    // Joins the two bytes, low one first: C2 44 gives 0x44C2. Each goes through an unsigned type,
    // as a signed char C2 would extend to FFC2 and spoil the high byte.
    checksums.crc16 =
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(checksums.crc16Bytes.at(0))
                                   | (static_cast<std::uint8_t>(checksums.crc16Bytes.at(1)) << 8));
    checksums.crc8 = crc8(std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
    checksums.sha256Hex = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return checksums;
}

QString crc16BytesText(const Checksums &checksums)
{
    return hexByteText(static_cast<std::uint8_t>(checksums.crc16Bytes.at(0))) + u' '
        + hexByteText(static_cast<std::uint8_t>(checksums.crc16Bytes.at(1)));
}

QString crc16ValueText(const Checksums &checksums)
{
    // High byte first, the reverse of crc16BytesText().
    return hexByteText(static_cast<std::uint8_t>(checksums.crc16 >> 8))
        + hexByteText(static_cast<std::uint8_t>(checksums.crc16 & 0xFF));
}

QString crc8Text(const Checksums &checksums)
{
    return hexByteText(checksums.crc8);
}
