/*
 * Builds the About box in code at fixed pixel positions, with its text and links in a sunken frame
 * and the OK button below. A link label turns a left click into its clicked signal, carrying the
 * address it was built with. The box connects each of its links to one handler, which passes the
 * address to openUrl, by default the desktop's own URL opener. Closing only hides the box, so the
 * same instance can be shown again.
 */
#include "about_box.h"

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
    // Without tracking, Qt sends move events only while a button is held, and the hand would not
    // appear on hovering.
    setMouseTracking(true);
    // Reads the member, because the url parameter has been moved from by now.
    setAccessibleDescription(m_url.toString());
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Sets the cursor on the first move only; it belongs to this label, so nothing has to restore
    // it on leaving.
    if (cursor().shape() != Qt::PointingHandCursor)
        setCursor(Qt::PointingHandCursor);
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the label that was pressed, even outside it, so dragging off before
    // letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_url);
    QLabel::mouseReleaseEvent(event);
}

namespace {

// Sizes the label to its text, so callers give only the top left corner; returning it lets
// creation and placement share one statement.
QLabel *placeLabel(QLabel *label, int left, int top)
{
    label->move(left, top);
    label->adjustSize();
    return label;
}

} // namespace

AboutBox::AboutBox(QWidget *parent)
    // A fixed dialog frame with a title but no close button or system menu: OK closes it.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , frame(new QFrame(this))
    , openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setWindowTitle(tr("About %1").arg(messages::ProgramName));
    setModal(false);
    setFont(formFont(8));
    // The positions below rely on this size: the frame ends at y = 249 and the button spans 260 to
    // 285 of 288.
    setFixedSize(258, 288);
    frame->setGeometry(8, 8, 241, 241);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    const QString makerUrl = QStringLiteral(DS24B33_MAKER_URL);
    purposeLine1 = placeLabel(new QLabel(tr("Бесплатная программа, демонстрирующая"), frame), 8, 8);
    purposeLine2 = placeLabel(new QLabel(tr("возможности чтения/записи микросхем"), frame), 16, 24);
    purposeLine3 =
        placeLabel(new QLabel(tr("EEPROM DS24B33 (с интерфейсом 1-Wire)"), frame), 12, 40);
    purposeLine4 = placeLabel(new QLabel(tr("с помощью"), frame), 12, 56);
    gatewayLink = new LinkLabel(tr("шлюза UART to I2C/SPI/1W"),
                                QUrl(QStringLiteral(DS24B33_GATEWAY_URL)), true, frame);
    placeLabel(gatewayLink, 76, 56);
    authorLabel = placeLabel(new QLabel(tr("Автор: команда DS24B33 Programmer"), frame), 24, 88);
    // Shows just the host name, while a click opens the full address.
    makerLink = new LinkLabel(QUrl(makerUrl).host(), QUrl(makerUrl), true, frame);
    placeLabel(makerLink, 72, 104);
    consultationLine1 =
        placeLabel(new QLabel(tr("Онлайн-консультация по программе"), frame), 8, 144);
    consultationLine2 = placeLabel(new QLabel(tr("у бота в мессенджере:"), frame), 14, 160);
    botLink = new LinkLabel(QStringLiteral(DS24B33_BOT_HANDLE),
                            QUrl(QStringLiteral(DS24B33_BOT_URL)), false, frame);
    placeLabel(botLink, 70, 176);
    versionLabel = placeLabel(new QLabel(tr("Версия 2.0"), frame), 8, 216);
    copyrightLabel = placeLabel(new QLabel(QStringLiteral("© 2026"), frame), 160, 216);

    okButton = new QPushButton(tr("OK"), this);
    okButton->setGeometry(87, 260, 75, 25);
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QWidget::hide);

    okButton->setToolTip(tr("Closes this box."));
    // Escape closes it too (QDialog::reject hides it), as every dialog does.
    for (LinkLabel *link : {gatewayLink, makerLink, botLink}) {
        // openUrl is read at each click, not when connecting, so a function assigned later also
        // serves these links.
        connect(link, &LinkLabel::clicked, this, [this](const QUrl &url) { openUrl(url); });
        link->setToolTip(tr("Opens %1 in your browser.").arg(link->url().toString()));
    }

    // On a 1920 x 1040 available area at the origin the centres are (959, 519) and (128, 143), so
    // the box moves to (831, 376). With no screen it is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
