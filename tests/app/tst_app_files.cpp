// The window's file commands, through the scripted dialogs.
#include "dump_view.h"
#include "main_window.h"
#include "progress_window.h"
#include "scripted_dialogs.h"
#include "window_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

namespace {

// Drives the main window's open, save, save-as and exit commands through their actions and checks
// the resulting files, page images, status line, undo text and messages. Qt Test calls init before
// each test, and before each row of a data-driven one, so each starts with a new window over an
// empty temporary folder. A test prepares its files, puts the answers into m_dialogs, triggers an
// action and then reads back what m_dialogs recorded. The answers have to be in place before the
// trigger, because the command uses them while it runs. Slots ending in _data supply the rows for
// the slot of the same name.
QByteArray counting(int size)
{
    QByteArray bytes(size, '\0');
    // Since 7 is odd, the values repeat only after 256 bytes: byte 0 is 3, byte 1 is 10, byte 36
    // is 255 and byte 37 wraps round to 6. An image cut short or shifted by a few bytes therefore
    // does not compare equal. A 512-byte image holds the same 256 values twice.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void openLoadsCurrentTab_data();
    void openLoadsCurrentTab();
    void openFailures_data();
    void openFailures();
    void openCancelledChangesNothing();
    void eachTabHasItsOwnFile();
    void fileNamesShownAsTheyAre();
    void saveAsNamesAndWrites_data();
    void saveAsNamesAndWrites();
    void saveAsAsksBeforeReplacingAnotherName_data();
    void saveAsAsksBeforeReplacingAnotherName();
    void saveAsksBeforeOverwriting();
    void saveWithoutFileAsksForName();
    void saveReadsBackAsOpened_data();
    void saveReadsBackAsOpened();
    void saveFailureKeepsStatus_data();
    void saveFailureKeepsStatus();
    void openAndSaveKeepTheViewWhereTheUserWas();
    void changedTabsAreMarkedAndAskedOnExit_data();
    void changedTabsAreMarkedAndAskedOnExit();

private:
    [[nodiscard]] QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void checkRestored() const
    {
        for (int tab = 0; tab < 3; ++tab)
            QVERIFY(!m_window->tab(tab).dataMemoryView->isHidden());
        QVERIFY(m_window->progressWindow() == nullptr);
    }

    ScriptedDialogs m_dialogs;
    RecordingPauser m_pauser;
    FakeLine m_line;
    std::unique_ptr<QTemporaryDir> m_dir; // a new one for every test
    std::unique_ptr<MainWindow> m_window;
};

void FileCommandsTest::init()
{
    m_window.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    m_dialogs = ScriptedDialogs();
    m_window = makeTestWindow(m_dialogs, fakeLinePorts(m_line), m_pauser,
                              {{QStringLiteral("DEMO")}, {m_dir->path()}});
    m_window->controls().tabWidget->setCurrentIndex(1);
}

void FileCommandsTest::openLoadsCurrentTab_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("statusPrefix");

    const QByteArray hex = ":0400100041ab0aFFF7\r\n:00000001FF";
    QByteArray hexExpected(512, '\xFF');
    hexExpected.replace(16, 4, QByteArray::fromHex("41ab0aff"));
    QByteArray rawExpected(512, '\xFF');
    rawExpected.replace(0, 100, counting(100));

    QTest::newRow("hex under any filter") << "image.hex" << hex << hexExpected << "";
    QTest::newRow("raw binary, 100 bytes")
        << "image.bin" << counting(100) << rawExpected << "Data Memory file: ";
    QTest::newRow("txt is raw binary")
        << "image.txt" << counting(512) << counting(512) << "Data Memory file: ";
}

void FileCommandsTest::openLoadsCurrentTab()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, expected);
    QFETCH(QString, statusPrefix);
    writeFile(name, contents);
    m_dialogs.openAnswer = path(name);

    m_window->controls().openAction->trigger();
    QCOMPARE(m_dialogs.lastFilters, (QStringList{"*.hex", "*.bin", "All files (*)"}));
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(memoryOf(m_window->tab(1).dataMemory), expected);
    QCOMPARE(memoryOf(m_window->tab(0).dataMemory), QByteArray(512, '\xFF'));
    QVERIFY(m_window->controls().statusLine->text().startsWith(statusPrefix + path(name)));
    QCOMPARE(m_window->tab(1).fileName, path(name));
    checkRestored();
}

