#include "progress_window.h"

#include "window_title.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

// Between the window and the area it keeps clear of.
constexpr int Clearance = 8;

// A plain top-level widget is a "filler" on the accessibility bus, which a screen reader passes
// over; the progress window is a dialog, announced by its name when it appears.
QAccessibleInterface *progressWindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(ProgressWindow::staticMetaObject.className())
        && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

} // namespace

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
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(progressWindowAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled)

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

ProgressWindow::ProgressWindow(QWidget *parent, const QString &operation, bool cancellable)
    : ProgressWindow(parent)
{
    // The operation in the title too: a screen reader names the window by it, and a window
    // manager's list of windows shows it.
    setWindowTitle(operation);
    setAccessibleName(operation);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    operationLabel = new QLabel(operation, frame);
    stepLabel = new QLabel(frame);
    timeLabel = new QLabel(timeLeftText(std::nullopt), frame);
    timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cancelButton = new QPushButton(tr("Cancel"), frame);
    cancelButton->setEnabled(cancellable);
    cancelButton->setToolTip(
        cancellable ? tr("Stops at the end of the page under way: a page is never left half "
                         "written.")
                    : tr("This operation is too short to stop part-way."));
    progressBar->setAccessibleName(operation);
    progressBar->setMinimumWidth(360);
    auto *layout = new QGridLayout(frame);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(operationLabel, 0, 0, 1, 2);
    layout->addWidget(progressBar, 1, 0, 1, 2);
    layout->addWidget(stepLabel, 2, 0);
    layout->addWidget(timeLabel, 2, 1);
    layout->addWidget(cancelButton, 3, 1, Qt::AlignRight);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    setFixedSize(sizeHint());
    connect(cancelButton, &QPushButton::clicked, this, &ProgressWindow::requestCancel);
    if (cancellable)
        cancelButton->setFocus();
}

void ProgressWindow::setPosition(int position)
{
    m_position = position;
}

void ProgressWindow::setStep(const QString &step)
{
    m_step = step;
}

void ProgressWindow::setTimeLeft(std::optional<std::chrono::seconds> left)
{
    m_timeLeft = left;
}

void ProgressWindow::present()
{
    if (progressBar->value() != m_position)
        progressBar->setValue(m_position);
    if (!isDetailed())
        return;
    const QString step = m_stopping ? tr("Stopping at the end of the page…") : m_step;
    if (stepLabel->text() != step)
        stepLabel->setText(step);
    const QString time = timeLeftText(m_timeLeft);
    if (timeLabel->text() != time)
        timeLabel->setText(time);
}

void ProgressWindow::placeClearOf(const QRect &area)
{
    const QRect frameRect = frameGeometry();
    const QScreen *screen = QGuiApplication::screenAt(area.center());
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const int x = area.center().x() - frameRect.width() / 2;
    int y = area.top() - Clearance - frameRect.height();
    if (available.isValid() && y < available.top())
        y = area.bottom() + Clearance;
    // The frame's top-left, as move() takes it for a window.
    move(x, y);
}

QString ProgressWindow::timeLeftText(std::optional<std::chrono::seconds> left)
{
    if (!left)
        return tr("Estimating the time left…");
    const auto seconds = static_cast<int>(left->count());
    if (seconds < 60)
        return tr("About %1 s left").arg(seconds);
    return tr("About %1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

void ProgressWindow::requestCancel()
{
    if (!cancelButton || !cancelButton->isEnabled())
        return;
    cancelButton->setEnabled(false);
    m_stopping = true;
    present();
    emit cancelRequested();
}

void ProgressWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void ProgressWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape or any other key must not hide the window while the operation goes on: the user
    // would be left with a window that ignores every input and no sign why. In the detailed
    // window Escape is Cancel, as in any dialog.
    if (event->key() == Qt::Key_Escape && isDetailed())
        requestCancel();
    event->accept();
}
