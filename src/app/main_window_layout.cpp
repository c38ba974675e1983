// The main window's controls, placed where the program has always placed them.
#include "main_window.h"

#include "dump_view.h"
#include "port_combo.h"
#include "window_fonts.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The controls are made without their texts: MainWindow::retranslate gives them their captions,
// tooltips and accessible names, at construction and at every change of language.
QPushButton *button(QRect geometry, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setGeometry(geometry);
    return b;
}

// A label is sized to its text where it stands: once made, and again whenever its text is set.
QLabel *label(QPoint position, int pointSize, QWidget *parent, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    if (pointSize != 8)
        l->setFont(formFont(pointSize));
    l->move(position);
    l->adjustSize();
    return l;
}

QLineEdit *edit(const QString &text, QRect geometry, bool readOnly, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setGeometry(geometry);
    e->setReadOnly(readOnly);
    return e;
}

} // namespace

void MainWindow::buildControls()
{
    setFont(formFont(8));
    auto *client = new QWidget(this);
    setCentralWidget(client);

    m_ui.controlPanel = new QFrame(client);
    m_ui.controlPanel->setGeometry(0, 0, 401, 521);
    m_ui.controlPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);

    m_ui.connectButton = button({8, 8, 73, 25}, m_ui.controlPanel);
    m_ui.disconnectButton = button({80, 8, 73, 25}, m_ui.controlPanel);

    m_ui.portCombo = new PortCombo(m_ui.controlPanel);
    m_ui.portCombo->setGeometry(160, 8, 81, 24);
    m_ui.portCombo->setFont(formFont(10));
    m_ui.portCombo->addItems(m_env.portNames);
    m_ui.portCombo->setPortLister(m_env.listPorts);
    m_ui.portCombo->setCurrentIndex(m_env.portNames.isEmpty() ? -1 : 0);

    m_ui.connectionPicture = new QLabel(m_ui.controlPanel);
    m_ui.connectionPicture->setGeometry(248, 8, 145, 67);
    m_ui.connectionPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_ui.scanButton = button({8, 40, 145, 25}, m_ui.controlPanel);
    m_ui.chipNameEdit = edit(QString(), {160, 40, 81, 24}, true, m_ui.controlPanel);
    m_ui.chipNameEdit->setFont(formFont(10));

    m_ui.foundLabel = label({18, 82}, 10, m_ui.controlPanel);
    m_ui.foundEdit = edit(QStringLiteral("0"), {80, 80, 49, 21}, true, m_ui.controlPanel);
    m_ui.selectedLabel = label({156, 82}, 10, m_ui.controlPanel);
    m_ui.selectedRomEdit = edit(QStringLiteral("FF FF FF FF FF FF FF FF "), {216, 80, 177, 22},
                                true, m_ui.controlPanel);
    m_ui.selectedRomEdit->setFont(fixedFont(8));
    QPalette selectedPalette = m_ui.selectedRomEdit->palette();
    selectedPalette.setColor(QPalette::Text, Qt::red);
    selectedPalette.setColor(QPalette::Base, selectedPalette.color(QPalette::ToolTipBase));
    m_ui.selectedRomEdit->setPalette(selectedPalette);

    m_ui.readDataMemoryButton = button({8, 110, 113, 21}, m_ui.controlPanel);
    m_ui.writeDataMemoryButton = button({8, 130, 113, 21}, m_ui.controlPanel);
    m_ui.readScratchpadButton = button({120, 110, 105, 21}, m_ui.controlPanel);
    m_ui.writeScratchpadButton = button({120, 130, 105, 21}, m_ui.controlPanel);
    m_ui.copyScratchpadButton = button({8, 154, 217, 21}, m_ui.controlPanel);

    m_ui.ta1Label = label({240, 112}, 8, m_ui.controlPanel, QStringLiteral("TA1"));
    m_ui.ta1Edit = edit(QStringLiteral("00"), {264, 108, 41, 21}, false, m_ui.controlPanel);
    m_ui.ta1Edit->setAccessibleName(QStringLiteral("TA1"));
    m_ui.ta2Label = label({240, 136}, 8, m_ui.controlPanel, QStringLiteral("TA2"));
    m_ui.ta2Edit = edit(QStringLiteral("00"), {264, 132, 41, 21}, false, m_ui.controlPanel);
    m_ui.ta2Edit->setAccessibleName(QStringLiteral("TA2"));
    m_ui.esLabel = label({320, 112}, 8, m_ui.controlPanel, QStringLiteral("E/S"));
    m_ui.esEdit = edit(QStringLiteral("00"), {344, 108, 41, 21}, true, m_ui.controlPanel);
    m_ui.esEdit->setAccessibleName(QStringLiteral("E/S"));
    m_ui.testLabel = label({320, 136}, 8, m_ui.controlPanel);
    m_ui.testEdit = edit(QStringLiteral("00"), {344, 132, 41, 21}, true, m_ui.controlPanel);

    m_ui.romList = new QTableWidget(1, 2, m_ui.controlPanel);
    m_ui.romList->setGeometry(1, 184, 399, 73);
    m_ui.romList->setFont(fixedFont(10));
    m_ui.romList->horizontalHeader()->setFont(fixedFont(10));
    m_ui.romList->horizontalHeader()->setMinimumSectionSize(10);
    m_ui.romList->setColumnWidth(0, 77);
    m_ui.romList->setColumnWidth(1, 290);
    m_ui.romList->horizontalHeader()->setFixedHeight(19);
    m_ui.romList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui.romList->verticalHeader()->hide();
    m_ui.romList->verticalHeader()->setDefaultSectionSize(18);
    m_ui.romList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui.romList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ui.romList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_ui.romList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui.romList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ui.romList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ui.romList->setContextMenuPolicy(Qt::CustomContextMenu);

    buildTabs();

    m_ui.statusPanel = new QFrame(client);
    m_ui.statusPanel->setGeometry(0, 520, 401, 25);
    m_ui.statusPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_ui.statusLine = new QLabel(m_ui.statusPanel);
    m_ui.statusLine->setGeometry(4, 4, 393, 17);
    m_ui.statusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A file name is shown as it is, even one that looks like markup ("<b>.hex").
    m_ui.statusLine->setTextFormat(Qt::PlainText);

    // Sized to the visible controls, as the window always was.
    client->setFixedSize(401, 545);
}