void FileCommandsTest::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("fifo"); // the file is a FIFO that nothing writes to
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("storedBytes"); // the file gave bytes before its fault
    QTest::newRow("missing file") << "missing.bin" << QByteArray() << false << "Cannot open file %1"
                                  << false;
    QTest::newRow("type 03") << "start.hex" << QByteArray(":0400000300003800C1\r\n:00000001FF")
                             << false
                             << "Это HEX-файл от 8086/80186\n"
                                "Line 1: start segment address record, not a memory image"
                             << false;
    QTest::newRow("type 05") << "start.hex"
                             << QByteArray(":0100000041BE\r\n:04000005000000CD2A\r\n:00000001FF")
                             << false
                             << "Это HEX-файл от 80386\n"
                                "Line 2: start linear address record, not a memory image"
                             << true;
    QTest::newRow("type 06") << "odd.hex" << QByteArray(":00000006FA\r\n") << false
                             << "Неправильный формат файла!\nLine 1: unknown record type" << false;
    QTest::newRow("no end record") << "short.hex" << QByteArray(":0100000041BE\r\n") << false
                                   << "Не найден конец файла" << true;
    QTest::newRow("wrong checksum")
        << "typo.hex" << QByteArray(":0100000041BE\r\n:0100010042BD\r\n:00000001FF") << false
        << "Неправильный формат файла!\nLine 2: wrong checksum, the record is corrupted" << true;
    // Opening it the ordinary way would wait, with the window frozen, until a writer came.
    QTest::newRow("a FIFO nothing writes to")
        << "fifo.bin" << QByteArray() << true << "Cannot open file %1: nothing is writing to it"
        << false;
}

void FileCommandsTest::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(bool, fifo);
    QFETCH(QString, message);
    QFETCH(bool, storedBytes);
    if (!contents.isEmpty())
        writeFile(name, contents);
    if (fifo) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(path(name)).constData(), 0666), 0);
#else
        QSKIP("FIFOs are POSIX");
#endif
    }
    const QString good = path(QStringLiteral("good.bin"));
    writeFile(QStringLiteral("good.bin"), counting(512));
    m_dialogs.openAnswer = good;
    m_window->controls().openAction->trigger();
    const QString status = m_window->controls().statusLine->text();
    m_dialogs.openAnswer = path(name);

    m_window->controls().openAction->trigger();
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].text,
             message.contains(QLatin1String("%1")) ? message.arg(path(name)) : message);
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    // The view is as the good file left it, and the step that failed is not on the undo stack.
    QCOMPARE(memoryOf(m_window->tab(1).dataMemory), counting(512));
    QCOMPARE(m_window->controls().undoAction->text(), QStringLiteral("Undo Open good.bin"));
    QCOMPARE(m_window->controls().statusLine->text(),
             storedBytes ? QStringLiteral("Open %1 did not finish: the bytes it stored were "
                                          "taken back")
                               .arg(name)
                         : status);
    QVERIFY(!m_window->tabChanged(1));
    // The page keeps the file that loaded: a Save never writes over the file that failed.
    QCOMPARE(m_window->tab(1).fileName, good);
    checkRestored();
}

void FileCommandsTest::openCancelledChangesNothing()
{
    m_window->controls().openAction->trigger();
    QVERIFY(m_window->tab(1).fileName.isEmpty());
    QVERIFY(m_dialogs.shown.isEmpty());
    QVERIFY(m_window->controls().statusLine->text().isEmpty());
}

void FileCommandsTest::eachTabHasItsOwnFile()
{
    const QString image = path(QStringLiteral("a.bin"));
    writeFile(QStringLiteral("a.bin"), counting(512));
    m_window->controls().tabWidget->setCurrentIndex(0);
    m_dialogs.openAnswer = image;
    m_window->controls().openAction->trigger();
    QCOMPARE(m_window->controls().statusLine->text(), QStringLiteral("Data Memory file: ") + image);

    // Page 2 has no file: its status line is empty and Save asks for a name (cancelled here).
    m_window->controls().tabWidget->setCurrentIndex(1);
    QVERIFY(m_window->controls().statusLine->text().isEmpty());
    m_window->controls().saveAction->trigger();
    QVERIFY(m_dialogs.questions.isEmpty());
    QFile file(image);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), counting(512));
    file.close();

    // Back on Page 1, Save writes Page 1's image into its own file.
    m_window->controls().tabWidget->setCurrentIndex(0);
    QCOMPARE(m_window->controls().statusLine->text(), QStringLiteral("Data Memory file: ") + image);
    m_window->tab(0).dataMemory.putDumpByte(0, 0x42);
    m_window->controls().saveAction->trigger();
    QCOMPARE(m_dialogs.questions.size(), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), memoryOf(m_window->tab(0).dataMemory));
    QCOMPARE(m_window->controls().statusLine->text(), image);
    QVERIFY(m_window->tab(1).fileName.isEmpty());
}

