// The window against the gateway simulator on a pseudo-terminal, driven as a user would.
#include "dump_view.h"
#include "main_window.h"
#include "pauser.h"
#include "port_combo.h"
#include "scripted_dialogs.h"
#include "serial_port.h"
#include "simulator_process.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

namespace {

// The simulator is started with these two ROM numbers and saves each chip in the save directory
// under its number, so the names here must match the --rom arguments in init().
const QString ImageChipFile = QStringLiteral("235A3C110000005B.bin");
// This chip gets no image, so its memory starts as 512 bytes of 0xFF; the write tests use it.
const QString ErasedChipFile = QStringLiteral("2330B3240000003A.bin");

// Builds a 512-byte memory image whose bytes follow from their index, so a shifted or swapped byte
// shows up in a comparison. Values wrap at 256: with seed 5, byte 0 is 0x0B, byte 1 is 0x10 and
// byte 49 (245 + 11 = 256) is 0x00.
QByteArray imageOf(int seed)
{
    QByteArray bytes(512, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * seed + 11);
    return bytes;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every test gets a fresh
// simulator, dialog record and window. Only the temporary directory lasts for the whole run.
class WindowEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scanSelectAndRead();
    void typeAndWriteDataMemory();
    void manualScratchpadSequence();
    void connectFindsNoGateway();

private:
    [[nodiscard]] QByteArray savedChip(const QString &name) const;
    void connectAndScan();

    QTemporaryDir m_dir;
    std::unique_ptr<SimProcess> m_simulator;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<PreciseSleepPauser> m_pauser;
    // Declared last so that it is destroyed first, while the pauser and dialogs it was built with
    // still exist.
    std::unique_ptr<MainWindow> m_window;
};

void WindowEndToEndTest::init()
{
    // The image must be written and closed before the simulator starts, since its path is passed
    // on the command line.
    QFile image(m_dir.filePath(QStringLiteral("image.bin")));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(imageOf(5));
    image.close();

    m_simulator = std::make_unique<SimProcess>();
    QVERIFY(m_simulator->start({QStringLiteral("--rom"), QStringLiteral("235A3C110000005B"),
                                QStringLiteral("--image"), image.fileName(),
                                QStringLiteral("--rom"), QStringLiteral("2330B3240000003A"),
                                QStringLiteral("--save-dir"), m_dir.path()}));

    // Clears the dialogs recorded by the previous test; the checks on the first entry and on the
    // number shown depend on this.
    m_dialogs = ScriptedDialogs();
    m_pauser = std::make_unique<PreciseSleepPauser>();
    // The port name is ignored here: the factory only makes a real SerialPort, and the path comes
    // from the port combo box.
    auto factory = [](const QString &) -> std::unique_ptr<Port> {
        return std::make_unique<SerialPort>();
    };
    m_window = makeTestWindow(m_dialogs, factory, *m_pauser, {{}, {m_dir.path()}});
    m_window->show();
}

void WindowEndToEndTest::cleanup()
{
    // The window goes before the simulator stops, and before the next init() replaces the pauser
    // it uses.
    m_window.reset();
    QVERIFY(m_simulator->stop());
}

// Returns an empty array when the file can't be opened, so a chip that was never saved fails the
// comparison with its 512 expected bytes.
QByteArray WindowEndToEndTest::savedChip(const QString &name) const
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WindowEndToEndTest::connectAndScan()
{
    m_window->controls().portCombo->setEditText(m_simulator->path());
    m_window->device().connectGateway();
    // A successful connection shows no dialog. If one appeared, its text becomes the failure
    // message; value(0) yields a default entry when the list is empty.
    QVERIFY2(m_dialogs.shown.isEmpty(), qPrintable(m_dialogs.shown.value(0).text));
    QVERIFY(m_window->link().isConnected());
    m_window->device().scanNetwork();
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Поиск завершён"));
    QCOMPARE(m_window->controls().romList->rowCount(), 2);
    // The list order differs from the order of the --rom arguments: row 0 is the erased chip and
    // row 1 the one with the image. The tests select chips by these rows.
    QCOMPARE(m_window->controls().romList->item(0, 1)->text(),
             QStringLiteral("23 30 B3 24 00 00 00 3A "));
    QCOMPARE(m_window->controls().romList->item(1, 1)->text(),
             QStringLiteral("23 5A 3C 11 00 00 00 5B "));
}

void WindowEndToEndTest::scanSelectAndRead()
{
    connectAndScan();
    m_window->controls().romList->setCurrentCell(1, 0);
    m_window->controls().selectRomAction->trigger();
    QCOMPARE(m_window->controls().selectedRomEdit->text(),
             QStringLiteral("23 5A 3C 11 00 00 00 5B "));

    m_window->controls().tabWidget->setCurrentIndex(1);
    // Taken before the read, to show afterwards that only the current tab was filled and its
    // neighbours stayed as they were.
    const QByteArray blank = m_window->tab(0).dataMemory.text();
    m_window->device().readDataMemory();
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Чтение завершено"));
    QCOMPARE(m_dialogs.shown.last().caption, QStringLiteral("OK"));
    QCOMPARE(memoryOf(m_window->tab(1).dataMemory), imageOf(5));
    QCOMPARE(m_window->tab(0).dataMemory.text(), blank);
    QCOMPARE(m_window->tab(2).dataMemory.text(), blank);
    QCOMPARE(m_window->controls().testEdit->text(), QStringLiteral("FF"));
}

void WindowEndToEndTest::typeAndWriteDataMemory()
{
    connectAndScan();
    m_window->controls().romList->setCurrentCell(0, 0);
    m_window->controls().selectRomAction->trigger();

    // Type two lines into page 3's data memory, as the user would.
    m_window->controls().tabWidget->setCurrentIndex(2);
    DumpView *view = m_window->tab(2).dataMemoryView;
    view->setFocus();
    // The caret starts on the hex pair of byte 0, so typed digits become byte values: "12" gives
    // 0x12.
    view->model().setCaret(DumpLayout().pairPosition(0));
    QTest::keyClicks(view, QStringLiteral("12 34 56 78 9a bc de f0 "));
    QTest::keyClicks(view, QStringLiteral("00 11 22 33 44 55 66 77"));
    // Moves to the character cell of byte 40, where keys are stored as text, so "Hello" fills
    // bytes 40 to 44.
    view->model().setCaret(DumpLayout().cellPosition(40));
    QTest::keyClicks(view, QStringLiteral("Hello"));
    const QByteArray typed = memoryOf(m_window->tab(2).dataMemory);
    QCOMPARE(typed.left(8), QByteArray::fromHex("123456789abcdef0"));
    QCOMPARE(typed.mid(40, 5), QByteArray("Hello"));

    m_window->device().writeDataMemory();
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Запись завершена"));
    QCOMPARE(m_window->controls().testEdit->text(), QStringLiteral("AA"));
    // Compares all 512 bytes, so the bytes that were not typed must also reach the chip as the
    // view holds them.
    QCOMPARE(savedChip(ErasedChipFile), typed);
}

void WindowEndToEndTest::manualScratchpadSequence()
{
    connectAndScan();
    m_window->controls().romList->setCurrentCell(0, 0);
    m_window->controls().selectRomAction->trigger();
    // Fills the scratchpad with 0x80 to 0x9F, values that can't be confused with the chip's erased
    // 0xFF.
    for (int j = 0; j < 32; ++j)
        m_window->tab(0).scratchpad.putDumpByte(j, static_cast<std::uint8_t>(0x80 + j));
    // TA1 is the low byte and TA2 the high byte of the target address: E0 and 01 give 0x1E0, or
    // 480. The 32 bytes then end at 511, the last byte of the memory.
    m_window->controls().ta1Edit->setText(QStringLiteral("e0"));
    m_window->controls().ta2Edit->setText(QStringLiteral("01"));

    m_window->device().writeScratchpad();
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Запись завершена"));
    m_window->device().readScratchpad();
    // The address was typed in lower case, so the upper-case "E0" shows that the read refilled the
    // field.
    QCOMPARE(m_window->controls().ta1Edit->text(), QStringLiteral("E0"));
    QCOMPARE(m_window->controls().esEdit->text(), QStringLiteral("1F"));
    m_window->device().copyScratchpad();
    QCOMPARE(m_dialogs.shown.last().text, QStringLiteral("Копирование завершено"));

    // Only the 32 bytes from 0x1E0 may change; the rest must still be 0xFF.
    QByteArray expected(512, '\xFF');
    for (int j = 0; j < 32; ++j)
        expected[0x1E0 + j] = static_cast<char>(0x80 + j);
    QCOMPARE(savedChip(ErasedChipFile), expected);
}

void WindowEndToEndTest::connectFindsNoGateway()
{
    // A pseudo-terminal that nothing serves: it opens and takes every byte, but never replies,
    // like a serial port with no gateway behind it.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // The other end of the pseudo-terminal can't be opened until it has been granted and unlocked.
    QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
    // ptsname() returns a static buffer that a later call may overwrite, so the path is copied at
    // once.
    const QString path = QString::fromLocal8Bit(::ptsname(master));

    m_window->controls().portCombo->setEditText(path);
    m_window->device().connectGateway();
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].text,
             QStringLiteral("Ошибка настройки шлюза\nНа порту %1 ничего не ответило: проверьте, "
                            "что шлюз подключён к этому порту и включён.")
                 .arg(path));
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    QVERIFY(!m_window->link().isConnected());
    QVERIFY(m_window->controls().connectButton->isEnabled()
            && !m_window->controls().scanButton->isEnabled());

    // On the line: the set-up packet and the two read-bit commands that asked for a reply.
    QVERIFY(::fcntl(master, F_SETFL, O_NONBLOCK) == 0);
    // Larger than the five bytes expected, so extra output is caught too.
    char bytes[16];
    const ssize_t count = ::read(master, bytes, sizeof bytes);
    // A failed read returns -1, which is clamped to 0 and compared as an empty array.
    QCOMPARE(QByteArray(bytes, static_cast<int>(std::max<ssize_t>(count, 0))),
             QByteArray::fromHex("0a08036464"));
    ::close(master);
}

QTEST_MAIN(WindowEndToEndTest)
#include "tst_e2e_window.moc"
