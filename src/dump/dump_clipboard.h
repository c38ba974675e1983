#pragma once

#include "dump_selection.h"

#include <QByteArray>
#include <QString>

class DumpText;

// The clipboard's side of Copy and Paste. In the pair area bytes travel as hexadecimal text
// ("12 34 AB", sixteen pairs to a line); in the character area as the characters the view shows
// (code page 1251; the placeholder drawn for the values 0 to 31 and for 0x98 comes back as 1F).

[[nodiscard]] QString clipboardTextOf(const DumpText &view, ByteRange range, DumpArea area);

struct ClipboardBytes {
    enum class Status {
        Ok,
        NotHex, // pair area: a group that is not hexadecimal
        NotCp1251, // character area: a character code page 1251 lacks
        Empty, // nothing to paste
    };
    Status status = Status::Empty;
    QByteArray bytes;
    QString offending; // the group or character that refused the paste
};

[[nodiscard]] ClipboardBytes bytesOfClipboardText(const QString &text, DumpArea area);
