#include "window_title.h"

#include "app_config.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Rewrites the empty title after Qt has written its own: Qt writes it when the native window is
// made, which happens at the latest just before the window is shown.
class EmptyTitleKeeper : public QObject {
public:
    explicit EmptyTitleKeeper(QWidget *window)
        : QObject(window)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::WinIdChange
            || type == QEvent::WindowTitleChange)
            clearNativeTitle(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void setApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("ds24b33-programmer"));
    QApplication::setApplicationVersion(QStringLiteral(DS24B33_VERSION));
}

void keepTitleEmpty(QWidget *window)
{
    window->installEventFilter(new EmptyTitleKeeper(window));
    if (window->testAttribute(Qt::WA_WState_Created))
        clearNativeTitle(window);
}
