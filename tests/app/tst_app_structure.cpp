// View ▸ Structure… and the data inspector: a layout's fields of the current page, chosen,
// edited and undone through the dump; the bytes at the caret as numbers; the layout of each page
// kept; a refused layout said with its place.

#include "data_inspector.h"
#include "dump_layout.h"
#include "dump_view.h"
#include "main_window.h"
#include "recording_pauser.h"
#include "scripted_dialogs.h"
#include "structure_panel.h"
#include "structure_window.h"
#include "window_test_support.h"

#include <QAction>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>

namespace {

// The macro has to be a string literal, since the path is made by joining adjacent literals at
// compile time. The tests below expect nine top-level fields from this layout.
const QString Sensor = QStringLiteral(DS24B33_EXAMPLES_DIR "/sensor-config.ksy");

// The values are passed as column indexes to the items of the field list, so their order must
// match the panel's columns.
enum Column { Name, Address, Type, Value, Check };

void putBytes(DumpText &dump, int address, const QByteArray &hex)
{
    // Two hex digits make one byte: "3412" puts 0x34 at the address and 0x12 at the next one.
    const QByteArray bytes = QByteArray::fromHex(hex);
    for (int i = 0; i < bytes.size(); ++i)
        dump.putDumpByte(address + i, static_cast<std::uint8_t>(bytes[i]));
}

QByteArray bytesAt(const DumpText &dump, int address, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(dump.getDumpByte(address + i)));
    return bytes;
}

} // namespace

