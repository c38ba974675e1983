// The window's Edit and Device menus: undo and redo per view, the clipboard, Go to Address,
// Fill Selection, the comparison with the chip, and file drops; against the simulated gateway
// on virtual time.
#include "busy_guard.h"
#include "dump_bytes.h"
#include "dump_view.h"
#include "event_log.h"
#include "gateway_simulator.h"
#include "main_window.h"
#include "messages.h"
#include "recording_pauser.h"
#include "scripted_dialogs.h"
#include "scripted_port.h"
#include "simulator_port.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

namespace {

// The simulated chip is registered under this code in start() and selected under it in
// connectWindow(); the two must agree, or the device commands would address a chip that the
// simulator does not have.
const RomCode ChipRom{0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B};

// Byte i holds the low eight bits of i * 5 + 7: byte 0 is 07, byte 0x10 is 57 (87), and byte 511
// is 02 (2562 = 0xA02). As 5 is odd, 256 neighbouring bytes are all different, so a shifted or
// swapped byte shows up. Expected values in the tests below are worked out from this formula, so
// changing it breaks them.
QByteArray pattern()
{
    QByteArray bytes(512, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 5 + 7);
    return bytes;
}

// Writes straight into the model, with no key events or clipboard involved. Putting a byte this
// way also drops its comparison mark, which compareMarksTheDifferingBytes() relies on.
void putBytes(DumpText &view, const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        view.putDumpByte(i, static_cast<std::uint8_t>(bytes[i]));
}

QByteArray allBytes(const DumpText &view)
{
    return bytesOf(view, {0, view.byteCount()});
}

} // namespace

// Each test drives a real MainWindow through key events, menu actions or its device() and
// documents() parts, then checks the bytes of a view, the undo texts, the status line and the
// scripted dialogs. The chip behind it is a GatewaySimulator holding pattern(); start() builds the
// whole set and connectWindow() opens the link for the tests that need the chip.
class EditCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot before each test function and again before each data row, so rows
    // never see each other's edits, history or messages.
    void init();
    void menusSitBetweenFileAndHelp();
    void undoNamesTheStepOfTheActiveView();
    void keysTheViewsHandledKeepTheirBehaviour();
    void readOverEditsIsUndone();
    void copyPasteRoundTripOfAWholeView_data();
    void copyPasteRoundTripOfAWholeView();
    void pasteRefusedOrCut_data();
    void pasteRefusedOrCut();
    void goToAddress_data();
    void goToAddress();
    void fillSelection();
    void commandsWaitDuringAnOperation();
    void compareMarksTheDifferingBytes();
    void compareReadsAsReadDataMemoryDoes();
    void droppedFileOpensIntoItsTab();
    void screenshot();

private:
    void start(SimulatorFaults faults);
    void connectWindow();
    [[nodiscard]] DumpView *dataView(int page) const { return m_window->tab(page).dataMemoryView; }
    // Gives an empty string while no message has been shown, so a data row with an empty expected
    // message also checks that no message with text came up.
    [[nodiscard]] QString lastMessage() const
    {
        return m_dialogs.shown.isEmpty() ? QString() : m_dialogs.shown.last().text;
    }
    // Keys reach a view only if its window is active, its page is current and it holds the focus,
    // so these are set up in that order before the caret is placed. The view must be a direct
    // child of its tab page, because setCurrentWidget() is given the parent. A failed QVERIFY
    // returns from this helper only; the calling test goes on.
    void focus(DumpView *view, int caret)
    {
        // A progress window that came and went may have taken the activation with it.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->controls().tabWidget->setCurrentWidget(view->parentWidget());
        view->setFocus();
        QVERIFY(view->hasFocus());
        view->model().setCaret(caret);
    }

    // Members are destroyed in reverse order, so the window goes before the simulator, the pauser,
    // the log and the dialogs that it was built on. Keep m_window below them.
    ScriptedDialogs m_dialogs;
    EventLog m_log;
    std::unique_ptr<RecordingPauser> m_pauser;
    std::unique_ptr<GatewaySimulator> m_simulator;
    std::unique_ptr<MainWindow> m_window;
    // One directory serves all tests of this object; start() does not empty it, so a file written
    // by one test is still there for the next.
    QTemporaryDir m_dir;
};

