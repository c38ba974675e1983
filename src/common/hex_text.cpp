/*
 * Converts between bytes and hexadecimal text. Bytes are written through hexDigits() and read
 * through hexDigitValue(), whose -1 for a non-digit becomes an empty optional in hexByteValue().
 */
#include "hex_text.h"

namespace {

constexpr char Digits[] = "0123456789ABCDEF";

} // namespace

std::array<char, 2> hexDigits(std::uint8_t value)
{
    return {Digits[value >> 4], Digits[value & 0x0F]};
}

QString hexByteText(std::uint8_t value)
{
    const auto digits = hexDigits(value);
    return QString(QLatin1Char(digits[0])) + QLatin1Char(digits[1]);
}

QString hexAddressText(int address)
{
    // Pads but never cuts: 480 gives "01E0", while 0x12345 keeps its five digits.
    return QString::number(address, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString hexBytesText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += hexByteText(static_cast<std::uint8_t>(byte));
    }
    return text;
}

int hexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

int hexDigitValue(QChar digit)
{
    // The range is tested before the cast, because narrowing U+0130 to char would leave 0x30, the
    // digit '0'.
    return digit.unicode() < 0x80 ? hexDigitValue(static_cast<char>(digit.unicode())) : -1;
}

std::optional<std::uint8_t> hexByteValue(QChar high, QChar low)
{
    const int highValue = hexDigitValue(high);
    const int lowValue = hexDigitValue(low);
    if (highValue < 0 || lowValue < 0)
        return std::nullopt;
    // "0D" gives (0 << 4) | 13 = 13.
    return static_cast<std::uint8_t>((highValue << 4) | lowValue);
}
