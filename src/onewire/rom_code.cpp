/*
 * Converts ROM codes to spaced hexadecimal text and back; the parser also takes 16 digits without
 * spaces.
 */
#include "rom_code.h"

#include "dump_text.h"

namespace {

[[nodiscard]] int digitValue(QChar c)
{
    // The range check must precede the cast, which would cut U+0141 down to 0x41 and accept it as
    // the digit A.
    return c.unicode() < 0x80 ? hexDigitValue(static_cast<char>(c.unicode())) : -1;
}

[[nodiscard]] std::optional<std::uint8_t> byteAt(QStringView text, qsizetype position)
{
    const int high = digitValue(text[position]);
    const int low = digitValue(text[position + 1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>((high << 4) | low);
}

} // namespace

QString romText(const RomCode &rom)
{
    QString text;
    text.reserve(24);
    for (std::uint8_t byte : rom)
        text += hexByteText(byte) + QLatin1Char(' ');
    return text;
}

std::optional<RomCode> parseRomText(QStringView text)
{
    // romText ends with a space; trimming brings its 24 characters down to the 23 accepted below.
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
        // With stride 3 the digits start at 0, 3, up to 21, so the last byte has no separator to
        // check.
        if (stride == 3 && k < 7 && text[position + 2] != QLatin1Char(' '))
            return std::nullopt;
        const auto byte = byteAt(text, position);
        if (!byte)
            return std::nullopt;
        rom[static_cast<std::size_t>(k)] = *byte;
    }
    return rom;
}
