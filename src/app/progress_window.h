#pragma once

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

    // The operation's progress, 0 to 100. The bar shows it when the window is next presented:
    // setting a progress bar repaints it at once, which the operation cannot afford on every
    // byte.
    void setPosition(int position);
    [[nodiscard]] int position() const { return m_position; }
    // Brings the bar up to the position; the window paints with the next events processed.
    void present();

    QFrame *frame = nullptr;
    QProgressBar *progressBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_position = 0;
};
