// The window in the user's language: Help ▸ Language, and every text set again when it changes.
#include "main_window.h"

#include "about_box.h"
#include "dump_view.h"
#include "late_replies.h"
#include "messages.h"
#include "port_combo.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoGroup>

void MainWindow::buildLanguageMenu()
{
    m_ui.languageMenu = new QMenu(this);
    auto *choices = new QActionGroup(m_ui.languageMenu);
    choices->setExclusive(true);
    const auto choice = [this, choices](WindowLanguage language) {
        QAction *action = m_ui.languageMenu->addAction(QString());
        action->setCheckable(true);
        action->setChecked(m_settings.language() == language);
        choices->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
        return action;
    };
    m_ui.asDescribedAction = choice(WindowLanguage::AsDescribed);
    m_ui.englishAction = choice(WindowLanguage::English);
    m_ui.russianAction = choice(WindowLanguage::Russian);
    // Each language is named in itself, so that a user who reads only that one finds it: these
    // two names are never translated.
    m_ui.englishAction->setText(QStringLiteral("English"));
    m_ui.russianAction->setText(QStringLiteral("Русский"));
    m_ui.languageMenu->setToolTipsVisible(true);
    // Before About, which stays the last item of Help.
    m_ui.helpMenu->insertMenu(m_ui.aboutAction, m_ui.languageMenu);
    m_ui.helpMenu->insertSeparator(m_ui.aboutAction);
}

