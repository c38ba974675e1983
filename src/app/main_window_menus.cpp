// The main window's menus: File with its Recent Files, Edit, Device, Help and the ROM list's
// context menu. Each item calls into the part of the window that does the work: the tabs as
// documents for the files and the edits, the device part for the chip.
#include "main_window.h"

#include "bench_tools.h"
#include "dump_view.h"
#include "messages.h"
#include "wide_rows.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QUndoGroup>

namespace {

// The platform's key for a command, or the common one where the platform has none (Windows
// has no standard key for Save As or Quit).
QKeySequence standardOr(QKeySequence::StandardKey key, const QString &fallback)
{
    const QKeySequence standard(key);
    return standard.isEmpty() ? QKeySequence(fallback) : standard;
}

} // namespace

void MainWindow::buildMenus()
{
    m_ui.fileMenu = menuBar()->addMenu(QString());
    m_ui.openAction =
        m_ui.fileMenu->addAction(QString(), &m_documents, &TabDocuments::openDataMemory);
    m_ui.openAction->setShortcut(QKeySequence::Open);
    m_ui.saveAction =
        m_ui.fileMenu->addAction(QString(), &m_documents, &TabDocuments::saveDataMemory);
    m_ui.saveAction->setShortcut(QKeySequence::Save);
    m_ui.saveAsAction =
        m_ui.fileMenu->addAction(QString(), &m_documents, &TabDocuments::saveDataMemoryAs);
    m_ui.saveAsAction->setShortcut(
        standardOr(QKeySequence::SaveAs, QStringLiteral("Ctrl+Shift+S")));
    m_ui.fileMenu->addSeparator();
    m_ui.stationAction = m_ui.fileMenu->addAction(QString(), this, &MainWindow::openStation);
    m_ui.fileMenu->addSeparator();
    m_ui.exitAction = m_ui.fileMenu->addAction(QString(), this, &MainWindow::exitProgram);
    m_ui.exitAction->setShortcut(standardOr(QKeySequence::Quit, QStringLiteral("Ctrl+Q")));

    m_ui.helpMenu = menuBar()->addMenu(QString());
    m_ui.diagnoseAction = m_ui.helpMenu->addAction(QString(), this, &MainWindow::showDiagnosis);
    m_ui.aboutAction = m_ui.helpMenu->addAction(QString(), this, &MainWindow::showAbout);

    m_ui.romListMenu = new QMenu(this);
    m_ui.selectRomAction =
        m_ui.romListMenu->addAction(QString(), &m_device, &WindowDevice::selectRom);
    connect(m_ui.romList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) {
                m_ui.romListMenu->popup(m_ui.romList->viewport()->mapToGlobal(position));
            });
    for (QMenu *menu : {m_ui.fileMenu, m_ui.helpMenu, m_ui.romListMenu})
        menu->setToolTipsVisible(true);
}

