// The window, offscreen: start-up, connecting and the About box.
#include "about_box.h"
#include "busy_guard.h"
#include "demo_bench.h"
#include "main_window.h"
#include "port_combo.h"
#include "port_factory.h"
#include "recording_pauser.h"
#include "scripted_dialogs.h"
#include "window_placement.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The order of this list is a contract with Connected and NotConnected below, which are compared
// with it entry by entry: a button added or moved here must be added or moved in both.
QList<bool> buttonStates(MainWindow &window)
{
    return {window.controls().readDataMemoryButton->isEnabled(),
            window.controls().writeDataMemoryButton->isEnabled(),
            window.controls().connectButton->isEnabled(),
            window.controls().disconnectButton->isEnabled(),
            window.controls().scanButton->isEnabled(),
            window.controls().readScratchpadButton->isEnabled(),
            window.controls().writeScratchpadButton->isEnabled(),
            window.controls().copyScratchpadButton->isEnabled()};
}

// The third entry is Connect, the one button that is off while connected; in NotConnected it is
// the one button that is on. The two lists are exact opposites.
const QList<bool> Connected{true, true, false, true, true, true, true, true};
const QList<bool> NotConnected{false, false, true, false, false, false, false, false};

} // namespace

// Each test builds its window as a local on top of the members below: a fake serial line, scripted
// dialogs and a recording pauser. The local is destroyed before those members, so they can be lent
// to it. A test sets up the line's faults first, then drives the window and reads back what the
// line and the dialogs recorded.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void startUpState();
    void placementKeepsTheWholeWindowOnScreen_data();
    void placementKeepsTheWholeWindowOnScreen();
    void smallScreenScrollsTheLayout_data();
    void smallScreenScrollsTheLayout();
    void missingPictureIsReportedOnce();
    void connectAndDisconnect();
    void connectFailures_data();
    void connectFailures();
    void connectProbesAfterTheGatewaySettles_data();
    void connectProbesAfterTheGatewaySettles();
    void demoPortAnswersTheProbe();
    void portChangeWhileConnectedDisconnects();
    void exitClosesPort();
    void aboutTwiceShowsOneBox();
    void inputDuringOperationIsDiscarded();

private:
    // The start's boxes are kept: what the window says as it starts is under test here.
    [[nodiscard]] std::unique_ptr<MainWindow> makeWindow(const QStringList &pictureFolders)
    {
        return makeWindow(fakeLinePorts(m_line), m_pauser,
                          {QStringLiteral("ttyS0"), QStringLiteral("DEMO")}, pictureFolders);
    }
    [[nodiscard]] std::unique_ptr<MainWindow> makeWindow()
    {
        return makeWindow({m_pictureDir.path()});
    }
    // The two shorter overloads end up here. Tests that need another port factory, or a pauser of
    // their own to inspect, call this one directly.
    [[nodiscard]] std::unique_ptr<MainWindow> makeWindow(PortFactory ports, Pauser &pauser,
                                                         const QStringList &portNames,
                                                         const QStringList &pictureFolders)
    {
        return makeTestWindow(m_dialogs, std::move(ports), pauser,
                              {portNames, pictureFolders, {}, nullptr, true});
    }

    ScriptedDialogs m_dialogs;
    // Not replaced in init(), so waits of earlier tests may still be in it. A test that looks at
    // the first wait brings its own pauser.
    RecordingPauser m_pauser;
    FakeLine m_line;
    QTemporaryDir m_pictureDir;
};

// Runs before each test function and each data row. Fresh dialogs and a fresh line put their
// records back to the start, which the exact counts of boxes, openings and closings rely on.
void ShellTest::init()
{
    m_dialogs = ScriptedDialogs();
    m_line = FakeLine();
    // Any readable image under the expected name will do. Without it each window would report the
    // missing picture as it starts, and the tests that expect no box, or exactly one, would fail.
    QImage picture(145, 67, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(m_pictureDir.filePath(QStringLiteral("DS24B33.jpg"))));
}