void MainWindow::chooseLanguage(WindowLanguage language)
{
    m_settings.setLanguage(language);
    applyWindowLanguage(language);
    // Qt posts the change to every window; the window takes it now, before the menu closes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate()
{
    setWindowTitle(messages::ProgramName);
    m_ui.connectButton->setText(tr("Connect"));
    m_ui.disconnectButton->setText(tr("Disconnect"));
    m_ui.portCombo->setAccessibleName(tr("Port"));
    m_ui.connectionPicture->setAccessibleName(tr("Connection diagram"));
    m_ui.scanButton->setText(tr("Scan 1-Wire Network"));
    m_ui.chipNameEdit->setAccessibleName(tr("Chip"));
    // The labels are sized to their text where they stand.
    const auto caption = [](QLabel *label, const QString &text) {
        label->setText(text);
        label->adjustSize();
    };
    caption(m_ui.foundLabel, tr("Founded:"));
    m_ui.foundEdit->setAccessibleName(tr("Founded"));
    caption(m_ui.selectedLabel, tr("Selected:"));
    m_ui.selectedRomEdit->setAccessibleName(tr("Selected"));
    m_ui.readDataMemoryButton->setText(tr("Read Data Memory"));
    m_ui.writeDataMemoryButton->setText(tr("Write Data Memory"));
    m_ui.readScratchpadButton->setText(tr("Read Scratchpad"));
    m_ui.writeScratchpadButton->setText(tr("Write Scratchpad"));
    m_ui.copyScratchpadButton->setText(tr("Copy Scratchpad to Memory"));
    caption(m_ui.testLabel, tr("Test"));
    m_ui.testEdit->setAccessibleName(tr("Test"));
    m_ui.romList->setHorizontalHeaderLabels({tr("Index"), tr("ROM Number")});
    m_ui.romList->setAccessibleName(tr("ROM list"));
    m_ui.statusLine->setAccessibleName(tr("Status"));

    for (int index = 0; index < TabCount; ++index) {
        TabViews &views = tab(index);
        const QString name = tabName(index);
        m_ui.tabWidget->setTabText(index, name);
        caption(views.dataMemoryCaption, tr("EEPROM Data Memory:"));
        caption(views.scratchpadCaption, tr("Scratchpad:"));
        views.dataMemoryView->setAccessibleName(tr("%1 EEPROM Data Memory").arg(name));
        views.scratchpadView->setAccessibleName(tr("%1 Scratchpad").arg(name));
        m_documents.showTabChanged(index);
    }

    // The ampersands are mnemonics (Alt+F, Alt+E, Alt+D, Alt+H): the menus still read "File",
    // "Edit", "Device" and "Help".
    m_ui.fileMenu->setTitle(tr("&File"));
    m_ui.openAction->setText(tr("Open Data Memory..."));
    m_ui.saveAction->setText(tr("Save Data Memory"));
    m_ui.saveAsAction->setText(tr("Save Data Memory as..."));
    m_ui.recentFilesMenu->setTitle(tr("Recent Files"));
    m_ui.stationAction->setText(tr("Production Station..."));
    m_ui.exitAction->setText(tr("Exit"));
    m_ui.editMenu->setTitle(tr("&Edit"));
    // The step names stay as they were recorded: only the words Undo and Redo follow.
    m_ui.undoAction->setText(
        stepCommandText(messages::UndoPrefix, m_documents.undoGroup()->undoText()));
    m_ui.redoAction->setText(
        stepCommandText(messages::RedoPrefix, m_documents.undoGroup()->redoText()));
    m_ui.cutAction->setText(tr("Cut"));
    m_ui.copyAction->setText(tr("Copy"));
    m_ui.pasteAction->setText(tr("Paste"));
    m_ui.selectAllAction->setText(tr("Select All"));
    m_ui.fillAction->setText(tr("Fill Selection..."));
    m_ui.goToAction->setText(tr("Go to Address..."));
    m_ui.findAction->setText(tr("Find..."));
    m_ui.findNextAction->setText(tr("Find Next"));
    m_ui.findPreviousAction->setText(tr("Find Previous"));
    m_ui.checksumAction->setText(tr("Checksum..."));
    m_ui.compareTabMenu->setTitle(tr("Compare Tab with"));
    for (int index = 0; index < TabCount; ++index)
        m_ui.compareTabActions[index]->setText(tabName(index));
    m_ui.compareFileAction->setText(tr("File..."));
    m_ui.nextDifferenceAction->setText(tr("Next Difference"));
    m_ui.previousDifferenceAction->setText(tr("Previous Difference"));
    m_ui.wideRowsAction->setText(tr("16 Bytes per Row"));
    m_ui.deviceMenu->setTitle(tr("&Device"));
    m_ui.compareAction->setText(tr("Compare Data Memory with Chip"));
    m_ui.fastPaceAction->setText(tr("&Fast Pace"));
    m_ui.noisyLineAction->setText(tr("&Retry on a Noisy Line"));
    m_ui.detailedProgressAction->setText(tr("&Detailed Progress"));
    m_ui.helpMenu->setTitle(tr("&Help"));
    m_ui.aboutAction->setText(tr("About"));
    m_ui.diagnoseAction->setText(tr("&Diagnose Connection..."));
    m_ui.selectRomAction->setText(tr("Select ROM"));
    m_ui.languageMenu->setTitle(tr("&Language"));
    m_ui.languageMenu->menuAction()->setToolTip(tr("The language of the window's texts."));
    m_ui.asDescribedAction->setText(tr("As described"));
    m_ui.asDescribedAction->setToolTip(
        tr("Captions, menus and tips in English, messages in Russian, as the program always was."));
    m_ui.englishAction->setToolTip(tr("Every text of the window in English."));
    m_ui.russianAction->setToolTip(tr("Every text of the window in Russian."));

    setToolTips();
    // The advice on late replies, told at Connect, stays on the status line while connected.
    if (m_device.link().isConnected()) {
        const LateRepliesNotice late =
            lateRepliesNotice(m_device.link(), m_ui.portCombo->currentText());
        if (!late.advice.isEmpty())
            m_ui.statusLine->setToolTip(late.advice);
    }

    // A message the status line shows for a moment stays as it was said.
    m_documents.refreshTabStatusTexts();

    // The About box is built in the language in force; one that is open stays open.
    if (m_ui.aboutBox) {
        const bool shown = m_ui.aboutBox->isVisible();
        auto *fresh = new AboutBox(this);
        fresh->openUrl = m_ui.aboutBox->openUrl;
        delete m_ui.aboutBox;
        m_ui.aboutBox = fresh;
        if (shown)
            m_ui.aboutBox->show();
    }
}
