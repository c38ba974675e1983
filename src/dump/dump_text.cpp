/*
 * Holds a dump as one text, with the caret and anchor as positions in it. fill builds the blank
 * text and fixes its length; the byte setters then go through overwrite, which replaces characters
 * in place and emits textChanged. The text is the only store of the bytes: getDumpByte reads a
 * value from its pair, because the character cell shows 0 to 31 alike. The caret setters pass
 * positions through clampCaret before emitting caretChanged.
 */
#include "dump_text.h"

#include "hex_text.h"

#include <algorithm>
#include <cstdlib>

std::uint8_t displayChar(std::uint8_t value)
{
    // This also keeps 13 and 10 out of the cells, so the CR and LF clampCaret looks for occur only
    // at line ends.
    return value <= 30 ? std::uint8_t{31} : value;
}

DumpText::DumpText(int byteCount, QObject *parent)
    : QObject(parent)
{
    fill(byteCount);
}

void DumpText::fill(int byteCount)
{
    m_layout = DumpLayout(byteCount);
    m_text.clear();
    const int lines = m_layout.lineCount();
    m_text.reserve(m_layout.length());
    // "яяяяяяяя" is 0xFF eight times in code page 1251.
    static const QByteArray blankTail =
        QByteArray(": FF FF FF FF FF FF FF FF   |   ") + QByteArray(8, '\xFF');
    // Lines are written whole: 12 bytes still give two lines of eight pairs, matching the layout's
    // length of 2 * 46 - 2 = 90.
    for (int line = 0; line < lines; ++line) {
        m_text += hexAddressText(line * DumpLayout::BytesPerLine).toLatin1();
        m_text += blankTail;
        if (line + 1 < lines)
            m_text += "\r\n";
    }
    // Text and caret are both in place before the first signal, so a slot sees them agree.
    m_caret = m_anchor = length();
    emit textChanged(0, length());
    emit caretChanged();
}

std::uint8_t DumpText::at(int position) const
{
    return static_cast<std::uint8_t>(m_text.at(position));
}

void DumpText::putDumpByte(int byteIndex, std::uint8_t value)
{
    overwrite(DumpLayout::cellPosition(byteIndex),
              QByteArray(1, static_cast<char>(displayChar(value))));
    const auto digits = hexDigits(value);
    overwrite(DumpLayout::pairPosition(byteIndex), QByteArray(digits.data(), 2));
    // Unlike putPairDigits, this moves the caret behind the pair (position 8 for byte 0) and drops
    // any selection.
    setCaret(DumpLayout::pairPosition(byteIndex) + 2);
}

std::uint8_t DumpText::getDumpByte(int byteIndex) const
{
    const auto digits = pairText(byteIndex);
    const int high = hexDigitValue(digits[0]);
    const int low = hexDigitValue(digits[1]);
    // A character that is no hexadecimal digit counts as 0.
    return static_cast<std::uint8_t>((std::max(high, 0) << 4) | std::max(low, 0));
}

std::array<char, 2> DumpText::pairText(int byteIndex) const
{
    const int position = DumpLayout::pairPosition(byteIndex);
    return {m_text.at(position), m_text.at(position + 1)};
}

// Expects two hexadecimal digits and keeps their case: 'a' and 'b' leave "ab" in the pair and 0xAB
// in the cell.
void DumpText::putPairDigits(int byteIndex, char high, char low)
{
    const int value = (hexDigitValue(high) << 4) | hexDigitValue(low);
    overwrite(DumpLayout::cellPosition(byteIndex),
              QByteArray(1, static_cast<char>(displayChar(static_cast<std::uint8_t>(value)))));
    const char digits[2] = {high, low};
    overwrite(DumpLayout::pairPosition(byteIndex), QByteArray(digits, 2));
}

void DumpText::overwrite(int position, const QByteArray &characters)
{
    // A run that does not fit is dropped whole and without a signal, so the text never grows.
    if (position < 0 || position + characters.size() > m_text.size())
        return;
    std::copy(characters.begin(), characters.end(), m_text.begin() + position);
    emit textChanged(position, static_cast<int>(characters.size()));
}

// On a first line that has a line end, CR is at 44 and LF at 45, so position 45 becomes 44.
int DumpText::clampCaret(int position) const
{
    position = std::clamp(position, 0, length());
    // Never between CR and LF.
    if (position > 0 && position < length() && m_text.at(position - 1) == '\r'
        && m_text.at(position) == '\n')
        --position;
    return position;
}

void DumpText::setCaret(int position)
{
    m_caret = m_anchor = clampCaret(position);
    emit caretChanged();
}

void DumpText::setSelection(int start, int length)
{
    m_anchor = clampCaret(start);
    // A negative length puts the caret in front of the anchor.
    m_caret = clampCaret(start + length);
    emit caretChanged();
}

void DumpText::moveCaretKeepingAnchor(int position)
{
    m_caret = clampCaret(position);
    emit caretChanged();
}
