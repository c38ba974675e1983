#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QFrame;
class QProgressBar;

// The progress window that every long operation shows: a dialog frame with an empty title and
// no title-bar buttons, centred on the screen. The user cannot close it; the operation that
// created it destroys it on every way out.
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    explicit ProgressWindow(QWidget *parent = nullptr);

    // Sets the bar (0 to 100) and lets the window paint while the operation holds the thread.
    void setPosition(int position);
    [[nodiscard]] int position() const;

    QFrame *frame = nullptr;
    QProgressBar *progressBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QElapsedTimer m_sinceRepaint;
};
