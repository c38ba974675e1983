/*
 * Moves runs of bytes between a dump view, byte arrays and hexadecimal text. Reading text goes
 * from readHexText(), which cuts it into groups, to readGroup(), which checks and converts one
 * group. Writing goes through the view's putDumpByte(), byte by byte. Ranges are cut to the bytes
 * the view has, so a range that reaches past either end is allowed.
 */
#include "dump_bytes.h"

#include "dump_text.h"

#include <algorithm>

namespace {

constexpr int PairsPerCopiedLine = 16;

// Both characters must be hexadecimal digits: "1F" gives 1 * 16 + 15 = 31.
std::uint8_t valueOfPair(std::array<char, 2> digits)
{
    return static_cast<std::uint8_t>(hexDigitValue(digits[0]) * 16 + hexDigitValue(digits[1]));
}

bool isHexDigit(QChar character)
{
    // The range is checked before the cast to char, which would drop the upper bits: U+0141 would
    // become 0x41 and pass for the digit A.
    return character.unicode() <= 0x7F
        && hexDigitValue(static_cast<char>(character.unicode())) >= 0;
}

bool isSeparator(QChar character)
{
    return character.isSpace() || character == QLatin1Char(',');
}

// One group of pasted text, appended to `bytes`; false when it is not hexadecimal.
bool readGroup(QStringView group, QByteArray &bytes)
{
    bool prefixed = false;
    if (group.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        group = group.mid(2);
        prefixed = true;
    }
    if (group.isEmpty())
        return false;
    // The whole group is checked before anything is appended, so the conversions below need no
    // checks of their own.
    if (!std::all_of(group.begin(), group.end(), isHexDigit))
        return false;
    // A single digit counts only with the prefix: "0x5" is the byte 05, while "5" and "0x123" are
    // refused because it is unclear where a digit is lacking.
    if (group.size() % 2 != 0) {
        if (!(prefixed && group.size() == 1))
            return false;
        bytes.append(static_cast<char>(hexDigitValue(static_cast<char>(group[0].unicode()))));
        return true;
    }
    for (qsizetype i = 0; i < group.size(); i += 2) {
        const int high = hexDigitValue(static_cast<char>(group[i].unicode()));
        const int low = hexDigitValue(static_cast<char>(group[i + 1].unicode()));
        bytes.append(static_cast<char>(high * 16 + low));
    }
    return true;
}

int cellPosition(const DumpLayout &layout, int byte, DumpArea area)
{
    return area == DumpArea::Pairs ? layout.pairPosition(byte) : layout.cellPosition(byte);
}

} // namespace

QByteArray bytesOf(const DumpText &view, ByteRange range)
{
    QByteArray bytes;
    const int end = std::min(range.end(), view.byteCount());
    for (int byte = std::max(0, range.first); byte < end; ++byte)
        bytes.append(static_cast<char>(valueOfPair(view.pairText(byte))));
    return bytes;
}

QString hexTextOf(const QByteArray &bytes)
{
    QString text;
    // Two digits and one separator for each byte.
    text.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The separator goes before a byte, not after it, so none is left at the end. Byte 16 is
        // the first on the second line.
        if (i > 0)
            text += i % PairsPerCopiedLine == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
        text += hexByteText(static_cast<std::uint8_t>(bytes[i]));
    }
    return text;
}

HexTextReading readHexText(const QString &text)
{
    HexTextReading reading;
    qsizetype start = 0;
    while (start < text.size()) {
        if (isSeparator(text[start])) {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && !isSeparator(text[end]))
            ++end;
        const QStringView group = QStringView(text).mid(start, end - start);
        if (!readGroup(group, reading.bytes)) {
            // Groups read before the bad one are thrown away, so a refused text never yields a
            // part of its bytes.
            reading.bytes.clear();
            reading.offending = group.toString();
            return reading;
        }
        start = end;
    }
    // A text of nothing but separators ends here with ok false and no offending group, which tells
    // it apart from bad input.
    reading.ok = !reading.bytes.isEmpty();
    return reading;
}

std::optional<std::uint64_t> readHexNumber(const QString &text)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    // toULongLong would also take a sign or spaces inside; only digits count here.
    if (digits.isEmpty())
        return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    bool ok = false;
    // The digits are valid by now, so ok turns false only when the value does not fit in 64 bits,
    // as with 1 followed by sixteen zeros.
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok)
        return std::nullopt;
    return value;
}

PasteOutcome pasteBytes(DumpText &view, int first, const QByteArray &values, DumpArea area)
{
    PasteOutcome outcome;
    // With 512 bytes in the view, four values pasted at 510 give written 2 and dropped 2. A start
    // past the end is moved to the end, where everything is dropped.
    first = std::clamp(first, 0, view.byteCount());
    outcome.written = std::min(static_cast<int>(values.size()), view.byteCount() - first);
    outcome.dropped = static_cast<int>(values.size()) - outcome.written;
    // putDumpByte, not the keystroke rule: a pasted 2E is the byte 2E, where a typed "." erases.
    for (int i = 0; i < outcome.written; ++i)
        view.putDumpByte(first + i, static_cast<std::uint8_t>(values[i]));
    // At the end of the view there is no next cell, so the caret goes behind the last one: two
    // characters on for a pair, one for a character cell.
    const int next = first + outcome.written;
    if (next < view.byteCount())
        view.setCaret(cellPosition(view.layout(), next, area));
    else if (view.byteCount() > 0)
        view.setCaret(cellPosition(view.layout(), view.byteCount() - 1, area)
                      + (area == DumpArea::Pairs ? 2 : 1));
    return outcome;
}

void fillBytes(DumpText &view, ByteRange range, std::uint8_t value)
{
    // Taken before the writes so that the selection can be set again after them. Its length is
    // signed: caret 5 with anchor 9 gives -4, which keeps the caret at the front.
    const int caret = view.caret();
    const int anchor = view.anchor();
    const int end = std::min(range.end(), view.byteCount());
    for (int byte = std::max(0, range.first); byte < end; ++byte)
        view.putDumpByte(byte, value);
    view.setSelection(anchor, caret - anchor);
}