void EditCommandsTest::init()
{
    start({});
}

// Can be called again within a test to get a fresh set with other faults, as
// compareReadsAsReadDataMemoryDoes() does. Everything from the earlier window is gone afterwards:
// views, marks, dialog answers, log and connection.
void EditCommandsTest::start(SimulatorFaults faults)
{
    // The old window must go first: its port factory and its pauser lead to the objects replaced
    // below.
    m_window.reset();
    m_dialogs = ScriptedDialogs();
    m_log.clear();
    m_pauser = std::make_unique<RecordingPauser>(&m_log);
    // The simulator takes its time from the pauser through a raw pointer, so pauses of the program
    // move the simulated clock without real waiting. The pauser therefore has to be created first
    // and outlive its use here.
    m_simulator = std::make_unique<GatewaySimulator>(
        [pauser = m_pauser.get()] { return pauser->nowUs(); }, faults);
    const QByteArray image = pattern();
    m_simulator->addChip(ChipRom).setMemory(
        std::span(reinterpret_cast<const std::uint8_t *>(image.constData()), 512));
    // The port name is ignored: whichever port the window opens leads to the simulator. The
    // wrapper writes the traffic into m_log, and m_simulator is looked up when a port is opened,
    // not when the factory is made.
    auto factory = [this](const QString &) -> std::unique_ptr<Port> {
        return recordingPort(std::make_unique<SimulatorPort>(*m_simulator), m_log);
    };
    m_window =
        makeTestWindow(m_dialogs, factory, *m_pauser, {{QStringLiteral("SIM")}, {m_dir.path()}});
    QVERIFY(showActive(*m_window));
}

// The ROM code is set directly, without a network scan. It is skipped if the link did not come up,
// because the failed QVERIFY leaves this helper before that line.
void EditCommandsTest::connectWindow()
{
    m_window->device().connectGateway();
    QVERIFY(m_window->link().isConnected());
    m_window->setSelectedRom(ChipRom);
}

void EditCommandsTest::menusSitBetweenFileAndHelp()
{
    QStringList titles;
    for (const QAction *menu : m_window->menuBar()->actions())
        titles += menu->text();
    // Comparing the complete list checks the order too, and fails if a menu is added anywhere in
    // the bar.
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "&Device", "&View", "&Help"}));

    const QList<std::pair<QAction *, QString>> shortcuts{
        {m_window->controls().undoAction, "Ctrl+Z"},
        {m_window->controls().redoAction, "Ctrl+Y, Ctrl+Shift+Z"},
        {m_window->controls().cutAction, "Ctrl+X"},
        {m_window->controls().copyAction, "Ctrl+C"},
        {m_window->controls().pasteAction, "Ctrl+V"},
        {m_window->controls().selectAllAction, "Ctrl+A"},
        {m_window->controls().goToAction, "Ctrl+G"},
        {m_window->controls().fillAction, ""},
        {m_window->controls().compareAction, ""},
    };
    // All key sequences of an action are joined in order, so a missing, extra or reordered one
    // fails. An action without a shortcut joins to an empty string, which is what Fill and Compare
    // expect.
    for (const auto &[action, keys] : shortcuts) {
        QStringList texts;
        for (const QKeySequence &sequence : action->shortcuts())
            texts += sequence.toString();
        QCOMPARE(texts.join(QStringLiteral(", ")), keys);
    }

    // The comparison talks to the chip: only while connected.
    QVERIFY(!m_window->controls().compareAction->isEnabled());
    connectWindow();
    QVERIFY(m_window->controls().compareAction->isEnabled());
    m_window->device().disconnectGateway();
    QVERIFY(!m_window->controls().compareAction->isEnabled());
}

