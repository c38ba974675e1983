// The window by keyboard and pointer: focus order, shortcuts, the ROM list, tooltips and the port
// list, offscreen.
#include "about_box.h"
#include "dump_selection.h"
#include "dump_view.h"
#include "main_window.h"
#include "port_combo.h"
#include "scripted_dialogs.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

// Drives a real main window with synthesized keys and mouse events and checks where the focus
// lands, which commands run and what the dump model holds. QtTest calls init() before and
// cleanup() after each test function and data row, so a case starts with a new window, new
// scripted dialogs and a new line. The _data slots fill tables that the slots of the same name
// fetch row by row. The window asks for port names through a callback on m_ports, so a test
// changes the system's ports by assigning that list. focused() reports inner widgets as the
// control they belong to, which lets tests compare against controls().
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsOnThePortAndTabsInWorkingOrder();
    void shortcutsAreCommandsNotData_data();
    void shortcutsAreCommandsNotData();
    void menusOpenWithAlt();
    void romRowSelectedByKeyOrDoubleClick_data();
    void romRowSelectedByKeyOrDoubleClick();
    void escapeClosesTheAboutBox();
    void everyControlExplainsItself();
    void portListIsCurrentWhenOpened();
    void navigationKeysOnlyMoveTheCaret_data();
    void navigationKeysOnlyMoveTheCaret();
    void hexTypedWithShiftUndoesAsOneStep();
    void tabIntoADumpTypesHex();

private:
    void listTwoRoms();
    [[nodiscard]] QWidget *focused() const
    {
        // Null when no widget of the application has the focus; the parent checks below allow for
        // that and null is returned as it is.
        QWidget *widget = QApplication::focusWidget();
        // The port list's text field stands for the list, the tab bar for the tab pages.
        if (widget && widget->parentWidget() == m_window->controls().portCombo)
            return m_window->controls().portCombo;
        // Only a direct child counts. A page's dump views sit deeper, under the tab widget's inner
        // stack, and are still reported as themselves.
        if (widget && widget->parentWidget() == m_window->controls().tabWidget)
            return m_window->controls().tabWidget;
        return widget;
    }

    ScriptedDialogs m_dialogs;
    RecordingPauser m_pauser;
    FakeLine m_line;
    QTemporaryDir m_noPicture;
    // Read again whenever the window's callback runs, so it must hold the ports a test wants the
    // system to have at that moment.
    QStringList m_ports;
    // Declared last so that it is destroyed first, before the dialogs, pauser and line it was
    // built with.
    std::unique_ptr<MainWindow> m_window;
};

void KeyboardTest::init()
{
    // Fresh objects drop the answers and records of the previous case. They are assigned while no
    // window exists, since cleanup() has already destroyed the last one.
    m_dialogs = ScriptedDialogs();
    m_line = FakeLine();
    m_ports = QStringList{QStringLiteral("ttyS0"), QStringLiteral("DEMO")};
    // The list passed first is the one at start; the lambda returns whatever m_ports holds when it
    // is called later.
    m_window = makeTestWindow(m_dialogs, fakeLinePorts(m_line), m_pauser,
                              {m_ports, {m_noPicture.path()}, [this] { return m_ports; }});
    // focusWidget() names a widget only in an active window, so without this the focus checks
    // would compare with null. A failure here makes QtTest skip the test function.
    QVERIFY(showActive(*m_window));
}

// QtTest runs this after a failed test too, so a window never survives into the next init().
void KeyboardTest::cleanup()
{
    m_window.reset();
}

// Fills the ROM list directly, with no search on the line. Column 0 holds the row number counted
// from 1, column 1 the code as eight hex pairs with a trailing space.
void KeyboardTest::listTwoRoms()
{
    const QStringList roms{QStringLiteral("23 30 B3 24 00 00 00 3A "),
                           QStringLiteral("23 5A 3C 11 00 00 00 5B ")};
    // The rows must exist first: setItem() does nothing for a cell outside the table. The table
    // owns the items it is given.
    m_window->controls().romList->setRowCount(2);
    for (int row = 0; row < 2; ++row) {
        m_window->controls().romList->setItem(row, 0,
                                              new QTableWidgetItem(QString::number(row + 1)));
        m_window->controls().romList->setItem(row, 1, new QTableWidgetItem(roms[row]));
    }
}