// The tests set a scripted answer, trigger a menu action and then change a cell through its item,
// whose change signal carries the edit to the dump. Messages the window would show are read back
// from m_dialogs.
class StructureTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so dump bytes, layouts and
    // counted messages start afresh.
    void init()
    {
        // The old window goes before the dialogs it was given are overwritten. Without this line
        // the new window would also be built while the old one still existed, because an
        // assignment makes its right side first.
        m_window.reset();
        m_dialogs = ScriptedDialogs();
        m_window = makeTestWindow(m_dialogs, fakeLinePorts(m_line), m_pauser, {});
    }

    void fieldsAreShownChosenEditedAndUndone()
    {
        TabViews &page = m_window->tab(0);
        // Bytes 0 and 1 are the first field, 02 is the version, 01 the third field, and 48 69 00
        // 00 begins the text "Hi".
        putBytes(page.dataMemory, 0, "5343020148690000");
        // The answer must be in place before the trigger, since the action asks for the layout
        // file at once.
        m_dialogs.openAnswer = Sensor;
        m_window->findChild<QAction *>(QStringLiteral("structureAction"))->trigger();
        StructureWindow &structure = m_window->structure();
        QTreeWidget *fields = structure.panel().fieldList();
        QCOMPARE(fields->topLevelItemCount(), 9);
        QTreeWidgetItem *version = fields->topLevelItem(1);
        QCOMPARE(version->text(Name), QStringLiteral("version"));
        QCOMPARE(version->text(Address), QStringLiteral("0002"));
        QCOMPARE(version->text(Value), QStringLiteral("2"));
        QCOMPARE(version->text(Check), QStringLiteral("OK"));
        QCOMPARE(version->toolTip(Value),
                 QStringLiteral("Layout version; the firmware reads versions 1 to 3."));
        // The text ends at the first zero byte: 48 69 00 gives "Hi", although the field goes on to
        // byte 19.
        QCOMPARE(fields->topLevelItem(3)->text(Value), QStringLiteral("\"Hi\""));
        // Neighbouring fields are shaded in turn in the dump.
        const QByteArray shades = page.dataMemoryView->fieldShades();
        // One shade number for each byte: the two bytes of the first field share 1, version has 2,
        // the third field is back to 1 and the text starts with 2.
        QCOMPARE(shades.left(5), QByteArray::fromHex("0101020102"));

        // A value out of its rule is said in words and colour.
        const QTreeWidgetItem *interval = fields->topLevelItem(4);
        // The test wrote nothing into this field; 65535 is two bytes of FF.
        QCOMPARE(interval->text(Value), QStringLiteral("65535"));
        QVERIFY(interval->text(Check).startsWith(QStringLiteral("Wrong: is 65535, above")));
        QCOMPARE(interval->background(Check).color(), StructurePanel::problemColour());

        // Choosing a field selects its bytes.
        fields->setCurrentItem(fields->topLevelItem(3));
        // Selections are counted in characters of the dump's text, not in bytes, so addresses go
        // through pairPosition().
        QCOMPARE(page.dataMemory.selectionStart(), DumpLayout().pairPosition(4));
        // The field covers bytes 4 to 19. The added 2 takes in both digits of the last pair.
        QCOMPARE(page.dataMemory.selectionLength(),
                 DumpLayout().pairPosition(19) + 2 - DumpLayout().pairPosition(4));

        // An edit is one step of the dump's undo, named after the field.
        version->setText(Value, QStringLiteral("3"));
        // Setting the item's text has the effect of typing into the cell: byte 2 goes from 02 to
        // 03.
        QCOMPARE(page.dataMemory.getDumpByte(2), std::uint8_t{3});
        QCOMPARE(page.dataMemoryView->undoStack().undoText(), QStringLiteral("Set version"));
        QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Set version"));
        page.dataMemoryView->undoStack().undo();
        QCOMPARE(page.dataMemory.getDumpByte(2), std::uint8_t{2});
        // The item fetched at the start is read again after the undo, so the panel has to refresh
        // its items in place; rebuilding the list would leave this pointer dangling.
        QCOMPARE(version->text(Value), QStringLiteral("2"));

        // A value the field cannot hold is refused with the reason, and nothing changes.
        version->setText(Value, QStringLiteral("4"));
        QCOMPARE(page.dataMemory.getDumpByte(2), std::uint8_t{2});
        // A count of one also shows that the wrong interval above raised no message of its own.
        QCOMPARE(m_dialogs.shown.size(), 1);
        QVERIFY2(
            m_dialogs.shown[0].text.contains(QLatin1String("above the greatest valid value 3")),
            qPrintable(m_dialogs.shown[0].text));
        // The refused 4 does not stay in the cell: it returns to what the dump holds.
        QCOMPARE(version->text(Value), QStringLiteral("2"));
    }

    void inspectorFollowsTheCaretAndEdits()
    {
        TabViews &page = m_window->tab(0);
        putBytes(page.dataMemory, 0x10, "3412FF7F02");
        m_window->findChild<QAction *>(QStringLiteral("inspectorAction"))->trigger();
        page.dataMemory.setCaret(DumpLayout().pairPosition(0x10));
        QTableWidget *table = m_window->structure().inspector().table();
        // Finds a row by its type name, so the checks do not depend on the order of rows. The name
        // must match exactly: for -1 the table has no item to read.
        const auto row = [](const char *type) {
            for (int r = 0; r < DataInspector::rowCount(); ++r) {
                if (DataInspector::rowType(r) == QLatin1String(type))
                    return r;
            }
            return -1;
        };
        QCOMPARE(table->item(row("u8"), 0)->text(), QStringLiteral("52"));
        // Column 0 reads little-endian and column 1 big-endian: 34 12 is 0x1234 = 4660 in the
        // first and 0x3412 = 13330 in the second.
        QCOMPARE(table->item(row("u16"), 0)->text(), QStringLiteral("4660"));
        QCOMPARE(table->item(row("u16"), 1)->text(), QStringLiteral("13330"));
        // 34 12 FF 7F read little-endian is 0x7FFF1234; the top bit is clear, so the number is
        // positive.
        QCOMPARE(table->item(row("s32"), 0)->text(), QStringLiteral("2147422772"));
        QCOMPARE(table->item(row("binary"), 0)->text(), QStringLiteral("00110100"));
        QCOMPARE(table->item(row("CP1251"), 0)->text(), QStringLiteral("4"));
        // A single byte has no byte order, so its second column stays empty.
        QVERIFY(table->item(row("u8"), 1)->text().isEmpty());
        // A control code has no character: the dump's placeholder stands for it.
        page.dataMemory.setCaret(DumpLayout().pairPosition(0x14));
        QCOMPARE(table->item(row("CP1251"), 0)->text(), QString(QChar(u'\u25E6')));
        // Edits go to the bytes at the caret, so it has to return to 0x10 before the cells are
        // changed.
        page.dataMemory.setCaret(DumpLayout().pairPosition(0x10));

        // Hex input is taken as well as decimal. In the big-endian column 0x0102 is stored as 01
        // 02, which the little-endian column then reads as 0x0201 = 513.
        table->item(row("u16"), 1)->setText(QStringLiteral("0x0102"));
        QCOMPARE(bytesAt(page.dataMemory, 0x10, 2), QByteArray::fromHex("0102"));
        QCOMPARE(page.dataMemoryView->undoStack().undoText(), QStringLiteral("Set u16 BE"));
        QCOMPARE(table->item(row("u16"), 0)->text(), QStringLiteral("513"));
        page.dataMemoryView->undoStack().undo();
        // Both bytes come back with one undo, so the edit was a single step.
        QCOMPARE(bytesAt(page.dataMemory, 0x10, 2), QByteArray::fromHex("3412"));

        // One below the least s8 value, -128: refused with one message, and the byte keeps 0x34.
        table->item(row("s8"), 0)->setText(QStringLiteral("-129"));
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(page.dataMemory.getDumpByte(0x10), std::uint8_t{0x34});
    }

    // The dump underlines the bytes the inspector reads: those of the value chosen in it, or the
    // widest shown; none once the window is put away or on a page no longer shown.
    void inspectedBytesAreUnderlinedInTheDump_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("type"); // the row made current; empty: none
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("covered");
        QTest::newRow("the widest shown") << 0x10 << QString() << 0 << 8;
        QTest::newRow("the value chosen") << 0x10 << QStringLiteral("u32") << 1 << 4;
        // From 0x1FD three bytes are left up to 0x1FF, the last of the chip's 512. A value of four
        // bytes does not fit, so two are covered.
        QTest::newRow("near the end, the widest that fits") << 0x1FD << QString() << 0 << 2;
        // A u64 needs eight bytes and has no value here, so the underline falls back to the widest
        // that fits, as in the row above.
        QTest::newRow("a chosen cell with no value") << 0x1FD << QStringLiteral("u64") << 0 << 2;
    }

    void inspectedBytesAreUnderlinedInTheDump()
    {
        QFETCH(int, caret);
        QFETCH(QString, type);
        QFETCH(int, column);
        QFETCH(int, covered);
        TabViews &page = m_window->tab(0);
        m_window->findChild<QAction *>(QStringLiteral("inspectorAction"))->trigger();
        page.dataMemory.setCaret(DumpLayout().pairPosition(caret));
        DataInspector &inspector = m_window->structure().inspector();
        // An empty type matches no row, and then no cell is made current.
        for (int r = 0; r < DataInspector::rowCount(); ++r) {
            if (DataInspector::rowType(r) == type)
                inspector.table()->setCurrentCell(r, column);
        }
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(page.dataMemoryView->inspectedBytes(), (ByteRange{caret, covered}));

        m_window->controls().tabWidget->setCurrentIndex(1);
        QVERIFY(page.dataMemoryView->inspectedBytes().isEmpty());
        // The underline moves to the page now shown and starts at that page's own caret, still at
        // 0.
        QCOMPARE(m_window->tab(1).dataMemoryView->inspectedBytes().first, 0);
        m_window->structure().hide();
        QVERIFY(m_window->tab(1).dataMemoryView->inspectedBytes().isEmpty());
    }

    void eachPageKeepsItsLayout()
    {
        m_dialogs.openAnswer = Sensor;
        m_window->findChild<QAction *>(QStringLiteral("structureAction"))->trigger();
        StructureWindow &structure = m_window->structure();
        QVERIFY(structure.layout());
        m_window->controls().tabWidget->setCurrentIndex(1);
        QVERIFY(!structure.layout());
        QCOMPARE(structure.panel().fieldList()->topLevelItemCount(), 0);
        m_window->controls().tabWidget->setCurrentIndex(0);
        QVERIFY(structure.layout());
        // The action was not triggered again, so the nine fields come from the layout kept with
        // the page.
        QCOMPARE(structure.panel().fieldList()->topLevelItemCount(), 9);
    }

    void refusedLayoutIsSaidWithItsPlace()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath("bad.ksy");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("seq:\n  - id: a\n    type: u3\n");
        // Closing flushes the text to disk before the window reads the file.
        file.close();
        m_dialogs.openAnswer = bad;
        m_window->findChild<QAction *>(QStringLiteral("structureAction"))->trigger();
        QCOMPARE(m_dialogs.shown.size(), 1);
        // The place is line and column, both counted from 1: in the third line, four spaces,
        // "type:" and a space put u3 at column 11.
        QCOMPARE(
            m_dialogs.shown[0].text,
            QStringLiteral("The layout cannot be used:\n") + bad
                + QStringLiteral(":3:11: the type \"u3\" is not one this program reads (u1 u2 u4 "
                                 "u8 s1 s2 s4 s8 with le or be, f4 f8, str, strz, or no type "
                                 "for raw bytes)"));
        QVERIFY(!m_window->structure().layout());
    }

private:
    ScriptedDialogs m_dialogs;
    RecordingPauser m_pauser;
    FakeLine m_line;
    // Declared last and so destroyed first, while the dialogs, the pauser and the line it was
    // built on still exist.
    std::unique_ptr<MainWindow> m_window;
};

// The class is local to this source file, so the caller gets the test as a plain QObject to run.
std::unique_ptr<QObject> makeStructureTest()
{
    return std::make_unique<StructureTest>();
}

#include "tst_app_structure.moc"
