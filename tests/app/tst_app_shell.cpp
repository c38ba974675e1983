// The window, offscreen: start-up, connecting and the About box.
#include "Unit1.h"
#include "Unit3.h"
#include "app_test_support.h"
#include "busy_guard.h"
#include "scripted_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QList<bool> buttonStates(TForm1 &form)
{
    return {form.Button1->isEnabled(), form.Button2->isEnabled(), form.Button3->isEnabled(),
            form.Button4->isEnabled(), form.Button5->isEnabled(), form.Button6->isEnabled(),
            form.Button7->isEnabled(), form.Button8->isEnabled()};
}

const QList<bool> Connected{true, true, false, true, true, true, true, true};
const QList<bool> NotConnected{false, false, true, false, false, false, false, false};

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void init();
    void startUpState();
    void missingPictureIsReportedOnce();
    void connectAndDisconnect();
    void connectFailures_data();
    void connectFailures();
    void portChangeWhileConnectedDisconnects();
    void exitClosesPort();
    void aboutTwiceShowsOneBox();
    void inputDuringOperationIsDiscarded();

private:
    std::unique_ptr<TForm1> makeForm(const QStringList &pictureFolders);
    std::unique_ptr<TForm1> makeForm() { return makeForm({m_pictureDir.path()}); }

    ScriptedDialogs m_dialogs;
    NoPauser m_pauser;
    FakeLine m_line;
    QTemporaryDir m_pictureDir;
};

std::unique_ptr<TForm1> TestApp::makeForm(const QStringList &pictureFolders)
{
    auto factory = [this](const QString &) -> std::unique_ptr<Port> {
        return std::make_unique<FakePort>(m_line);
    };
    return std::make_unique<TForm1>(
        TForm1::Environment{m_dialogs,
                            factory,
                            m_pauser,
                            {QStringLiteral("ttyS0"), QStringLiteral("DEMO")},
                            pictureFolders});
}

void TestApp::init()
{
    m_dialogs = ScriptedDialogs();
    m_line = FakeLine();
    QImage picture(145, 67, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(m_pictureDir.filePath(QStringLiteral("DS24B33.jpg"))));
}

void TestApp::startUpState()
{
    auto form = makeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("DS24B33 Programmer"));
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(buttonStates(*form), NotConnected);
    QCOMPARE(form->Edit1->text(), QStringLiteral("DS24B33"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("0"));
    QCOMPARE(form->Edit3->text(), QStringLiteral("FF FF FF FF FF FF FF FF "));
    for (QLineEdit *field : {form->Edit4, form->Edit5, form->Edit6, form->Edit7})
        QCOMPARE(field->text(), QStringLiteral("00"));
    QVERIFY(!form->Edit4->isReadOnly() && !form->Edit5->isReadOnly());
    QVERIFY(form->Edit6->isReadOnly() && form->Edit7->isReadOnly());
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("ttyS0"));
    QVERIFY(form->ComboBox1->isEditable());
    QCOMPARE(form->StringGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Index"));
    QCOMPARE(form->StringGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("ROM Number"));
    QCOMPARE(form->StringGrid1->rowCount(), 1);
    QCOMPARE(form->PageControl1->count(), 3);
    QCOMPARE(form->PageControl1->tabText(2), QStringLiteral("Page 3"));
    QCOMPARE(form->PageControl1->currentIndex(), 0);
    QVERIFY(!form->Image1->pixmap().isNull());
    QVERIFY(form->StaticText1->text().isEmpty());
    QCOMPARE(form->SelectedRom, (std::array<std::uint8_t, 8>{}));
    QCOMPARE(form->dataMemory(1).length(), 2942);
    QCOMPARE(form->scratchpad(2).length(), 182);
}

void TestApp::missingPictureIsReportedOnce()
{
    QTemporaryDir empty;
    auto form = makeForm({empty.path()});
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    const QStringList lines = m_dialogs.shown[0].text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Невозможно отобразить схему подключения,"));
    QVERIFY(form->Image1->pixmap().isNull());
    QCOMPARE(buttonStates(*form), NotConnected);
}

void TestApp::connectAndDisconnect()
{
    auto form = makeForm();
    form->Button3Click();
    QVERIFY(m_dialogs.shown.isEmpty());
    QCOMPARE(buttonStates(*form), Connected);
    QCOMPARE(m_line.written, QByteArray::fromHex("0a0803"));

    form->Button4Click();
    QCOMPARE(buttonStates(*form), NotConnected);
    QCOMPARE(m_line.closed, 1);
    QVERIFY(!form->link().isConnected());
}

