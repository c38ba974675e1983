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
    m_layout = DumpLayout(byteCount, m_layout.bytesPerLine());
    m_text = blankText(m_layout);
    m_caret = m_anchor = length();
    emit textChanged(0, length());
    emit caretChanged();
}

QByteArray DumpText::blankText(const DumpLayout &layout)
{
    // A blank line is its address and ": FF FF ... FF   |   яя...я", 0xFF being "я" in code
    // page 1251.
    QByteArray blankTail(": ");
    for (int k = 0; k < layout.bytesPerLine(); ++k)
        blankTail += "FF ";
    blankTail += "  |   " + QByteArray(layout.bytesPerLine(), '\xFF');
    QByteArray text;
    text.reserve(layout.length());
    const int lines = layout.lineCount();
    for (int line = 0; line < lines; ++line) {
        text += hexAddressText(line * layout.bytesPerLine()).toLatin1();
        text += blankTail;
        if (line + 1 < lines)
            text += "\r\n";
    }
    return text;
}

void DumpText::setBytesPerLine(int bytesPerLine)
{
    const DumpLayout from = m_layout;
    const DumpLayout to(from.byteCount(), bytesPerLine);
    if (to == from)
        return;
    // Every pair keeps its two characters as they stand (a lower-case pair from a file stays
    // lower case) and every cell its code; only addresses and line ends move.
    QByteArray text = blankText(to);
    for (int byte = 0; byte < from.byteCount(); ++byte) {
        const int pair = from.pairPosition(byte);
        text[to.pairPosition(byte)] = m_text.at(pair);
        text[to.pairPosition(byte) + 1] = m_text.at(pair + 1);
        text[to.cellPosition(byte)] = m_text.at(from.cellPosition(byte));
    }
    m_text = text;
    m_layout = to;
    m_anchor = clampCaret(from.translated(m_anchor, to));
    m_caret = clampCaret(from.translated(m_caret, to));
    emit layoutChanged(from);
    emit textChanged(0, length());
    emit caretChanged();
}

std::uint8_t DumpText::at(int position) const
{
    return static_cast<std::uint8_t>(m_text.at(position));
}

void DumpText::putDumpByte(int byteIndex, std::uint8_t value)
{
    overwrite(m_layout.cellPosition(byteIndex),
              QByteArray(1, static_cast<char>(displayChar(value))));
    const auto digits = hexDigits(value);
    overwrite(m_layout.pairPosition(byteIndex), QByteArray(digits.data(), 2));
    setCaret(m_layout.pairPosition(byteIndex) + 2);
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
    const int position = m_layout.pairPosition(byteIndex);
    return {m_text.at(position), m_text.at(position + 1)};
}

void DumpText::putPairDigits(int byteIndex, char high, char low)
{
    const int value = (hexDigitValue(high) << 4) | hexDigitValue(low);
    overwrite(m_layout.cellPosition(byteIndex),
              QByteArray(1, static_cast<char>(displayChar(static_cast<std::uint8_t>(value)))));
    const char digits[2] = {high, low};
    overwrite(m_layout.pairPosition(byteIndex), QByteArray(digits, 2));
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
