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

// Whether `object` is the window or one of its descendants, across window boundaries: the
// progress window, the About box and the menus are windows of their own owned by the main
// window, and its actions and shortcuts are plain objects, not widgets. A menu shortcut is
// delivered to its QAction, never to a widget, so a guard that looked at widgets only would let
// Ctrl+S open a file dialog in the middle of a write.
bool belongsTo(const QObject *object, const QWidget *window)
{
    for (; object; object = object->parent()) {
        if (object == window)
            return true;
    }
    return false;
}

} // namespace

BusyGuard::BusyGuard(QWidget *window)
    : m_window(window)
    , m_wasBusy(isBusy(window))
{
    m_window->setProperty(BusyProperty, true);
    QCoreApplication::instance()->installEventFilter(this);
}

BusyGuard::~BusyGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // A guard taken inside another (a file saved while an operation runs) leaves the window busy.
    if (m_window)
        m_window->setProperty(BusyProperty, m_wasBusy);
}

bool BusyGuard::isBusy(const QWidget *window)
{
    return window->property(BusyProperty).toBool();
}

void BusyGuard::allowInput(QWidget *widget)
{
    m_allowed = widget;
}

bool BusyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(event->type()) || !m_window)
        return false;
    if (m_allowed && belongsTo(watched, m_allowed.data()))
        return false;
    // Message boxes have no owner and stay usable.
    return belongsTo(watched, m_window.data());
}
