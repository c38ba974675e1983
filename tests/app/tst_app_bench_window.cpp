// The bench tools as the window offers them: 16 bytes per row (remembered, the window
// resizable while on, everything back in place when off), Find through the Edit menu, the
// comparison of two tabs or a tab and a file with its Differences list and F6, and the Checksum
// box of the selection.
#include "bench_tools.h"
#include "checksum_dialog.h"
#include "differences_panel.h"
#include "dump_bytes.h"
#include "dump_invariants.h"
#include "dump_view.h"
#include "find_dialog.h"
#include "main_window.h"
#include "port_combo.h"
#include "scripted_dialogs.h"
#include "wide_rows.h"
#include "window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

void writeBytes(DumpText &dump, int first, const QByteArray &bytes)
{
    for (int k = 0; k < bytes.size(); ++k)
        dump.putDumpByte(first + k, static_cast<std::uint8_t>(bytes[k]));
}

// What a test does after opening a file.
enum class SaveStep {
    None,
    Whole, // Save, answered OK: the whole image
    OwnExtent, // Save, answered Cancel: the file's own bytes
};

} // namespace

Q_DECLARE_METATYPE(SaveStep)

namespace {

class BenchWindowTest : public QObject, StoredSettingsFixture {
    Q_OBJECT

private slots:
    void init() { startWithFreshSettings(); }

    void sixteenBytesPerRowIsRememberedAndUndone()
    {
        QRect standardView;
        QSize standardWindow;
        {
            auto window = makeWindowOnStoredSettings();
            QVERIFY(showActive(*window));
            const MainWindowControls &ui = window->controls();
            DumpText &dump = window->tab(0).dataMemory;
            // Off by default: the standard layout, the window of a fixed size.
            QVERIFY(!ui.wideRowsAction->isChecked());
            QCOMPARE(dump.length(), 2942);
            QCOMPARE(window->minimumSize(), window->maximumSize());
            standardView = window->tab(0).dataMemoryView->geometry();
            standardWindow = window->size();
            QCOMPARE(standardView, QRect(0, 16, 393, 113));

            writeBytes(dump, 0x1E, QByteArray("\x12\x34\x56", 3));
            dump.putPairDigits(0x40, 'a', 'b');
            const QByteArray text = dump.text();
            ui.wideRowsAction->trigger();
            QCOMPARE(dump.layout().bytesPerLine(), 16);
            QCOMPARE(dump.length(), 32 * 78 - 2);
            QCOMPARE(window->tab(2).dataMemory.layout().bytesPerLine(), 16);
            QCOMPARE(window->tab(0).scratchpad.layout().bytesPerLine(), 8);
            QCOMPARE(memoryOf(dump).mid(0x1E, 3), QByteArray("\x12\x34\x56", 3));
            QCOMPARE(dump.pairText(0x40), (std::array<char, 2>{'a', 'b'}));
            // Wide enough for the longer lines, and resizable.
            QVERIFY(window->width() > standardWindow.width());
            QVERIFY(window->maximumWidth() > window->minimumWidth());
            window->resize(window->width() + 100, window->height() + 60);
            QTRY_COMPARE(window->tab(0).dataMemoryView->height(), standardView.height() + 60);

            ui.wideRowsAction->trigger();
            QCOMPARE(dump.text(), text);
            QCOMPARE(window->tab(0).dataMemoryView->geometry(), standardView);
            QCOMPARE(window->size(), standardWindow);
            QCOMPARE(window->minimumSize(), window->maximumSize());
            ui.wideRowsAction->trigger(); // on, for the next run
        }
        auto window = makeWindowOnStoredSettings();
        QVERIFY(window->controls().wideRowsAction->isChecked());
        QCOMPARE(window->tab(1).dataMemory.layout().bytesPerLine(), 16);
        QVERIFY(dumpInvariantFault(window->tab(1).dataMemory, 512).isEmpty());
    }

