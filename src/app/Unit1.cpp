/*
 * Builds the main window, opens and releases the gateway port, and provides the progress window
 * that the file and device commands run under. The constructor creates the six dumps first, then
 * the controls and their connections, and finally the initial contents. After that, the enabled
 * state of the buttons follows the connection: ConnectGateway switches it on and DisconnectGateway
 * switches it off. Long operations hold a BusyGuard, which closeEvent consults before it lets the
 * window go and releases the port.
 */
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "app_config.h"
#include "busy_guard.h"
#include "dump_view.h"
#include "messages.h"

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
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

const QString PictureFileName = QStringLiteral("DS24B33.jpg");

// Turns the recognised failures into the program's own texts. Any other failure falls back to the
// system's message, which may be empty; ConnectGateway then shows the general error without a
// second line.
QString openFailureReason(PortFailure failure, const QString &systemMessage)
{
    switch (failure) {
    case PortFailure::NameTooLong:
        return messages::PortNameTooLong;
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

// The order matters because loadConnectionPicture stops at the first folder that holds the file.
// For a program in /opt/x/bin the third entry is /opt/x/bin/../share/ds24b33-programmer. The
// application object must exist before the call, as applicationDirPath depends on it.
QStringList defaultPictureFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The installed data folder, found from the program's own place so that a package installed
    // under any prefix (or unpacked anywhere) finds its picture; then the configured one.
    return {QDir::currentPath(), programFolder,
            QDir(programFolder).filePath(QStringLiteral("../share/ds24b33-programmer")),
            QStringLiteral(DS24B33_DATA_DIR)};
}

// The link is built from m_env and not from the parameter, which has already been moved from. This
// relies on m_env being declared before m_link in the class, since members are initialised in
// declaration order.
TForm1::TForm1(Environment environment, QWidget *parent)
    : QMainWindow(parent)
    , m_env(std::move(environment))
    , m_link(m_env.portFactory, m_env.pauser)
{
    setWindowTitle(messages::ProgramName);
    for (auto &dump : m_dumps)
        dump = std::make_unique<DumpText>();

    buildControls();
    buildMenus();

    // The button pointers start out null, so these connections have to come after the controls are
    // built.
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(ComboBox1, &QComboBox::editTextChanged, this, &TForm1::ComboBox1Change);

    setConnectedButtons(false);
    // The name and both sizes are set before the two fill calls, which read them.
    ChipName = QStringLiteral("DS24B33");
    DataMemorySize = 512;
    ScratchpadSize = 32;
    FillDataMemoryViews();
    FillScratchpadViews();
    // The fill leaves the caret at the end of the text; the user starts reading at address 0000.
    for (DumpView *view : RichEdit)
        view->verticalScrollBar()->setValue(0);
    // The window is the box's parent, so Qt deletes the box together with it.
    AboutBox = new TAboutBox(this);
    loadConnectionPicture();
    StringGrid1->setRowCount(1);

    // The size is settled before centring, because the move depends on rect(). With the screen
    // centre at (960, 540) and a window of 800 by 600, rect().center() is (399, 299) and the
    // window goes to (561, 241).
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defined here because the header only forward-declares TLBar, and destroying the unique_ptr to it
// needs the complete type.
TForm1::~TForm1() = default;

// Slots 0 to 2 of m_dumps hold the data memory of the three tabs and slots 3 to 5 their
// scratchpads, so tab 1 uses slots 1 and 4. A tab must be selected, since currentIndex() is -1
// when there is none.
DumpText &TForm1::currentDataMemory()
{
    return *m_dumps[PageControl1->currentIndex()];
}

DumpText &TForm1::currentScratchpad()
{
    return *m_dumps[PageControl1->currentIndex() + 3];
}

void TForm1::FillDataMemoryViews()
{
    for (int page = 0; page < 3; ++page)
        m_dumps[page]->fill(DataMemorySize);
    Edit1->setText(ChipName);
}

void TForm1::FillScratchpadViews()
{
    for (int page = 0; page < 3; ++page)
        m_dumps[page + 3]->fill(ScratchpadSize);
}

// A file that exists but cannot be decoded ends the search as well, and later folders are not
// tried. A null image therefore covers both cases, and both give the same message.
void TForm1::loadConnectionPicture()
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
    Image1->setPixmap(QPixmap::fromImage(picture));
}

// Button3, which connects, is the opposite of all the others: it is enabled only while there is no
// connection.
void TForm1::setConnectedButtons(bool connected)
{
    Button1->setEnabled(connected);
    Button2->setEnabled(connected);
    Button3->setEnabled(!connected);
    Button4->setEnabled(connected);
    Button5->setEnabled(connected);
    Button6->setEnabled(connected);
    Button7->setEnabled(connected);
    Button8->setEnabled(connected);
}

// Each failure to open or configure the port returns early and leaves the buttons as they were.
// Only an open port reaches the setup packet.
void TForm1::ConnectGateway()
{
    const GatewayLink::ConnectOutcome outcome = m_link.openPort(ComboBox1->currentText());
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
    }

    setConnectedButtons(true);
    // The port is already open here, so a failed setup goes through DisconnectGateway to release
    // it and turn the buttons back.
    if (!m_link.sendSetupPacket()) {
        m_env.dialogs.message(messages::GatewaySetupError, messages::CaptionError);
        DisconnectGateway();
    }
}

void TForm1::DisconnectGateway()
{
    m_link.DisconnectGateway();
    setConnectedButtons(false);
}

void TForm1::Button3Click()
{
    ConnectGateway();
}

void TForm1::Button4Click()
{
    DisconnectGateway();
}

// Editing or choosing another port name ends the current connection, so the window never stays
// connected under a name that is no longer shown.
void TForm1::ComboBox1Change()
{
    if (m_link.isConnected())
        DisconnectGateway();
}

void TForm1::Exit1Click()
{
    if (m_link.isConnected())
        DisconnectGateway();
    close();
}

void TForm1::About1Click()
{
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

// Ignoring the event keeps the window open. On the accepted path the link is released directly,
// without updating buttons that are about to disappear.
void TForm1::closeEvent(QCloseEvent *event)
{
    // An operation in progress owns the port and the views until it ends.
    if (BusyGuard::isBusy(this)) {
        event->ignore();
        return;
    }
    // However the window is closed, the port is released.
    m_link.DisconnectGateway();
    AboutBox->hide();
    event->accept();
}

// Handling events once lets the new window appear before the operation occupies this thread. Other
// pending events, such as a close request, are delivered too, which is why callers create their
// BusyGuard before calling this.
void TForm1::showProgress()
{
    m_progress = std::make_unique<TLBar>(this);
    m_progress->show();
    QCoreApplication::processEvents();
}

// Afterwards m_progress is null, so no progress callback may run past this point.
void TForm1::hideProgress()
{
    m_progress.reset();
}
