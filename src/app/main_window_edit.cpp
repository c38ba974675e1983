// The Edit menu of the main window: undo and redo, the clipboard, selecting, filling and going
// to an address in the active dump view. The view does the work on its bytes; the window picks
// the view, asks for values, keeps every change as a named step on that view's undo stack and
// tells the outcome on the status line. None runs during an operation.
#include "main_window.h"

#include "busy_guard.h"
#include "dump_bytes.h"
#include "dump_selection.h"
#include "dump_undo.h"
#include "dump_view.h"
#include "hex_text.h"
#include "messages.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QUndoGroup>
#include <QUndoStack>

namespace {

QString pasteRefusal(const DumpCommandResult &result)
{
    switch (result.status) {
    case DumpCommandResult::Status::NotHex:
        return messages::PasteNotHex.arg(result.offending);
    case DumpCommandResult::Status::NotCp1251:
        return messages::PasteNotCp1251.arg(result.offending);
    case DumpCommandResult::Status::NothingToPaste:
        return messages::PasteNothing;
    default:
        break;
    }
    return {};
}

} // namespace

void MainWindow::buildEditMenus()
{
    m_undoGroup = new QUndoGroup(this);

    // The shortcuts are spelled out rather than taken from the platform's standard keys, which on
    // Linux add Shift+Delete, Shift+Insert, Ctrl+Insert and Alt+Backspace: in a dump those keys
    // keep erasing and moving as they always have.
    m_ui.editMenu = new QMenu(this);
    m_ui.undoAction = m_ui.editMenu->addAction(QString(), this, &MainWindow::undo);
    m_ui.undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_ui.redoAction = m_ui.editMenu->addAction(QString(), this, &MainWindow::redo);
    m_ui.redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_ui.editMenu->addSeparator();
    m_ui.cutAction = m_ui.editMenu->addAction(QString(), this, &MainWindow::cutSelection);
    m_ui.cutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    m_ui.copyAction = m_ui.editMenu->addAction(QString(), this, &MainWindow::copySelection);
    m_ui.copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_ui.pasteAction = m_ui.editMenu->addAction(QString(), this, &MainWindow::paste);
    m_ui.pasteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    m_ui.editMenu->addSeparator();
    m_ui.selectAllAction = m_ui.editMenu->addAction(QString(), this, &MainWindow::selectAll);
    m_ui.selectAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_ui.fillAction = m_ui.editMenu->addAction(QString(), this, &MainWindow::fillSelection);
    m_ui.editMenu->addSeparator();
    m_ui.goToAction = m_ui.editMenu->addAction(QString(), this, &MainWindow::goToAddress);
    m_ui.goToAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    // The menu shows what Undo and Redo would undo ("Undo Typing", "Redo Paste").
    m_ui.undoAction->setEnabled(false);
    m_ui.redoAction->setEnabled(false);
    connect(m_undoGroup, &QUndoGroup::canUndoChanged, m_ui.undoAction, &QAction::setEnabled);
    connect(m_undoGroup, &QUndoGroup::canRedoChanged, m_ui.redoAction, &QAction::setEnabled);
    // The lambdas hold the actions, not the window: the views' undo stacks leave the group while
    // the window is being destroyed, and the group then announces an empty text.
    connect(m_undoGroup, &QUndoGroup::undoTextChanged, m_ui.undoAction,
            [action = m_ui.undoAction](const QString &step) {
                action->setText(stepCommandText(messages::UndoPrefix, step));
            });
    connect(m_undoGroup, &QUndoGroup::redoTextChanged, m_ui.redoAction,
            [action = m_ui.redoAction](const QString &step) {
                action->setText(stepCommandText(messages::RedoPrefix, step));
            });

    m_ui.deviceMenu = new QMenu(this);
    m_ui.compareAction = m_ui.deviceMenu->addAction(QString(), this, &MainWindow::compareWithChip);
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

    // After File, before Help; Alt+E and Alt+D open them.
    menuBar()->insertMenu(m_ui.helpMenu->menuAction(), m_ui.editMenu);
    menuBar()->insertMenu(m_ui.helpMenu->menuAction(), m_ui.deviceMenu);

    m_ui.recentFilesMenu = new QMenu(this);
    m_ui.fileMenu->insertMenu(m_ui.exitAction, m_ui.recentFilesMenu);
    m_ui.fileMenu->insertSeparator(m_ui.exitAction);
    updateRecentFilesMenu();

    for (QMenu *menu : {m_ui.fileMenu, m_ui.recentFilesMenu, m_ui.editMenu, m_ui.deviceMenu,
                        m_ui.helpMenu, m_ui.romListMenu})
        menu->setToolTipsVisible(true);
}

QString MainWindow::stepCommandText(const QString &prefix, const QString &step)
{
    return step.isEmpty() ? prefix : prefix + QLatin1Char(' ') + step;
}