void ShellTest::startUpState()
{
    auto window = makeWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("DS24B33 Programmer"));
    // A fixed layout: no resizing, no maximise button, and all of it on the screen.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->screen()->availableGeometry().contains(window->frameGeometry()));
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(buttonStates(*window), NotConnected);
    QCOMPARE(window->controls().chipNameEdit->text(), QStringLiteral("DS24B33"));
    QCOMPARE(window->controls().foundEdit->text(), QStringLiteral("0"));
    QCOMPARE(window->controls().selectedRomEdit->text(),
             QStringLiteral("FF FF FF FF FF FF FF FF "));
    for (QLineEdit *field : {window->controls().ta1Edit, window->controls().ta2Edit,
                             window->controls().esEdit, window->controls().testEdit})
        QCOMPARE(field->text(), QStringLiteral("00"));
    // TA1 and TA2 can be typed in, while the other two fields only display.
    QVERIFY(!window->controls().ta1Edit->isReadOnly() && !window->controls().ta2Edit->isReadOnly());
    QVERIFY(window->controls().esEdit->isReadOnly() && window->controls().testEdit->isReadOnly());
    QCOMPARE(window->controls().portCombo->currentText(), QStringLiteral("ttyS0"));
    QVERIFY(window->controls().portCombo->isEditable());
    QCOMPARE(window->controls().romList->horizontalHeaderItem(0)->text(), QStringLiteral("Index"));
    QCOMPARE(window->controls().romList->horizontalHeaderItem(1)->text(),
             QStringLiteral("ROM Number"));
    // The list has one row from the start, although the count of found chips is still 0.
    QCOMPARE(window->controls().romList->rowCount(), 1);
    QCOMPARE(window->controls().tabWidget->count(), 3);
    QCOMPARE(window->controls().tabWidget->tabText(2), QStringLiteral("Page 3"));
    QCOMPARE(window->controls().tabWidget->currentIndex(), 0);
    QVERIFY(!window->controls().connectionPicture->pixmap().isNull());
    QVERIFY(window->controls().statusLine->text().isEmpty());
    // The field shows eight FF, yet the selected ROM itself is a value-initialised array, eight
    // zero bytes.
    QCOMPARE(window->selectedRom(), (std::array<std::uint8_t, 8>{}));
    // Tabs count from 0, so these are Page 2 and Page 3. Neither has been shown yet: their dumps
    // must be filled in at the start, not when the tab is first chosen.
    QCOMPARE(window->tab(1).dataMemory.length(), 2942);
    QCOMPARE(window->tab(2).scratchpad.length(), 182);
}

void ShellTest::placementKeepsTheWholeWindowOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("placed");
    // Half of the space left over goes on each side: (1920 - 402) / 2 = 759 and (1040 - 600) / 2 =
    // 220.
    QTest::newRow("fits: centred")
        << QRect(0, 0, 1920, 1040) << QSize(402, 600) << QPoint(759, 220);
    // 1366 x 768 at 150 %: 911 x 512, less a 27-pixel panel; the window is taller than that.
    QTest::newRow("taller than the area: title on screen")
        << QRect(0, 27, 911, 485) << QSize(404, 630) << QPoint(253, 27);
    // The area's own origin counts: 1920 + (1280 - 402) / 2 = 2359, with (1024 - 600) / 2 = 212
    // from the top.
    QTest::newRow("second screen on the right")
        << QRect(1920, 0, 1280, 1024) << QSize(402, 600) << QPoint(2359, 212);
    // 64 + (576 - 404) / 2 = 150, and (480 - 470) / 2 leaves 5 pixels above and below.
    QTest::newRow("panel on the left, just fits")
        << QRect(64, 0, 576, 480) << QSize(404, 470) << QPoint(150, 5);
    // Centring would give x = 10 + (320 - 404) / 2 = -32 and a y above the area as well. Both are
    // held at the area's corner, so the title bar stays within reach and the excess runs off to
    // the right and below.
    QTest::newRow("wider and taller: top-left corner on screen")
        << QRect(10, 20, 320, 240) << QSize(404, 630) << QPoint(10, 20);
}

