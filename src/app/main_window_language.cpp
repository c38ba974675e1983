// The window in the user's language: Help ▸ Language, and every text set again when it changes.
#include "main_window.h"

#include "about_box.h"
#include "late_replies.h"
#include "messages.h"
#include "port_combo.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoGroup>

#include "dump_view.h"

void MainWindow::buildLanguageMenu()
{
    languageMenu = new QMenu(this);
    auto *choices = new QActionGroup(languageMenu);
    choices->setExclusive(true);
    const auto choice = [this, choices](WindowLanguage language) {
        QAction *action = languageMenu->addAction(QString());
        action->setCheckable(true);
        action->setChecked(m_settings.language() == language);
        choices->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
        return action;
    };
    asDescribedAction = choice(WindowLanguage::AsDescribed);
    englishAction = choice(WindowLanguage::English);
    russianAction = choice(WindowLanguage::Russian);
    // Before About, which stays the last item of Help.
    helpMenu->insertMenu(aboutAction, languageMenu);
    helpMenu->insertSeparator(aboutAction);
    setLanguageMenuTexts();
}

void MainWindow::setLanguageMenuTexts()
{
    languageMenu->setTitle(tr("&Language"));
    languageMenu->menuAction()->setToolTip(tr("The language of the window's texts."));
    languageMenu->setToolTipsVisible(true);
    asDescribedAction->setText(tr("As described"));
    asDescribedAction->setToolTip(
        tr("Captions, menus and tips in English, messages in Russian, as the program always was."));
    // Each language is named in itself, so that a user who reads only that one finds it.
    englishAction->setText(QStringLiteral("English"));
    englishAction->setToolTip(tr("Every text of the window in English."));
    russianAction->setText(QStringLiteral("Русский"));
    russianAction->setToolTip(tr("Every text of the window in Russian."));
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
    connectButton->setText(tr("Connect"));
    disconnectButton->setText(tr("Disconnect"));
    portCombo->setAccessibleName(tr("Port"));
    connectionPicture->setAccessibleName(tr("Connection diagram"));
    scanButton->setText(tr("Scan 1-Wire Network"));
    chipNameEdit->setAccessibleName(tr("Chip"));
    // The labels were sized to their text where they stand.
    foundLabel->setText(tr("Founded:"));
    foundLabel->adjustSize();
    foundEdit->setAccessibleName(tr("Founded"));
    selectedLabel->setText(tr("Selected:"));
    selectedLabel->adjustSize();
    selectedRomEdit->setAccessibleName(tr("Selected"));
    readDataMemoryButton->setText(tr("Read Data Memory"));
    writeDataMemoryButton->setText(tr("Write Data Memory"));
    readScratchpadButton->setText(tr("Read Scratchpad"));
    writeScratchpadButton->setText(tr("Write Scratchpad"));
    copyScratchpadButton->setText(tr("Copy Scratchpad to Memory"));
    testLabel->setText(tr("Test"));
    testLabel->adjustSize();
    testEdit->setAccessibleName(tr("Test"));
    romList->setHorizontalHeaderLabels({tr("Index"), tr("ROM Number")});
    romList->setAccessibleName(tr("ROM list"));
    statusLine->setAccessibleName(tr("Status"));

    for (int index = 0; index < PageCount; ++index) {
        PageViews &views = m_pages[static_cast<std::size_t>(index)];
        const QString pageName = tr("Page %1").arg(index + 1);
        pageTabs->setTabText(index, pageName);
        // Each sheet has two captions: the data memory's above, the scratchpad's below.
        const QList<QLabel *> captions =
            pageTabs->widget(index)->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        if (captions.size() == 2) {
            captions[0]->setText(tr("EEPROM Data Memory:"));
            captions[1]->setText(tr("Scratchpad:"));
            for (QLabel *caption : captions)
                caption->adjustSize();
        }
        views.dataMemoryView->setAccessibleName(tr("%1 EEPROM Data Memory").arg(pageName));
        views.scratchpadView->setAccessibleName(tr("%1 Scratchpad").arg(pageName));
        showPageChanged(index);
    }

    fileMenu->setTitle(tr("&File"));
    openAction->setText(tr("Open Data Memory..."));
    saveAction->setText(tr("Save Data Memory"));
    saveAsAction->setText(tr("Save Data Memory as..."));
    recentFilesMenu->setTitle(tr("Recent Files"));
    exitAction->setText(tr("Exit"));
    editMenu->setTitle(tr("&Edit"));
    // The step names stay as they were recorded: only the words Undo and Redo follow.
    const auto named = [](const QString &prefix, const QString &step) {
        return step.isEmpty() ? prefix : prefix + QLatin1Char(' ') + step;
    };
    undoAction->setText(named(messages::UndoPrefix, m_undoGroup->undoText()));
    redoAction->setText(named(messages::RedoPrefix, m_undoGroup->redoText()));
    cutAction->setText(tr("Cut"));
    copyAction->setText(tr("Copy"));
    pasteAction->setText(tr("Paste"));
    selectAllAction->setText(tr("Select All"));
    fillAction->setText(tr("Fill Selection..."));
    goToAction->setText(tr("Go to Address..."));
    deviceMenu->setTitle(tr("&Device"));
    compareAction->setText(tr("Compare Data Memory with Chip"));
    fastPaceAction->setText(tr("&Fast Pace"));
    noisyLineAction->setText(tr("&Retry on a Noisy Line"));
    helpMenu->setTitle(tr("&Help"));
    aboutAction->setText(tr("About"));
    selectRomAction->setText(tr("Select ROM"));
    setLanguageMenuTexts();

    setToolTips();
    // The advice on late replies, told at Connect, stays on the status line while connected.
    if (m_link.isConnected()) {
        const LateRepliesNotice late = lateRepliesNotice(m_link, portCombo->currentText());
        if (!late.advice.isEmpty())
            statusLine->setToolTip(late.advice);
    }

    // A raw binary file is named on the status line with a word before it; a message the line
    // shows for a moment stays as it was said.
    const bool showingPageStatus = statusLine->text() == currentPage().statusText;
    for (PageViews &views : m_pages) {
        const QString shownName = QDir::toNativeSeparators(views.fileName);
        if (!views.fileName.isEmpty() && views.statusText != shownName
            && views.statusText.endsWith(shownName))
            views.statusText = messages::DataMemoryFilePrefix + shownName;
    }
    if (showingPageStatus)
        statusLine->setText(currentPage().statusText);

    // The About box is built in the language in force; one that is open stays open.
    if (aboutBox) {
        const bool shown = aboutBox->isVisible();
        auto *fresh = new AboutBox(this);
        fresh->openUrl = aboutBox->openUrl;
        delete aboutBox;
        aboutBox = fresh;
        if (shown)
            aboutBox->show();
    }
}
