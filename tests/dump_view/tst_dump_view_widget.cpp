/*
 * Drives real dump views in a shown window and checks what the user would get: bytes, caret and
 * selection after keys and clicks, painted pixels, command results and what a screen reader is
 * told. A test builds a TestPage, puts the caret in place through the DumpText model, sends events
 * or calls commands on the DumpView, and then reads the model back, mostly through changedBytes.
 * Keystroke tables are lists of Step values that the test replays in order. Tests that send keys
 * first wait for the window to become active, since a widget in an inactive window has no keyboard
 * focus. The positions assume 46 characters a line, CR LF included, unless a test switches to the
 * wide layout.
 */
#include "dump_glyph.h"
#include "dump_invariants.h"
#include "dump_keys.h"
#include "dump_selection.h"
#include "dump_text.h"
#include "dump_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Works from the two digits in the text instead of asking getDumpByte, so the checks rest on what
// the view shows. Either case of digit is accepted: "c6" gives 12 * 16 + 6 = 198.
int byteValue(const DumpText &view, int byte)
{
    const auto digits = view.pairText(byte);
    return hexDigitValue(digits[0]) * 16 + hexDigitValue(digits[1]);
}

// Every byte that is not 0xFF, as "byte=value" in hexadecimal values, in byte order.
QString changedBytes(const DumpText &view)
{
    QStringList changed;
    for (int byte = 0; byte < view.byteCount(); ++byte) {
        // Blank bytes are skipped, so a byte on which 0xFF was typed or pasted does not appear
        // either. The byte number is decimal and only the value is hexadecimal, padded to two
        // digits: byte 0x13 holding 0x5A prints as "19=5A".
        if (byteValue(view, byte) != 0xFF)
            changed += QStringLiteral("%1=%2")
                           .arg(byte)
                           .arg(byteValue(view, byte), 2, 16, QLatin1Char('0'))
                           .toUpper();
    }
    return changed.join(u' ');
}

// A page as the window builds it: a data memory view above a scratchpad view, one key handler
// for both, and a field after them for the focus to move on to.
struct TestPage {
    // The order of the members matters. The models, the key handler and the window must exist
    // before the views that take references to them, and on destruction the window goes first and
    // deletes its child widgets while the models and the handler are still alive.
    DumpText data{512};
    DumpText scratch{32};
    DumpKeyHandler keys;
    QWidget window;
    // The views and the field belong to the window, which deletes them. Tab follows the order in
    // which the widgets are created here: data view, scratchpad view, field.
    DumpView *dataView = new DumpView(data, keys, &window);
    DumpView *scratchView = new DumpView(scratch, keys, &window);
    QLineEdit *after = new QLineEdit(&window);

    TestPage()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(dataView);
        layout->addWidget(scratchView);
        layout->addWidget(after);
        // Fixed sizes keep the number of visible lines the same on each run. The data view has to
        // scroll its 64 lines, while the scratchpad view fits its four.
        dataView->setFixedSize(393, 113);
        scratchView->setFixedSize(393, 73);
        window.show();
        window.activateWindow();
    }
};

enum class Action { Type, Key, Text };

// One step of a keystroke table: typed ASCII text, one key with modifiers, or one key event with
// the given text (characters beyond ASCII).
struct Step {
    Action action = Action::Type;
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// For ASCII only, because QTest::keyClicks sends each character as a Latin-1 code. Other
// characters have to go through text().
Step typed(const char *text)
{
    return {Action::Type, QString::fromLatin1(text), Qt::Key_unknown, Qt::NoModifier};
}

// Sends no explicit text; Qt Test derives it from the key. Use text() where the exact characters
// that come with the key matter.
Step key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Action::Key, QString(), code, modifiers};
}

// A key event as the window system delivers it: key, modifiers and the text it produced.
Step text(const QString &characters, Qt::Key code = Qt::Key_unknown,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Action::Text, characters, code, modifiers};
}

} // namespace

// Lets a table column hold a list of steps, which Qt Test stores by its meta type.
Q_DECLARE_METATYPE(QList<Step>)

class DumpViewTest : public QObject {
    Q_OBJECT

private slots:
    void keystrokes_data();
    void keystrokes();
    void tabMovesTheFocusOn();
    void noPasteNoInputMethod();
    void clickPlacesTheCaret_data();
    void clickPlacesTheCaret();
    void shiftClickAndDragSelect();
    void viewFollowsTheCaret();
    void painting_data();
    void painting();
    void inspectedBytesAreUnderlined();
    void partialPaintsAddUpToTheWhole();
    void accessibleTextAndCaret();
    void editCommands_data();
    void editCommands();
    void wideLayoutEditing_data();
    void wideLayoutEditing();
    void wideLayoutKeepsMarksUndoAndAccessibility();
    void screenshot();
};