void EditCommandsTest::undoNamesTheStepOfTheActiveView()
{
    DumpView *data = dataView(0);
    DumpView *scratch = m_window->tab(0).scratchpadView;
    QVERIFY(!m_window->controls().undoAction->isEnabled());

    focus(data, 6);
    // Five key strokes, the space included, set bytes 0 and 1 to 12 and 34 and form a single undo
    // step: one Ctrl+Z further down brings back the blank dump.
    QTest::keyClicks(data, "12 34");
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Typing"));
    // Position 36 is the character cell of byte 0, so the A typed next stores 41 there; position 6
    // is the first digit of the same byte's hexadecimal pair.
    focus(scratch, 36);
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo"));
    QVERIFY(!m_window->controls().undoAction->isEnabled());
    QTest::keyClicks(scratch, "A");
    // Typing moved the caret past the new character; Left brings it back so that Delete hits byte
    // 0 again.
    QTest::keyClick(scratch, Qt::Key_Left);
    QTest::keyClick(scratch, Qt::Key_Delete);
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Erase"));

    // Ctrl+Z undoes in the focused view only.
    QTest::keyClick(scratch, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(allBytes(scratch->model()).left(1), QByteArray("A"));
    QCOMPARE(allBytes(data->model()).left(2), QByteArray("\x12\x34"));
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Typing"));
    QCOMPARE(m_window->controls().redoAction->text(), QStringLiteral("Redo Erase"));
    QTest::keyClick(scratch, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(allBytes(scratch->model()).left(1), QByteArray("\xFF"));
    // Index 2 means both steps, Typing and Erase, are applied again after the redo.
    QCOMPARE(scratch->undoStack().index(), 2);

    // The caret is put away from the edited bytes: undo must restore bytes 0 and 1 wherever the
    // caret stands.
    focus(data, 100);
    QTest::keyClick(data, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // nothing to redo
    QTest::keyClick(data, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(data->model().text(), DumpText(512).text());
    QTest::keyClick(data, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(allBytes(data->model()).left(2), QByteArray("\x12\x34"));

    // Each tab's views keep their own history; the menu follows the tab.
    m_window->controls().tabWidget->setCurrentIndex(1);
    QVERIFY(!m_window->controls().undoAction->isEnabled());
    QCOMPARE(m_window->activeView(), dataView(1));
}

void EditCommandsTest::keysTheViewsHandledKeepTheirBehaviour()
{
    // Only the Ctrl shortcuts are new: Shift+Delete still erases one cell rather than cutting,
    // Shift+Insert pastes nothing, Alt+Backspace still erases the cell to the left.
    DumpView *view = dataView(0);
    putBytes(view->model(), pattern());
    // The clipboard differs from the selected bytes 07 0C 11, so an unwanted paste would show in
    // the view and an unwanted cut or copy would show in the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("AA BB"));
    focus(view, 6);
    view->model().setSelection(6, 8); // bytes 0 to 2
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
    // Only byte 0 may differ from the pattern. Had Shift+Delete cut the selection, bytes 1 and 2
    // would have become FF as well.
    QByteArray expected = pattern();
    expected[0] = '\xFF'; // 07: Shift+Delete made it F7, then Alt+Backspace erased the 7
    QCOMPARE(allBytes(view->model()), expected);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("AA BB"));
}

void EditCommandsTest::readOverEditsIsUndone()
{
    connectWindow();
    DumpView *data = dataView(0);
    focus(data, 6);
    QTest::keyClicks(data, "AB");

    // The read replaces the typed AB in the view with the chip's bytes, but as a further step on
    // the same undo stack, so the typing is still below it.
    m_window->device().readDataMemory();
    QCOMPARE(lastMessage(), QStringLiteral("Чтение завершено"));
    QCOMPARE(allBytes(data->model()), pattern());
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Read Data Memory"));

    // Writing to the chip changes no view: nothing new to undo.
    m_window->device().writeDataMemory();
    QCOMPARE(lastMessage(), QStringLiteral("Запись завершена"));
    // The two steps are Typing and Read Data Memory; a step pushed by the write would make three.
    QCOMPARE(data->undoStack().count(), 2);

    m_window->documents().undo();
    // Undoing the read returns to the edited state and not to the blank dump: byte 0 is the typed
    // AB and byte 1 is still FF.
    QCOMPARE(allBytes(data->model()).left(2), QByteArray("\xAB\xFF"));
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Typing"));

    // Read Scratchpad is a step of the scratchpad view.
    m_window->device().readScratchpad();
    QCOMPARE(m_window->activeView(), m_window->tab(0).scratchpadView);
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Read Scratchpad"));
}

// The caret's place decides the clipboard format: from a hexadecimal pair the bytes are copied as
// pairs, from a character cell as characters.
void EditCommandsTest::copyPasteRoundTripOfAWholeView_data()
{
    QTest::addColumn<int>("caret"); // where Select All and Paste are given
    QTest::addColumn<QByteArray>("image");

    QByteArray printable(512, '\0');
    for (int i = 0; i < printable.size(); ++i)
        printable[i] = static_cast<char>(0x20 + i % 0x78); // 20 to 97: no placeholder
    QTest::newRow("hexadecimal pairs") << 6 << pattern();
    QTest::newRow("characters") << 36 << printable;
}

void EditCommandsTest::copyPasteRoundTripOfAWholeView()
{
    QFETCH(int, caret);
    QFETCH(QByteArray, image);

    DumpView *source = dataView(0);
    putBytes(source->model(), image);
    focus(source, caret);
    QTest::keyClick(source, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(source->model().selectionLength() > 0, true);
    QTest::keyClick(source, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    if (caret == 6) {
        // 512 bytes at 16 to a line give 32 lines, with 31 line breaks between them and none after
        // the last.
        QCOMPARE(copied.count(u'\n'), 31);
        QVERIFY(
            copied.startsWith(QStringLiteral("07 0C 11 16 1B 20 25 2A 2F 34 39 3E 43 48 4D 52\n")));
    } else {
        // Characters are copied without line breaks, one for each byte.
        QCOMPARE(copied.size(), 512);
        QVERIFY(copied.startsWith(QStringLiteral(" !\"#")));
    }

    // Pasting into the other tab's blank view proves that the bytes came through the clipboard and
    // not from the source view.
    DumpView *target = dataView(1);
    focus(target, caret);
    m_window->controls().statusLine->setText(
        messages::PasteNothing); // a word left from an earlier paste
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(allBytes(target->model()), image);
    // The text keeps the length of a 512-byte dump: a paste overwrites cells and never inserts
    // text.
    QCOMPARE(target->model().length(), 2942);
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Paste"));
    QCOMPARE(m_window->controls().statusLine->text(),
             QString()); // everything fitted: the page's own status
}

// In the paste rows the view starts blank, so the last four bytes show exactly what was written.
// In the cut rows it holds the pattern, whose last four bytes are F3 F8 FD 02.
void EditCommandsTest::pasteRefusedOrCut_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectTo"); // -1: no selection
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("lastBytes"); // the view's last four bytes afterwards

    const QByteArray blank(4, '\xFF');
    // The paste is refused as a whole: the valid 12 before the bad word is not written either, so
    // byte 508 stays FF.
    QTest::newRow("not hexadecimal") << "12 zz" << DumpLayout().pairPosition(508) << -1 << Qt::Key_V
                                     << "Paste refused: \"zz\" is not a hexadecimal byte "
                                        "(expected pairs such as 12 34 AB)"
                                     << blank;
    // The euro sign exists in code page 1251 and passes, so the message names only the ä. Nothing
    // is written, not even the valid characters before it.
    QTest::newRow("a character outside cp1251")
        << QStringLiteral("ab€ä") << DumpLayout().cellPosition(508) << -1 << Qt::Key_V
        << QStringLiteral("Paste refused: \"ä\" has no character in code page 1251") << blank;
    // From byte 510 there is room for two bytes: 01 and 02 are stored in 510 and 511, and the
    // other four of the six are dropped and counted.
    QTest::newRow("past the end") << "01 02 03 04 05 06" << DumpLayout().pairPosition(510) << -1
                                  << Qt::Key_V
                                  << "Paste stopped at the end of the dump; bytes dropped: 4"
                                  << QByteArray("\xFF\xFF\x01\x02");
    QTest::newRow("placeholder pastes as 1F")
        << QStringLiteral("◦A") << DumpLayout().cellPosition(510) << -1 << Qt::Key_V << ""
        << QByteArray("\xFF\xFF\x1F\x41");
    // The selection runs from byte 500 to 2942, the end of the text, and so covers the last twelve
    // bytes.
    QTest::newRow("cut erases to FF")
        << "" << DumpLayout().pairPosition(500) << 2942 << Qt::Key_X << "" << blank;
    QTest::newRow("nothing to cut") << "" << DumpLayout().pairPosition(500) << -1 << Qt::Key_X
                                    << "Nothing selected: select bytes with Shift+arrows or the "
                                       "mouse, or Ctrl+A"
                                    << QByteArray("\xF3\xF8\xFD\x02");
}

void EditCommandsTest::pasteRefusedOrCut()
{
    QFETCH(QString, clipboard);
    QFETCH(int, caret);
    QFETCH(int, selectTo);
    QFETCH(Qt::Key, key);
    QFETCH(QString, status);
    QFETCH(QByteArray, lastBytes);

    DumpView *view = dataView(0);
    // The view needs contents before a cut; on a blank view an erase to FF could not be told from
    // no change.
    if (key == Qt::Key_X)
        putBytes(view->model(), pattern());
    QApplication::clipboard()->setText(clipboard);
    focus(view, caret);
    if (selectTo >= 0)
        view->model().setSelection(caret, selectTo - caret);
    QTest::keyClick(view, key, Qt::ControlModifier);

    QCOMPARE(m_window->controls().statusLine->text(), status);
    QCOMPARE(allBytes(view->model()).right(4), lastBytes);
    if (key == Qt::Key_X && selectTo >= 0)
        QCOMPARE(QApplication::clipboard()->text(),
                 hexTextOf(pattern().mid(500))); // copied before the erase
}

// Answers are read as hexadecimal with or without 0x, in either case and with a leading space. The
// refused 200 is 512 and the refused 20 is 32, each the first address past the end of its view.
void EditCommandsTest::goToAddress_data()
{
    QTest::addColumn<bool>("scratchpad");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("caret"); // -1: refused
    QTest::addColumn<QString>("message");

    QTest::newRow("0") << false << "0" << 6 << "";
    QTest::newRow("1FF") << false << "1FF" << DumpLayout().pairPosition(0x1FF) << "";
    QTest::newRow("0x1f0") << false << " 0x1f0" << DumpLayout().pairPosition(0x1F0) << "";
    QTest::newRow("200 is past the end")
        << false << "200" << -1
        << "Address 200 is out of range: the dump holds addresses 0000 to 01FF";
    QTest::newRow("20 in a scratchpad")
        << true << "20" << -1
        << "Address 20 is out of range: the dump holds addresses 0000 to 001F";
    QTest::newRow("not a number") << false << "1G" << -1
                                  << "\"1G\" is not a hexadecimal address (for example 1F0 or "
                                     "0x1F0)";
}

void EditCommandsTest::goToAddress()
{
    QFETCH(bool, scratchpad);
    QFETCH(QString, answer);
    QFETCH(int, caret);
    QFETCH(QString, message);

    DumpView *view = scratchpad ? m_window->tab(0).scratchpadView : dataView(0);
    // Byte 9 is the target of no row, so a moved caret can be told from one left in place after a
    // refusal.
    focus(view, DumpLayout().pairPosition(9));
    m_dialogs.textAnswers = {answer};
    QTest::keyClick(view, Qt::Key_G, Qt::ControlModifier);

    QCOMPARE(m_dialogs.asked.size(), 1);
    QCOMPARE(m_dialogs.asked.first().second, QStringLiteral("0009")); // offered: where it stands
    QCOMPARE(lastMessage(), message);
    // A refused answer leaves the caret at byte 9; an accepted one puts it on the first digit of
    // the byte's pair.
    QCOMPARE(view->model().caret(), caret < 0 ? DumpLayout().pairPosition(9) : caret);
    // The view has to scroll to the new caret as well, which matters for addresses far down such
    // as 1FF.
    QVERIFY(view->viewport()->rect().contains(view->characterRect(view->model().caret())));
    // Going to an address must change no byte, so the text still equals that of a blank dump of
    // the same size.
    QCOMPARE(view->model().text(), DumpText(view->model().byteCount()).text());
}

void EditCommandsTest::fillSelection()
{
    DumpView *view = m_window->tab(0).scratchpadView;
    focus(view, 6);
    m_window->documents().fillSelection();
    QCOMPARE(m_window->controls().statusLine->text(), messages::NothingSelected);
    // With nothing selected the command ends at the status line, before it asks for a value.
    QVERIFY(m_dialogs.asked.isEmpty());

    view->model().setSelection(DumpLayout().cellPosition(2), 3); // bytes 2 to 4
    // One answer for each of the next two calls: 100 is refused because it does not fit in a byte,
    // then a5 is accepted in lower case.
    m_dialogs.textAnswers = {QStringLiteral("100"), QStringLiteral("a5")};
    m_window->documents().fillSelection();
    QCOMPARE(m_dialogs.asked.first().second, QStringLiteral("FF")); // the default
    QCOMPARE(lastMessage(),
             QStringLiteral("\"100\" is not a byte value: give two hexadecimal digits (00 to FF)"));
    // No new selection is made here: the refused answer has to leave bytes 2 to 4 selected for
    // this second attempt.
    m_window->documents().fillSelection();
    QCOMPARE(allBytes(view->model()).left(6), QByteArray("\xFF\xFF\xA5\xA5\xA5\xFF"));
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Fill"));
    m_window->documents().undo();
    QCOMPARE(view->model().text(), DumpText(32).text());
}

void EditCommandsTest::commandsWaitDuringAnOperation()
{
    DumpView *view = dataView(0);
    focus(view, 6);
    // This leaves a step to undo and the next line leaves bytes to paste, so a command that got
    // through the busy state would change the view.
    QTest::keyClicks(view, "12");
    QApplication::clipboard()->setText(QStringLiteral("AA BB"));
    const QByteArray edited = view->model().text();
    {
        // The window counts as busy until the end of this block. The commands are tried by
        // shortcut and then by menu action, since both ways must be held off.
        BusyGuard busy(m_window.get());
        for (const Qt::Key key : {Qt::Key_Z, Qt::Key_V, Qt::Key_X, Qt::Key_A, Qt::Key_G})
            QTest::keyClick(view, key, Qt::ControlModifier);
        for (QAction *action :
             {m_window->controls().undoAction, m_window->controls().pasteAction,
              m_window->controls().cutAction, m_window->controls().selectAllAction,
              m_window->controls().goToAction, m_window->controls().fillAction})
            action->trigger();
        // Loading is held off too. The file does not exist, and no message about it may appear,
        // which the check of the shown dialogs below covers.
        m_window->documents().loadDataMemory(m_dir.filePath(QStringLiteral("none.bin")));
    }
    QCOMPARE(view->model().text(), edited);
    // A selection here would mean that Ctrl+A had got through.
    QCOMPARE(view->model().selectionLength(), 0);
    QVERIFY(m_dialogs.asked.isEmpty());
    QVERIFY(m_dialogs.shown.isEmpty());

    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); // and afterwards they do
    QCOMPARE(view->model().text(), DumpText(512).text());
}

void EditCommandsTest::compareMarksTheDifferingBytes()
{
    connectWindow();
    DumpView *view = dataView(0);
    QByteArray image = pattern();
    // The chip holds 57, B6 and 02 at these three addresses, so 00, 41 and FF differ from it and
    // the rest of the view agrees.
    image[0x10] = '\x00';
    image[0x123] = '\x41';
    image[0x1FF] = '\xFF';
    putBytes(view->model(), image);

    m_window->device().compareWithChip();
    QCOMPARE(lastMessage(), QStringLiteral("3 bytes differ, first at 0010"));
    QCOMPARE(m_dialogs.shown.last().caption, QStringLiteral("OK"));
    QCOMPARE(view->markedBytes(), (QList<int>{0x10, 0x123, 0x1FF}));
    QCOMPARE(allBytes(view->model()), image); // the view itself is untouched
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view);
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Differs from the chip at 0010, 0123, 01FF"));
    int start = 0;
    int end = 0;
    // The accessible text uses the same positions as the dump. The highlighted run found around
    // the character cell of byte 0x123 must cover that one cell, hence the end one past the start.
    QVERIFY(accessible->textInterface()
                ->attributes(DumpLayout().cellPosition(0x123), &start, &end)
                .startsWith(QStringLiteral("background-color:")));
    QCOMPARE(start, DumpLayout().cellPosition(0x123));
    QCOMPARE(end, DumpLayout().cellPosition(0x123) + 1);

    // An edit of a marked byte clears its mark; the others stay.
    focus(view, DumpLayout().pairPosition(0x10));
    // The digit turns 00 into 20, which still differs from the chip's 57. The mark goes because
    // the byte was edited, not because it was compared again.
    QTest::keyClicks(view, "2");
    QCOMPARE(view->markedBytes(), (QList<int>{0x123, 0x1FF}));

    // Undone to the chip's bytes, another comparison finds nothing and clears all marks.
    view->model().putDumpByte(0x10, static_cast<std::uint8_t>(pattern()[0x10]));
    view->model().putDumpByte(0x123, static_cast<std::uint8_t>(pattern()[0x123]));
    view->model().putDumpByte(0x1FF, static_cast<std::uint8_t>(pattern()[0x1FF]));
    QCOMPARE(view->markedBytes(), QList<int>{});
    // Storing the three bytes has already cleared their marks, so a stale mark is set on byte 5,
    // which matches the chip, to give the comparison something to remove.
    view->setMarkedBytes({5});
    m_window->device().compareWithChip();
    QCOMPARE(lastMessage(), QStringLiteral("The chip holds exactly the bytes of the view"));
    QCOMPARE(view->markedBytes(), QList<int>{});
    // Without marks the description is the view's tooltip again.
    QCOMPARE(accessible->text(QAccessible::Description), view->toolTip());
}

void EditCommandsTest::compareReadsAsReadDataMemoryDoes()
{
    connectWindow();
    // Clearing after the connection leaves only the traffic of the read itself in the log, ready
    // to be compared line by line with that of the comparison.
    m_log.clear();
    m_window->device().readDataMemory();
    const QStringList read = m_log.lines();
    const QString test = m_window->controls().testEdit->text();
    // The field is overwritten so that the check below proves the comparison fills it in again,
    // with the same text that the read had left there.
    m_window->controls().testEdit->setText(QStringLiteral("00"));

    // An inverted byte never equals the original, so each of the 512 bytes must be reported,
    // starting at address 0.
    QByteArray inverted = pattern();
    for (char &byte : inverted)
        byte = static_cast<char>(~byte);
    putBytes(dataView(0)->model(), inverted);
    m_log.clear();
    m_window->device().compareWithChip();
    QCOMPARE(m_log.lines(), read);
    QCOMPARE(m_window->controls().testEdit->text(), test);
    QCOMPARE(dataView(0)->markedBytes().size(), 512);
    QCOMPARE(lastMessage(), QStringLiteral("512 bytes differ, first at 0000"));
    QVERIFY(m_window->progressWindow() == nullptr);

    // A failed read marks nothing and ends like Read Data Memory: the error, a closed port.
    SimulatorFaults faults;
    // The line has to drop after the connection is made, which connectWindow() checks, and before
    // the comparison has read the whole chip. A change in the number of packets used for either
    // can call for another value.
    faults.lineGoneAfterPackets = 20;
    start(faults);
    connectWindow();
    // Marks from before must not survive a failed comparison, as they would look like its result.
    dataView(0)->setMarkedBytes({1, 2});
    m_window->device().compareWithChip();
    QCOMPARE(lastMessage(), QStringLiteral("Ошибка загрузки пакета"));
    QCOMPARE(dataView(0)->markedBytes(), QList<int>{});
    QVERIFY(!m_window->link().isConnected());
}

void EditCommandsTest::droppedFileOpensIntoItsTab()
{
    const QString image = m_dir.filePath(QStringLiteral("image.bin"));
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x01\x02\x03");
    file.close();
    m_window->controls().tabWidget->setCurrentIndex(1);
    DumpView *view = dataView(1);

    // Plays the two events of a real drop on the viewport and tells whether the file was taken. A
    // refused enter event ends it, as no drop would follow. The mime data is only pointed to by
    // the events and has to live until both are delivered.
    const auto drop = [view](const QString &fileName) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(fileName)});
        const QPoint point = view->viewport()->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dropped);
        return dropped.isAccepted();
    };
    // This file was never created; the drop must be turned down and leave the view as it was.
    QVERIFY(!drop(m_dir.filePath(QStringLiteral("notes.txt"))));
    QVERIFY(!m_window->tab(1).scratchpadView->acceptDrops());
    QVERIFY(drop(image));

    // The three bytes of the file land at the start and byte 3 reads FF. The next check shows that
    // the first tab, which was not the target, is untouched.
    QCOMPARE(allBytes(view->model()).left(4), QByteArray("\x01\x02\x03\xFF"));
    QCOMPARE(allBytes(dataView(0)->model()).left(1), QByteArray("\xFF"));
    QCOMPARE(m_window->tab(1).fileName, image);
    QVERIFY(m_window->controls().statusLine->text().startsWith(QStringLiteral("Data Memory file: ")
                                                               + image));
    // The undo text carries the bare file name, while the tab and the status line keep the full
    // path.
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Open image.bin"));
}

