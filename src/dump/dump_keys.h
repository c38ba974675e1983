#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>

#include <cstdint>

class DumpText;

// The keys the key-down handler tells apart. They are numbered like the Windows virtual key
// codes the editing rules were first written for, so a key code read from a trace or a user's
// report means the same here. dumpKeyOfQtKey maps Qt's keys:
//   Qt::Key_Backspace -> Backspace      Qt::Key_Left, Key_Up, Key_Right, Key_Down -> the arrows
//   Qt::Key_Delete    -> Delete         every other key (Home, Insert, letters, ...) -> Other
// None is never a key pressed: it is what the key-down handler leaves when the view must take
// no action of its own for the key.
enum class DumpKey : std::uint8_t {
    None = 0,
    Backspace = 8,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Delete = 46,
    Other = 255,
};

[[nodiscard]] DumpKey dumpKeyOfQtKey(int qtKey);

// The characters a keystroke hands to the character handler, in code page 1251. Backspace always
// produces code 8 and Enter code 13; Delete, the arrows and the other navigation keys produce
// none. A keystroke with Ctrl is a command, never data: Ctrl+S or Ctrl+A must not write 0x13 or
// 0x01 into a byte. AltGr reaches us as Ctrl+Alt on Windows and types printable characters
// (@, €, [), so those still count. No other control character (Escape's 0x1B) is typed
// either, and Alt with a key belongs to the menus. Characters that code page 1251 lacks are
// dropped.
[[nodiscard]] QByteArray typedCharacters(int qtKey, Qt::KeyboardModifiers modifiers,
                                         const QString &text);

// Character codes (code page 1251) that mean more than themselves.
namespace dumpcodes {
inline constexpr std::uint8_t Backspace = 8; // the character a Backspace key produces
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Erase = 46; // the Delete key, and a typed "." as well
} // namespace dumpcodes

// Overwrites the one cell under `position` with a keystroke and rewrites the other cell of the
// same byte so that pair and character agree again. On a hexadecimal digit only the 22 digits
// count (shown in upper case); on a character cell every code counts. Erase (a Backspace) or the
// code 46 makes a digit "F" and a character cell's byte 0xFF. The caret ends on `position` with
// nothing selected. Anywhere else (address, separators, line end) nothing changes, caret
// included.
void updateDumpCell(DumpText &view, int position, std::uint8_t code, bool erase);

// The view's own caret moves for the four arrow keys; None and every other key do nothing.
// Left and Right step over a line end in one move, so the caret never stands between CR and LF;
// Up and Down keep the column and stay put on the first and the last line. With extendSelection
// the anchor stays where it is (Shift); without it an existing selection collapses: Left and
// Right to its near end, Up and Down move from the caret.
void moveDumpCaret(DumpText &view, DumpKey key, bool extendSelection);

// The keyboard logic all six dump views share. It is one object for the whole window because
// the erase flag belongs to the keystroke, whichever view received it.
class DumpKeyHandler {
public:
    // Set by a Backspace key-down and cleared by every key-down: it tells the character event
    // that follows that the character belongs to a Backspace and must erase.
    [[nodiscard]] bool eraseFlag() const { return m_eraseFlag; }

    // Key-down, ahead of the keystroke's character. Returns the key the view acts on itself:
    // the arrows stay, Delete (after erasing under the caret) becomes Right, Backspace becomes
    // Left or None, everything else None, whatever modifier is held.
    [[nodiscard]] DumpKey keyDown(DumpText &view, DumpKey key);
    // The character of a keystroke (code page 1251). It is never inserted: it overwrites a cell
    // through updateDumpCell and moves the caret on, or erases after a Backspace key-down.
    void keyPress(DumpText &view, std::uint8_t character);

    // A whole keystroke as a view delivers it: the key-down, the view's own action for the key
    // the handler left (Shift extends the selection for a real arrow key only), then each
    // character the keystroke produced.
    void keystroke(DumpText &view, DumpKey key, const QByteArray &characters, bool shift = false);

private:
    bool m_eraseFlag = false;
};
