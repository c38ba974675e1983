#include "dump_keys.h"

#include "cp1251.h"
#include "dump_text.h"

#include <Qt>

#include <cctype>

namespace {

// Where typing goes on after the end of a line's hexadecimal area (column 29) or of its
// character area (column 44): to the column before that area on the next line, or on the first
// line after the last, so that the caret's step to the right lands on the area's first cell.
int wrapTarget(const DumpText &view, int position)
{
    const int line = view.layout().lineOf(position);
    const int column = view.layout().columnOf(position);
    const int nextLine = line >= view.layout().lastLine() ? 0 : line + 1;
    if (column == view.layout().afterLastPairColumn())
        return view.layout().positionOf(nextLine, DumpLayout::FirstPairColumn - 1);
    if (column == view.layout().lineEndColumn())
        return view.layout().positionOf(nextLine, view.layout().firstCellColumn() - 1);
    return position;
}

int stepRight(const DumpText &view, int position)
{
    if (position >= view.length())
        return position;
    // From column 44 one step is the whole line end: CR and LF count as two positions, and
    // the caret may not stand between them.
    return view.layout().columnOf(position) == view.layout().lineEndColumn() ? position + 2
                                                                             : position + 1;
}

int stepLeft(const DumpText &view, int position)
{
    if (position <= 0)
        return 0;
    return view.layout().columnOf(position) == 0 ? position - 2 : position - 1;
}

int stepVertically(const DumpText &view, int position, int lines)
{
    const int line = view.layout().lineOf(position) + lines;
    if (line < 0 || line > view.layout().lastLine())
        return position;
    return position + lines * view.layout().lineLength();
}

bool isArrow(DumpKey key)
{
    return key == DumpKey::Left || key == DumpKey::Up || key == DumpKey::Right
        || key == DumpKey::Down;
}

} // namespace

DumpKey dumpKeyOfQtKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return DumpKey::Backspace;
    case Qt::Key_Left:
        return DumpKey::Left;
    case Qt::Key_Up:
        return DumpKey::Up;
    case Qt::Key_Right:
        return DumpKey::Right;
    case Qt::Key_Down:
        return DumpKey::Down;
    case Qt::Key_Delete:
        return DumpKey::Delete;
    default:
        return DumpKey::Other;
    }
}

QByteArray typedCharacters(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return QByteArray(1, static_cast<char>(dumpcodes::Backspace));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QByteArray(1, static_cast<char>(dumpcodes::Enter));
    default:
        break;
    }

    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    if (control != alt)
        return {};

    QByteArray codes;
    for (const char32_t character : text.toUcs4()) {
        if (character < 0x20 || character == 0x7F)
            continue;
        if (const auto code = cp1251OfUnicode(character))
            codes += static_cast<char>(*code);
    }
    return codes;
}

void updateDumpCell(DumpText &view, int position, std::uint8_t code, bool erase)
{
    if (position < 0 || position >= view.length())
        return;
    const int column = view.layout().columnOf(position);
    const int byteIndex = view.layout().byteIndexAt(position);

    if (view.layout().isDigitColumn(column)) {
        const char typed = static_cast<char>(code);
        if (hexDigitValue(typed) < 0 && code != dumpcodes::Erase && !erase)
            return;
        // An erased digit reads "F", so a byte erased digit by digit ends as the blank 0xFF.
        const char digit = (code == dumpcodes::Erase || erase)
            ? 'F'
            : static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
        view.overwrite(position, QByteArray(1, digit));
        const auto shown = static_cast<char>(displayChar(view.getDumpByte(byteIndex)));
        view.overwrite(view.layout().cellPosition(byteIndex), QByteArray(1, shown));
        view.setCaret(position);
        return;
    }

    if (view.layout().isCellColumn(column)) {
        // Every code is a byte value here, control codes included; the cell shows codes below
        // 31 as code 31, so no control character ever enters the text.
        const std::uint8_t value = (code == dumpcodes::Erase || erase) ? std::uint8_t{0xFF} : code;
        view.overwrite(position, QByteArray(1, static_cast<char>(displayChar(value))));
        const auto digits = hexDigits(value);
        view.overwrite(view.layout().pairPosition(byteIndex), QByteArray(digits.data(), 2));
        view.setCaret(position);
    }
}

void moveDumpCaret(DumpText &view, DumpKey key, bool extendSelection)
{
    const int caret = view.caret();
    int target = caret;
    switch (key) {
    case DumpKey::Left:
        if (!extendSelection && view.selectionLength() > 0) {
            view.setCaret(view.selectionStart());
            return;
        }
        target = stepLeft(view, caret);
        break;
    case DumpKey::Right:
        if (!extendSelection && view.selectionLength() > 0) {
            view.setCaret(view.selectionStart() + view.selectionLength());
            return;
        }
        target = stepRight(view, caret);
        break;
    case DumpKey::Up:
        target = stepVertically(view, caret, -1);
        break;
    case DumpKey::Down:
        target = stepVertically(view, caret, 1);
        break;
    default:
        return;
    }
    if (extendSelection)
        view.moveCaretKeepingAnchor(target);
    else
        view.setCaret(target);
}

DumpKey DumpKeyHandler::keyDown(DumpText &view, DumpKey key)
{
    const int position = view.selectionStart();
    const int line = view.layout().lineOf(position);
    const int column = view.layout().columnOf(position);
    const int previousLine = line == 0 ? view.layout().lastLine() : line - 1;
    m_eraseFlag = false;

    switch (key) {
    case DumpKey::Backspace: {
        // The caret steps left and the Backspace character that follows erases where it lands;
        // from the first cell of an area the caret goes to the end of that area on the line
        // above (the last line from the first), where nothing is left to erase.
        DumpKey action = DumpKey::Left;
        int target = position;
        if (column == DumpLayout::FirstPairColumn) {
            target = view.layout().positionOf(previousLine, view.layout().afterLastPairColumn());
            action = DumpKey::None;
        } else if (column == view.layout().firstCellColumn()) {
            target = view.layout().positionOf(previousLine, view.layout().lineEndColumn());
            action = DumpKey::None;
        }
        view.setCaret(target);
        m_eraseFlag = true;
        return action;
    }
    case DumpKey::Left:
    case DumpKey::Up:
    case DumpKey::Right:
    case DumpKey::Down:
        return key;
    case DumpKey::Delete:
        updateDumpCell(view, position, dumpcodes::Erase, m_eraseFlag);
        view.setCaret(wrapTarget(view, position));
        return DumpKey::Right;
    default:
        // Home, End, the page keys, Insert, Enter and the letters of the clipboard and undo
        // shortcuts: the view must not act on them, so nothing but a cell update edits the text.
        return DumpKey::None;
    }
}

void DumpKeyHandler::keyPress(DumpText &view, std::uint8_t character)
{
    if (character == dumpcodes::Enter)
        return;
    const int position = view.selectionStart();
    updateDumpCell(view, position, character, m_eraseFlag);
    if (m_eraseFlag)
        return;
    view.setCaret(wrapTarget(view, position));
    moveDumpCaret(view, DumpKey::Right, false);
}

void DumpKeyHandler::keystroke(DumpText &view, DumpKey key, const QByteArray &characters,
                               bool shift)
{
    const DumpKey action = keyDown(view, key);
    moveDumpCaret(view, action, shift && isArrow(key));
    for (const char character : characters)
        keyPress(view, static_cast<std::uint8_t>(character));
}