void MainWindow::buildTabs()
{
    m_ui.tabWidget = new QTabWidget(m_ui.controlPanel);
    m_ui.tabWidget->setGeometry(0, 264, 401, 257);
    for (int index = 0; index < TabCount; ++index) {
        TabViews &views = tab(index);
        auto *sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("page%1").arg(index + 1));
        m_ui.tabWidget->addTab(sheet, QString());

        views.dataMemoryCaption = label({0, 0}, 8, sheet);
        views.dataMemoryView = new DumpView(views.dataMemory, m_documents.keys(), sheet);
        views.dataMemoryView->setGeometry(0, 16, 393, 113);
        views.dataMemoryView->setObjectName(QStringLiteral("dataMemoryView%1").arg(index + 1));

        views.scratchpadCaption = label({0, 136}, 8, sheet);
        views.scratchpadView = new DumpView(views.scratchpad, m_documents.keys(), sheet);
        views.scratchpadView->setGeometry(0, 152, 393, 73);
        views.scratchpadView->setObjectName(QStringLiteral("scratchpadView%1").arg(index + 1));
    }
    m_ui.tabWidget->setCurrentIndex(0);
}

void MainWindow::setUpKeyboard()
{
    // Read-only fields are read, not visited: the mouse still selects their text for copying.
    for (QLineEdit *field :
         {m_ui.chipNameEdit, m_ui.foundEdit, m_ui.selectedRomEdit, m_ui.esEdit, m_ui.testEdit})
        field->setFocusPolicy(Qt::ClickFocus);
    // Tab leaves the ROM list instead of walking its cells; Enter or a double-click on a row
    // selects that ROM, as the context menu's Select ROM does.
    m_ui.romList->setTabKeyNavigation(false);
    connect(m_ui.romList, &QAbstractItemView::activated, &m_device, &WindowDevice::selectRom);

    // The order a user works in: the port, connect, scan, the operations and their fields,
    // the ROM list, then the pages and their dumps. The tab bar is the one stop of the tab
    // pages: the tab widget, which only lends its focus to the tab bar, would count as a second
    // stop after the dumps inside it.
    QWidget *tabBar = m_ui.tabWidget->findChild<QTabBar *>();
    m_ui.tabWidget->setFocusProxy(nullptr);
    m_ui.tabWidget->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget *> order{m_ui.portCombo,
                                 m_ui.connectButton,
                                 m_ui.disconnectButton,
                                 m_ui.scanButton,
                                 m_ui.readDataMemoryButton,
                                 m_ui.writeDataMemoryButton,
                                 m_ui.readScratchpadButton,
                                 m_ui.writeScratchpadButton,
                                 m_ui.copyScratchpadButton,
                                 m_ui.ta1Edit,
                                 m_ui.ta2Edit,
                                 m_ui.romList,
                                 tabBar};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    QWidget *previous = tabBar;
    for (int index = 0; index < TabCount; ++index) {
        const TabViews &views = tab(index);
        setTabOrder(previous, views.dataMemoryView);
        setTabOrder(views.dataMemoryView, views.scratchpadView);
        previous = views.scratchpadView;
    }
    m_ui.portCombo->setFocus();
}
