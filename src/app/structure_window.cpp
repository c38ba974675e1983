#include "structure_window.h"

#include "data_inspector.h"
#include "dialogs.h"
#include "dump_layout.h"
#include "dump_selection.h"
#include "dump_view.h"
#include "layout_reader.h"
#include "layout_values.h"
#include "structure_panel.h"
#include "tab_documents.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

const QString LayoutsKey = QStringLiteral("structure/layouts");

// The bytes of the memory, as the layout reads them.
[[nodiscard]] QByteArray memoryOf(const DumpText &dump)
{
    QByteArray bytes(dump.byteCount(), '\0');
    for (int n = 0; n < dump.byteCount(); ++n)
        bytes[n] = static_cast<char>(dump.getDumpByte(n));
    return bytes;
}

} // namespace

StructureWindow::StructureWindow(QWidget &mainWindow, Dialogs &dialogs, TabDocuments &documents,
                                 QSettings *settings)
    : QWidget(&mainWindow, Qt::Tool)
    , m_mainWindow(mainWindow)
    , m_dialogs(dialogs)
    , m_documents(documents)
    , m_settings(settings)
    , m_panel(new StructurePanel(this))
    , m_inspector(new DataInspector(this))
{
    setObjectName(QStringLiteral("structureWindow"));
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_panel);
    splitter->addWidget(m_inspector);
    // The inspector keeps the width its numbers need; the fields take the rest.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setChildrenCollapsible(false);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(1080, 420);
    connect(m_panel, &StructurePanel::fieldChosen, this, &StructureWindow::chooseField);
    connect(m_panel, &StructurePanel::valueEdited, this, &StructureWindow::editField);
    connect(m_inspector, &DataInspector::bytesEdited, this,
            [this](int address, const QByteArray &bytes, const QString &what) {
                writeBytes(address, bytes, what);
            });
    connect(m_inspector, &DataInspector::coveredBytesChanged, this,
            &StructureWindow::showInspectedBytes);
    connect(m_inspector, &DataInspector::editRefused, this,
            [this](const QString &reason) { m_dialogs.message(reason, windowTitle()); });
    retranslate();
}

StructureWindow::~StructureWindow() = default;

QMenu *StructureWindow::addViewMenu(QMenuBar &menuBar, QAction *before)
{
    m_viewMenu = new QMenu(&menuBar);
    m_structureAction = m_viewMenu->addAction(QString(), this, &StructureWindow::chooseLayout);
    m_inspectorAction = m_viewMenu->addAction(QString(), this, &StructureWindow::showInspector);
    m_structureAction->setObjectName(QStringLiteral("structureAction"));
    m_inspectorAction->setObjectName(QStringLiteral("inspectorAction"));
    m_structureAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    m_inspectorAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    menuBar.insertMenu(before, m_viewMenu);
    retranslate();
    return m_viewMenu;
}

void StructureWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void StructureWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape puts the window away, the keyboard back in the main window, as a tool window's.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        m_mainWindow.activateWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StructureWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showInspectedBytes();
}

void StructureWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_inspectedView)
        m_inspectedView->setInspectedBytes({});
    m_inspectedView = nullptr;
}

void StructureWindow::bringUp(QWidget *focus)
{
    show();
    raise();
    activateWindow();
    focus->setFocus();
}

void StructureWindow::showInspectedBytes()
{
    DumpView *view = isVisible() && m_tab ? m_tab->dataMemoryView : nullptr;
    if (m_inspectedView && m_inspectedView != view)
        m_inspectedView->setInspectedBytes({});
    m_inspectedView = view;
    if (view)
        view->setInspectedBytes(m_inspector->coveredBytes());
}

void StructureWindow::retranslate()
{
    setWindowTitle(tr("Structure"));
    m_panel->retranslate();
    m_inspector->retranslate();
    if (m_viewMenu) {
        m_viewMenu->setTitle(tr("&View"));
        m_structureAction->setText(tr("&Structure…"));
        m_structureAction->setToolTip(
            tr("Open a layout file (.ksy) that names the fields of this page's data memory."));
        m_inspectorAction->setText(tr("Data &Inspector"));
        m_inspectorAction->setToolTip(tr("Show the bytes at the caret as numbers and text."));
    }
}

void StructureWindow::chooseLayout()
{
    const QString folder =
        m_settings ? m_settings->value(QStringLiteral("structure/folder")).toString() : QString();
    const QString fileName = m_dialogs.openFileName(
        &m_mainWindow, {tr("Layout files (*.ksy)"), tr("All files (*)")}, folder);
    if (fileName.isEmpty())
        return;
    if (m_settings)
        m_settings->setValue(QStringLiteral("structure/folder"), QFileInfo(fileName).path());
    if (useLayout(fileName))
        bringUp(m_panel->fieldList());
}

bool StructureWindow::useLayout(const QString &fileName)
{
    LayoutReadResult read = readLayoutFile(fileName);
    if (!read.layout) {
        m_dialogs.message(tr("The layout cannot be used:\n%1").arg(read.error.text()),
                          windowTitle());
        return false;
    }
    m_layout = std::make_shared<const Layout>(std::move(*read.layout));
    m_tab = &m_documents.currentTab();
    rememberLayout(fileName);
    bind(m_documents.currentTab());
    return true;
}

void StructureWindow::showInspector()
{
    followCurrentTab();
    bringUp(m_inspector->table());
}

