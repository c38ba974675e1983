/*
 * Switches the data memory dumps of all tabs between standard and wide rows, and lets the window
 * grow while the rows are wide. The constructor records the standard geometry of the controls, and
 * every later layout is worked out from those records, so repeated resizing adds up no error.
 * While wide rows are on, an event filter on the client widget lays the controls out again at each
 * resize.
 */
#include "wide_rows.h"

#include "dump_layout.h"
#include "dump_view.h"
#include "main_window_controls.h"
#include "tab_documents.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QScrollBar>
#include <QTabWidget>

WideRows::WideRows(QMainWindow &window, const MainWindowControls &controls, TabDocuments &documents)
    : QObject(&window)
    , m_window(window)
    , m_ui(controls)
    , m_documents(documents)
    , m_client(controls.controlPanel->parentWidget())
{
    // The controls must already have their standard geometry here. Tab 0's rectangles are later
    // applied to every tab.
    m_client0 = m_client->size();
    m_panel0 = m_ui.controlPanel->geometry();
    m_tabs0 = m_ui.tabWidget->geometry();
    m_status0 = m_ui.statusPanel->geometry();
    m_statusLine0 = m_ui.statusLine->geometry();
    const TabViews &first = m_documents.tab(0);
    m_dataView0 = first.dataMemoryView->geometry();
    m_scratchCaption0 = first.scratchpadCaption->geometry();
    m_scratchView0 = first.scratchpadView->geometry();
    m_client->installEventFilter(this);
}

void WideRows::setOn(bool on)
{
    if (on == m_on)
        return;
    // Set before any resizing, because the event filter reads it: resizes made while switching off
    // no longer trigger a layout.
    m_on = on;
    const int bytesPerLine = on ? DumpLayout::WideBytesPerLine : DumpLayout::StandardBytesPerLine;
    for (int index = 0; index < TabDocuments::TabCount; ++index)
        m_documents.tab(index).dataMemory.setBytesPerLine(bytesPerLine);

    if (!on) {
        m_client->setFixedSize(m_client0);
        // With no surplus over the standard size, this puts every recorded rectangle back exactly.
        layOut(m_client0);
        m_window.setFixedSize(m_fixedWindowSize);
        return;
    }
    // Sixteen more columns of pairs (three characters each) and sixteen more cells.
    const DumpView *view = m_documents.tab(0).dataMemoryView;
    const int extra =
        (DumpLayout(0, DumpLayout::WideBytesPerLine).textColumns() - DumpLayout().textColumns())
        * view->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QSize wide(m_client0.width() + extra, m_client0.height());
    // Taken before the limits change, for the way back; the early return above ensures that
    // switching off finds it set.
    m_fixedWindowSize = m_window.size();
    m_client->setMinimumSize(wide);
    m_client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window.setMinimumSize(m_fixedWindowSize + (wide - m_client0));
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window.resize(m_window.minimumSize());
    m_client->resize(std::max(m_client->width(), wide.width()),
                     std::max(m_client->height(), wide.height()));
    // Needed even with the filter, since a resize to the same size sends no event.
    layOut(m_client->size());
}

bool WideRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize && m_on)
        layOut(m_client->size());
    return QObject::eventFilter(watched, event);
}

void WideRows::layOut(QSize client)
{
    // What the window gives beyond the standard size goes to the tab pages: the width to the
    // data memory dump and the line below, the height to the data memory dump alone.
    const int dw = std::max(0, client.width() - m_client0.width());
    const int dh = std::max(0, client.height() - m_client0.height());
    m_ui.controlPanel->setGeometry(m_panel0.adjusted(0, 0, dw, dh));
    m_ui.tabWidget->setGeometry(m_tabs0.adjusted(0, 0, dw, dh));
    // With dw 100 and dh 40, the panel moves down 40 and widens by 100, its height unchanged.
    m_ui.statusPanel->setGeometry(m_status0.translated(0, dh).adjusted(0, 0, dw, 0));
    m_ui.statusLine->setGeometry(m_statusLine0.adjusted(0, 0, dw, 0));
    for (int index = 0; index < TabDocuments::TabCount; ++index) {
        const TabViews &views = m_documents.tab(index);
        views.dataMemoryView->setGeometry(m_dataView0.adjusted(0, 0, dw, dh));
        views.scratchpadCaption->move(m_scratchCaption0.topLeft() + QPoint(0, dh));
        views.scratchpadView->setGeometry(m_scratchView0.translated(0, dh));
    }
}
