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

QList<bool> buttonStates(MainWindow &form)
{
    return {form.controls().readDataMemoryButton->isEnabled(),
            form.controls().writeDataMemoryButton->isEnabled(),
            form.controls().connectButton->isEnabled(),
            form.controls().disconnectButton->isEnabled(),
            form.controls().scanButton->isEnabled(),
            form.controls().readScratchpadButton->isEnabled(),
            form.controls().writeScratchpadButton->isEnabled(),
            form.controls().copyScratchpadButton->isEnabled()};
}

const QList<bool> Connected{true, true, false, true, true, true, true, true};
const QList<bool> NotConnected{false, false, true, false, false, false, false, false};

} // namespace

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
    std::unique_ptr<MainWindow> makeForm(const QStringList &pictureFolders);
    std::unique_ptr<MainWindow> makeForm() { return makeForm({m_pictureDir.path()}); }

    ScriptedDialogs m_dialogs;
    NoPauser m_pauser;
    FakeLine m_line;
    QTemporaryDir m_pictureDir;
};

std::unique_ptr<MainWindow> ShellTest::makeForm(const QStringList &pictureFolders)
{
    auto factory = [this](const QString &) -> std::unique_ptr<Port> {
        return std::make_unique<FakePort>(m_line);
    };
    return std::make_unique<MainWindow>(
        MainWindow::Environment{m_dialogs,
                                factory,
                                m_pauser,
                                {QStringLiteral("ttyS0"), QStringLiteral("DEMO")},
                                pictureFolders});
}

void ShellTest::init()
{
    m_dialogs = ScriptedDialogs();
    m_line = FakeLine();
    QImage picture(145, 67, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(m_pictureDir.filePath(QStringLiteral("DS24B33.jpg"))));
}

void ShellTest::startUpState()
{
    auto form = makeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("DS24B33 Programmer"));
    // A fixed layout: no resizing, no maximise button, and all of it on the screen.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form->screen()->availableGeometry().contains(form->frameGeometry()));
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(buttonStates(*form), NotConnected);
    QCOMPARE(form->controls().chipNameEdit->text(), QStringLiteral("DS24B33"));
    QCOMPARE(form->controls().foundEdit->text(), QStringLiteral("0"));
    QCOMPARE(form->controls().selectedRomEdit->text(), QStringLiteral("FF FF FF FF FF FF FF FF "));
    for (QLineEdit *field : {form->controls().ta1Edit, form->controls().ta2Edit,
                             form->controls().esEdit, form->controls().testEdit})
        QCOMPARE(field->text(), QStringLiteral("00"));
    QVERIFY(!form->controls().ta1Edit->isReadOnly() && !form->controls().ta2Edit->isReadOnly());
    QVERIFY(form->controls().esEdit->isReadOnly() && form->controls().testEdit->isReadOnly());
    QCOMPARE(form->controls().portCombo->currentText(), QStringLiteral("ttyS0"));
    QVERIFY(form->controls().portCombo->isEditable());
    QCOMPARE(form->controls().romList->horizontalHeaderItem(0)->text(), QStringLiteral("Index"));
    QCOMPARE(form->controls().romList->horizontalHeaderItem(1)->text(),
             QStringLiteral("ROM Number"));
    QCOMPARE(form->controls().romList->rowCount(), 1);
    QCOMPARE(form->controls().tabWidget->count(), 3);
    QCOMPARE(form->controls().tabWidget->tabText(2), QStringLiteral("Page 3"));
    QCOMPARE(form->controls().tabWidget->currentIndex(), 0);
    QVERIFY(!form->controls().connectionPicture->pixmap().isNull());
    QVERIFY(form->controls().statusLine->text().isEmpty());
    QCOMPARE(form->selectedRom(), (std::array<std::uint8_t, 8>{}));
    QCOMPARE(form->tab(1).dataMemory.length(), 2942);
    QCOMPARE(form->tab(2).scratchpad.length(), 182);
}

void ShellTest::placementKeepsTheWholeWindowOnScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("fits: centred")
        << QRect(0, 0, 1920, 1040) << QSize(402, 600) << QPoint(759, 220);
    // 1366 x 768 at 150 %: 911 x 512, less a 27-pixel panel; the window is taller than that.
    QTest::newRow("taller than the area: title on screen")
        << QRect(0, 27, 911, 485) << QSize(404, 630) << QPoint(253, 27);
    QTest::newRow("second screen on the right")
        << QRect(1920, 0, 1280, 1024) << QSize(402, 600) << QPoint(2359, 212);
    QTest::newRow("panel on the left, just fits")
        << QRect(64, 0, 576, 480) << QSize(404, 470) << QPoint(150, 5);
    QTest::newRow("wider and taller: top-left corner on screen")
        << QRect(10, 20, 320, 240) << QSize(404, 630) << QPoint(10, 20);
}

void ShellTest::placementKeepsTheWholeWindowOnScreen()
{
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QPoint, placed);
    QCOMPARE(placeWindow(available, frame), placed);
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
    QTest::newRow("narrow and low") << QSize(300, 300) << true;
}

void ShellTest::smallScreenScrollsTheLayout()
{
    QFETCH(QSize, available);
    QFETCH(bool, scrolls);
    auto form = makeForm();
    const QSize whole = form->size();
    const QSize frame(8, 30);
    form->fitToScreen(QRect(QPoint(0, 0), available), frame);
    QCOMPARE(form->layoutScrollArea() != nullptr, scrolls);
    QCOMPARE(form->minimumSize(), form->maximumSize()); // still a fixed size
    if (!scrolls) {
        QCOMPARE(form->size(), whole);
        return;
    }
    QVERIFY(form->width() + frame.width() <= available.width());
    QVERIFY(form->height() + frame.height() <= available.height());
    // Every control can be scrolled into sight: the status line at the bottom for one.
    form->show();
    form->layoutScrollArea()->ensureWidgetVisible(form->controls().statusLine);
    QVERIFY(!form->controls().statusLine->visibleRegion().isEmpty());
}

