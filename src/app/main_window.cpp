#include "main_window.h"

#include "about_box.h"
#include "app_config.h"
#include "busy_guard.h"
#include "ds24b33_commands.h"
#include "dump_fill.h"
#include "dump_view.h"
#include "late_replies.h"
#include "messages.h"
#include "port_combo.h"
#include "progress_window.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

namespace {

const QString PictureFileName = QStringLiteral("DS24B33.jpg");
// The supported chip, shown beside the scan button.
const QString ChipName = QStringLiteral("DS24B33");

QString openFailureReason(PortFailure failure, const QString &systemMessage)
{
    switch (failure) {
    case PortFailure::NotFound:
        return messages::PortNotFound;
    case PortFailure::Busy:
        return messages::PortBusy;
    case PortFailure::PermissionDenied:
        return messages::PortPermissionDenied;
    case PortFailure::Other:
    case PortFailure::None:
        break;
    }
    return systemMessage;
}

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
    , m_pacer(m_env.pauser, [this] { paintWindows(); })
    , m_link(m_env.portFactory, m_pacer)
    , m_settings(m_env.settings)
{
    buildControls();
    buildMenus();
    buildEditMenus();
    buildLanguageMenu();
    connectViews();
    trackTabChanges();
    setUpKeyboard();
    retranslate();

    connect(m_ui.readDataMemoryButton, &QPushButton::clicked, this, &MainWindow::readDataMemory);
    connect(m_ui.writeDataMemoryButton, &QPushButton::clicked, this, &MainWindow::writeDataMemory);
    connect(m_ui.connectButton, &QPushButton::clicked, this, &MainWindow::connectGateway);
    connect(m_ui.disconnectButton, &QPushButton::clicked, this, &MainWindow::disconnectGateway);
    connect(m_ui.scanButton, &QPushButton::clicked, this, &MainWindow::scanNetwork);
    connect(m_ui.readScratchpadButton, &QPushButton::clicked, this, &MainWindow::readScratchpad);
    connect(m_ui.writeScratchpadButton, &QPushButton::clicked, this, &MainWindow::writeScratchpad);
    connect(m_ui.copyScratchpadButton, &QPushButton::clicked, this, &MainWindow::copyScratchpad);
    connect(m_ui.portCombo, &QComboBox::editTextChanged, this, &MainWindow::portChanged);
    // The status line names the file of the page that is shown.
    connect(m_ui.tabWidget, &QTabWidget::currentChanged, this, &MainWindow::showCurrentTabStatus);
    restoreSettings();

    setConnectedButtons(false);
    ::fillDataMemoryViews(m_tabs[0].dataMemory, m_tabs[1].dataMemory, m_tabs[2].dataMemory,
                          ds24b33::DataMemorySize);
    m_ui.chipNameEdit->setText(ChipName);
    ::fillScratchpadViews(m_tabs[0].scratchpad, m_tabs[1].scratchpad, m_tabs[2].scratchpad,
                          ds24b33::ScratchpadSize);
    // The fill leaves the caret at the end of the text; the user starts reading, and typing
    // hex, at address 0000.
    for (TabViews &views : m_tabs) {
        views.dataMemory.setCaret(DumpLayout::pairPosition(0));
        views.scratchpad.setCaret(DumpLayout::pairPosition(0));
        views.dataMemoryView->verticalScrollBar()->setValue(0);
        views.scratchpadView->verticalScrollBar()->setValue(0);
    }
    m_ui.aboutBox = new AboutBox(this);
    loadConnectionPicture();
    m_ui.romList->setRowCount(1);

    adjustSize();
    // The layout is fixed: the window neither resizes nor offers to maximise.
    setFixedSize(size());
    m_wholeSize = size();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    placeOnScreen();
}

void MainWindow::placeOnScreen()
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    // Until the window manager has framed the window its frame is unknown: allow for a title bar.
    QSize frame = frameGeometry().size();
    if (frame == size())
        frame.rheight() += style()->pixelMetric(QStyle::PM_TitleBarHeight);
    fitToScreen(target->availableGeometry(), frame - size());
    move(placeWindow(target->availableGeometry(), size() + (frame - size())));
}

void MainWindow::fitToScreen(const QRect &available, const QSize &frameMargins)
{
    const QSize room = available.size() - frameMargins;
    if (m_wholeSize.width() <= room.width() && m_wholeSize.height() <= room.height())
        return;
    if (!m_layoutScroll) {
        // The layout itself stays as it is, inside a scroll area without a frame of its own.
        m_layoutScroll = new QScrollArea;
        m_layoutScroll->setFrameShape(QFrame::NoFrame);
        m_layoutScroll->setWidget(takeCentralWidget());
        setCentralWidget(m_layoutScroll);
    }
    // A scroll bar takes room from the other direction.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize fitted = m_wholeSize;
    if (fitted.height() > room.height()) {
        fitted.setHeight(room.height());
        fitted.rwidth() += bar;
    }
    if (fitted.width() > room.width()) {
        fitted.setWidth(room.width());
        fitted.setHeight(std::min(fitted.height() + bar, room.height()));
    }
    setFixedSize(fitted);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_placedAfterShow)
        return;
    m_placedAfterShow = true;
    // Once shown, the real frame is known: a window that still reaches past the screen's
    // available area (a small screen, a large scale factor) is placed again.
    QTimer::singleShot(0, this, [this] {
        const QScreen *target = screen();
        if (target && !target->availableGeometry().contains(frameGeometry())) {
            const QSize margins = frameGeometry().size() - size();
            fitToScreen(target->availableGeometry(), margins);
            move(placeWindow(target->availableGeometry(), size() + margins));
        }
    });
}

