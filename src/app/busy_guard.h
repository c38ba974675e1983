#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// While a long operation holds the user-interface thread, the window still paints (the
// operation lets events run now and then) but must not act on the user's clicks and keys: they
// are discarded, not queued to run afterwards, and the window cannot be closed. That covers the
// windows it owns (the progress window, the About box, its menus) and its actions' shortcuts.
// Message boxes without an owner and other windows are not affected.
class BusyGuard : public QObject {
    Q_OBJECT

public:
    explicit BusyGuard(QWidget *window);
    ~BusyGuard() override;
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

    [[nodiscard]] static bool isBusy(const QWidget *window);
    // Lets the user's input reach `widget` and its children meanwhile: the detailed progress
    // window's Cancel.
    void allowInput(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_allowed;
    bool m_wasBusy = false;
};
