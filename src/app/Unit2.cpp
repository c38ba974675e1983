/*
 * Shows a small titled window whose bar runs from 0 to 100 while an operation works. The operation
 * reports through setPosition, which also lets Qt handle events. Close requests are ignored, so
 * the window goes away only when code hides or destroys it.
 */
#include "Unit2.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

TLBar::TLBar(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , Panel1(new QFrame(this))
    , ProgressBar1(new QProgressBar(Panel1))
{
    setWindowTitle(QString());
    setFixedSize(281, 33);
    Panel1->setGeometry(0, 0, 281, 33);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ProgressBar1->setGeometry(8, 8, 265, 16);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    setAccessibleName(QStringLiteral("Progress"));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_sinceRepaint.start();
}

void TLBar::setPosition(int position)
{
    if (ProgressBar1->value() == position)
        return;
    ProgressBar1->setValue(position);
    // The operation holds the user-interface thread: paint now and then, not on every byte.
    if (m_sinceRepaint.elapsed() >= 30 || position == 100) {
        // This delivers all kinds of pending events, not just painting, so other slots can run
        // before setPosition returns. Position 100 skips the 30 ms wait.
        QCoreApplication::processEvents();
        m_sinceRepaint.restart();
    }
}

int TLBar::position() const
{
    return ProgressBar1->value();
}

void TLBar::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
