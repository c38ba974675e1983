// Help ▸ Diagnose Connection…, offscreen, on the DEMO port.
#include "demo_bench.h"
#include "diagnose_dialog.h"
#include "main_window.h"
#include "port_factory.h"
#include "recording_pauser.h"
#include "scripted_dialogs.h"
#include "window_language.h"
#include "window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QTextBrowser>

// Test data is stored by metatype, so the enum has to be known to it before it can be a column.
Q_DECLARE_METATYPE(WindowLanguage)

class DiagnoseDialogTest : public QObject {
    Q_OBJECT

private slots:
    void checksThePortTheWindowShows_data();
    void checksThePortTheWindowShows();
    void leavesTheWindowsConnectionAlone();

private:
    // The window can open just the bench's simulated port, and gets its name for the port list.
    [[nodiscard]] std::unique_ptr<MainWindow> makeWindow()
    {
        return makeTestWindow(m_dialogs, systemPortFactory({m_demo.namedPort()}), m_pauser,
                              {{QString::fromLatin1(DemoBench::PortName)}, {}});
    }

    // There is no init(), so both tests share these members. Each window is local to its test and
    // is gone before them.
    DemoBench m_demo;
    ScriptedDialogs m_dialogs;
    RecordingPauser m_pauser;
};

void DiagnoseDialogTest::checksThePortTheWindowShows_data()
{
    QTest::addColumn<WindowLanguage>("language");
    QTest::addColumn<QString>("bus");
    QTest::addColumn<QString>("summary");
    // The bench has two chips on its bus, and the check has to count both. The two languages put
    // the number in different places, so the whole phrase is compared.
    QTest::newRow("as described") << WindowLanguage::AsDescribed << "Bus: 2 DS24B33"
                                  << "DEMO can program a chip.";
    QTest::newRow("Russian") << WindowLanguage::Russian << "Шина: DS24B33: 2"
                             << "Через DEMO можно программировать микросхему.";
}

// The menu opens the dialog on the window's port; its checks end with what the port can do,
// in the window's language.
void DiagnoseDialogTest::checksThePortTheWindowShows()
{
    QFETCH(WindowLanguage, language);
    QFETCH(QString, bus);
    QFETCH(QString, summary);
    auto window = makeWindow();
    // The language is chosen before the dialog is opened, so its texts are in that language from
    // the start.
    window->chooseLanguage(language);
    window->controls().diagnoseAction->trigger();
    DiagnoseDialog *dialog = window->controls().diagnoseDialog;
    // A failed QVERIFY returns, so the pointer is not used below when it is null.
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->portField()->currentText(), QStringLiteral("DEMO"));
    dialog->check();
    // The results are read straight after check(), which therefore has to finish its work before
    // it returns.
    const QString shown = dialog->results()->toPlainText();
    QVERIFY2(shown.contains(bus), qPrintable(shown));
    QVERIFY2(shown.contains(summary), qPrintable(shown));
    // The window is about to go, so this matters for what outlives it: the next test looks for the
    // English "press Disconnect".
    window->chooseLanguage(WindowLanguage::AsDescribed);
}

// A port the window holds is not opened a second time under it.
void DiagnoseDialogTest::leavesTheWindowsConnectionAlone()
{
    auto window = makeWindow();
    // The window must hold the port before the dialog checks it; otherwise the check would open
    // DEMO itself and have no reason to ask for Disconnect.
    window->device().connectGateway();
    QVERIFY(window->link().isConnected());
    window->showDiagnosis();
    window->controls().diagnoseDialog->check();
    QVERIFY(window->controls().diagnoseDialog->results()->toPlainText().contains(
        QStringLiteral("press Disconnect")));
    // The connection made above has to survive the check.
    QVERIFY(window->link().isConnected());
}

QTEST_MAIN(DiagnoseDialogTest)
#include "tst_diagnose_dialog.moc"
