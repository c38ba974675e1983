#pragma once

#include "dump_selection.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class DumpText;

// Runs of bytes in and out of a view, for the clipboard and the Edit menu. Every write stores
// whole bytes in place (pair and character cell): nothing is inserted, and the text never grows
// or shrinks.

// The values of a run of bytes, read from their pairs; the caret does not move.
[[nodiscard]] QByteArray bytesOf(const DumpText &view, ByteRange range);

// Bytes as hexadecimal text the way the pairs show them: "12 34 AB", sixteen pairs to a line,
// lines ended by a line feed, none after the last.
[[nodiscard]] QString hexTextOf(const QByteArray &bytes);

// Reads pasted hexadecimal text. Whitespace and commas separate groups and are ignored; a group
// may start with 0x. A group holds whole pairs ("1234" is two bytes); "0x5" is the one byte 05,
// as C writes it. Anything else refuses the whole text: `offending` is the first group that is
// not hexadecimal, or empty when the text holds no bytes at all.
struct HexTextReading {
    bool ok = false;
    QByteArray bytes;
    QString offending;
};
[[nodiscard]] HexTextReading readHexText(const QString &text);

// A number typed in hexadecimal, such as an address: "1F0" or "0x1F0", either case, spaces
// around it ignored. Nothing when the text is not such a number (or longer than 16 digits).
[[nodiscard]] std::optional<std::uint64_t> readHexNumber(const QString &text);

// How much of a paste went into the view. A paste overwrites from a byte on and stops at the end
// of the view; what did not fit is dropped, and counted so that the user can be told.
struct PasteOutcome {
    int written = 0;
    int dropped = 0;
};

// Overwrites bytes from `first` on, pair and character cell of each. Afterwards the caret stands on
// the cell of the byte after the last one written (or behind the last cell at the end of the view),
// with nothing selected.
PasteOutcome pasteBytes(DumpText &view, int first, const QByteArray &values, DumpArea area);

// Stores one value into every byte of the range; the selection is left as it was.
void fillBytes(DumpText &view, ByteRange range, std::uint8_t value);