// Each row gives the view, the starting caret, the steps, the bytes that end up different from
// 0xFF, and the final caret and anchor. Equal caret and anchor mean that nothing is selected. Most
// expected positions follow from a pair at 6 + 3 * n and a cell at 36 + n on the first line, with
// 46 more for each line below.
void DumpViewTest::keystrokes_data()
{
    QTest::addColumn<bool>("scratchpad");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("anchorAfter");

    QTest::newRow("12 34") << false << 6 << QList<Step>{typed("12 34")} << "0=12 1=34" << 11 << 11;
    // A character typed on a separator is swallowed and only moves the caret on. 1 and 2 fill byte
    // 0, 3 is lost at position 8, 4 and 5 fill byte 1 at 9 and 10, and 6 is lost at 11, leaving
    // the caret at 12.
    QTest::newRow("six digits") << true << 6 << QList<Step>{typed("123456")} << "0=12 1=45" << 12
                                << 12;
    // After 08 the caret stands at 29, behind the line's last pair. The final space takes it to
    // 52, the first digit of byte 8 on the next line.
    QTest::newRow("eight pairs and the jump")
        << true << 6 << QList<Step>{typed("01 02 03 04 05 06 07 08 ")}
        << "0=01 1=02 2=03 3=04 4=05 5=06 6=07 7=08" << 52 << 52;
    // Behind the eighth cell, at 44, a space is not stored as 0x20. It moves the caret to 82, the
    // cell of byte 8.
    QTest::newRow("character cells and the jump")
        << true << 36 << QList<Step>{typed("ABCDEFGH ")}
        << "0=41 1=42 2=43 3=44 4=45 5=46 6=47 7=48" << 82 << 82;
    // The second letter is stored as 0xFF, the blank value, so only the caret at 38 shows that it
    // was accepted.
    QTest::newRow("Cyrillic into a character cell")
        << true << 36 << QList<Step>{text(QStringLiteral("Ж")), text(QStringLiteral("я"))} << "0=C6"
        << 38 << 38;
    // Unlike a wrong character on a digit, which moves the caret on, one that cannot be stored in
    // a cell leaves the caret where it was.
    QTest::newRow("a character without a cp1251 code is dropped")
        << true << 36 << QList<Step>{text(QStringLiteral("ä")), text(QStringLiteral("\U0001F600"))}
        << "" << 36 << 36;
    // Backspace at the first pair wraps round to the last line. The second press ends at 2926, the
    // low digit of byte 511, and erasing a digit that is already F changes no byte.
    QTest::newRow("Backspace at 6 of a data view")
        << false << 6 << QList<Step>{key(Qt::Key_Backspace), key(Qt::Key_Backspace)} << "" << 2926
        << 2926;
    QTest::newRow("Backspace erases after typing")
        << false << 6 << QList<Step>{typed("a"), key(Qt::Key_Backspace)} << "" << 6 << 6;
    // Erasing means writing F over one digit: AB becomes AF and the caret steps back from 8 to 7.
    // Ctrl does not widen this to a whole pair.
    QTest::newRow("Ctrl+Backspace erases like Backspace")
        << false << 6 << QList<Step>{typed("ab"), key(Qt::Key_Backspace, Qt::ControlModifier)}
        << "0=AF" << 7 << 7;
    // After Left the caret is at 7, on the 2. Delete turns it into F and moves the caret forward
    // to 8, because the text keeps its length and nothing can close up.
    QTest::newRow("Delete") << true << 6
                            << QList<Step>{typed("12"), key(Qt::Key_Left), key(Qt::Key_Delete)}
                            << "0=1F" << 8 << 8;
    QTest::newRow("Shift+Delete erases, cuts nothing")
        << true << 6
        << QList<Step>{typed("12"), key(Qt::Key_Left, Qt::ShiftModifier),
                       key(Qt::Key_Delete, Qt::ShiftModifier)}
        << "0=1F" << 8 << 8;
    // A keystroke with Ctrl is a command, never a byte, with the text the window system gives.
    for (const char letter : {'A', 'S', 'O', 'Q', 'C', 'V', 'X', 'Y', 'Z'}) {
        // The control character is the letter's place in the alphabet, so Ctrl+A carries the code
        // 1 and Ctrl+Z the code 26. Stored as a byte, it would show up in the bytes column.
        const auto code = static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'));
        const QString control(QChar(letter - 'A' + 1));
        QTest::addRow("Ctrl+%c in a character cell", letter)
            << true << 36 << QList<Step>{text(control, code, Qt::ControlModifier)} << "" << 36
            << 36;
        QTest::addRow("Ctrl+%c on a digit", letter)
            << true << 6 << QList<Step>{text(control, code, Qt::ControlModifier)} << "" << 6 << 6;
    }
    QTest::newRow("Ctrl+Shift+digit types nothing")
        << true << 36
        << QList<Step>{text(QStringLiteral("!"), Qt::Key_Exclam,
                            Qt::ControlModifier | Qt::ShiftModifier)}
        << "" << 36 << 36;
    QTest::newRow("Escape's control character is not typed")
        << true << 36 << QList<Step>{text(QStringLiteral("\x1b"), Qt::Key_Escape)} << "" << 36
        << 36;
    QTest::newRow("Alt+1 types nothing")
        << true << 6 << QList<Step>{key(Qt::Key_1, Qt::AltModifier)} << "" << 6 << 6;
    // AltGr arrives as Ctrl+Alt on Windows (and without them on X11): its printable characters
    // are typed, its control characters are not.
    QTest::newRow("AltGr+Q types @ (Ctrl+Alt)")
        << true << 36
        << QList<Step>{text(QStringLiteral("@"), Qt::Key_At, Qt::ControlModifier | Qt::AltModifier)}
        << "0=40" << 37 << 37;
    QTest::newRow("AltGr+E types the euro sign")
        << true << 36 << QList<Step>{text(QStringLiteral("€"), Qt::Key_E)} << "0=88" << 37 << 37;
    // [ is not a hexadecimal digit, so the digit stays F while the caret moves from 6 to 7.
    QTest::newRow("AltGr+8 types [ on a digit: nothing, caret on")
        << true << 6
        << QList<Step>{text(QStringLiteral("["), Qt::Key_BracketLeft,
                            Qt::ControlModifier | Qt::AltModifier)}
        << "" << 7 << 7;
    QTest::newRow("Ctrl+Alt with a control character types nothing")
        << true << 36
        << QList<Step>{text(QStringLiteral("\x01"), Qt::Key_A,
                            Qt::ControlModifier | Qt::AltModifier)}
        << "" << 36 << 36;
    QTest::newRow("Shift+Insert and Ctrl+Insert")
        << true << 36
        << QList<Step>{key(Qt::Key_Insert, Qt::ShiftModifier),
                       key(Qt::Key_Insert, Qt::ControlModifier)}
        << "" << 36 << 36;
    // Home, End and the page keys move the caret (the window's keyboard tests).
    QTest::newRow("keys that change nothing")
        << false << 7
        << QList<Step>{key(Qt::Key_Return), key(Qt::Key_Enter), key(Qt::Key_Insert),
                       key(Qt::Key_F2)}
        << "" << 7 << 7;
    // The plain arrows go 6, 52, 53, 7 and back to 6. Shift then holds the anchor at 6 while the
    // caret goes to 7 and 53.
    QTest::newRow("arrows move, Shift selects")
        << false << 6
        << QList<Step>{key(Qt::Key_Down),
                       key(Qt::Key_Right),
                       key(Qt::Key_Up),
                       key(Qt::Key_Left),
                       key(Qt::Key_Right, Qt::ShiftModifier),
                       key(Qt::Key_Down, Qt::ShiftModifier)}
        << "" << 53 << 6;
    // Shift+Down selects from 9 to 55. The digit overwrites position 9, the start of the
    // selection, and the rest of the selected text stays, since a dump cannot shrink.
    QTest::newRow("typing over a selection")
        << false << 9 << QList<Step>{key(Qt::Key_Down, Qt::ShiftModifier), typed("5")} << "1=5F"
        << 10 << 10;
}