void FileCommandsTest::fileNamesShownAsTheyAre()
{
    const QString name = QStringLiteral("<b>bold<i> & more.bin");
    writeFile(name, counting(16));
    m_dialogs.openAnswer = path(name);
    m_window->controls().openAction->trigger();
    QCOMPARE(m_window->controls().statusLine->textFormat(), Qt::PlainText);
    QCOMPARE(m_window->controls().statusLine->text(),
             QStringLiteral("Data Memory file: ") + QDir::toNativeSeparators(path(name))
                 + QStringLiteral(" — the file set bytes 0000–000F only; the others kept their "
                                  "values"));

    m_dialogs.openAnswer = path(QStringLiteral("<i>missing</i>.bin"));
    m_window->controls().openAction->trigger();
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].text,
             QStringLiteral("Cannot open file ")
                 + QDir::toNativeSeparators(path(QStringLiteral("<i>missing</i>.bin"))));
}

// filterEntry counts from 1 in the order of the filters: 1 is "*.bin" and 2 is "*.hex". The entry
// matters only if the chosen name has no extension.
void FileCommandsTest::saveAsNamesAndWrites_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filterEntry");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("size");
    QTest::newRow("bin entry, no extension") << "image" << 1 << "image.bin" << 512;
    // 1451 agrees with 512 bytes in 32 records of 16: each takes 43 characters plus CR LF, so 32 *
    // 45 = 1440, and the end record adds 11 with no line end after it.
    QTest::newRow("hex entry, no extension") << "image" << 2 << "image.hex" << 1451;
    // A typed extension is kept and decides the form, whatever the entry.
    QTest::newRow("bin entry, .hex name") << "kb.hex" << 1 << "kb.hex" << 1451;
    QTest::newRow("hex entry, .bin name") << "y.bin" << 2 << "y.bin" << 512;
    QTest::newRow("hex entry, .dat name") << "y.dat" << 2 << "y.dat" << 512;
    QTest::newRow("bin entry, .BIN name") << "image.BIN" << 1 << "image.BIN" << 512;
    // The dot alone does not count as an extension, and it must not be doubled into "image..bin".
    QTest::newRow("bin entry, name ends in a dot") << "image." << 1 << "image.bin" << 512;
}

void FileCommandsTest::saveAsNamesAndWrites()
{
    QFETCH(QString, chosen);
    QFETCH(int, filterEntry);
    QFETCH(QString, written);
    QFETCH(int, size);
    m_window->tab(1).dataMemory.putDumpByte(5, 0x41);
    m_dialogs.saveAnswer = {path(chosen), filterEntry};

    m_window->controls().saveAsAction->trigger();
    QCOMPARE(m_dialogs.lastFilters, (QStringList{"*.bin", "*.hex"}));
    QVERIFY(m_dialogs.shown.isEmpty());
    QVERIFY(m_dialogs.replaceAsked.isEmpty()); // nothing there to replace
    QCOMPARE(m_window->tab(1).fileName, path(written));
    QCOMPARE(m_window->controls().statusLine->text(), path(written));
    QFile file(path(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), size);
    if (size == 512)
        QCOMPARE(bytes.at(5), '\x41'); // page 2's view is the source
    checkRestored();
}

void FileCommandsTest::saveAsAsksBeforeReplacingAnotherName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    // The file dialog itself asks about the name it returns; the window asks about a name that
    // grew an extension after it.
    QTest::newRow("extension added, keep") << "image" << false << true << false;
    QTest::newRow("extension added, replace") << "image" << true << true << true;
    // The answer is false and yet the file is replaced, which proves that the window did not ask a
    // second time.
    QTest::newRow("name as chosen") << "image.bin" << false << false << true;
}

void FileCommandsTest::saveAsAsksBeforeReplacingAnotherName()
{
    QFETCH(QString, chosen);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    const QString target = path(QStringLiteral("image.bin"));
    writeFile(QStringLiteral("image.bin"), QByteArray("old"));
    m_dialogs.replaceAnswer = answer;
    m_dialogs.saveAnswer = {path(chosen), 1};

    m_window->controls().saveAsAction->trigger();
    QCOMPARE(m_dialogs.replaceAsked,
             asked ? QStringList{QDir::toNativeSeparators(target)} : QStringList());
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), replaced ? memoryOf(m_window->tab(1).dataMemory) : QByteArray("old"));
    QCOMPARE(m_window->tab(1).fileName, replaced ? target : QString());
}

