#include "progress_window.h"

#include "window_title.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>

ProgressWindow::ProgressWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , frame(new QFrame(this))
    , progressBar(new QProgressBar(frame))
{
    setWindowTitle(QString());
    keepTitleEmpty(this);
    setFixedSize(281, 33);
    frame->setGeometry(0, 0, 281, 33);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    progressBar->setGeometry(8, 8, 265, 16);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    setAccessibleName(tr("Progress"));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ProgressWindow::setPosition(int position)
{
    m_position = position;
}

void ProgressWindow::present()
{
    if (progressBar->value() != m_position)
        progressBar->setValue(m_position);
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void ProgressWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape or any other key must not hide the window while the operation goes on: the user
    // would be left with a window that ignores every input and no sign why.
    event->accept();
}
