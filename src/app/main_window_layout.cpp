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
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

QPushButton *button(const QString &caption, QRect geometry, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(geometry);
    return b;
}

QLabel *label(const QString &text, QPoint position, int pointSize, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (pointSize != 8)
        l->setFont(formFont(pointSize));
    l->move(position);
    l->adjustSize();
    return l;
}

QLineEdit *edit(const QString &text, QRect geometry, bool readOnly, const QString &accessibleName,
                QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setGeometry(geometry);
    e->setReadOnly(readOnly);
    e->setAccessibleName(accessibleName);
    return e;
}

// The platform's key for a command, or the common one where the platform has none (Windows
// has no standard key for Save As or Quit).
QKeySequence standardOr(QKeySequence::StandardKey key, const QString &fallback)
{
    const QKeySequence standard(key);
    return standard.isEmpty() ? QKeySequence(fallback) : standard;
}

} // namespace

void MainWindow::buildControls()
{
    setFont(formFont(8));
    auto *client = new QWidget(this);
    setCentralWidget(client);

    controlPanel = new QFrame(client);
    controlPanel->setGeometry(0, 0, 401, 521);
    controlPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);

    connectButton = button(tr("Connect"), {8, 8, 73, 25}, controlPanel);
    disconnectButton = button(tr("Disconnect"), {80, 8, 73, 25}, controlPanel);

    portCombo = new PortCombo(controlPanel);
    portCombo->setGeometry(160, 8, 81, 24);
    portCombo->setFont(formFont(10));
    portCombo->addItems(m_env.portNames);
    portCombo->setPortLister(m_env.listPorts);
    portCombo->setCurrentIndex(m_env.portNames.isEmpty() ? -1 : 0);
    portCombo->setAccessibleName(tr("Port"));

    connectionPicture = new QLabel(controlPanel);
    connectionPicture->setGeometry(248, 8, 145, 67);
    connectionPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connectionPicture->setAccessibleName(tr("Connection diagram"));

    scanButton = button(tr("Scan 1-Wire Network"), {8, 40, 145, 25}, controlPanel);
    chipNameEdit =
        edit(QStringLiteral("DS24B33"), {160, 40, 81, 24}, true, tr("Chip"), controlPanel);
    chipNameEdit->setFont(formFont(10));

    foundLabel = label(tr("Founded:"), {18, 82}, 10, controlPanel);
    foundEdit = edit(QStringLiteral("0"), {80, 80, 49, 21}, true, tr("Founded"), controlPanel);
    selectedLabel = label(tr("Selected:"), {156, 82}, 10, controlPanel);
    selectedRomEdit = edit(QStringLiteral("FF FF FF FF FF FF FF FF "), {216, 80, 177, 22}, true,
                           tr("Selected"), controlPanel);
    selectedRomEdit->setFont(fixedFont(8));
    QPalette selectedPalette = selectedRomEdit->palette();
    selectedPalette.setColor(QPalette::Text, Qt::red);
    selectedPalette.setColor(QPalette::Base, selectedPalette.color(QPalette::ToolTipBase));
    selectedRomEdit->setPalette(selectedPalette);

    readDataMemoryButton = button(tr("Read Data Memory"), {8, 110, 113, 21}, controlPanel);
    writeDataMemoryButton = button(tr("Write Data Memory"), {8, 130, 113, 21}, controlPanel);
    readScratchpadButton = button(tr("Read Scratchpad"), {120, 110, 105, 21}, controlPanel);
    writeScratchpadButton = button(tr("Write Scratchpad"), {120, 130, 105, 21}, controlPanel);
    copyScratchpadButton = button(tr("Copy Scratchpad to Memory"), {8, 154, 217, 21}, controlPanel);

    ta1Label = label(QStringLiteral("TA1"), {240, 112}, 8, controlPanel);
    ta1Edit =
        edit(QStringLiteral("00"), {264, 108, 41, 21}, false, QStringLiteral("TA1"), controlPanel);
    ta2Label = label(QStringLiteral("TA2"), {240, 136}, 8, controlPanel);
    ta2Edit =
        edit(QStringLiteral("00"), {264, 132, 41, 21}, false, QStringLiteral("TA2"), controlPanel);
    esLabel = label(QStringLiteral("E/S"), {320, 112}, 8, controlPanel);
    esEdit =
        edit(QStringLiteral("00"), {344, 108, 41, 21}, true, QStringLiteral("E/S"), controlPanel);
    testLabel = label(tr("Test"), {320, 136}, 8, controlPanel);
    testEdit = edit(QStringLiteral("00"), {344, 132, 41, 21}, true, tr("Test"), controlPanel);

    romList = new QTableWidget(1, 2, controlPanel);
    romList->setGeometry(1, 184, 399, 73);
    romList->setFont(fixedFont(10));
    romList->setHorizontalHeaderLabels({tr("Index"), tr("ROM Number")});
    romList->horizontalHeader()->setFont(fixedFont(10));
    romList->horizontalHeader()->setMinimumSectionSize(10);
    romList->setColumnWidth(0, 77);
    romList->setColumnWidth(1, 290);
    romList->horizontalHeader()->setFixedHeight(19);
    romList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    romList->verticalHeader()->hide();
    romList->verticalHeader()->setDefaultSectionSize(18);
    romList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    romList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    romList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    romList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    romList->setSelectionBehavior(QAbstractItemView::SelectRows);
    romList->setSelectionMode(QAbstractItemView::SingleSelection);
    romList->setContextMenuPolicy(Qt::CustomContextMenu);
    romList->setAccessibleName(tr("ROM list"));

    buildPages();

    statusPanel = new QFrame(client);
    statusPanel->setGeometry(0, 520, 401, 25);
    statusPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    statusLine = new QLabel(statusPanel);
    statusLine->setGeometry(4, 4, 393, 17);
    statusLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A file name is shown as it is, even one that looks like markup ("<b>.hex").
    statusLine->setTextFormat(Qt::PlainText);
    statusLine->setAccessibleName(tr("Status"));

    // Sized to the visible controls, as the window always was.
    client->setFixedSize(401, 545);
}

