/*
 * Translates between a range of a dump view and clipboard text, with the area choosing the form:
 * hexadecimal groups for pairs, characters for the character column. A paste is converted
 * completely before it is returned, so one bad group or character refuses it all.
 */
#include "dump_clipboard.h"

#include "cp1251.h"
#include "dump_bytes.h"
#include "dump_glyph.h"
#include "dump_text.h"

namespace {

// A pasted placeholder stands for the values 0 to 30, which the dump stores as code 31.
constexpr std::uint8_t PlaceholderCode = 31;

ClipboardBytes hexBytes(const QString &text)
{
    const HexTextReading reading = readHexText(text);
    if (reading.ok)
        return {ClipboardBytes::Status::Ok, reading.bytes, {}};
    // No offending group means there was nothing to read, and the default status is Empty.
    if (reading.offending.isEmpty())
        return {};
    return {ClipboardBytes::Status::NotHex, {}, reading.offending};
}

ClipboardBytes characterBytes(const QString &text)
{
    ClipboardBytes result{ClipboardBytes::Status::Ok, {}, {}};
    // Whole code points are taken, so a character outside the 16-bit range is looked up and
    // reported as one, not as two surrogate halves.
    for (const char32_t character : text.toUcs4()) {
        if (character == PlaceholderGlyph) {
            result.bytes.append(static_cast<char>(PlaceholderCode));
        } else if (const auto code = cp1251OfUnicode(character)) {
            result.bytes.append(static_cast<char>(*code));
        } else {
            return {ClipboardBytes::Status::NotCp1251, {}, QString::fromUcs4(&character, 1)};
        }
    }
    if (result.bytes.isEmpty())
        return {};
    return result;
}

} // namespace

QString clipboardTextOf(const DumpText &view, ByteRange range, DumpArea area)
{
    if (area == DumpArea::Pairs)
        return hexTextOf(bytesOf(view, range));
    QString text;
    for (int byte = range.first; byte < range.end() && byte < view.byteCount(); ++byte)
        text += dumpGlyph(view.at(view.layout().cellPosition(byte)));
    return text;
}

ClipboardBytes bytesOfClipboardText(const QString &text, DumpArea area)
{
    return area == DumpArea::Pairs ? hexBytes(text) : characterBytes(text);
}