    void findSelectsAndTells()
    {
        auto window = makeWindowOnStoredSettings();
        QVERIFY(showActive(*window));
        DumpView *view = window->tab(0).dataMemoryView;
        writeBytes(view->model(), 0x20, QByteArray("\x12\x34", 2));
        writeBytes(view->model(), 0x100, QByteArray("\x12\x34", 2));
        view->setFocus();
        view->model().setCaret(view->model().layout().pairPosition(0));
        window->benchTools().search({QStringLiteral("12 34"), FindMode::Hex},
                                    FindDirection::Forward);
        QCOMPARE(selectedBytes(view->model()), (ByteRange{0x20, 2}));
        QCOMPARE(window->controls().statusLine->text(), QStringLiteral("Found at 0020"));
        window->controls().findNextAction->trigger();
        QCOMPARE(selectedBytes(view->model()), (ByteRange{0x100, 2}));
        window->controls().findNextAction->trigger();
        QCOMPARE(selectedBytes(view->model()), (ByteRange{0x20, 2}));
        QCOMPARE(window->controls().statusLine->text(),
                 QStringLiteral("Found at 0020, going on from the start of the dump"));
        window->controls().findPreviousAction->trigger();
        QCOMPARE(selectedBytes(view->model()), (ByteRange{0x100, 2}));
        window->benchTools().search({QStringLiteral("zz"), FindMode::Hex}, FindDirection::Forward);
        QCOMPARE(window->controls().statusLine->text(),
                 QStringLiteral("Not a hexadecimal byte: zz"));
        QCOMPARE(selectedBytes(view->model()), (ByteRange{0x100, 2}));

        // Find… opens the box beside the window; closing it gives the dump the focus back.
        window->controls().findAction->trigger();
        FindDialog *box = window->benchTools().findDialog();
        QVERIFY(box && box->isVisible());
        box->reject();
        QTRY_VERIFY(view->hasFocus());
    }

    void compareTabsListsTheDifferences()
    {
        auto window = makeWindowOnStoredSettings();
        QVERIFY(showActive(*window));
        DumpText &mine = window->tab(0).dataMemory;
        writeBytes(window->tab(1).dataMemory, 0x005, QByteArray("\x00", 1));
        writeBytes(window->tab(1).dataMemory, 0x0A0, QByteArray("\x41\x42", 2));
        window->controls().compareTabActions[1]->trigger();

        DifferencesPanel *panel = window->benchTools().differencesPanel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->list().topLevelItemCount(), 3);
        QCOMPARE(panel->list().headerItem()->text(2), QStringLiteral("Page 2"));
        QCOMPARE(window->tab(0).dataMemoryView->markedBytes(), (QList<int>{0x005, 0x0A0, 0x0A1}));
        QCOMPARE(window->controls().statusLine->text(),
                 QStringLiteral("Differences from Page 2: 3 — F6 goes to the next"));

        // F6 from the start, again, then Shift+F6 round the start.
        window->controls().nextDifferenceAction->trigger();
        QCOMPARE(selectedBytes(mine), (ByteRange{0x005, 1}));
        QCOMPARE(window->controls().statusLine->text(),
                 QStringLiteral("Difference 1 of 3 at 0005: FF here, 00 there"));
        window->controls().nextDifferenceAction->trigger();
        QCOMPARE(selectedBytes(mine), (ByteRange{0x0A0, 1}));
        window->controls().previousDifferenceAction->trigger();
        window->controls().previousDifferenceAction->trigger();
        QCOMPARE(selectedBytes(mine), (ByteRange{0x0A1, 1}));
        QVERIFY(window->tab(0).dataMemoryView->hasFocus());

        // Choosing a row in the list selects its byte.
        panel->list().setCurrentItem(panel->list().topLevelItem(1));
        QCOMPARE(selectedBytes(mine), (ByteRange{0x0A0, 1}));
    }

