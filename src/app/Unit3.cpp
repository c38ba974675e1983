/*
 * Builds the About dialog from fixed positions and gives it three clickable link labels. A left
 * click released on a LinkLabel emits clicked with its address; the dialog passes that to its
 * openUrl function, which by default hands it to the desktop. OK hides the dialog instead of
 * destroying it, and the empty reject keeps Escape from doing the same, so the object can be shown
 * again.
 */
#include "Unit3.h"

#include "app_config.h"
#include "messages.h"
#include "window_fonts.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

LinkLabel::LinkLabel(const QString &text, QUrl url, bool underlined, QWidget *parent)
    : QLabel(text, parent)
    , m_url(std::move(url))
{
    QFont linkFont = font();
    linkFont.setUnderline(underlined);
    setFont(linkFont);
    QPalette linkPalette = palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    setPalette(linkPalette);
    // Without tracking, move events come only while a button is held, and the hand cursor set in
    // mouseMoveEvent would not appear on plain hovering.
    setMouseTracking(true);
    setAccessibleDescription(m_url.toString());
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (cursor().shape() != Qt::PointingHandCursor)
        setCursor(Qt::PointingHandCursor);
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A label that was pressed still gets the release when the mouse has left it, so the position
    // is checked: dragging off the link before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_url);
    QLabel::mouseReleaseEvent(event);
}

namespace {

// Returns the same label, so it can be created, placed and stored in one expression. The result is
// a plain QLabel pointer, which is why the LinkLabel members are assigned first and placed in a
// second step.
QLabel *placeLabel(QLabel *label, int left, int top)
{
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    // A fixed dialog frame with a title but no close button or system menu: OK closes it.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Panel1(new QFrame(this))
    , openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setWindowTitle(QStringLiteral("About ") + messages::ProgramName);
    setModal(false);
    setFont(formFont(8));
    setFixedSize(258, 288);
    Panel1->setGeometry(8, 8, 241, 241);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    const QString makerUrl = QStringLiteral(DS24B33_MAKER_URL);
    Label1 = placeLabel(new QLabel(QStringLiteral("Бесплатная программа, демонстрирующая"), Panel1),
                        8, 8);
    Label2 = placeLabel(new QLabel(QStringLiteral("возможности чтения/записи микросхем"), Panel1),
                        16, 24);
    Label3 = placeLabel(new QLabel(QStringLiteral("EEPROM DS24B33 (с интерфейсом 1-Wire)"), Panel1),
                        12, 40);
    Label4 = placeLabel(new QLabel(QStringLiteral("с помощью"), Panel1), 12, 56);
    Label5 = new LinkLabel(QStringLiteral("шлюза UART to I2C/SPI/1W"),
                           QUrl(QStringLiteral(DS24B33_GATEWAY_URL)), true, Panel1);
    placeLabel(Label5, 76, 56);
    Label6 =
        placeLabel(new QLabel(QStringLiteral("Автор: команда DS24B33 Programmer"), Panel1), 24, 88);
    Label7 = new LinkLabel(QUrl(makerUrl).host(), QUrl(makerUrl), true, Panel1);
    placeLabel(Label7, 72, 104);
    Label8 =
        placeLabel(new QLabel(QStringLiteral("Онлайн-консультация по программе"), Panel1), 8, 144);
    Label9 = placeLabel(new QLabel(QStringLiteral("у бота в мессенджере:"), Panel1), 14, 160);
    Label10 = new LinkLabel(QStringLiteral(DS24B33_BOT_HANDLE),
                            QUrl(QStringLiteral(DS24B33_BOT_URL)), false, Panel1);
    placeLabel(Label10, 70, 176);
    Label11 = placeLabel(new QLabel(QStringLiteral("Версия 2.0"), Panel1), 8, 216);
    NoticeLabel = placeLabel(new QLabel(QStringLiteral("© 2026"), Panel1), 160, 216);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(87, 260, 75, 25);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    // The lambda reads openUrl at the moment of the click, so a function assigned after
    // construction is the one that gets called.
    for (LinkLabel *link : {Label5, Label7, Label10})
        connect(link, &LinkLabel::clicked, this, [this](const QUrl &url) { openUrl(url); });

    // The available area leaves out taskbars and the like. For 258 x 288 the dialog's own centre
    // is (128, 143), so a screen centre of (959, 519) puts its corner at (831, 376).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutBox::OKButtonClick()
{
    hide();
}

// Escape would close a QDialog; this one closes by OK or Enter only.
void TAboutBox::reject()
{ }