void MainWindow::buildEditMenu()
{
    QUndoGroup *undoGroup = m_documents.undoGroup();
    // The shortcuts are spelled out rather than taken from the platform's standard keys, which on
    // Linux add Shift+Delete, Shift+Insert, Ctrl+Insert and Alt+Backspace: in a dump those keys
    // keep erasing and moving as they always have.
    m_ui.editMenu = new QMenu(this);
    m_ui.undoAction = m_ui.editMenu->addAction(QString(), &m_documents, &TabDocuments::undo);
    m_ui.undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_ui.redoAction = m_ui.editMenu->addAction(QString(), &m_documents, &TabDocuments::redo);
    m_ui.redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_ui.editMenu->addSeparator();
    m_ui.cutAction = m_ui.editMenu->addAction(QString(), &m_documents, &TabDocuments::cutSelection);
    m_ui.cutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_ui.copyAction =
        m_ui.editMenu->addAction(QString(), &m_documents, &TabDocuments::copySelection);
    m_ui.copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_ui.pasteAction = m_ui.editMenu->addAction(QString(), &m_documents, &TabDocuments::paste);
    m_ui.pasteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    m_ui.editMenu->addSeparator();
    m_ui.selectAllAction =
        m_ui.editMenu->addAction(QString(), &m_documents, &TabDocuments::selectAll);
    m_ui.selectAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_ui.fillAction =
        m_ui.editMenu->addAction(QString(), &m_documents, &TabDocuments::fillSelection);
    m_ui.editMenu->addSeparator();
    m_ui.goToAction = m_ui.editMenu->addAction(QString(), &m_documents, &TabDocuments::goToAddress);
    m_ui.goToAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    // The menu shows what Undo and Redo would undo ("Undo Typing", "Redo Paste").
    m_ui.undoAction->setEnabled(false);
    m_ui.redoAction->setEnabled(false);
    connect(undoGroup, &QUndoGroup::canUndoChanged, m_ui.undoAction, &QAction::setEnabled);
    connect(undoGroup, &QUndoGroup::canRedoChanged, m_ui.redoAction, &QAction::setEnabled);
    // The lambdas hold the actions, not the window: the views' undo stacks leave the group while
    // the window is being destroyed, and the group then announces an empty text.
    connect(undoGroup, &QUndoGroup::undoTextChanged, m_ui.undoAction,
            [action = m_ui.undoAction](const QString &step) {
                action->setText(stepCommandText(messages::UndoPrefix, step));
            });
    connect(undoGroup, &QUndoGroup::redoTextChanged, m_ui.redoAction,
            [action = m_ui.redoAction](const QString &step) {
                action->setText(stepCommandText(messages::RedoPrefix, step));
            });
    // After File, before Help; Alt+E opens it.
    menuBar()->insertMenu(m_ui.helpMenu->menuAction(), m_ui.editMenu);
    m_ui.editMenu->setToolTipsVisible(true);
}

QString MainWindow::stepCommandText(const QString &prefix, const QString &step)
{
    return step.isEmpty() ? prefix : prefix + QLatin1Char(' ') + step;
}

void MainWindow::buildDeviceMenu()
{
    m_ui.deviceMenu = new QMenu(this);
    m_ui.compareAction =
        m_ui.deviceMenu->addAction(QString(), &m_device, &WindowDevice::compareWithChip);
    m_ui.compareAction->setEnabled(false);
    m_ui.deviceMenu->addSeparator();
    m_ui.fastPaceAction = m_ui.deviceMenu->addAction(QString());
    m_ui.fastPaceAction->setCheckable(true);
    m_ui.fastPaceAction->setChecked(m_settings.fastPace());
    connect(m_ui.fastPaceAction, &QAction::toggled, this,
            [this](bool on) { m_settings.setFastPace(on); });
    m_ui.noisyLineAction = m_ui.deviceMenu->addAction(QString());
    m_ui.noisyLineAction->setCheckable(true);
    m_ui.noisyLineAction->setChecked(m_settings.retryOnNoisyLine());
    connect(m_ui.noisyLineAction, &QAction::toggled, this,
            [this](bool on) { m_settings.setRetryOnNoisyLine(on); });
    m_ui.detailedProgressAction = m_ui.deviceMenu->addAction(QString());
    m_ui.detailedProgressAction->setCheckable(true);
    m_ui.detailedProgressAction->setChecked(m_settings.detailedProgress());
    connect(m_ui.detailedProgressAction, &QAction::toggled, this,
            [this](bool on) { m_settings.setDetailedProgress(on); });
    // After Edit, before Help; Alt+D opens it.
    menuBar()->insertMenu(m_ui.helpMenu->menuAction(), m_ui.deviceMenu);
    m_ui.deviceMenu->setToolTipsVisible(true);
}