void FileCommandsTest::saveAsksBeforeOverwriting()
{
    writeFile(QStringLiteral("old.dat"), QByteArray("old"));
    m_window->tab(1).fileName = path(QStringLiteral("old.dat"));

    m_dialogs.confirmAnswer = false;
    m_window->controls().saveAction->trigger();
    QCOMPARE(m_dialogs.questions.size(), 1);
    QCOMPARE(m_dialogs.questions[0].text,
             QStringLiteral("Текущий файл будет перезаписан, продолжить?"));
    QCOMPARE(m_dialogs.questions[0].caption, QStringLiteral("owned"));
    QFile file(path(QStringLiteral("old.dat")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old"));
    file.close();

    // Opened as raw binary (the name does not end in HEX), so written as raw binary.
    m_dialogs.confirmAnswer = true;
    m_window->controls().saveAction->trigger();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), memoryOf(m_window->tab(1).dataMemory));
}

void FileCommandsTest::saveWithoutFileAsksForName()
{
    m_window->controls().saveAction->trigger(); // dialog cancelled
    QVERIFY(m_window->tab(1).fileName.isEmpty());
    QVERIFY(m_dialogs.questions.isEmpty());

    m_dialogs.saveAnswer = {path(QStringLiteral("first")), 2};
    m_window->controls().saveAction->trigger();
    QVERIFY(m_dialogs.questions.isEmpty()); // a new name needs no confirmation
    QCOMPARE(m_window->tab(1).fileName, path(QStringLiteral("first.hex")));
    QVERIFY(QFile::exists(path(QStringLiteral("first.hex"))));
}

// The name alone decides the form, both when reading and when writing. Were the two decisions to
// differ for one of these names, the file would not read back as the bytes that were saved.
void FileCommandsTest::saveReadsBackAsOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("intelHex");
    QTest::newRow(".dat") << "image.dat" << false;
    QTest::newRow("no extension") << "image" << false;
    QTest::newRow(".bin") << "image.bin" << false;
    QTest::newRow(".hex") << "image.hex" << true;
}

void FileCommandsTest::saveReadsBackAsOpened()
{
    QFETCH(QString, name);
    QFETCH(bool, intelHex);
    writeFile(name, intelHex ? QByteArray(":0400100041ab0aFFF7\r\n:00000001FF") : counting(512));
    m_dialogs.openAnswer = path(name);
    m_window->controls().openAction->trigger();
    m_window->tab(1).dataMemory.putDumpByte(5, 0x42); // an edit
    const QByteArray edited = memoryOf(m_window->tab(1).dataMemory);

    m_window->controls().saveAction->trigger();
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), intelHex ? 1451 : 512);

    // Opened again on page 3, the file gives back the bytes that were saved.
    m_window->controls().tabWidget->setCurrentIndex(2);
    m_window->controls().openAction->trigger();
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(memoryOf(m_window->tab(2).dataMemory), edited);
}

void FileCommandsTest::saveFailureKeepsStatus_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("fullDevice"); // `written` is a copy of /dev/full, made with mknod
    QTest::addColumn<QString>("message");
    // The message names the path with the extension added, since that is the file that could not
    // be created.
    QTest::newRow("missing folder")
        << "no-such-folder/image"
        << "no-such-folder/image.bin" << false << "Cannot create file %1";
    // Written where it stands, and its write error reported, never replaced by a file.
    QTest::newRow("copy of /dev/full") << "full.bin"
                                       << "full.bin" << true << "Cannot write file %1";
}

void FileCommandsTest::saveFailureKeepsStatus()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(bool, fullDevice);
    QFETCH(QString, message);
    if (fullDevice) {
#ifdef Q_OS_UNIX
        if (::mknod(QFile::encodeName(path(written)).constData(), S_IFCHR | 0666, makedev(1, 7))
            != 0)
            QSKIP("mknod is not permitted here (it needs root)");
#else
        QSKIP("device nodes are made with mknod");
#endif
    }
    m_window->controls().statusLine->setText(QStringLiteral("before"));
    m_dialogs.saveAnswer = {path(chosen), 1};
    m_window->controls().saveAsAction->trigger();
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].text, message.arg(path(written)));
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(m_window->controls().statusLine->text(), QStringLiteral("before"));
    QVERIFY(m_window->tab(1).fileName.isEmpty()); // a failed save names no file

    if (fullDevice)
        QVERIFY(!QFileInfo(path(written)).isFile());
    checkRestored();
}

