#include "busy_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

const char BusyProperty[] = "ds24b33Busy";

// A close request is not among these: a swallowed close event counts as accepted, so the main
// window refuses it itself (its closeEvent asks isBusy()).
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return true;
    default:
        return false;
    }
}

} // namespace

BusyGuard::BusyGuard(QWidget *window)
    : m_window(window)
{
    m_window->setProperty(BusyProperty, true);
    QCoreApplication::instance()->installEventFilter(this);
}

BusyGuard::~BusyGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_window)
        m_window->setProperty(BusyProperty, false);
}

bool BusyGuard::isBusy(const QWidget *window)
{
    return window->property(BusyProperty).toBool();
}

bool BusyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(event->type()) || !watched->isWidgetType() || !m_window)
        return false;
    const auto *widget = static_cast<QWidget *>(watched);
    // The main window and the windows it owns (the progress window, the About box); message
    // boxes have no owner and stay usable.
    const QWidget *top = widget->window();
    return top == m_window.data() || top->parentWidget() == m_window.data();
}