void ShellTest::placementKeepsTheWholeWindowOnScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QPoint, placed);
    QCOMPARE(placeWindow(available, frame), placed);
    // A frame larger than the area cannot lie inside it, so containment is asked only of the rows
    // where it fits both ways.
    if (frame.width() <= available.width() && frame.height() <= available.height())
        QVERIFY(available.contains(QRect(placed, frame)));
}

void ShellTest::smallScreenScrollsTheLayout_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("1366x768 at 100 %") << QSize(1366, 728) << false;
    // 1366x768 at 150 % is 910x512 logical pixels, less a task bar.
    QTest::newRow("1366x768 at 150 %") << QSize(910, 472) << true;
    // Too small in both directions: with the frame of 8 x 30 used below, the window may take at
    // most 292 x 270.
    QTest::newRow("narrow and low") << QSize(300, 300) << true;
}

void ShellTest::smallScreenScrollsTheLayout()
{
    QFETCH(QSize, available);
    QFETCH(bool, scrolls);
    auto window = makeWindow();
    const QSize whole = window->size();
    // The room that borders and title bar take is handed over explicitly, so the result does not
    // depend on what the platform draws. For 910 x 472 the window itself may be at most 442 high.
    const QSize frame(8, 30);
    window->fitToScreen(QRect(QPoint(0, 0), available), frame);
    // The scroll area exists only when the layout does not fit; on a large enough screen the
    // window must keep its full size and have none.
    QCOMPARE(window->layoutScrollArea() != nullptr, scrolls);
    QCOMPARE(window->minimumSize(), window->maximumSize()); // still a fixed size
    if (!scrolls) {
        QCOMPARE(window->size(), whole);
        return;
    }
    QVERIFY(window->width() + frame.width() <= available.width());
    QVERIFY(window->height() + frame.height() <= available.height());
    // Every control can be scrolled into sight: the status line at the bottom for one.
    window->show();
    window->layoutScrollArea()->ensureWidgetVisible(window->controls().statusLine);
    // The visible region is empty for a hidden widget and for one scrolled out of its viewport,
    // which is why the window is shown and scrolled first.
    QVERIFY(!window->controls().statusLine->visibleRegion().isEmpty());
}

void ShellTest::missingPictureIsReportedOnce()
{
    QTemporaryDir empty;
    auto window = makeWindow({empty.path()});
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    const QStringList lines = m_dialogs.shown[0].text.split(QLatin1Char('\n'));
    // Only the first line, saying that the connection diagram cannot be displayed, is compared;
    // for the rest it is enough that there are four. The window must still come up and be usable
    // without the picture.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Невозможно отобразить схему подключения,"));
    QVERIFY(window->controls().connectionPicture->pixmap().isNull());
    QCOMPARE(buttonStates(*window), NotConnected);
}

void ShellTest::connectAndDisconnect()
{
    auto window = makeWindow();
    window->device().connectGateway();
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(buttonStates(*window), Connected);
    // The set-up packet, then one read-bit command that the gateway answers.
    QCOMPARE(m_line.written, QByteArray::fromHex("0a080364"));

    window->device().disconnectGateway();
    QCOMPARE(buttonStates(*window), NotConnected);
    QCOMPARE(m_line.closed, 1);
    QVERIFY(!window->link().isConnected());
}