void MainWindow::connectViews()
{
    for (int index = 0; index < TabCount; ++index) {
        TabViews &views = tab(index);
        views.dataMemoryView->setAcceptsFileDrops(true);
        connect(views.dataMemoryView, &DumpView::fileDropped, this,
                [this, index](const QString &fileName) {
                    // Into the tab of the view it was dropped onto, as Open Data Memory would.
                    m_ui.tabWidget->setCurrentIndex(index);
                    loadDataMemory(fileName);
                });
        for (DumpView *view : {views.dataMemoryView, views.scratchpadView}) {
            m_undoGroup->addStack(&view->undoStack());
            connect(view, &DumpView::activated, this, [this, view] { setActiveView(view); });
        }
        m_tabActiveViews[static_cast<std::size_t>(index)] = views.dataMemoryView;
    }
    connect(m_ui.tabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index < TabCount)
            setActiveView(m_tabActiveViews[static_cast<std::size_t>(index)]);
    });
    setActiveView(tab(0).dataMemoryView);
}

void MainWindow::setActiveView(DumpView *view)
{
    m_activeView = view;
    m_undoGroup->setActiveStack(&view->undoStack());
    for (int index = 0; index < TabCount; ++index) {
        const TabViews &views = tab(index);
        if (view == views.dataMemoryView || view == views.scratchpadView)
            m_tabActiveViews[static_cast<std::size_t>(index)] = view;
    }
}

DumpView *MainWindow::editableView()
{
    // Like every other input, the Edit menu waits while an operation holds the views.
    return BusyGuard::isBusy(this) ? nullptr : m_activeView;
}

void MainWindow::undo()
{
    if (DumpView *view = editableView())
        view->undoStack().undo();
}

void MainWindow::redo()
{
    if (DumpView *view = editableView())
        view->undoStack().redo();
}

ByteRange MainWindow::selectionOrSay(const DumpView &view)
{
    const ByteRange range = selectedBytes(view.model());
    if (range.isEmpty())
        m_ui.statusLine->setText(messages::NothingSelected);
    return range;
}

void MainWindow::copySelection()
{
    DumpView *view = editableView();
    if (!view)
        return;
    if (view->copySelection().status == DumpCommandResult::Status::NothingSelected)
        m_ui.statusLine->setText(messages::NothingSelected);
}

void MainWindow::cutSelection()
{
    DumpView *view = editableView();
    if (!view)
        return;
    DumpCommandResult result;
    recordViewEdit(view, messages::EditCut, [&] { result = view->cutSelection(); });
    if (result.status == DumpCommandResult::Status::NothingSelected)
        m_ui.statusLine->setText(messages::NothingSelected);
}

void MainWindow::paste()
{
    DumpView *view = editableView();
    if (!view)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    DumpCommandResult result;
    recordViewEdit(view, messages::EditPaste, [&] { result = view->paste(text); });
    if (result.status != DumpCommandResult::Status::Done) {
        m_ui.statusLine->setText(pasteRefusal(result));
        return;
    }
    // A word about what was dropped, or back to the page's file after an earlier word.
    if (result.dropped > 0)
        m_ui.statusLine->setText(messages::PasteDropped.arg(result.dropped));
    else
        showCurrentTabStatus();
}

void MainWindow::selectAll()
{
    if (DumpView *view = editableView())
        view->selectAll();
}

void MainWindow::fillSelection()
{
    DumpView *view = editableView();
    if (!view)
        return;
    // The value is asked for only when there is something to fill.
    if (selectionOrSay(*view).isEmpty())
        return;
    const std::optional<QString> answer =
        m_env.dialogs.askText(this, messages::FillTitle, messages::FillLabel, QStringLiteral("FF"));
    if (!answer)
        return;
    const std::optional<std::uint64_t> value = readHexNumber(*answer);
    if (!value || *value > 0xFF) {
        m_env.dialogs.message(messages::FillNotHex.arg(answer->trimmed()), messages::CaptionError);
        return;
    }
    recordViewEdit(view, messages::EditFill,
                   [&] { view->fill(static_cast<std::uint8_t>(*value)); });
}

void MainWindow::goToAddress()
{
    DumpView *view = editableView();
    if (!view)
        return;
    DumpText &model = view->model();
    const std::optional<QString> answer = m_env.dialogs.askText(
        this, messages::GoToTitle, messages::GoToLabel, hexAddressText(editStartByte(model)));
    if (!answer)
        return;
    const std::optional<std::uint64_t> address = readHexNumber(*answer);
    if (!address) {
        m_env.dialogs.message(messages::AddressNotHex.arg(answer->trimmed()),
                              messages::CaptionError);
        return;
    }
    if (view->goTo(*address).status == DumpCommandResult::Status::OutOfRange) {
        const int lastAddress = model.byteCount() - 1;
        m_env.dialogs.message(messages::AddressOutOfRange.arg(answer->trimmed(), hexAddressText(0),
                                                              hexAddressText(lastAddress)),
                              messages::CaptionError);
    }
}