void KeyboardTest::startsOnThePortAndTabsInWorkingOrder()
{
    QCOMPARE(focused(), m_window->controls().portCombo);

    // Not connected, only Connect of the operation buttons takes the focus; read-only fields
    // are skipped, the ROM list lets the focus go on, and the round ends where it began.
    const QList<QWidget *> expected{
        m_window->controls().connectButton, m_window->controls().ta1Edit,
        m_window->controls().ta2Edit,       m_window->controls().romList,
        m_window->controls().tabWidget,     m_window->tab(0).dataMemoryView,
        m_window->tab(0).scratchpadView,    m_window->controls().portCombo};
    QList<QWidget *> visited;
    // Each press goes to the control the last one reached, so the eight presses trace one route
    // and the eighth must be back on the port list. Comparing whole lists also shows where a wrong
    // route departs.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        visited << focused();
    }
    QCOMPARE(visited, expected);

    // The way back is tested apart, since a table can also use Backtab to walk its own cells. Qt
    // reports Shift+Tab as Key_Backtab with Shift.
    m_window->controls().romList->setFocus();
    QTest::keyClick(m_window->controls().romList, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), m_window->controls().ta2Edit);

    for (QLineEdit *field : {m_window->controls().chipNameEdit, m_window->controls().foundEdit,
                             m_window->controls().selectedRomEdit, m_window->controls().esEdit,
                             m_window->controls().testEdit}) {
        // The policy is a set of bits: ClickFocus alone passes both checks, StrongFocus fails this
        // one because it includes TabFocus, and NoFocus fails the next.
        QVERIFY(!(field->focusPolicy() & Qt::TabFocus));
        QVERIFY(field->focusPolicy() & Qt::ClickFocus); // the mouse still selects its text
    }
}

void KeyboardTest::shortcutsAreCommandsNotData_data()
{
    QTest::addColumn<QKeySequence>("keys");
    // Compared as a whole, so a row must spell the text as the menu has it, dots included. A row
    // that matches no action leaves the count at 0 and fails.
    QTest::addColumn<QString>("action"); // the action's object text
    QTest::newRow("Ctrl+O opens") << QKeySequence(QKeySequence::Open) << "Open Data Memory...";
    QTest::newRow("Ctrl+S saves") << QKeySequence(QKeySequence::Save) << "Save Data Memory";
    QTest::newRow("Ctrl+Shift+S saves as")
        << QKeySequence(QStringLiteral("Ctrl+Shift+S")) << "Save Data Memory as...";
}

void KeyboardTest::shortcutsAreCommandsNotData()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, action);
    // The focus is put where a key could be taken as data, so the test shows that the shortcut
    // wins over typing.
    DumpView *view = m_window->tab(0).dataMemoryView;
    view->setFocus();
    m_window->tab(0).dataMemory.setCaret(36); // a character cell takes any character
    const QByteArray before = m_window->tab(0).dataMemory.text();
    int triggered = 0;
    // The extra connection only counts; the window's own handlers still run. The lambda refers to
    // a local, so the action must not fire after this function returns; cleanup() then ends the
    // connection with the window.
    for (QAction *candidate : m_window->controls().fileMenu->actions()) {
        if (candidate->text() == action)
            connect(candidate, &QAction::triggered, this, [&triggered] { ++triggered; });
    }

    QTest::keySequence(view, keys);
    // Zero would mean that the view kept the keys or that no action has this text.
    QCOMPARE(triggered, 1);
    QCOMPARE(m_window->tab(0).dataMemory.text(), before);
    QCOMPARE(m_window->controls().exitAction->shortcut().isEmpty(), false);
}