MainWindow::~MainWindow()
{
    // The views' undo stacks announce a clean state as they are destroyed, after the tabs that
    // would show it are gone.
    for (TabViews &views : m_tabs)
        views.dataMemoryView->undoStack().disconnect(this);
}

MainWindow::TabViews &MainWindow::tab(int index)
{
    return m_tabs.at(static_cast<std::size_t>(index));
}

MainWindow::TabViews &MainWindow::currentTab()
{
    return tab(m_ui.tabWidget->currentIndex());
}

QList<DumpView *> MainWindow::allViews() const
{
    QList<DumpView *> views;
    for (const TabViews &tab : m_tabs)
        views << tab.dataMemoryView << tab.scratchpadView;
    return views;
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

void MainWindow::setConnectedButtons(bool connected)
{
    m_ui.readDataMemoryButton->setEnabled(connected);
    m_ui.writeDataMemoryButton->setEnabled(connected);
    m_ui.connectButton->setEnabled(!connected);
    m_ui.disconnectButton->setEnabled(connected);
    m_ui.scanButton->setEnabled(connected);
    m_ui.readScratchpadButton->setEnabled(connected);
    m_ui.writeScratchpadButton->setEnabled(connected);
    m_ui.copyScratchpadButton->setEnabled(connected);
    m_ui.compareAction->setEnabled(connected);
}

void MainWindow::connectGateway()
{
    // A port with no gateway behind it is found now, not at the user's next command. The wait
    // for the probe's reply (a second at most) takes no input.
    GatewayLink::ConnectOutcome outcome;
    {
        BusyGuard busy(this);
        outcome = m_link.connect(m_ui.portCombo->currentText());
    }
    switch (outcome.result) {
    case GatewayLink::ConnectResult::Connected:
        break;
    case GatewayLink::ConnectResult::OpenFailed: {
        QString text = messages::PortOpenError;
        const QString reason = openFailureReason(outcome.failure, outcome.systemMessage);
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        m_env.dialogs.message(text, messages::CaptionError);
        return;
    }
    case GatewayLink::ConnectResult::ReadSettingsFailed:
        m_env.dialogs.message(messages::PortGetParamsError, messages::CaptionError);
        return;
    case GatewayLink::ConnectResult::WriteSettingsFailed:
        m_env.dialogs.message(messages::PortSetParamsError, messages::CaptionError);
        return;
    case GatewayLink::ConnectResult::SetupFailed:
        m_env.dialogs.message(messages::GatewaySetupError, messages::CaptionError);
        disconnectGateway();
        return;
    case GatewayLink::ConnectResult::NoReply:
        m_env.dialogs.message(messages::GatewaySetupError + QLatin1Char('\n')
                                  + messages::NothingAnswered.arg(m_ui.portCombo->currentText()),
                              messages::CaptionError);
        disconnectGateway();
        return;
    }

    setConnectedButtons(true);
    // Only a port where a gateway answered is worth offering again at the next start.
    m_settings.setLastPort(m_ui.portCombo->currentText());
    // The probe's reply tells whether the adapter holds replies back; said once, here.
    const LateRepliesNotice late = lateRepliesNotice(m_link, m_ui.portCombo->currentText());
    if (!late.status.isEmpty())
        m_ui.statusLine->setText(late.status);
    m_ui.statusLine->setToolTip(late.advice);
}

void MainWindow::disconnectGateway()
{
    m_link.closePort();
    setConnectedButtons(false);
}

void MainWindow::portChanged()
{
    if (m_link.isConnected())
        disconnectGateway();
}

void MainWindow::exitProgram()
{
    // An operation in progress owns the port: it is never closed under it.
    if (BusyGuard::isBusy(this))
        return;
    // The port is released by the close, once the user has settled any unsaved pages.
    close();
}

void MainWindow::showAbout()
{
    if (BusyGuard::isBusy(this))
        return;
    m_ui.aboutBox->show();
    m_ui.aboutBox->raise();
    m_ui.aboutBox->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An operation in progress owns the port and the views until it ends.
    if (BusyGuard::isBusy(this)) {
        event->ignore();
        return;
    }
    if (!settleChangedTabs()) {
        event->ignore();
        return;
    }
    // However the window is closed, the port is released.
    m_link.closePort();
    m_ui.aboutBox->hide();
    event->accept();
}

void MainWindow::showProgress()
{
    m_progress = std::make_unique<ProgressWindow>(this);
    m_progress->show();
    QCoreApplication::processEvents();
}

void MainWindow::hideProgress()
{
    m_progress.reset();
}

void MainWindow::paintWindows()
{
    if (m_progress)
        m_progress->present();
    // The user's input among these events is discarded by the operation's BusyGuard.
    QCoreApplication::processEvents();
}

void MainWindow::showFileProgress(int percent)
{
    m_progress->setPosition(percent);
    m_pacer.paintIfDue();
}
