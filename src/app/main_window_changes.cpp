// What the main window keeps track of so that no work is lost by a slip: which pages hold
// changes not yet saved (a mark beside the tab, a question before the window closes), which
// pages have held no data at all (a question before one is written to a chip), and reads and
// loads that fail half-way (their bytes are taken back).
#include "main_window.h"

#include "busy_guard.h"
#include "data_file.h"
#include "dump_undo.h"
#include "dump_view.h"
#include "messages.h"

#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QUndoStack>

namespace {

// A small filled dot, the mark editors put beside a document with unsaved changes.
QIcon changedMark(const QColor &colour)
{
    QPixmap dot(8, 8);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1, 1, 6, 6));
    return QIcon(dot);
}

// "Page 1", "Page 1 and Page 3", "Page 1, Page 2 and Page 3".
QString tabList(const QList<int> &tabs)
{
    QStringList names;
    for (const int index : tabs)
        names << MainWindow::tabName(index);
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return QCoreApplication::translate("MainWindow", "%1 and %2")
        .arg(names.join(QStringLiteral(", ")), last);
}

} // namespace

QString MainWindow::tabName(int index)
{
    return tr("Page %1").arg(index + 1);
}

void MainWindow::recordViewEdit(DumpView *view, const QString &text,
                                const std::function<void()> &edit)
{
    m_viewEdit = ViewEdit{view, text, snapshotOf(view->model()), false};
    const bool changed = recordDumpEdit(view->undoStack(), view->model(), text, edit);
    const ViewEdit finished = *m_viewEdit;
    m_viewEdit.reset();
    setActiveView(view);
    for (int index = 0; index < TabCount; ++index) {
        TabViews &views = tab(index);
        if (views.dataMemoryView != view)
            continue;
        // A read or load that was taken back left nothing: the page is as it was.
        if (changed || finished.completed)
            views.heldData = true;
        if (finished.completed)
            markTabUnchanged(view);
    }
}

void MainWindow::takeBackViewEdit()
{
    if (!m_viewEdit || !m_viewEdit->view)
        return;
    DumpText &model = m_viewEdit->view->model();
    // The bytes a failed read or load stored are not half an image to go on with: a later
    // Save or Write would take them for the whole. They go back in one step, and no step is
    // recorded.
    const DumpChange change = changeSince(m_viewEdit->before, model);
    if (change.isEmpty())
        return;
    undoChange(model, change);
    m_ui.statusLine->setText(messages::EditTakenBack.arg(m_viewEdit->text));
}

void MainWindow::viewEditCompleted()
{
    if (m_viewEdit)
        m_viewEdit->completed = true;
}

void MainWindow::trackTabChanges()
{
    for (int index = 0; index < TabCount; ++index) {
        TabViews &views = tab(index);
        QUndoStack &stack = views.dataMemoryView->undoStack();
        connect(&stack, &QUndoStack::cleanChanged, this, [this, index] { showTabChanged(index); });
        // Typing, pasting or filling puts a step on the stack: the page holds data of the user's.
        connect(&stack, &QUndoStack::indexChanged, this,
                [this, index] { tab(index).heldData = true; });
    }
}

bool MainWindow::tabChanged(int index)
{
    return !tab(index).dataMemoryView->undoStack().isClean();
}

void MainWindow::showTabChanged(int index)
{
    // The tab keeps its text; the mark is an icon beside it, said to screen readers too.
    const bool changed = tabChanged(index);
    m_ui.tabWidget->setTabIcon(
        index, changed ? changedMark(palette().color(QPalette::Highlight)) : QIcon());
    m_ui.tabWidget->setTabToolTip(index, changed ? messages::PageChangedTip : QString());
    m_ui.tabWidget->widget(index)->setAccessibleDescription(changed ? messages::PageChangedTip
                                                                    : QString());
}

void MainWindow::markTabUnchanged(DumpView *view)
{
    view->undoStack().setClean();
}

bool MainWindow::confirmWriteOfTab()
{
    if (currentTab().heldData)
        return true;
    return m_env.dialogs.confirm(
        this, messages::BlankPageWrite.arg(tabName(m_ui.tabWidget->currentIndex())));
}

bool MainWindow::settleChangedTabs()
{
    QList<int> changed;
    for (int index = 0; index < TabCount; ++index) {
        if (tabChanged(index))
            changed << index;
    }
    if (changed.isEmpty())
        return true;
    const QString text = (changed.size() == 1 ? messages::UnsavedPage : messages::UnsavedPages)
                             .arg(tabList(changed));
    switch (m_env.dialogs.askUnsaved(this, text)) {
    case Dialogs::UnsavedAnswer::Cancel:
        return false;
    case Dialogs::UnsavedAnswer::Discard:
        return true;
    case Dialogs::UnsavedAnswer::Save:
        break;
    }
    // Each page into its own file (Save As for a page that has none); a save that is
    // cancelled or fails keeps the window open with that page shown.
    for (const int index : changed) {
        m_ui.tabWidget->setCurrentIndex(index);
        const QString fileName = currentTab().fileName;
        if (fileName.isEmpty())
            saveDataMemoryAs();
        else
            writeDataMemoryFile(fileName, kindForSaving(fileName));
        if (tabChanged(index))
            return false;
    }
    return true;
}