void FileCommandsTest::openAndSaveKeepTheViewWhereTheUserWas()
{
    DumpView *view = m_window->tab(1).dataMemoryView;
    const int caret = DumpLayout().cellPosition(200);
    view->model().setCaret(caret);
    view->verticalScrollBar()->setValue(20);
    const auto unmoved = [&] {
        QCOMPARE(view->model().caret(), caret);
        QCOMPARE(view->verticalScrollBar()->value(), 20);
    };

    writeFile(QStringLiteral("image.bin"), counting(512));
    m_dialogs.openAnswer = path(QStringLiteral("image.bin"));
    m_window->controls().openAction->trigger();
    unmoved();
    QCOMPARE(m_window->controls().statusLine->text(),
             QStringLiteral("Data Memory file: ") + path(QStringLiteral("image.bin")));

    m_window->controls().saveAction->trigger();
    QCOMPARE(m_dialogs.questions.size(), 1);
    unmoved();
}

void FileCommandsTest::changedTabsAreMarkedAndAskedOnExit_data()
{
    QTest::addColumn<QString>("edit"); // "none", "paste", "paste, undo", "open, paste"
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("viaExit");
    QTest::addColumn<bool>("closes");
    using Answer = Dialogs::UnsavedAnswer;
    QTest::newRow("unchanged") << "none" << int(Answer::Cancel) << true << true;
    QTest::newRow("undone back to unchanged")
        << "paste, undo" << int(Answer::Cancel) << false << true;
    QTest::newRow("changed, Cancel keeps the window")
        << "paste" << int(Answer::Cancel) << true << false;
    QTest::newRow("changed, Discard") << "paste" << int(Answer::Discard) << false << true;
    QTest::newRow("changed, Save into its file")
        << "open, paste" << int(Answer::Save) << true << true;
    QTest::newRow("changed, Save without a file, cancelled")
        << "paste" << int(Answer::Save) << false << false;
}

void FileCommandsTest::changedTabsAreMarkedAndAskedOnExit()
{
    QFETCH(QString, edit);
    QFETCH(int, answer);
    QFETCH(bool, viaExit);
    QFETCH(bool, closes);
    writeFile(QStringLiteral("a.bin"), counting(512));
    m_window->show();
    m_window->device().connectGateway();
    QTabWidget &tabs = *m_window->controls().tabWidget;
    if (edit.startsWith(QLatin1String("open"))) {
        m_dialogs.openAnswer = path(QStringLiteral("a.bin"));
        m_window->controls().openAction->trigger();
        QVERIFY(!m_window->tabChanged(1)); // a file just opened holds nothing to save
    }
    if (edit.contains(QLatin1String("paste"))) {
        QApplication::clipboard()->setText(QStringLiteral("12 34"));
        m_window->controls().pasteAction->trigger();
        QVERIFY(m_window->tabChanged(1));
        QVERIFY(!tabs.tabIcon(1).isNull());
        QCOMPARE(tabs.tabText(1), QStringLiteral("Page 2")); // the text stays as it is
        QVERIFY(!tabs.widget(1)->accessibleDescription().isEmpty());
    }
    if (edit.endsWith(QLatin1String("undo")))
        m_window->controls().undoAction->trigger();
    const bool changed = m_window->tabChanged(1);
    QCOMPARE(!tabs.tabIcon(1).isNull(), changed);
    QVERIFY(tabs.tabIcon(0).isNull());

    m_dialogs.unsavedAnswer = Dialogs::UnsavedAnswer(answer);
    tabs.setCurrentIndex(0);
    if (viaExit)
        m_window->controls().exitAction->trigger();
    else
        m_window->close();
    QCOMPARE(m_dialogs.unsavedAsked,
             changed ? QStringList{QStringLiteral("Page 2 has changes that are not saved.")}
                     : QStringList());
    QCOMPARE(!m_window->isVisible(), closes);
    QCOMPARE(m_window->link().isConnected(), !closes); // the port goes only with the window
    if (edit == QLatin1String("open, paste")) {
        QFile file(path(QStringLiteral("a.bin")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().left(2), QByteArray("\x12\x34"));
        QVERIFY(m_dialogs.questions.isEmpty()); // Save was the answer: no second question
        QVERIFY(!m_window->tabChanged(1));
        QVERIFY(tabs.tabIcon(1).isNull());
    }
}

// The class is declared in this source file alone, so callers receive it as a QObject. Qt Test
// finds the slots through the meta-object and needs no more than that.
std::unique_ptr<QObject> makeFileCommandsTest()
{
    return std::make_unique<FileCommandsTest>();
}

#include "tst_app_files.moc"