void DumpViewTest::keystrokes()
{
    QFETCH(bool, scratchpad);
    QFETCH(int, caret);
    QFETCH(QList<Step>, steps);
    QFETCH(QString, bytes);
    QFETCH(int, caretAfter);
    QFETCH(int, anchorAfter);

    TestPage page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    DumpView *view = scratchpad ? page.scratchView : page.dataView;
    DumpText &model = view->model();
    DumpText &other = scratchpad ? page.data : page.scratch;
    view->setFocus();
    // Checked before any key is sent, so that a missing focus fails here and not as a puzzling
    // difference in the bytes.
    QVERIFY(view->hasFocus());
    model.setCaret(caret);
    // Valid in both areas, as pairs and as characters, so a paste set off by Ctrl+V or
    // Shift+Insert would change bytes and fail the row.
    QApplication::clipboard()->setText(QStringLiteral("41 42 43"));

    for (const Step &step : steps) {
        switch (step.action) {
        case Action::Type:
            QTest::keyClicks(view, step.text);
            break;
        case Action::Key:
            QTest::keyClick(view, step.key, step.modifiers);
            break;
        case Action::Text:
            // Sends the press and the release with exactly the text of the step, where keyClick
            // would derive the text from the key.
            QTest::sendKeyEvent(QTest::Press, view, step.key, step.text, step.modifiers);
            QTest::sendKeyEvent(QTest::Release, view, step.key, step.text, step.modifiers);
            break;
        }
    }

    QCOMPARE(changedBytes(model), bytes);
    QCOMPARE(model.caret(), caretAfter);
    QCOMPARE(model.anchor(), anchorAfter);
    QVERIFY(dumpInvariantFault(model, model.byteCount()).isEmpty());
    // The other view of the page is never touched.
    QCOMPARE(other.text(), DumpText(other.byteCount()).text());
}