    void compareWithAFileComparesWhatItCovers()
    {
        auto window = makeWindowOnStoredSettings();
        QVERIFY(showActive(*window));
        // Sixteen bytes of 00 over a blank tab: those sixteen differ, the rest the file does not
        // state.
        const QString fileName = m_dir.filePath(QStringLiteral("short.bin"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(16, '\0'));
        file.close();
        m_dialogs.openAnswer = fileName;
        window->controls().compareFileAction->trigger();
        QCOMPARE(window->benchTools().differencesPanel()->differences().count(), 16);
        QCOMPARE(window->benchTools().differencesPanel()->list().headerItem()->text(2),
                 QStringLiteral("short.bin"));
        // Nothing of the tab changed.
        QCOMPARE(memoryOf(window->tab(0).dataMemory), QByteArray(512, '\xFF'));

        m_dialogs.openAnswer = m_dir.filePath(QStringLiteral("missing.bin"));
        window->controls().compareFileAction->trigger();
        QCOMPARE(window->controls().statusLine->text(),
                 QStringLiteral("missing.bin could not be read to the end: nothing was compared."));
    }

    // Open says what it did, after the file's name: the part of a long file left out, an empty
    // file, the bytes a short or sparse file set; a whole image says nothing more. Then Save of
    // a page whose file held only some bytes asks: OK writes the whole image, as Save always
    // did; Cancel keeps the file's own extent (a raw file its length, Intel HEX its records),
    // with the edits made inside it.
    void openThenSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("note"); // after the name and " — "; empty: nothing added
        QTest::addColumn<int>("changed"); // bytes of the blank page that changed
        QTest::addColumn<SaveStep>("save");
        QTest::addColumn<QByteArray>("saved");
        const QByteArray hex(":0400000001020304F2\r\n:020100000506F2\r\n:00000001FF");
        const QString shortNote =
            QStringLiteral("the file set bytes 0000–000F only; the others kept their values");
        const QString gapNote = QStringLiteral(
            "the file set bytes 0000–0003, 0100–0101 only; the others kept their values");
        QTest::newRow("600 bytes")
            << "long.bin" << QByteArray(600, '\x11')
            << "the file is longer than the memory: its first 512 bytes were loaded, the rest "
               "left out"
            << 512 << SaveStep::None << QByteArray();
        QTest::newRow("empty") << "empty.bin" << QByteArray()
                               << "the file is empty: no byte changed" << 0 << SaveStep::None
                               << QByteArray();
        QTest::newRow("16 bytes") << "short.bin" << QByteArray(16, '\0') << shortNote << 16
                                  << SaveStep::None << QByteArray();
        QTest::newRow("Intel HEX with a gap")
            << "gap.hex" << hex << gapNote << 6 << SaveStep::None << QByteArray();
        QTest::newRow("a whole image")
            << "whole.bin" << QByteArray(512, '\0') << "" << 512 << SaveStep::None << QByteArray();
        QTest::newRow("raw, saved as the whole image")
            << "short.bin" << QByteArray(16, '\0') << shortNote << 16 << SaveStep::Whole
            << (QByteArray(1, '\x5A') + QByteArray(15, '\0') + QByteArray(496, '\xFF'));
        QTest::newRow("raw, saved to its length")
            << "short.bin" << QByteArray(16, '\0') << shortNote << 16 << SaveStep::OwnExtent
            << (QByteArray(1, '\x5A') + QByteArray(15, '\0'));
        QTest::newRow("Intel HEX, saved to its records")
            << "gap.hex" << hex << gapNote << 6 << SaveStep::OwnExtent
            << QByteArray(":040000005A02030499\r\n:020100000506F2\r\n:00000001FF");
    }
    void openThenSave()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, note);
        QFETCH(int, changed);
        QFETCH(SaveStep, save);
        QFETCH(QByteArray, saved);
        auto window = makeWindowOnStoredSettings();
        const QString fileName = m_dir.filePath(name);
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        m_dialogs.openAnswer = fileName;
        window->controls().openAction->trigger();
        const QString prefix =
            name.endsWith(QLatin1String(".bin")) ? QStringLiteral("Data Memory file: ") : QString();
        QCOMPARE(window->controls().statusLine->text(),
                 prefix + fileName + (note.isEmpty() ? QString() : QStringLiteral(" — ") + note));
        const QByteArray opened = memoryOf(window->tab(0).dataMemory);
        QCOMPARE(
            int(std::count_if(opened.begin(), opened.end(), [](char b) { return b != '\xFF'; })),
            changed);
        QCOMPARE(m_dialogs.shown.size(), 0);
        if (save == SaveStep::None)
            return;

        const bool answer = save == SaveStep::Whole;
        window->tab(0).dataMemory.putDumpByte(0, 0x5A);
        m_dialogs.confirmation = answer;
        window->controls().saveAction->trigger();
        QCOMPARE(m_dialogs.confirmations.size(), 1);
        QVERIFY(m_dialogs.confirmations.first().contains(QStringLiteral(" held only bytes ")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        if (name.endsWith(QLatin1String(".hex")) && answer)
            QCOMPARE(bytes.size(), 1451);
        else
            QCOMPARE(bytes, saved);
        // Saved whole, the file holds every byte: the next Save asks nothing more.
        m_dialogs.confirmations.clear();
        window->controls().saveAction->trigger();
        QCOMPARE(m_dialogs.confirmations.size(), answer ? 0 : 1);
    }

    // Intel HEX text under a raw name: asked; yes reads the records, no the raw characters.
    void intelHexUnderARawNameAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QByteArray>("first");
        QTest::newRow("read as Intel HEX") << true << QByteArray("\x01\x02\x03\x04");
        QTest::newRow("raw, as the name says") << false << QByteArray(":040");
    }
    void intelHexUnderARawNameAsks()
    {
        QFETCH(bool, answer);
        QFETCH(QByteArray, first);
        auto window = makeWindowOnStoredSettings();
        const QString fileName = m_dir.filePath(QStringLiteral("records.bin"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(":0400000001020304F2\r\n:00000001FF");
        file.close();
        m_dialogs.openAnswer = fileName;
        m_dialogs.confirmation = answer;
        window->controls().openAction->trigger();
        QCOMPARE(m_dialogs.confirmations,
                 QStringList{fileName
                             + QStringLiteral(" holds Intel HEX text, though its name "
                                              "opens it as raw bytes.\nRead it as Intel HEX?")});
        QCOMPARE(memoryOf(window->tab(0).dataMemory).left(4), first);
    }

    // The dump that had the focus has it again after an Open (which hides the views while it
    // reads) and after a box.
    void focusComesBackToTheDump()
    {
        auto window = makeWindowOnStoredSettings();
        QVERIFY(showActive(*window));
        DumpView *view = window->tab(0).dataMemoryView;
        view->setFocus();
        QVERIFY(view->hasFocus());
        const QString fileName = m_dir.filePath(QStringLiteral("image.bin"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(512, '\x22'));
        file.close();
        m_dialogs.openAnswer = fileName;
        window->controls().openAction->trigger();
        QTRY_VERIFY(view->hasFocus());
        m_dialogs.openAnswer = m_dir.filePath(QStringLiteral("missing.bin"));
        window->controls().openAction->trigger();
        QCOMPARE(m_dialogs.shown.size(), 1); // the error box
        QTRY_VERIFY(view->hasFocus());
    }

    // A new port text ends the old connection, and the status line's word about an operation
    // on it goes; the page's own text (its file) comes back.
    void changingThePortClearsOperationTexts()
    {
        auto window = makeWindowOnStoredSettings();
        window->controls().statusLine->setText(
            QStringLiteral("Fell back to the standard pace at page 4"));
        window->controls().portCombo->setEditText(QStringLiteral("ttyUSB1"));
        QCOMPARE(window->controls().statusLine->text(), QString());
    }

    void checksumOfTheSelection()
    {
        auto window = makeWindowOnStoredSettings();
        QVERIFY(showActive(*window));
        DumpView *view = window->tab(0).dataMemoryView;
        writeBytes(view->model(), 0x10, QByteArray("123456789"));
        selectBytes(view->model(), {0x10, 9}, DumpArea::Characters);
        view->setFocus();
        window->controls().checksumAction->trigger();
        auto *box = window->findChild<ChecksumDialog *>();
        QVERIFY(box);
        QCOMPARE(box->findChild<QLineEdit *>(QStringLiteral("crc16Field"))->text(),
                 QStringLiteral("C2 44"));
        QVERIFY(box->reportText().startsWith(QStringLiteral("0010–0018")));
        box->reject();
        QTRY_VERIFY(view->hasFocus());

        // No selection: the whole dump.
        view->model().setCaret(0);
        window->controls().checksumAction->trigger();
        QTRY_VERIFY(window->findChildren<ChecksumDialog *>().size() == 1);
        box = window->findChild<ChecksumDialog *>();
        QCOMPARE(box->checksums().byteCount, 512);
        box->reject();
    }
};

} // namespace

std::unique_ptr<QObject> makeBenchWindowTest()
{
    return std::make_unique<BenchWindowTest>();
}

#include "tst_app_bench_window.moc"