void KeyboardTest::menusOpenWithAlt()
{
    // The mnemonic is drawn, not spelt: the menu reads "File".
    QCOMPARE(m_window->controls().fileMenu->title().remove(QLatin1Char('&')),
             QStringLiteral("File"));
    // The key goes to the window, not to the menu bar, because a mnemonic works as a shortcut of
    // the whole window. QTRY_VERIFY then runs the event loop until the menu shows or the time is
    // up.
    QTest::keyClick(m_window.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(m_window->controls().fileMenu->isVisible());
    // An open popup takes the keyboard, so the File menu must be gone before Alt+H is tried.
    QTest::keyClick(m_window->controls().fileMenu, Qt::Key_Escape);
    QTRY_VERIFY(!m_window->controls().fileMenu->isVisible());
    QTest::keyClick(m_window.get(), Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(m_window->controls().helpMenu->isVisible());
    m_window->controls().helpMenu->close();
}

void KeyboardTest::romRowSelectedByKeyOrDoubleClick_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double-click") << true;
}

void KeyboardTest::romRowSelectedByKeyOrDoubleClick()
{
    QFETCH(bool, doubleClick);
    listTwoRoms();
    if (doubleClick) {
        // Press, release, then the double-click and its release, as the window system sends them.
        QWidget *viewport = m_window->controls().romList->viewport();
        // visualItemRect() is in viewport coordinates, which is why the events go to the viewport
        // and not to the table. The click lands in the number column, yet the code from column 1
        // must be chosen.
        const QPoint at = m_window->controls()
                              .romList->visualItemRect(m_window->controls().romList->item(1, 0))
                              .center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        // This local event hides the fetched bool of the same name inside the branch.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &doubleClick);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    } else {
        m_window->controls().romList->setFocus();
        // Return acts on the current cell, so it is set to the second row, the same row the mouse
        // branch uses.
        m_window->controls().romList->setCurrentCell(1, 1);
        QTest::keyClick(m_window->controls().romList, Qt::Key_Return);
    }
    QCOMPARE(m_window->controls().selectedRomEdit->text(),
             QStringLiteral("23 5A 3C 11 00 00 00 5B "));
    // The eight bytes keep the order of the text: 0x23 comes first and 0x5B last.
    QCOMPARE(m_window->selectedRom(), (RomCode{0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B}));
    QVERIFY(m_dialogs.shown.isEmpty());
}

void KeyboardTest::escapeClosesTheAboutBox()
{
    // trigger() must come back with the box already open: a box run by exec() would hold the test
    // here until somebody closed it.
    m_window->controls().aboutAction->trigger();
    QVERIFY(m_window->controls().aboutBox->isVisible());
    QTest::keyClick(m_window->controls().aboutBox, Qt::Key_Escape);
    QVERIFY(!m_window->controls().aboutBox->isVisible());
}

void KeyboardTest::everyControlExplainsItself()
{
    // Offenders are collected instead of failing at the first, so one run names them all.
    QStringList silent;
    const auto check = [&silent](const QString &name, const QString &tip) {
        // One short sentence.
        if (tip.isEmpty() || !tip.endsWith(QLatin1Char('.')) || tip.size() > 130)
            silent << name;
    };
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        // The port list's inner text field is left out because the list itself carries the tip.
        const bool control = qobject_cast<QPushButton *>(widget) || qobject_cast<DumpView *>(widget)
            || qobject_cast<QTableWidget *>(widget) || qobject_cast<QTabWidget *>(widget)
            || qobject_cast<QComboBox *>(widget)
            || (qobject_cast<QLineEdit *>(widget)
                && widget->parentWidget() != m_window->controls().portCombo);
        if (control)
            check(widget->accessibleName() + widget->objectName(), widget->toolTip());
    }
    for (QMenu *menu : {m_window->controls().fileMenu, m_window->controls().editMenu,
                        m_window->controls().deviceMenu, m_window->controls().helpMenu,
                        m_window->controls().romListMenu, m_window->controls().viewMenu,
                        m_window->controls().compareTabMenu}) {
        // Qt menus don't show the tips of their actions unless this is switched on.
        QVERIFY(menu->toolTipsVisible());
        for (QAction *action : menu->actions()) {
            // An action with no tip of its own returns its text without mnemonic and dots. That
            // does not end in a full stop, so check() catches it.
            if (!action->isSeparator())
                check(action->text(), action->toolTip());
        }
    }
    check(QStringLiteral("status line"), m_window->controls().statusLine->toolTip());
    QCOMPARE(silent, QStringList());
}

