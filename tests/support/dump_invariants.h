#pragma once

#include "dump_text.h"

#include <QString>

// Checks what every edit must leave intact in a dump filled with `byteCount` bytes, in the layout
// the dump has (eight or sixteen bytes a line): the length,
// the addresses, separators and line ends, two hexadecimal digits in every pair, a character
// cell that shows its pair's value, and a caret and anchor that never stand between CR and LF.
// Returns an empty string when all hold, otherwise what broke first.
inline QString dumpInvariantFault(const DumpText &view, int byteCount)
{
    DumpText blank(byteCount);
    blank.setBytesPerLine(view.layout().bytesPerLine());
    const DumpLayout &layout = blank.layout();
    if (view.length() != blank.length())
        return QStringLiteral("length %1, expected %2").arg(view.length()).arg(blank.length());
    for (int position = 0; position < view.length(); ++position) {
        const int column = layout.columnOf(position);
        const bool pairDigit = layout.isDigitColumn(column);
        const bool charCell = layout.isCellColumn(column);
        if (!pairDigit && !charCell && view.at(position) != blank.at(position))
            return QStringLiteral("template changed at %1").arg(position);
        if (pairDigit && hexDigitValue(static_cast<char>(view.at(position))) < 0)
            return QStringLiteral("no hexadecimal digit at %1").arg(position);
    }
    for (int byte = 0; byte < byteCount; ++byte) {
        const auto digits = view.pairText(byte);
        const int value = hexDigitValue(digits[0]) * 16 + hexDigitValue(digits[1]);
        if (view.at(layout.cellPosition(byte)) != displayChar(static_cast<std::uint8_t>(value)))
            return QStringLiteral("character cell of byte %1 disagrees with its pair").arg(byte);
    }
    for (const int position : {view.caret(), view.anchor()}) {
        if (position < 0 || position > view.length()
            || layout.columnOf(position) == layout.lineLength() - 1)
            return QStringLiteral("caret or anchor at %1").arg(position);
    }
    return QString();
}