void EditCommandsTest::screenshot()
{
    // A picture for the documentation, not a test: DS24B33_COMPARE_SCREENSHOT=file.png saves the
    // window after a comparison that found three bytes changed since the chip was read.
    const QString fileName = qEnvironmentVariable("DS24B33_COMPARE_SCREENSHOT");
    if (fileName.isEmpty())
        QSKIP("set DS24B33_COMPARE_SCREENSHOT to save a picture of a comparison");
    QApplication::setCursorFlashTime(0); // a steady caret for the picture
    connectWindow();
    m_window->device().scanNetwork();
    // selectRom() works from the row chosen in the list, so the scan has to fill the list and a
    // cell has to be made current first.
    m_window->controls().romList->setCurrentCell(0, 1);
    m_window->device().selectRom();
    m_window->device().readDataMemory();
    DumpView *view = dataView(0);
    focus(view, DumpLayout().pairPosition(0x09));
    // Bytes 9 and 0A held 34 and 39 and become DE and AD; with the 93 at 1C replaced by the
    // character for 21, that makes the three differences.
    QTest::keyClicks(view, "DE AD");
    focus(view, DumpLayout().cellPosition(0x1C));
    QTest::keyClicks(view, "!");
    m_window->device().compareWithChip();
    // Eight characters cover three pairs with the two spaces between them, so the picture shows a
    // selection beside the marks.
    view->model().setSelection(DumpLayout().pairPosition(0x18), 8);
    view->verticalScrollBar()->setValue(0);
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::qWait(200);
    QVERIFY(m_window->grab().save(fileName));
}

// The class is defined in this source file, so the test is handed out as a plain QObject, which is
// all Qt Test needs to run its slots. The caller owns it.
std::unique_ptr<QObject> makeEditCommandsTest()
{
    return std::make_unique<EditCommandsTest>();
}

#include "tst_app_edit.moc"