void TestApp::connectFailures_data()
{
    QTest::addColumn<int>("openFailure");
    QTest::addColumn<int>("configureResult");
    QTest::addColumn<bool>("writeOk");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("closed");

    const int ok = int(PortFailure::None);
    const int configured = int(PortConfigureResult::Configured);
    QTest::newRow("open") << int(PortFailure::NotFound) << configured << true
                          << "Ошибка открытия порта" << 0;
    QTest::newRow("busy") << int(PortFailure::Busy) << configured << true << "Ошибка открытия порта"
                          << 0;
    QTest::newRow("read settings") << ok << int(PortConfigureResult::ReadSettingsFailed) << true
                                   << "Ошибка получения параметров порта" << 1;
    QTest::newRow("write settings") << ok << int(PortConfigureResult::WriteSettingsFailed) << true
                                    << "Ошибка установки параметров порта" << 1;
    QTest::newRow("set-up packet") << ok << configured << false << "Ошибка настройки шлюза" << 1;
}

void TestApp::connectFailures()
{
    QFETCH(int, openFailure);
    QFETCH(int, configureResult);
    QFETCH(bool, writeOk);
    QFETCH(QString, firstLine);
    QFETCH(int, closed);
    m_line.openResult.failure = PortFailure(openFailure);
    m_line.configureResult = PortConfigureResult(configureResult);
    m_line.writeOk = writeOk;

    auto form = makeForm();
    form->Button3Click();
    QCOMPARE(m_dialogs.shown.size(), 1);
    QCOMPARE(m_dialogs.shown[0].text.split(QLatin1Char('\n')).first(), firstLine);
    QCOMPARE(m_dialogs.shown[0].caption, QStringLiteral("Error"));
    QCOMPARE(buttonStates(*form), NotConnected);
    QVERIFY(!form->link().isConnected());
    QCOMPARE(m_line.closed, closed);
}

void TestApp::portChangeWhileConnectedDisconnects()
{
    auto form = makeForm();
    form->ComboBox1->setEditText(QStringLiteral("ttyS1")); // not connected: nothing happens
    QCOMPARE(buttonStates(*form), NotConnected);
    form->Button3Click();
    QCOMPARE(buttonStates(*form), Connected);
    form->ComboBox1->setCurrentIndex(1);
    QCOMPARE(buttonStates(*form), NotConnected);
    QVERIFY(!form->link().isConnected());
    QCOMPARE(m_line.closed, 1);
}

void TestApp::exitClosesPort()
{
    auto form = makeForm();
    form->show();
    form->Button3Click();
    form->Exit1->trigger();
    QVERIFY(!form->isVisible());
    QCOMPARE(m_line.closed, 1);
}

void TestApp::aboutTwiceShowsOneBox()
{
    auto form = makeForm();
    form->show();
    form->About1->trigger();
    form->About1->trigger();
    QCOMPARE(form->findChildren<TAboutBox *>().size(), 1);
    TAboutBox *about = form->AboutBox;
    QVERIFY(about->isVisible());
    QVERIFY(!about->isModal());

    QList<QUrl> opened;
    about->openUrl = [&opened](const QUrl &url) { opened << url; };
    QTest::mouseClick(about->Label7, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QVERIFY(about->isVisible()); // a link does not close the box

    QTest::keyClick(about, Qt::Key_Escape);
    QVERIFY(about->isVisible()); // only OK or Enter closes it
    QTest::keyClick(about, Qt::Key_Return);
    QVERIFY(!about->isVisible());
}

void TestApp::inputDuringOperationIsDiscarded()
{
    auto form = makeForm();
    form->show();
    {
        BusyGuard busy(form.get());
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QTest::keyClick(form->Edit4, Qt::Key_7);
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
    }
    QCOMPARE(m_line.opened, 0); // the click was dropped, not queued
    QCOMPARE(form->Edit4->text(), QStringLiteral("00"));

    QTest::mouseClick(form->Button3, Qt::LeftButton);
    QCOMPARE(m_line.opened, 1);
    QVERIFY(form->close());
}

int runShellTests(int argc, char *argv[])
{
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_shell.moc"