void ShellTest::connectFailures_data()
{
    // The two enums travel as plain ints, which need no meta-type declaration; connectFailures()
    // casts them back.
    QTest::addColumn<int>("openFailure");
    QTest::addColumn<int>("configureResult");
    QTest::addColumn<bool>("writeOk");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("text");
    // How often the port must have been closed: 0 when it never opened, 1 when it opened and a
    // later step failed. A failed connection must not keep the port held.
    QTest::addColumn<int>("closed");

    const int ok = int(PortFailure::None);
    const int configured = int(PortConfigureResult::Configured);
    QTest::newRow("open") << int(PortFailure::NotFound) << configured << true << true
                          << "Ошибка открытия порта\nТакого порта нет в системе." << 0;
    QTest::newRow("busy") << int(PortFailure::Busy) << configured << true << true
                          << "Ошибка открытия порта\nПорт занят другой программой: закройте её и "
                             "подключитесь снова."
                          << 0;
    QTest::newRow("read settings") << ok << int(PortConfigureResult::ReadSettingsFailed) << true
                                   << true << "Ошибка получения параметров порта" << 1;
    QTest::newRow("write settings") << ok << int(PortConfigureResult::WriteSettingsFailed) << true
                                    << true << "Ошибка установки параметров порта" << 1;
    QTest::newRow("set-up packet")
        << ok << configured << false << true << "Ошибка настройки шлюза" << 1;
    // Here each write succeeds and only the answer is absent. The text names ttyS0 because
    // makeWindow() lists it first, which makes it the current port.
    QTest::newRow("nothing answers")
        << ok << configured << true << false
        << "Ошибка настройки шлюза\nНа порту ttyS0 ничего не ответило: проверьте, что шлюз "
           "подключён к этому порту и включён."
        << 1;
}

void ShellTest::connectFailures()
{
    QFETCH(int, openFailure);
    QFETCH(int, configureResult);
    QFETCH(bool, writeOk);
    QFETCH(bool, answers);
    QFETCH(QString, text);
    QFETCH(int, closed);
    m_line.openResult.failure = PortFailure(openFailure);
    m_line.configureResult = PortConfigureResult(configureResult);
    m_line.writeOk = writeOk;
    m_line.gatewayAnswers = answers;

    auto window = makeWindow();
    window->device().connectGateway();
    // Exactly one box: the first step that fails ends the connection, and no later step adds a
    // message of its own.
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].text, text);
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(buttonStates(*window), NotConnected);
    QVERIFY(!window->link().isConnected());
    QCOMPARE(m_line.closed, closed);
}

void ShellTest::connectProbesAfterTheGatewaySettles_data()
{
    QTest::addColumn<int>("lostProbes");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("connected");
    // The first three bytes are the set-up packet and each 64 after them is one probe. One lost
    // probe therefore adds a second 64.
    QTest::newRow("first probe answered") << 0 << QByteArray::fromHex("0a080364") << true;
    QTest::newRow("first probe lost") << 1 << QByteArray::fromHex("0a08036464") << true;
    // The bytes are the same as in the row above: after two unanswered probes there is no third,
    // and the connection fails.
    QTest::newRow("both lost") << 2 << QByteArray::fromHex("0a08036464") << false;
}

// A real gateway needs a few milliseconds to apply its settings: Connect gives it 50 before
// the probe, and one lost probe is not yet a port without a gateway.
void ShellTest::connectProbesAfterTheGatewaySettles()
{
    QFETCH(int, lostProbes);
    QFETCH(QByteArray, written);
    QFETCH(bool, connected);
    m_line.lostProbes = lostProbes;
    // A pauser of its own, so that the first wait recorded is the one Connect makes.
    RecordingPauser pauser;
    auto window =
        makeWindow(fakeLinePorts(m_line), pauser, {QStringLiteral("ttyS0")}, {m_pictureDir.path()});
    window->device().connectGateway();
    QCOMPARE(m_line.written, written);
    QVERIFY(!pauser.waits().empty());
    QCOMPARE(pauser.waits().front().deadline - pauser.waits().front().askedAt,
             std::chrono::nanoseconds(std::chrono::milliseconds(50)));
    QCOMPARE(window->link().isConnected(), connected);
    // A probe that was lost but then answered is not mentioned to the user; only the final failure
    // shows a box.
    QCOMPARE(m_dialogs.shown.size(), connected ? 0 : 1);
}

