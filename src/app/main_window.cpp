#include "main_window.h"

#include "bench_tools.h"
#include "wide_rows.h"

#include "about_box.h"
#include "app_config.h"
#include "busy_guard.h"
#include "demo_bench.h"
#include "diagnose_dialog.h"
#include "ds24b33_commands.h"
#include "dump_fill.h"
#include "dump_view.h"
#include "messages.h"
#include "port_combo.h"
#include "structure_window.h"
#include "station_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

const QString PictureFileName = QStringLiteral("DS24B33.jpg");
// The supported chip, shown beside the scan button.
const QString ChipName = QStringLiteral("DS24B33");

} // namespace

QStringList defaultPictureFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The installed data folder, found from the program's own place so that a package installed
    // under any prefix (or unpacked anywhere) finds its picture; then the configured one.
    return {QDir::currentPath(), programFolder,
            QDir(programFolder).filePath(QStringLiteral("../share/ds24b33-programmer")),
            QStringLiteral(DS24B33_DATA_DIR)};
}

MainWindow::MainWindow(Environment environment, QWidget *parent)
    : QMainWindow(parent)
    , m_env(std::move(environment))
    , m_dialogs(m_env.dialogs)
    , m_settings(m_env.settings)
    , m_documents(*this, m_dialogs, m_settings)
    , m_device(*this, m_ui, m_dialogs, m_settings, m_documents, m_env.portFactory, m_env.pauser)
    , m_screenFit(*this)
{
    m_documents.setFileProgress({[this] { m_device.showProgress(); },
                                 [this](int percent) { m_device.showFileProgress(percent); },
                                 [this] { m_device.hideProgress(); }});
    buildControls();
    buildMenus();
    buildEditMenu();
    buildDeviceMenu();
    buildRecentFilesMenu();
    buildBenchMenus();
    buildLanguageMenu();
    m_documents.attach(m_ui.tabWidget, m_ui.statusLine);
    setUpKeyboard();
    retranslate();
    connectControls();
    restoreSettings();

    m_device.setConnectedButtons(false);
    TabViews &first = tab(0);
    TabViews &second = tab(1);
    TabViews &third = tab(2);
    ::fillDataMemoryViews(first.dataMemory, second.dataMemory, third.dataMemory,
                          ds24b33::DataMemorySize);
    m_ui.chipNameEdit->setText(ChipName);
    ::fillScratchpadViews(first.scratchpad, second.scratchpad, third.scratchpad,
                          ds24b33::ScratchpadSize);
    // The fill leaves the caret at the end of the text; the user starts reading, and typing
    // hex, at address 0000.
    for (int index = 0; index < TabCount; ++index) {
        TabViews &views = tab(index);
        views.dataMemory.setCaret(views.dataMemory.layout().pairPosition(0));
        views.scratchpad.setCaret(views.scratchpad.layout().pairPosition(0));
        views.dataMemoryView->verticalScrollBar()->setValue(0);
        views.scratchpadView->verticalScrollBar()->setValue(0);
    }
    // View ▸ Structure… and Data Inspector: a window of their own, following the page shown.
    m_structure = new StructureWindow(*this, m_env.dialogs, m_documents, m_env.settings);
    m_ui.viewMenu = m_structure->addViewMenu(*menuBar(), m_ui.helpMenu->menuAction());
    m_ui.viewMenu->addSeparator();
    m_ui.viewMenu->addAction(m_ui.wideRowsAction);
    m_ui.viewMenu->setToolTipsVisible(true);
    connect(m_ui.tabWidget, &QTabWidget::currentChanged, m_structure,
            &StructureWindow::followCurrentTab);
    m_ui.aboutBox = new AboutBox(this);
    loadConnectionPicture();
    m_ui.romList->setRowCount(1);

    adjustSize();
    // The layout is fixed: the window neither resizes nor offers to maximise.
    setFixedSize(size());
    m_screenFit.takeWholeSize();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_wideRows = new WideRows(*this, m_ui, m_documents);
    m_wideRows->setOn(m_ui.wideRowsAction->isChecked());
    m_screenFit.placeOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectControls()
{
    connect(m_ui.readDataMemoryButton, &QPushButton::clicked, &m_device,
            &WindowDevice::readDataMemory);
    connect(m_ui.writeDataMemoryButton, &QPushButton::clicked, &m_device,
            &WindowDevice::writeDataMemory);
    connect(m_ui.connectButton, &QPushButton::clicked, &m_device, &WindowDevice::connectGateway);
    connect(m_ui.disconnectButton, &QPushButton::clicked, &m_device,
            &WindowDevice::disconnectGateway);
    connect(m_ui.scanButton, &QPushButton::clicked, &m_device, &WindowDevice::scanNetwork);
    connect(m_ui.readScratchpadButton, &QPushButton::clicked, &m_device,
            &WindowDevice::readScratchpad);
    connect(m_ui.writeScratchpadButton, &QPushButton::clicked, &m_device,
            &WindowDevice::writeScratchpad);
    connect(m_ui.copyScratchpadButton, &QPushButton::clicked, &m_device,
            &WindowDevice::copyScratchpad);
    connect(m_ui.portCombo, &QComboBox::editTextChanged, &m_device, &WindowDevice::portChanged);
    // The status line names the file of the page that is shown.
    connect(m_ui.tabWidget, &QTabWidget::currentChanged, &m_documents,
            &TabDocuments::showCurrentTabStatus);
    connect(&m_documents, &TabDocuments::recentFilesChanged, this,
            &MainWindow::updateRecentFilesMenu);
}

void MainWindow::restoreSettings()
{
    const QString port = m_settings.lastPort();
    if (port.isEmpty())
        return;
    const int listed = m_ui.portCombo->findText(port);
    if (listed >= 0)
        m_ui.portCombo->setCurrentIndex(listed);
    else
        m_ui.portCombo->setEditText(port);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    m_screenFit.shown();
}

void MainWindow::loadConnectionPicture()
{
    QImage picture;
    for (const QString &folder : m_env.pictureFolders) {
        const QFileInfo candidate(QDir(folder), PictureFileName);
        if (candidate.isFile()) {
            picture = QImageReader(candidate.absoluteFilePath()).read();
            break;
        }
    }
    if (picture.isNull()) {
        m_env.dialogs.message(messages::PictureMissing.arg(QStringLiteral(DS24B33_MAKER_URL)),
                              messages::CaptionError);
        return;
    }
    m_ui.connectionPicture->setPixmap(QPixmap::fromImage(picture));
}

void MainWindow::exitProgram()
{
    // An operation in progress owns the port: it is never closed under it.
    if (BusyGuard::isBusy(this))
        return;
    // The port is released by the close, once the user has settled any unsaved pages.
    close();
}

void MainWindow::openStation()
{
    if (BusyGuard::isBusy(this))
        return;
    // A window of its own, not owned by this one: the station keeps running and painting while
    // the main window works, and its gateways are held open exclusively, so nothing of the main
    // window reaches a port the station uses.
    if (!m_station)
        m_station = std::make_unique<StationWindow>(m_env.portFactory, m_env.dialogs, m_env.settings);
    m_station->show();
    m_station->raise();
    m_station->activateWindow();
}

void MainWindow::showAbout()
{
    if (BusyGuard::isBusy(this))
        return;
    m_ui.aboutBox->show();
    m_ui.aboutBox->raise();
    m_ui.aboutBox->activateWindow();
}

void MainWindow::showDiagnosis()
{
    if (BusyGuard::isBusy(this))
        return;
    if (!m_ui.diagnoseDialog) {
        std::function<QStringList()> listPorts = m_env.listPorts;
        if (!listPorts)
            listPorts = [ports = m_env.portNames] { return ports; };
        m_ui.diagnoseDialog = new DiagnoseDialog(
            {m_env.portFactory, m_env.pauser, listPorts, {QString::fromLatin1(DemoBench::PortName)},
             [this] { return m_device.link().isConnected(); }},
            this);
    }
    m_ui.diagnoseDialog->showFor(m_ui.portCombo->currentText());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An operation in progress owns the port and the views until it ends.
    if (BusyGuard::isBusy(this)) {
        event->ignore();
        return;
    }
    if (!m_documents.settleChangedTabs()) {
        event->ignore();
        return;
    }
    // The station's chips in progress get their verdicts before the program ends.
    if (m_station && m_station->running()) {
        m_station->close();
        event->ignore();
        return;
    }
    // However the window is closed, the port is released.
    m_device.link().closePort();
    m_ui.aboutBox->hide();
    event->accept();
}