void StructureWindow::followCurrentTab()
{
    TabViews &tab = m_documents.currentTab();
    if (&tab != m_tab || pageKey() != m_boundKey) {
        // Another page, or another file on it: its own layout, if one was chosen for it.
        m_tab = &tab;
        const QString remembered = rememberedLayout();
        m_layout.reset();
        if (!remembered.isEmpty()) {
            LayoutReadResult read = readLayoutFile(remembered);
            if (read.layout)
                m_layout = std::make_shared<const Layout>(std::move(*read.layout));
        }
    }
    bind(tab);
}

void StructureWindow::bind(TabViews &tab)
{
    disconnect(m_textConnection);
    disconnect(m_caretConnection);
    m_tab = &tab;
    m_boundKey = pageKey();
    m_textConnection = connect(&tab.dataMemory, &DumpText::textChanged, this, [this] {
        if (pageKey() != m_boundKey)
            followCurrentTab();
        else
            refresh();
    });
    m_caretConnection =
        connect(&tab.dataMemory, &DumpText::caretChanged, this, &StructureWindow::refreshInspector);
    m_panel->showLayout(m_layout.get(), memoryOf(tab.dataMemory));
    shadeFields();
    refreshInspector();
    showInspectedBytes();
}

void StructureWindow::refresh()
{
    if (!m_tab)
        return;
    m_panel->showValues(memoryOf(m_tab->dataMemory));
    refreshInspector();
}

void StructureWindow::refreshInspector()
{
    if (!m_tab)
        return;
    const DumpText &dump = m_tab->dataMemory;
    // The caret on a line end or an address stands before the next byte.
    int position = dump.caret();
    while (position < dump.length() && !byteOfCell(dump.layout(), position))
        ++position;
    const int address = byteOfCell(dump.layout(), position).value_or(dump.byteCount() - 1);
    m_inspector->showBytes(address, memoryOf(dump).mid(address, 8));
}

void StructureWindow::shadeFields()
{
    if (!m_tab || !m_tab->dataMemoryView)
        return;
    QByteArray shades;
    if (m_layout) {
        shades = QByteArray(m_tab->dataMemory.byteCount(), '\0');
        int shade = 1;
        for (const LayoutField &field : m_layout->fields) {
            for (int a = field.address; a <= field.last() && a < shades.size(); ++a)
                shades[a] = static_cast<char>(shade);
            shade = 3 - shade;
        }
    }
    m_tab->dataMemoryView->setFieldShades(shades);
}

void StructureWindow::chooseField(int index)
{
    if (!m_layout || !m_tab || index < 0 || index >= m_layout->fields.size())
        return;
    const LayoutField &field = m_layout->fields[index];
    // The field's pairs, as a selection made with Shift in the pair area.
    const DumpLayout &layout = m_tab->dataMemory.layout();
    const int start = layout.pairPosition(field.address);
    const int end = layout.pairPosition(field.last()) + 2;
    m_tab->dataMemory.setSelection(start, end - start);
    if (m_tab->dataMemoryView)
        m_tab->dataMemoryView->ensureVisible(start);
}

void StructureWindow::editField(int index, const QString &text)
{
    if (!m_layout || !m_tab || index < 0 || index >= m_layout->fields.size())
        return;
    const LayoutField &field = m_layout->fields[index];
    QString error;
    const std::optional<QByteArray> bytes = encodeFieldText(*m_layout, field, text, error);
    if (!bytes) {
        m_dialogs.message(error, windowTitle());
        refresh(); // the panel shows what the memory holds again
        return;
    }
    writeBytes(field.address, *bytes, field.name);
}

void StructureWindow::writeBytes(int address, const QByteArray &bytes, const QString &what)
{
    DumpView *view = m_tab ? m_tab->dataMemoryView : nullptr;
    if (!view)
        return;
    DumpText &dump = m_tab->dataMemory;
    m_documents.recordViewEdit(view, tr("Set %1").arg(what), [&] {
        for (int i = 0; i < bytes.size() && address + i < dump.byteCount(); ++i)
            dump.putDumpByte(address + i, static_cast<std::uint8_t>(bytes[i]));
    });
    // The caret stays on the value edited, as in the inspector it was typed at.
    dump.setCaret(dump.layout().pairPosition(address));
    refresh();
}

QString StructureWindow::pageKey() const
{
    if (!m_tab)
        return {};
    if (!m_tab->fileName.isEmpty())
        return QFileInfo(m_tab->fileName).absoluteFilePath();
    for (int i = 0; i < TabDocuments::TabCount; ++i) {
        if (&m_documents.tab(i) == m_tab)
            return QStringLiteral("page:%1").arg(i);
    }
    return {};
}

void StructureWindow::rememberLayout(const QString &layoutFile)
{
    const QString key = pageKey();
    const QString path = QFileInfo(layoutFile).absoluteFilePath();
    m_layouts.insert(key, path);
    // A file's layout lasts between runs; a page without a file has its layout for this run.
    if (m_settings && !key.startsWith(QStringLiteral("page:"))) {
        QVariantMap stored = m_settings->value(LayoutsKey).toMap();
        stored.insert(key, path);
        m_settings->setValue(LayoutsKey, stored);
    }
}

QString StructureWindow::rememberedLayout() const
{
    const QString key = pageKey();
    if (m_layouts.contains(key))
        return m_layouts.value(key);
    if (m_settings)
        return m_settings->value(LayoutsKey).toMap().value(key).toString();
    return {};
}