void ShellTest::missingPictureIsReportedOnce()
{
    QTemporaryDir empty;
    auto form = makeForm({empty.path()});
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    const QStringList lines = m_dialogs.shown[0].text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Невозможно отобразить схему подключения,"));
    QVERIFY(form->controls().connectionPicture->pixmap().isNull());
    QCOMPARE(buttonStates(*form), NotConnected);
}

void ShellTest::connectAndDisconnect()
{
    auto form = makeForm();
    form->connectGateway();
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(buttonStates(*form), Connected);
    // The set-up packet, then one read-bit command that the gateway answers.
    QCOMPARE(m_line.written, QByteArray::fromHex("0a080364"));

    form->disconnectGateway();
    QCOMPARE(buttonStates(*form), NotConnected);
    QCOMPARE(m_line.closed, 1);
    QVERIFY(!form->link().isConnected());
}

void ShellTest::connectFailures_data()
{
    QTest::addColumn<int>("openFailure");
    QTest::addColumn<int>("configureResult");
    QTest::addColumn<bool>("writeOk");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("text");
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

    auto form = makeForm();
    form->connectGateway();
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].text, text);
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(buttonStates(*form), NotConnected);
    QVERIFY(!form->link().isConnected());
    QCOMPARE(m_line.closed, closed);
}

void ShellTest::connectProbesAfterTheGatewaySettles_data()
{
    QTest::addColumn<int>("lostProbes");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("connected");
    QTest::newRow("first probe answered") << 0 << QByteArray::fromHex("0a080364") << true;
    QTest::newRow("first probe lost") << 1 << QByteArray::fromHex("0a08036464") << true;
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
    RecordingPauser pauser;
    auto factory = [this](const QString &) -> std::unique_ptr<Port> {
        return std::make_unique<FakePort>(m_line);
    };
    MainWindow form(MainWindow::Environment{
        m_dialogs, factory, pauser, {QStringLiteral("ttyS0")}, {m_pictureDir.path()}});
    form.connectGateway();
    QCOMPARE(m_line.written, written);
    QVERIFY(!pauser.waits().empty());
    QCOMPARE(pauser.waits().front().deadline - pauser.waits().front().askedAt,
             std::chrono::nanoseconds(std::chrono::milliseconds(50)));
    QCOMPARE(form.link().isConnected(), connected);
    QCOMPARE(m_dialogs.shown.size(), connected ? 0 : 1);
}

void ShellTest::demoPortAnswersTheProbe()
{
    DemoBench demo;
    auto form = std::make_unique<MainWindow>(
        MainWindow::Environment{m_dialogs,
                                systemPortFactory({demo.namedPort()}),
                                m_pauser,
                                {QString::fromLatin1(DemoBench::PortName)},
                                {m_pictureDir.path()}});
    form->connectGateway();
    QVERIFY(m_dialogs.shown.isEmpty());
    QVERIFY(form->link().isConnected());
    QCOMPARE(buttonStates(*form), Connected);
}

void ShellTest::portChangeWhileConnectedDisconnects()
{
    auto form = makeForm();
    form->controls().portCombo->setEditText(
        QStringLiteral("ttyS1")); // not connected: nothing happens
    QCOMPARE(buttonStates(*form), NotConnected);
    form->connectGateway();
    QCOMPARE(buttonStates(*form), Connected);
    form->controls().portCombo->setCurrentIndex(1);
    QCOMPARE(buttonStates(*form), NotConnected);
    QVERIFY(!form->link().isConnected());
    QCOMPARE(m_line.closed, 1);
}

void ShellTest::exitClosesPort()
{
    auto form = makeForm();
    form->show();
    form->connectGateway();
    form->controls().exitAction->trigger();
    QVERIFY(!form->isVisible());
    QCOMPARE(m_line.closed, 1);
}

void ShellTest::aboutTwiceShowsOneBox()
{
    auto form = makeForm();
    form->show();
    form->controls().aboutAction->trigger();
    form->controls().aboutAction->trigger();
    QCOMPARE(form->findChildren<AboutBox *>().size(), 1);
    AboutBox *about = form->controls().aboutBox;
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());

    QList<QUrl> opened;
    about->openUrl = [&opened](const QUrl &url) { opened << url; };
    QTest::mouseClick(about->makerLink, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(about->isVisible()); // a link does not close the box

    QTest::keyClick(about, Qt::Key_Return);
    QVERIFY(!about->isVisible());
}

void ShellTest::inputDuringOperationIsDiscarded()
{
    auto form = makeForm();
    form->show();
    {
        BusyGuard busy(form.get());
        QTest::mouseClick(form->controls().connectButton, Qt::LeftButton);
        QTest::keyClick(form->controls().ta1Edit, Qt::Key_7);
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
    }
    QCOMPARE(m_line.opened, 0); // the click was dropped, not queued
    QCOMPARE(form->controls().ta1Edit->text(), QStringLiteral("00"));

    QTest::mouseClick(form->controls().connectButton, Qt::LeftButton);
    QCOMPARE(m_line.opened, 1);
    QVERIFY(form->close());
}

std::unique_ptr<QObject> makeShellTest()
{
    return std::make_unique<ShellTest>();
}

#include "tst_app_shell.moc"