void MainWindow::buildRecentFilesMenu()
{
    m_ui.recentFilesMenu = new QMenu(this);
    m_ui.fileMenu->insertMenu(m_ui.exitAction, m_ui.recentFilesMenu);
    m_ui.fileMenu->insertSeparator(m_ui.exitAction);
    updateRecentFilesMenu();
    m_ui.recentFilesMenu->setToolTipsVisible(true);
}

void MainWindow::updateRecentFilesMenu()
{
    m_ui.recentFilesMenu->clear();
    const QStringList files = m_settings.recentFiles();
    for (int index = 0; index < files.size(); ++index) {
        const QString &fileName = files[index];
        // "&1 image.bin": a number to choose it by keyboard, the name, and the folder as a tip.
        QAction *item = m_ui.recentFilesMenu->addAction(
            QStringLiteral("&%1 %2").arg(index + 1).arg(
                QFileInfo(fileName).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))),
            &m_documents, [this, fileName] { m_documents.openRecentFile(fileName); });
        item->setToolTip(QDir::toNativeSeparators(fileName));
        item->setStatusTip(QDir::toNativeSeparators(fileName));
    }
    m_ui.recentFilesMenu->setEnabled(!files.isEmpty());
}

void MainWindow::buildBenchMenus()
{
    m_bench = new BenchTools(*this, m_documents, m_dialogs, m_settings, m_ui.statusLine);
    m_ui.editMenu->addSeparator();
    m_ui.findAction = m_ui.editMenu->addAction(QString(), m_bench, &BenchTools::find);
    m_ui.findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_ui.findNextAction = m_ui.editMenu->addAction(QString(), m_bench, &BenchTools::findNext);
    m_ui.findNextAction->setShortcut(QKeySequence(Qt::Key_F3));
    m_ui.findPreviousAction =
        m_ui.editMenu->addAction(QString(), m_bench, &BenchTools::findPrevious);
    m_ui.findPreviousAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    m_ui.editMenu->addSeparator();
    m_ui.checksumAction = m_ui.editMenu->addAction(QString(), m_bench, &BenchTools::showChecksum);
    m_ui.compareTabMenu = m_ui.editMenu->addMenu(QString());
    for (int index = 0; index < TabCount; ++index)
        m_ui.compareTabActions.append(m_ui.compareTabMenu->addAction(
            QString(), m_bench, [this, index] { m_bench->compareWithTab(index); }));
    m_ui.compareTabMenu->addSeparator();
    m_ui.compareFileAction =
        m_ui.compareTabMenu->addAction(QString(), m_bench, &BenchTools::compareWithFile);
    // The tab itself is not among those it can be compared with.
    connect(m_ui.compareTabMenu, &QMenu::aboutToShow, this, [this] {
        for (int index = 0; index < TabCount; ++index)
            m_ui.compareTabActions[index]->setVisible(index != m_ui.tabWidget->currentIndex());
    });
    m_ui.nextDifferenceAction =
        m_ui.editMenu->addAction(QString(), m_bench, &BenchTools::nextDifference);
    m_ui.nextDifferenceAction->setShortcut(QKeySequence(Qt::Key_F6));
    m_ui.previousDifferenceAction =
        m_ui.editMenu->addAction(QString(), m_bench, &BenchTools::previousDifference);
    m_ui.previousDifferenceAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    connect(&m_device, &WindowDevice::comparedWithChip, m_bench,
            [this](DumpView *view, const QByteArray &chip) {
                m_bench->showDifferences(view, chip, tr("Chip"));
            });

    // Goes on the View menu, which the structure window makes.
    m_ui.wideRowsAction = new QAction(this);
    m_ui.wideRowsAction->setCheckable(true);
    m_ui.wideRowsAction->setChecked(m_settings.wideRows());
    connect(m_ui.wideRowsAction, &QAction::toggled, this, [this](bool on) {
        m_settings.setWideRows(on);
        if (m_wideRows)
            m_wideRows->setOn(on);
    });
    m_ui.compareTabMenu->setToolTipsVisible(true);
}