void KeyboardTest::portListIsCurrentWhenOpened()
{
    m_window->device().connectGateway();
    QVERIFY(m_window->link().isConnected());
    m_window->controls().portCombo->setEditText(QStringLiteral("/dev/pts/7")); // typed: a new port
    QVERIFY(!m_window->link().isConnected());
    m_window->device().connectGateway();
    QVERIFY(m_window->link().isConnected());

    // Only the list behind the callback changes; nothing tells the window, so the new port can
    // appear only if opening the popup asks again.
    m_ports =
        QStringList{QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0"), QStringLiteral("DEMO")};
    m_window->controls().portCombo->showPopup();
    QStringList entries;
    for (int i = 0; i < m_window->controls().portCombo->count(); ++i)
        entries << m_window->controls().portCombo->itemText(i);
    QCOMPARE(entries, m_ports);
    // The typed port is not among the entries. Refilling a combo box can put an entry into its
    // text field, and such a change would drop the link as typing did above.
    QCOMPARE(m_window->controls().portCombo->currentText(), QStringLiteral("/dev/pts/7"));
    QVERIFY(m_window->link().isConnected()); // refreshing the list is not a change of port
    m_window->controls().portCombo->hidePopup();
}

void KeyboardTest::navigationKeysOnlyMoveTheCaret_data()
{
    QTest::addColumn<bool>("inCharacters"); // the caret starts on byte 0x43's character cell
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("byte"); // where the caret ends, in the same area
    QTest::addColumn<int>("selected"); // bytes selected
    // The columns are int, and a table row needs values of exactly the column's type, hence this
    // copy and the casts below.
    const int none = Qt::NoModifier;
    QTest::newRow("Home") << false << int(Qt::Key_Home) << none << 0x40 << 0;
    QTest::newRow("End, characters") << true << int(Qt::Key_End) << none << 0x47 << 0;
    QTest::newRow("Ctrl+Home") << false << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("Ctrl+End") << true << int(Qt::Key_End) << int(Qt::ControlModifier) << 0x1FF << 0;
    // The view shows seven lines: a page is six.
    QTest::newRow("Page Down") << false << int(Qt::Key_PageDown) << none << 0x43 + 6 * 8 << 0;
    QTest::newRow("Page Up") << false << int(Qt::Key_PageUp) << none << 0x43 - 6 * 8 << 0;
    QTest::newRow("Shift+End selects")
        << false << int(Qt::Key_End) << int(Qt::ShiftModifier) << 0x47 << 5;
}

void KeyboardTest::navigationKeysOnlyMoveTheCaret()
{
    QFETCH(bool, inCharacters);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, byte);
    QFETCH(int, selected);
    DumpView *view = m_window->tab(0).dataMemoryView;
    view->setFocus();
    const QByteArray text = view->model().text();
    // Turns a byte index into a text position in the area the row starts in, so start and end are
    // compared within one area.
    const auto place = [inCharacters](int index) {
        return inCharacters ? DumpLayout().cellPosition(index) : DumpLayout().pairPosition(index);
    };
    view->model().setCaret(place(0x43));
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // With a selection the caret ends one position further, inside the last selected pair instead
    // of at its start.
    QCOMPARE(view->model().caret(), place(byte) + (selected > 0 ? 1 : 0));
    QCOMPARE(selectedBytes(view->model()).count, selected);
    QCOMPARE(view->model().text(), text);
    // Moving the caret must not leave a step that Undo would have to take back.
    QCOMPARE(view->undoStack().count(), 0);
}

void KeyboardTest::hexTypedWithShiftUndoesAsOneStep()
{
    DumpView *view = m_window->tab(0).dataMemoryView;
    view->setFocus();
    const QByteArray blank = view->model().text();
    QTest::keyClicks(view, "1");
    // Shift pressed on its own, then held for the letters, as a user types "1A B2".
    QTest::keyPress(view, Qt::Key_Shift);
    QTest::keyClick(view, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyRelease(view, Qt::Key_Shift);
    // The space must neither write anything nor skip a byte: B2 is expected in byte 1, right after
    // 1A.
    QTest::keyClicks(view, " ");
    QTest::keyPress(view, Qt::Key_Shift);
    QTest::keyClick(view, Qt::Key_B, Qt::ShiftModifier);
    QTest::keyRelease(view, Qt::Key_Shift);
    QTest::keyClicks(view, "2");
    QCOMPARE(view->model().getDumpByte(0), std::uint8_t{0x1A});
    QCOMPARE(view->model().getDumpByte(1), std::uint8_t{0xB2});
    // One step for both bytes shows that neither the bare Shift presses nor the space ended the
    // run of typing.
    QCOMPARE(view->undoStack().count(), 1);
    m_window->controls().undoAction->trigger();
    QCOMPARE(view->model().text(), blank);
}

void KeyboardTest::tabIntoADumpTypesHex()
{
    DumpView *view = m_window->tab(0).dataMemoryView;
    // The caret was left in the character column by a click there.
    view->model().setCaret(DumpLayout().cellPosition(0x21));
    // The tab bar comes just before the data memory view in the focus order, so a single Tab
    // enters the view.
    m_window->controls().tabWidget->findChild<QTabBar *>()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), view);
    QTest::keyClicks(view, "AB");
    // Entering by Tab must move the caret to the digits of the same byte. Left in the character
    // cell, the keys would store the letter A, 0x41, here.
    QCOMPARE(view->model().getDumpByte(0x21), std::uint8_t{0xAB});
}

// The class exists only in this source, so the test program receives it as a plain QObject; QtTest
// finds the slots through the meta-object.
std::unique_ptr<QObject> makeKeyboardTest()
{
    return std::make_unique<KeyboardTest>();
}

#include "tst_app_keyboard.moc"