// Tab and Shift+Tab have to leave the view without being taken as typed characters, so both texts
// and the caret are compared at the end as well as the focus.
void DumpViewTest::tabMovesTheFocusOn()
{
    TestPage page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.dataView->setFocus();
    page.data.setCaret(6);
    const QByteArray before = page.data.text();

    QTest::keyClick(page.dataView, Qt::Key_Tab);
    QVERIFY(page.scratchView->hasFocus());
    QTest::keyClick(page.scratchView, Qt::Key_Tab);
    QVERIFY(page.after->hasFocus());
    QTest::keyClick(page.after, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(page.scratchView->hasFocus());
    QTest::keyClick(page.scratchView, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(page.dataView->hasFocus());

    QCOMPARE(page.data.text(), before);
    QCOMPARE(page.data.caret(), 6);
    QCOMPARE(page.scratch.text(), DumpText(32).text());
}

void DumpViewTest::noPasteNoInputMethod()
{
    TestPage page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.scratchView->setFocus();
    // The caret waits on a character cell, where the letters on the clipboard would be stored if
    // any of the routes below let them in: input method, Ctrl+V, Shift+Insert or the middle
    // button.
    page.scratch.setCaret(36);
    QApplication::clipboard()->setText(QStringLiteral("ABCD"));

    QVERIFY(!page.scratchView->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(page.scratchView->contextMenuPolicy(), Qt::NoContextMenu);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ABCD"));
    QApplication::sendEvent(page.scratchView, &composed);
    QTest::keyClick(page.scratchView, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(page.scratchView, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(page.scratchView->viewport(), Qt::MiddleButton);

    QCOMPARE(page.scratch.text(), DumpText(32).text());
}

void DumpViewTest::clickPlacesTheCaret_data()
{
    QTest::addColumn<bool>("scratchpad");
    QTest::addColumn<int>("firstLine"); // scrolled to this line first
    QTest::addColumn<int>("line"); // the cell clicked, which may lie beyond the text
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("xInCell"); // pixels right of the cell's left edge; -1: far right
    QTest::addColumn<int>("expected");

    QTest::newRow("left part of a digit") << false << 0 << 0 << 7 << 1 << 7;
    // A click in the right part of a character puts the caret behind it, at 8 instead of 7, as in
    // a text editor.
    QTest::newRow("right part of a digit") << false << 0 << 0 << 7 << 6 << 8;
    QTest::newRow("first column") << true << 0 << 1 << 0 << 0 << 46;
    QTest::newRow("right part of the last character cell") << true << 0 << 0 << 43 << 6 << 44;
    QTest::newRow("far right of a line") << true << 0 << 2 << 10 << -1 << 2 * 46 + 44;
    QTest::newRow("below the last line") << true << 0 << 3 + 1 << 10 << 1 << 3 * 46 + 10;
    QTest::newRow("scrolled data view") << false << 20 << 20 << 12 << 1 << 20 * 46 + 12;
    // The scroll bar limits 63 to its maximum, so this line is reached at the bottom of the view
    // and not at its top.
    QTest::newRow("last line of a data view") << false << 63 << 63 << 40 << 1 << 63 * 46 + 40;
}

void DumpViewTest::clickPlacesTheCaret()
{
    QFETCH(bool, scratchpad);
    QFETCH(int, firstLine);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, xInCell);
    QFETCH(int, expected);

    TestPage page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    DumpView *view = scratchpad ? page.scratchView : page.dataView;
    // The focus starts elsewhere, so the check at the end proves that the click itself brought it
    // to the view.
    page.after->setFocus();
    view->verticalScrollBar()->setValue(firstLine);

    // Taken after scrolling, because the rectangle is in viewport coordinates. The position may
    // lie past the end of the text, as in the row below the last line.
    const QRect cell = view->characterRect(line * DumpLayout().lineLength() + column);
    const int x = xInCell < 0 ? view->viewport()->width() - 2 : cell.left() + xInCell;
    // Keeps the click inside the viewport even when the cell asked for lies below its lower edge.
    const int y = std::min(cell.center().y(), view->viewport()->height() - 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));

    QCOMPARE(view->model().caret(), expected);
    QCOMPARE(view->model().selectionLength(), 0);
    QVERIFY(view->hasFocus());
}

void DumpViewTest::shiftClickAndDragSelect()
{
    TestPage page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    DumpView *view = page.dataView;
    QWidget *viewport = view->viewport();
    const auto centreOf = [view](int position) {
        // The point is close to the left edge of the character, so the caret lands in front of it:
        // a click for 9 must not give 10.
        return view->characterRect(position).topLeft() + QPoint(1, 3);
    };

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centreOf(9));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centreOf(55));
    QCOMPARE(view->model().anchor(), 9);
    QCOMPARE(view->model().caret(), 55);

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centreOf(100));
    // Built by hand so that the move reports the left button as held, which is what makes it a
    // drag. The button argument is NoButton because no button changes state during a move.
    QMouseEvent move(QEvent::MouseMove, centreOf(58), viewport->mapToGlobal(centreOf(58)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centreOf(58));
    // Dragging backwards keeps the anchor where the button went down, at 100, and leaves the caret
    // in front of it.
    QCOMPARE(view->model().anchor(), 100);
    QCOMPARE(view->model().caret(), 58);

    // A typed digit lands at the start of the dragged selection: byte 10's high digit.
    QTest::keyClicks(view, "3");
    QCOMPARE(changedBytes(view->model()), QStringLiteral("10=3F"));
}

void DumpViewTest::viewFollowsTheCaret()
{
    TestPage page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    DumpView *view = page.dataView;
    QScrollBar *bar = view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QVERIFY(bar->isVisible());

    // Goes from the top to the end of the text, then to the middle and back up, so the view has to
    // scroll in both directions. 2942 is the position behind the last character, where the caret
    // may also stand.
    for (const int position : {0, 2942, 1000, 6}) {
        view->model().setCaret(position);
        QVERIFY2(view->viewport()->rect().contains(view->characterRect(position)),
                 qPrintable(QString::number(position)));
    }
    // The scratchpad's four lines fit; its scroll bar is shown all the same.
    QVERIFY(page.scratchView->verticalScrollBar()->isVisible());
    QCOMPARE(page.scratchView->verticalScrollBar()->maximum(), 0);
}

void DumpViewTest::painting_data()
{
    QTest::addColumn<bool>("scratchpad");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("dimmed");
    QTest::newRow("data memory, 0x41") << false << 0x41 << false;
    QTest::newRow("data memory, 0x05") << false << 0x05 << true;
    QTest::newRow("scratchpad, 0x98") << true << 0x98 << true;
    QTest::newRow("scratchpad, 0xC6") << true << 0xC6 << false;
}

void DumpViewTest::painting()
{
    QFETCH(bool, scratchpad);
    QFETCH(int, value);
    QFETCH(bool, dimmed);

    TestPage page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    DumpView *view = scratchpad ? page.scratchView : page.dataView;
    view->model().putDumpByte(0, static_cast<std::uint8_t>(value));
    // Moves the caret off byte 0, so that a drawn caret cannot add dark pixels to the cell under
    // test.
    view->model().setCaret(100);
    const QImage image = view->viewport()->grab().toImage();

    // Right of the text there is only background: aqua for a scratchpad, a text box's otherwise.
    const QColor background =
        scratchpad ? QColor(0x00, 0xFF, 0xFF) : view->palette().color(QPalette::Base);
    QCOMPARE(image.pixelColor(image.width() - 2, 3), background);

    // The character cell holds a glyph; the placeholder is drawn paler than text.
    const QRect cell =
        view->characterRect(DumpLayout().cellPosition(0))
            .intersected(QRect(QPoint(0, 0), image.size() / image.devicePixelRatio()));
    int inked = 0;
    int darkest = 255;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel != background)
                ++inked;
            // The darkest pixel separates text from a paler placeholder. The aqua background has a
            // grey value of 167, above the limit of 60, so in the scratchpad only the glyph can
            // take the cell below it.
            darkest = std::min(darkest, qGray(pixel.rgb()));
        }
    }
    QVERIFY(inked > 0);
    if (dimmed)
        QVERIFY2(darkest > 60, qPrintable(QString::number(darkest)));
    else
        QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
}

