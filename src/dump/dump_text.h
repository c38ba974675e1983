#pragma once

#include "dump_layout.h"
#include "hex_text.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The character-column code of a byte: values 0 to 30 show as code 31, the rest as themselves
// (a code page 1251 code).
[[nodiscard]] std::uint8_t displayChar(std::uint8_t value);

// The text of one dump view, exactly as the user sees it: one line per eight bytes,
//   "0008: 41 42 43 44 45 46 47 48   |   ABCDEFGH"
// 44 characters and a CR LF line end (two positions), no line end after the last line; or, in
// the wide layout, the same with sixteen bytes a line (DumpLayout).
// Characters are code page 1251 codes. The pairs hold the bytes; the character cells only show
// them. Addresses, separators and line ends never change after a fill, so the position of
// every byte is fixed: device operations, files and the keyboard all edit in place.
class DumpText : public QObject {
    Q_OBJECT

public:
    explicit DumpText(int byteCount = 0, QObject *parent = nullptr);

    // Rebuilds the text as a blank dump of byteCount bytes (every byte 0xFF); the caret is left
    // at the end of the text.
    void fill(int byteCount);
    // Lays the same bytes out anew with another number of bytes per line (8, the standard, or
    // 16). Every pair and cell keeps its characters; the caret and the selection stay on the
    // same bytes. Afterwards the text has the new layout's length.
    void setBytesPerLine(int bytesPerLine);

    [[nodiscard]] const DumpLayout &layout() const { return m_layout; }
    [[nodiscard]] int byteCount() const { return m_layout.byteCount(); }
    [[nodiscard]] int lineCount() const { return m_layout.lineCount(); }
    [[nodiscard]] int length() const { return static_cast<int>(m_text.size()); }
    [[nodiscard]] const QByteArray &text() const { return m_text; }
    [[nodiscard]] std::uint8_t at(int position) const;

    // Stores a byte: its character cell, then its pair in upper case. Afterwards nothing is
    // selected and the caret stands just behind the pair.
    void putDumpByte(int byteIndex, std::uint8_t value);
    // Reads a byte's pair (either case); a digit that is no hexadecimal digit counts as 0.
    // Reading moves neither the caret nor the selection.
    [[nodiscard]] std::uint8_t getDumpByte(int byteIndex) const;
    // The pair's two characters as they stand (a file may have put lower-case digits there).
    [[nodiscard]] std::array<char, 2> pairText(int byteIndex) const;
    // Stores a byte with the given digits kept as they are (both must be hexadecimal digits)
    // and the character cell to match. The caret is not moved.
    void putPairDigits(int byteIndex, char high, char low);

    // Overwrites characters in place; the text never changes length.
    void overwrite(int position, const QByteArray &characters);

    // Caret and selection. The caret is where typing goes; the anchor is the other end of a
    // Shift-selection. The caret never stands between CR and LF.
    [[nodiscard]] int caret() const { return m_caret; }
    [[nodiscard]] int anchor() const { return m_anchor; }
    [[nodiscard]] int selectionStart() const { return std::min(m_anchor, m_caret); }
    [[nodiscard]] int selectionLength() const { return std::abs(m_caret - m_anchor); }
    void setCaret(int position); // collapses the selection
    void setSelection(int start, int length); // anchor at start, caret at start + length
    void moveCaretKeepingAnchor(int position); // extends the selection (Shift)

signals:
    void textChanged(int position, int length);
    // The bytes were laid out anew (setBytesPerLine); `from` is the layout before, so that
    // whoever keeps positions can translate them.
    void layoutChanged(const DumpLayout &from);
    void caretChanged();

private:
    [[nodiscard]] static QByteArray blankText(const DumpLayout &layout);
    [[nodiscard]] int clampCaret(int position) const;

    QByteArray m_text;
    DumpLayout m_layout{0};
    int m_caret = 0;
    int m_anchor = 0;
};

// Where the file readers and writers (and DumpByteTarget) find the view to work on. The window
// resolves the current tab's view anew for every byte; the command-line tool returns one plain
// DumpText.
using DumpResolver = std::function<DumpText &()>;
