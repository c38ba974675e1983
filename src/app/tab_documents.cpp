// What the window keeps track of so that no work is lost by a slip: which pages hold changes
// not yet saved (a mark beside the tab, a question before the window closes), which pages have
// held no data at all (a question before one is written to a chip), and reads and loads that
// fail half-way (their bytes are taken back).
#include "tab_documents.h"

#include "busy_guard.h"
#include "data_file.h"
#include "dialogs.h"
#include "dump_byte_target.h"
#include "dump_undo.h"
#include "dump_view.h"
#include "messages.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QUndoGroup>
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
        names << TabDocuments::tabName(index);
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return QCoreApplication::translate("MainWindow", "%1 and %2")
        .arg(names.join(QStringLiteral(", ")), last);
}

} // namespace

TabDocuments::TabDocuments(QWidget &window, Dialogs &dialogs, WindowSettings &settings)
    : m_window(window)
    , m_dialogs(dialogs)
    , m_settings(settings)
    , m_undoGroup(new QUndoGroup(this))
{ }

TabDocuments::~TabDocuments()
{
    // The views' undo stacks announce a clean state as they are destroyed, after the tabs that
    // would show it are gone.
    for (TabViews &views : m_tabs) {
        if (views.dataMemoryView)
            views.dataMemoryView->undoStack().disconnect(this);
    }
}

QString TabDocuments::tabName(int index)
{
    return QCoreApplication::translate("MainWindow", "Page %1").arg(index + 1);
}

void TabDocuments::attach(QTabWidget *tabs, QLabel *statusLine)
{
    m_tabWidget = tabs;
    m_statusLine = statusLine;
    connectViews();
    trackTabChanges();
}

TabViews &TabDocuments::tab(int index)
{
    return m_tabs.at(static_cast<std::size_t>(index));
}

TabViews &TabDocuments::currentTab()
{
    return tab(m_tabWidget->currentIndex());
}

QList<DumpView *> TabDocuments::allViews() const
{
    QList<DumpView *> views;
    for (const TabViews &tab : m_tabs)
        views << tab.dataMemoryView << tab.scratchpadView;
    return views;
}

DumpByteTarget TabDocuments::currentDataMemoryBytes()
{
    return DumpByteTarget([this]() -> DumpText & { return currentTab().dataMemory; });
}

DumpByteTarget TabDocuments::currentScratchpadBytes()
{
    return DumpByteTarget([this]() -> DumpText & { return currentTab().scratchpad; });
}

bool TabDocuments::busy() const
{
    return BusyGuard::isBusy(&m_window);
}

void TabDocuments::connectViews()
{
    for (int index = 0; index < TabCount; ++index) {
        TabViews &views = tab(index);
        views.dataMemoryView->setAcceptsFileDrops(true);
        connect(views.dataMemoryView, &DumpView::fileDropped, this,
                [this, index](const QString &fileName) {
                    // Into the tab of the view it was dropped onto, as Open Data Memory would.
                    m_tabWidget->setCurrentIndex(index);
                    loadDataMemory(fileName);
                });
        for (DumpView *view : {views.dataMemoryView, views.scratchpadView}) {
            m_undoGroup->addStack(&view->undoStack());
            connect(view, &DumpView::activated, this, [this, view] { setActiveView(view); });
        }
        m_tabActiveViews[static_cast<std::size_t>(index)] = views.dataMemoryView;
    }
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index < TabCount)
            setActiveView(m_tabActiveViews[static_cast<std::size_t>(index)]);
    });
    setActiveView(tab(0).dataMemoryView);
}

void TabDocuments::setActiveView(DumpView *view)
{
    m_activeView = view;
    m_undoGroup->setActiveStack(&view->undoStack());
    for (int index = 0; index < TabCount; ++index) {
        const TabViews &views = tab(index);
        if (view == views.dataMemoryView || view == views.scratchpadView)
            m_tabActiveViews[static_cast<std::size_t>(index)] = view;
    }
}

void TabDocuments::recordViewEdit(DumpView *view, const QString &text,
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

void TabDocuments::takeBackViewEdit()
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
    m_statusLine->setText(messages::EditTakenBack.arg(m_viewEdit->text));
}

void TabDocuments::viewEditCompleted()
{
    if (m_viewEdit)
        m_viewEdit->completed = true;
}

void TabDocuments::trackTabChanges()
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

bool TabDocuments::tabChanged(int index)
{
    return !tab(index).dataMemoryView->undoStack().isClean();
}

void TabDocuments::showTabChanged(int index)
{
    // The tab keeps its text; the mark is an icon beside it, said to screen readers too.
    const bool changed = tabChanged(index);
    m_tabWidget->setTabIcon(
        index, changed ? changedMark(m_window.palette().color(QPalette::Highlight)) : QIcon());
    m_tabWidget->setTabToolTip(index, changed ? messages::PageChangedTip : QString());
    m_tabWidget->widget(index)->setAccessibleDescription(changed ? messages::PageChangedTip
                                                                 : QString());
}

void TabDocuments::markTabUnchanged(DumpView *view)
{
    view->undoStack().setClean();
}

bool TabDocuments::confirmWriteOfTab(const RomCode &target)
{
    const TabViews &views = currentTab();
    const QString name = tabName(m_tabWidget->currentIndex());
    if (!views.heldData)
        return m_dialogs.confirm(&m_window, messages::BlankPageWrite.arg(name));
    if (views.readFromChip && *views.readFromChip != target)
        return m_dialogs.confirm(
            &m_window,
            messages::OtherChipWrite.arg(name, romText(*views.readFromChip).trimmed(),
                                         romText(target).trimmed()));
    if (!views.readFromChip && !views.fromFile)
        return m_dialogs.confirm(&m_window, messages::UnsourcedWrite.arg(name));
    return true;
}

void TabDocuments::setCurrentTabReadFrom(const RomCode &rom)
{
    TabViews &views = currentTab();
    views.readFromChip = rom;
    views.fromFile = false;
}

bool TabDocuments::settleChangedTabs()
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
    switch (m_dialogs.askUnsaved(&m_window, text)) {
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
        m_tabWidget->setCurrentIndex(index);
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