// The inspector's bytes are underlined in both areas, the gap between two of them included, and
// no other byte is.
void DumpViewTest::inspectedBytesAreUnderlined()
{
    TestPage page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    DumpView *view = page.dataView;
    view->model().setCaret(DumpLayout().pairPosition(0x09)); // on the next line, in view
    view->setInspectedBytes({1, 2});
    const QImage image = view->viewport()->grab().toImage();
    const QColor background = view->palette().color(QPalette::Base);
    // Underlined means that the whole bottom row of the cell differs from the background, so a few
    // pixels of a glyph reaching down do not count. A cell that is not fully in the picture gives
    // false.
    const auto underlined = [&](int position) {
        const QRect cell = view->characterRect(position);
        if (!image.rect().contains(cell))
            return false;
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (image.pixelColor(x, cell.bottom()) == background)
                return false;
        }
        return true;
    };
    QVERIFY(underlined(DumpLayout().pairPosition(1)));
    // Position 11 holds a space, so nothing but the underline itself can colour its bottom row.
    QVERIFY(underlined(DumpLayout().pairPosition(1) + 2)); // the gap before byte 2
    QVERIFY(underlined(DumpLayout().pairPosition(2) + 1));
    QVERIFY(underlined(DumpLayout().cellPosition(2)));
    QVERIFY(!underlined(DumpLayout().pairPosition(0)));
    QVERIFY(!underlined(DumpLayout().pairPosition(2) + 2)); // the gap after the last
    QVERIFY(!underlined(DumpLayout().cellPosition(3)));
}

// While bytes arrive from the chip the view paints only what changed (the cells, the caret,
// the line scrolled into view), a frame at a time; what the screen shows must be what a full
// paint draws.
void DumpViewTest::partialPaintsAddUpToTheWhole()
{
    // A steady caret, so that the screen and the full paint show it alike.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto restoreFlash =
        qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    TestPage page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    DumpView *view = page.dataView;
    view->setFocus();
    QScreen *screen = page.window.screen();
    // Reads the pixels from the screen, which hold the sum of the partial paints, whereas grab()
    // makes the widget draw itself anew. Both are brought to the same format so that the
    // comparison concerns pixels alone.
    const auto shown = [&] {
        const QPoint origin = view->viewport()->mapTo(&page.window, QPoint(0, 0));
        return screen->grabWindow(page.window.winId())
            .toImage()
            .copy(QRect(origin, view->viewport()->size()))
            .convertToFormat(QImage::Format_RGB32);
    };
    QImage before = shown();
    QVERIFY(!before.isNull());

    for (int n = 0; n < 512; ++n) {
        // Neighbouring bytes get different values, wrapping at 256: byte 36 gets 255 and byte 37
        // gets 262 - 256 = 6. A cell left unpainted, or painted with its neighbour's content,
        // therefore shows.
        view->model().putDumpByte(n, static_cast<std::uint8_t>(n * 7 + 3));
        if (n % 8 == 7) // a frame: a line of bytes, and the view scrolled along
            QCoreApplication::processEvents();
        // 200 is the first byte of a line, so the comparison is made with a line just begun. 511
        // checks the finished dump.
        if (n == 200 || n == 511) {
            // The paints still pending must reach the screen first, or it would lag behind the
            // full picture.
            QCoreApplication::processEvents();
            const QImage whole =
                view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown(), whole);
        }
    }
    QVERIFY(view->verticalScrollBar()->value() > 0);
    // Guards against a screen grab that returns the same picture each time, and so against
    // comparing something other than the live view.
    QVERIFY(shown() != before);
}

enum class Command { Copy, Cut, Paste, SelectAll, Fill, GoTo };

