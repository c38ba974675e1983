/*
 * Turns raw name bytes into UTF-16 text and back without loss. Decoding takes one UTF-8 sequence
 * at a time and escapes a single byte wherever none starts; encoding cuts the text at the escapes,
 * converts the runs between them and puts the bytes back. The encoder and the check for escapes
 * both recognise an escape through escapedByteAt().
 */
#include "file_name_bytes.h"

#include <cstdint>

namespace {

constexpr char16_t EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, and its code point; 0 when the byte there
// starts none (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut
// short).
[[nodiscard]] int utf8Sequence(QByteArrayView bytes, qsizetype at, char32_t &codePoint)
{
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80)
        length = 1, value = lead;
    else if ((lead & 0xE0) == 0xC0)
        length = 2, value = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, value = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, value = lead & 0x07, least = 0x10000;
    else
        return 0;
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // An encoded surrogate must fail here: ED B2 80 would decode to U+DC80 and later be written
    // back as the one byte 80. Refused, its three bytes are escaped one by one.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    codePoint = value;
    return length;
}

} // namespace

QString fileNameFromBytes(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = utf8Sequence(bytes, at, codePoint);
        if (length == 0) {
            // A byte below 0x80 is a sequence of length 1, so only 0x80 to 0xFF get here: E9
            // becomes U+DCE9. Just one byte is used up, and the next is tried as a fresh start.
            name += QChar(static_cast<char16_t>(EscapeBase + static_cast<std::uint8_t>(bytes[at])));
            ++at;
            continue;
        }
        name += QString::fromUcs4(&codePoint, 1);
        at += length;
    }
    return name;
}

int escapedByteAt(QStringView name, qsizetype i)
{
    const char16_t code = name[i].unicode();
    // The second half of a surrogate pair (a character past U+FFFF) is a character's, not a byte.
    if (i > 0 && name[i - 1].isHighSurrogate())
        return -1;
    return code >= EscapeBase + 0x80 && code <= EscapeBase + 0xFF ? code - EscapeBase : -1;
}

bool hasEscapedBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (escapedByteAt(name, i) >= 0)
            return true;
    }
    return false;
}

QByteArray fileNameBytes(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    // Runs one step past the end to flush the last run. For "a", U+DCFF, "b", i = 1 writes "a" and
    // FF, and i = 3 writes "b".
    for (qsizetype i = 0; i <= name.size(); ++i) {
        const int byte = i < name.size() ? escapedByteAt(name, i) : -1;
        if (byte < 0 && i < name.size())
            continue;
        bytes += QStringView(name).sliced(runStart, i - runStart).toUtf8();
        if (byte >= 0)
            bytes += static_cast<char>(byte);
        runStart = i + 1;
    }
    return bytes;
}
