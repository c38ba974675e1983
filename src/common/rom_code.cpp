/*
 * Writes ROM codes as text and parses them back, telling the two accepted layouts apart by length.
 * Neither the family code nor the CRC is checked here.
 */
#include "rom_code.h"

#include "hex_text.h"

QString romText(const RomCode &rom)
{
    return romLabel(rom) + QLatin1Char(' ');
}

QString romLabel(const RomCode &rom)
{
    return hexBytesText(QByteArrayView(rom.data(), static_cast<qsizetype>(rom.size())));
}

QString romDigits(const RomCode &rom)
{
    QString digits;
    for (const std::uint8_t byte : rom)
        digits += hexByteText(byte);
    return digits;
}

std::optional<RomCode> parseRomText(QStringView text)
{
    // Trimming comes first so that romText's 24 characters count as 23: 16 digits and 7 spaces.
    text = text.trimmed();
    int stride = 0;
    if (text.size() == 16)
        stride = 2;
    else if (text.size() == 23)
        stride = 3;
    else
        return std::nullopt;

    RomCode rom{};
    for (qsizetype k = 0; k < 8; ++k) {
        const qsizetype position = k * stride;
        // The last pair sits at 21 and 22, so k < 7 keeps this from reading past the end.
        if (stride == 3 && k < 7 && text[position + 2] != QLatin1Char(' '))
            return std::nullopt;
        const auto byte = hexByteValue(text[position], text[position + 1]);
        if (!byte)
            return std::nullopt;
        rom[static_cast<std::size_t>(k)] = *byte;
    }
    return rom;
}