void MainWindow::buildPages()
{
    pageTabs = new QTabWidget(controlPanel);
    pageTabs->setGeometry(0, 264, 401, 257);
    for (int index = 0; index < PageCount; ++index) {
        PageViews &views = m_pages[static_cast<std::size_t>(index)];
        auto *sheet = new QWidget;
        const QString pageName = tr("Page %1").arg(index + 1);
        sheet->setObjectName(QStringLiteral("page%1").arg(index + 1));
        pageTabs->addTab(sheet, pageName);

        label(tr("EEPROM Data Memory:"), {0, 0}, 8, sheet);
        views.dataMemoryView = new DumpView(views.dataMemory, m_keys, sheet);
        views.dataMemoryView->setGeometry(0, 16, 393, 113);
        views.dataMemoryView->setAccessibleName(tr("%1 EEPROM Data Memory").arg(pageName));
        views.dataMemoryView->setObjectName(QStringLiteral("dataMemoryView%1").arg(index + 1));

        label(tr("Scratchpad:"), {0, 136}, 8, sheet);
        views.scratchpadView = new DumpView(views.scratchpad, m_keys, sheet);
        views.scratchpadView->setGeometry(0, 152, 393, 73);
        views.scratchpadView->setAccessibleName(tr("%1 Scratchpad").arg(pageName));
        views.scratchpadView->setObjectName(QStringLiteral("scratchpadView%1").arg(index + 1));
    }
    pageTabs->setCurrentIndex(0);
}

void MainWindow::buildMenus()
{
    // The ampersands are mnemonics (Alt+F, Alt+H): the menus still read "File" and "Help".
    fileMenu = menuBar()->addMenu(tr("&File"));
    openAction = fileMenu->addAction(tr("Open Data Memory..."), this, &MainWindow::openDataMemory);
    openAction->setShortcut(QKeySequence::Open);
    saveAction = fileMenu->addAction(tr("Save Data Memory"), this, &MainWindow::saveDataMemory);
    saveAction->setShortcut(QKeySequence::Save);
    saveAsAction =
        fileMenu->addAction(tr("Save Data Memory as..."), this, &MainWindow::saveDataMemoryAs);
    saveAsAction->setShortcut(standardOr(QKeySequence::SaveAs, QStringLiteral("Ctrl+Shift+S")));
    fileMenu->addSeparator();
    exitAction = fileMenu->addAction(tr("Exit"), this, &MainWindow::exitProgram);
    exitAction->setShortcut(standardOr(QKeySequence::Quit, QStringLiteral("Ctrl+Q")));

    helpMenu = menuBar()->addMenu(tr("&Help"));
    aboutAction = helpMenu->addAction(tr("About"), this, &MainWindow::showAbout);

    romListMenu = new QMenu(this);
    selectRomAction = romListMenu->addAction(tr("Select ROM"), this, &MainWindow::selectRom);
    connect(romList, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        romListMenu->popup(romList->viewport()->mapToGlobal(position));
    });
}

void MainWindow::setUpKeyboard()
{
    // Read-only fields are read, not visited: the mouse still selects their text for copying.
    for (QLineEdit *field : {chipNameEdit, foundEdit, selectedRomEdit, esEdit, testEdit})
        field->setFocusPolicy(Qt::ClickFocus);
    // Tab leaves the ROM list instead of walking its cells; Enter or a double-click on a row
    // selects that ROM, as the context menu's Select ROM does.
    romList->setTabKeyNavigation(false);
    connect(romList, &QAbstractItemView::activated, this, &MainWindow::selectRom);

    // The order a user works in: the port, connect, scan, the operations and their fields,
    // the ROM list, then the pages and their dumps. The tab bar is the one stop of the tab
    // pages: the tab widget, which only lends its focus to the tab bar, would count as a second
    // stop after the dumps inside it.
    QWidget *tabBar = pageTabs->findChild<QTabBar *>();
    pageTabs->setFocusProxy(nullptr);
    pageTabs->setFocusPolicy(Qt::NoFocus);
    const QList<QWidget *> order{portCombo,
                                 connectButton,
                                 disconnectButton,
                                 scanButton,
                                 readDataMemoryButton,
                                 writeDataMemoryButton,
                                 readScratchpadButton,
                                 writeScratchpadButton,
                                 copyScratchpadButton,
                                 ta1Edit,
                                 ta2Edit,
                                 romList,
                                 tabBar};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    QWidget *previous = tabBar;
    for (PageViews &views : m_pages) {
        setTabOrder(previous, views.dataMemoryView);
        setTabOrder(views.dataMemoryView, views.scratchpadView);
        previous = views.scratchpadView;
    }
    portCombo->setFocus();
}