void DumpViewTest::editCommands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("first"); // the caret's byte, or the selection's first
    QTest::addColumn<int>("count"); // selected bytes; 0: only the caret
    QTest::addColumn<bool>("characters"); // in the character area, not the pairs
    QTest::addColumn<QString>("argument"); // paste: the text; fill: the value; go to: the address
    QTest::addColumn<DumpCommandResult::Status>("status");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<QString>("offending");
    QTest::addColumn<QString>("clipboard"); // afterwards
    QTest::addColumn<QString>("changed"); // the bytes afterwards; 0 to 3 start as 41 42 43 44
    QTest::addColumn<int>("caretAfter"); // -1: where the command left it does not matter

    using S = DumpCommandResult::Status;
    const QString start = QStringLiteral("0=41 1=42 2=43 3=44");
    const QString untouched = QStringLiteral("untouched");
    QTest::newRow("copy without a selection")
        << Command::Copy << 1 << 0 << false << "" << S::NothingSelected << 0 << 0 << "" << untouched
        << start << -1;
    QTest::newRow("copy pairs") << Command::Copy << 1 << 3 << false << "" << S::Done << 3 << 0 << ""
                                << "42 43 44" << start << -1;
    // Cut bytes are set to FF, not removed, so bytes 0 and 1 drop out of the list while 2 and 3
    // keep their places. The caret goes to the first cut cell.
    QTest::newRow("cut characters")
        << Command::Cut << 0 << 2 << true << "" << S::Done << 2 << 0 << ""
        << "AB"
        << "2=43 3=44" << DumpLayout().cellPosition(0);
    QTest::newRow("cut without a selection")
        << Command::Cut << 0 << 0 << true << "" << S::NothingSelected << 0 << 0 << "" << untouched
        << start << DumpLayout().cellPosition(0);
    // Two bytes from byte 16 on fill 16 and 17, and the caret moves to the pair of byte 18, ready
    // for the next one.
    QTest::newRow("paste pairs") << Command::Paste << 16 << 0 << false << "12 34" << S::Done << 2
                                 << 0 << "" << untouched << start + " 16=12 17=34"
                                 << DumpLayout().pairPosition(18);
    // Only 510 and 511 exist from there on, so two of the four bytes are stored and the other two
    // are counted as dropped.
    QTest::newRow("paste past the end")
        << Command::Paste << 510 << 0 << false << "01 02 03 04" << S::Done << 2 << 2 << ""
        << untouched << start + " 510=01 511=02" << -1;
    // A paste is all or nothing as far as its format goes: the valid 12 is not stored either, and
    // the result names the piece that was refused.
    QTest::newRow("paste refused: not hexadecimal")
        << Command::Paste << 16 << 0 << false << "12 zz" << S::NotHex << 0 << 0 << "zz" << untouched
        << start << -1;
    QTest::newRow("paste refused: not in cp1251")
        << Command::Paste << 16 << 0 << true << QStringLiteral("aä") << S::NotCp1251 << 0 << 0
        << QStringLiteral("ä") << untouched << start << -1;
    QTest::newRow("paste refused: no bytes")
        << Command::Paste << 16 << 0 << false << "  " << S::NothingToPaste << 0 << 0 << ""
        << untouched << start << -1;
    QTest::newRow("select all") << Command::SelectAll << 5 << 0 << false << "" << S::Done << 512
                                << 0 << "" << untouched << start << -1;
    QTest::newRow("fill the selection")
        << Command::Fill << 2 << 4 << false << "00" << S::Done << 4 << 0 << "" << untouched
        << "0=41 1=42 2=00 3=00 4=00 5=00" << -1;
    QTest::newRow("fill without a selection")
        << Command::Fill << 2 << 0 << false << "00" << S::NothingSelected << 0 << 0 << ""
        << untouched << start << -1;
    // Go to always picks the pair, even though the caret starts in the character area here. 0x1FF
    // is byte 511, whose pair is at 2925.
    QTest::newRow("go to the last byte")
        << Command::GoTo << 0 << 0 << true << "1FF" << S::Done << 1 << 0 << "" << untouched << start
        << DumpLayout().pairPosition(0x1FF);
    // 0x200 is 512, one more than the last byte, and the caret stays where it was.
    QTest::newRow("go past the last byte")
        << Command::GoTo << 0 << 0 << true << "200" << S::OutOfRange << 0 << 0 << "" << untouched
        << start << DumpLayout().cellPosition(0);
}

// Each command says what it did: how many bytes, what a paste dropped, why it refused one. A
// command that cannot do its work changes nothing.
void DumpViewTest::editCommands()
{
    QFETCH(Command, command);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(bool, characters);
    QFETCH(QString, argument);
    QFETCH(DumpCommandResult::Status, status);
    QFETCH(int, bytes);
    QFETCH(int, dropped);
    QFETCH(QString, offending);
    QFETCH(QString, clipboard);
    QFETCH(QString, changed);
    QFETCH(int, caretAfter);

    TestPage page;
    DumpText &model = page.data;
    for (int byte = 0; byte < 4; ++byte)
        model.putDumpByte(byte, static_cast<std::uint8_t>(0x41 + byte));
    const DumpArea area = characters ? DumpArea::Characters : DumpArea::Pairs;
    if (count > 0)
        selectBytes(model, {first, count}, area);
    else
        model.setCaret(characters ? DumpLayout().cellPosition(first)
                                  : DumpLayout().pairPosition(first));
    // A marker that shows whether a command wrote to the clipboard. Paste gets its text as an
    // argument, so the marker has to survive it too.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));

    DumpCommandResult result;
    switch (command) {
    case Command::Copy:
        result = page.dataView->copySelection();
        break;
    case Command::Cut:
        result = page.dataView->cutSelection();
        break;
    case Command::Paste:
        result = page.dataView->paste(argument);
        break;
    case Command::SelectAll:
        result = page.dataView->selectAll();
        // Selecting all covers the full range of bytes and moves to the pairs area, wherever the
        // caret was.
        QCOMPARE(selectedBytes(model), (ByteRange{0, 512}));
        QCOMPARE(selectionArea(model), DumpArea::Pairs);
        break;
    case Command::Fill:
        result = page.dataView->fill(static_cast<std::uint8_t>(argument.toInt(nullptr, 16)));
        break;
    case Command::GoTo:
        result = page.dataView->goTo(argument.toULongLong(nullptr, 16));
        break;
    }
    QCOMPARE(result.status, status);
    QCOMPARE(result.bytes, bytes);
    QCOMPARE(result.dropped, dropped);
    QCOMPARE(result.offending, offending);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    QCOMPARE(changedBytes(model), changed);
    if (caretAfter >= 0)
        QCOMPARE(model.caret(), caretAfter);
    QVERIFY(dumpInvariantFault(model, model.byteCount()).isEmpty());
}