void ShellTest::demoPortAnswersTheProbe()
{
    // Declared before the window and so destroyed after it: the window's port factory uses the
    // port this bench provides. No FakeLine takes part here.
    DemoBench demo;
    auto window = makeWindow(systemPortFactory({demo.namedPort()}), m_pauser,
                             {QString::fromLatin1(DemoBench::PortName)}, {m_pictureDir.path()});
    window->device().connectGateway();
    QVERIFY(m_dialogs.shown.isEmpty());
    QVERIFY(window->link().isConnected());
    QCOMPARE(buttonStates(*window), Connected);
}

void ShellTest::portChangeWhileConnectedDisconnects()
{
    auto window = makeWindow();
    window->controls().portCombo->setEditText(
        QStringLiteral("ttyS1")); // not connected: nothing happens
    QCOMPARE(buttonStates(*window), NotConnected);
    window->device().connectGateway();
    QCOMPARE(buttonStates(*window), Connected);
    // Entry 1 is DEMO. Choosing another port drops the connection and does not open the new one:
    // the buttons end in the unconnected state until Connect is pressed again.
    window->controls().portCombo->setCurrentIndex(1);
    QCOMPARE(buttonStates(*window), NotConnected);
    QVERIFY(!window->link().isConnected());
    QCOMPARE(m_line.closed, 1);
}

void ShellTest::exitClosesPort()
{
    auto window = makeWindow();
    window->show();
    window->device().connectGateway();
    window->controls().exitAction->trigger();
    // The window is hidden but the object still lives, so the port was closed by the Exit action
    // and not by the window's destructor.
    QVERIFY(!window->isVisible());
    QCOMPARE(m_line.closed, 1);
}

void ShellTest::aboutTwiceShowsOneBox()
{
    auto window = makeWindow();
    window->show();
    window->controls().aboutAction->trigger();
    window->controls().aboutAction->trigger();
    // The second trigger must reuse the box already open. It is not modal, so the menu can be
    // reached again while it is up.
    QCOMPARE(window->findChildren<AboutBox *>().size(), 1);
    AboutBox *about = window->controls().aboutBox;
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());

    QList<QUrl> opened;
    // Replacing the hook records the address instead of starting a browser during the test.
    about->openUrl = [&opened](const QUrl &url) { opened << url; };
    QTest::mouseClick(about->makerLink, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(about->isVisible()); // a link does not close the box

    QTest::keyClick(about, Qt::Key_Return);
    QVERIFY(!about->isVisible());
}

void ShellTest::inputDuringOperationIsDiscarded()
{
    auto window = makeWindow();
    window->show();
    {
        // The guard stands in for a running operation, which lasts until the closing brace. Within
        // it clicks and keys have no effect, and close() is refused, leaving the window visible.
        BusyGuard busy(window.get());
        QTest::mouseClick(window->controls().connectButton, Qt::LeftButton);
        QTest::keyClick(window->controls().ta1Edit, Qt::Key_7);
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
    }
    // Checked once the guard is gone: input that had merely been held back would have shown up as
    // an opened port or a changed field.
    QCOMPARE(m_line.opened, 0); // the click was dropped, not queued
    QCOMPARE(window->controls().ta1Edit->text(), QStringLiteral("00"));

    // The same click now opens the port and the window agrees to close, so it was the guard that
    // held both back.
    QTest::mouseClick(window->controls().connectButton, Qt::LeftButton);
    QCOMPARE(m_line.opened, 1);
    QVERIFY(window->close());
}

std::unique_ptr<QObject> makeShellTest()
{
    return std::make_unique<ShellTest>();
}

#include "tst_app_shell.moc"