void DumpViewTest::accessibleTextAndCaret()
{
    TestPage page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    page.scratchView->setAccessibleName(QStringLiteral("Page 1 Scratchpad"));
    // The first byte is shown as the placeholder and the second as a Cyrillic letter, so the text
    // below tests that a screen reader gets glyphs and not raw cp1251 codes.
    page.scratch.putDumpByte(0, 0x05);
    page.scratch.putDumpByte(1, 0xC6);
    page.scratch.setCaret(9);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(page.scratchView);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Page 1 Scratchpad"));
    QVERIFY(accessible->state().editable);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);

    // Offsets for assistive tools equal the model's positions, CR and LF included. This holds
    // because each code in the text turns into exactly one character.
    QCOMPARE(text->characterCount(), 182);
    QCOMPARE(text->text(0, 46),
             QString(QStringLiteral("0000: 05 C6 FF FF FF FF FF FF   |   ")
                     + QChar(PlaceholderGlyph) + QStringLiteral("Жяяяяяя\r\n")));
    QCOMPARE(text->text(46, 50), QStringLiteral("0008"));
    QCOMPARE(text->text(0, 182).size(), 182);
    QCOMPARE(text->cursorPosition(), 9);

    page.scratchView->setFocus();
    QTest::keyClick(page.scratchView, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 9);
    QCOMPARE(end, 10);

    // An assistive tool may move the caret, never between CR and LF.
    text->setCursorPosition(45);
    // Position 45 lies between the CR at 44 and the LF at 45, so the caret is put before the pair.
    // Setting it also clears the selection made above.
    QCOMPARE(text->cursorPosition(), 44);
    QCOMPARE(text->selectionCount(), 0);
    const QRect rect = text->characterRect(50);
    // Goes from an offset to a rectangle and back. Position 50 is the colon after the address on
    // the second line, 46 + 4.
    QCOMPARE(text->offsetAtPoint(rect.topLeft() + QPoint(1, 1)), 50);
}

// Sixteen bytes a line: typing, the jump to the next line, Backspace across a line start, the
// arrows and a copy all work on the same bytes as in the standard layout.
void DumpViewTest::wideLayoutEditing_data()
{
    // The expected positions come from a layout object of the same size and width that the test
    // gives the model, so the rows name bytes and not columns.
    const DumpLayout wide(512, DumpLayout::WideBytesPerLine);
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<int>("caretAfter");

    QTest::newRow("a pair mid-line")
        << wide.pairPosition(9) << QList<Step>{typed("AB")} << "9=AB" << wide.pairPosition(9) + 2;
    QTest::newRow("the last pair of a line and the jump")
        << wide.pairPosition(15) << QList<Step>{typed("12 34")} << "15=12 16=34"
        << wide.pairPosition(16) + 2;
    QTest::newRow("the last cell of a line and the jump")
        << wide.cellPosition(15) << QList<Step>{typed("A B")} << "15=41 16=42"
        << wide.cellPosition(16) + 1;
    // The first Backspace at a line start only moves, to just behind the last pair of the line
    // above, and erases nothing.
    QTest::newRow("Backspace from a line's first pair")
        << wide.pairPosition(16) << QList<Step>{key(Qt::Key_Backspace)} << ""
        << wide.positionOf(0, wide.afterLastPairColumn());
    QTest::newRow("Down moves sixteen bytes")
        << wide.pairPosition(3) << QList<Step>{key(Qt::Key_Down), typed("0")} << "19=0F"
        << wide.pairPosition(19) + 1;
    // End stops on the first digit of byte 15 and not behind it, which is why the two typed digits
    // fill that byte.
    QTest::newRow("End goes to the line's last byte")
        << wide.pairPosition(3) << QList<Step>{key(Qt::Key_End), typed("00")} << "15=00"
        << wide.pairPosition(15) + 2;
}

void DumpViewTest::wideLayoutEditing()
{
    QFETCH(int, caret);
    QFETCH(QList<Step>, steps);
    QFETCH(QString, bytes);
    QFETCH(int, caretAfter);

    TestPage page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    // Comes before the caret is set, because the caret values in the table are positions in the
    // wide text.
    page.data.setBytesPerLine(DumpLayout::WideBytesPerLine);
    page.dataView->setFocus();
    page.data.setCaret(caret);
    for (const Step &step : steps) {
        // The steps in this table are typed text or single keys, so these two branches are enough.
        // A step made by text() would lose its characters here.
        if (step.action == Action::Type)
            QTest::keyClicks(page.dataView, step.text);
        else
            QTest::keyClick(page.dataView, step.key, step.modifiers);
    }
    QCOMPARE(changedBytes(page.data), bytes);
    QCOMPARE(page.data.caret(), caretAfter);
    QCOMPARE(page.data.length(), page.data.layout().length());
}

// Switching the layout moves every byte but changes none: the comparison's marks stay, an undo
// step puts its caret back on the same byte, a copy gives the same text, and a screen reader
// hears the new lines.
void DumpViewTest::wideLayoutKeepsMarksUndoAndAccessibility()
{
    TestPage page;
    QVERIFY(QTest::qWaitForWindowActive(&page.window));
    page.dataView->setFocus();
    // The typing is recorded in the standard layout, undone in the wide one and redone in the
    // standard one, so an undo step has to remember bytes and not text positions.
    page.data.setCaret(DumpLayout().pairPosition(0x13));
    QTest::keyClicks(page.dataView, "5A");
    page.dataView->setMarkedBytes({0x13, 0x40});
    selectBytes(page.data, {0x12, 3}, DumpArea::Pairs);
    QCOMPARE(page.dataView->copySelection().status, DumpCommandResult::Status::Done);
    const QString standardCopy = QApplication::clipboard()->text();

    page.data.setBytesPerLine(DumpLayout::WideBytesPerLine);
    const DumpLayout wide = page.data.layout();
    QCOMPARE(page.dataView->markedBytes(), (QList<int>{0x13, 0x40}));
    QCOMPARE(selectedBytes(page.data), (ByteRange{0x12, 3}));
    // Emptied so that the second copy has to fill it again; otherwise the text of the first copy
    // would pass the comparison.
    QApplication::clipboard()->clear();
    QCOMPARE(page.dataView->copySelection().status, DumpCommandResult::Status::Done);
    QCOMPARE(QApplication::clipboard()->text(), standardCopy);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(page.dataView);
    QVERIFY(accessible && accessible->textInterface());
    QCOMPARE(accessible->textInterface()->characterCount(), wide.length());
    // The second line starts at byte 16 in the wide layout, so its address reads 0010, where the
    // standard layout has 0008.
    QCOMPARE(accessible->textInterface()->text(wide.positionOf(1, 0), wide.positionOf(1, 4)),
             QStringLiteral("0010"));

    page.dataView->undoStack().undo();
    QCOMPARE(changedBytes(page.data), QString());
    // The layout changed between typing and undo, yet the caret returns to the pair of byte 0x13
    // at its wide position.
    QCOMPARE(page.data.caret(), wide.pairPosition(0x13));
    page.data.setBytesPerLine(DumpLayout::StandardBytesPerLine);
    page.dataView->undoStack().redo();
    QCOMPARE(changedBytes(page.data), QStringLiteral("19=5A"));
    // Where the typing left the caret: behind the pair, before the next byte.
    QCOMPARE(byteAtOrAfter(page.data, page.data.caret()), 0x14);
    QVERIFY(dumpInvariantFault(page.data, 512).isEmpty());
}

void DumpViewTest::screenshot()
{
    // A picture for the documentation, not a test: DS24B33_DUMP_SCREENSHOT=seconds keeps the
    // window on screen that long so that it can be captured.
    const int seconds = qEnvironmentVariableIntValue("DS24B33_DUMP_SCREENSHOT");
    if (seconds <= 0)
        QSKIP("set DS24B33_DUMP_SCREENSHOT to show the views for a screenshot");
    QApplication::setCursorFlashTime(0); // a steady caret for the picture
    TestPage page;
    page.window.setWindowTitle(QStringLiteral("Dump views"));
    auto *layout = static_cast<QVBoxLayout *>(page.window.layout());
    layout->insertWidget(0, new QLabel(QStringLiteral("EEPROM Data Memory:"), &page.window));
    // Index 2 accounts for the first label: the column now holds label, data view and scratchpad
    // view, so this one lands between the two views.
    layout->insertWidget(2, new QLabel(QStringLiteral("Scratchpad:"), &page.window));
    page.after->hide();
    page.window.move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(&page.window));
    qInfo("window at %d,%d size %dx%d", page.window.x(), page.window.y(), page.window.width(),
          page.window.height());
    // "DS24B33" and a control value, then 0x98, "Жлава", 0x00 and "~" on the second line.
    const std::uint8_t bytes[] = {0x44, 0x53, 0x32, 0x34, 0x42, 0x33, 0x33, 0x05,
                                  0x98, 0xC6, 0xEB, 0xE0, 0xE2, 0xE0, 0x00, 0x7E};
    for (int byte = 0; byte < int(std::size(bytes)); ++byte)
        page.data.putDumpByte(byte, bytes[byte]);
    page.data.setCaret(0);
    page.scratchView->setFocus();
    // The scratchpad is filled from both areas. The cells take three characters for the bytes 0 to
    // 2, and the caret then goes to 15, the pair of byte 3.
    page.scratch.setCaret(36);
    QTest::keyClicks(page.scratchView, "Hi");
    QTest::sendKeyEvent(QTest::Click, page.scratchView, Qt::Key_unknown, QStringLiteral("Ж"),
                        Qt::NoModifier);
    page.scratch.setCaret(15);
    // Sets byte 3 to 98 and byte 4 to 05, and leaves byte 5 half typed as 1F, with the caret in
    // the middle of the pair.
    QTest::keyClicks(page.scratchView, "98 05 1");
    // Waits with the event loop running, so the window goes on painting while it is being
    // captured.
    QTest::qWait(seconds * 1000);
}

// Declared by hand next to main, so the name and the return type have to match that declaration
// for the program to link.
std::unique_ptr<QObject> makeDumpViewTest()
{
    return std::make_unique<DumpViewTest>();
}

#include "tst_dump_view_widget.moc"
