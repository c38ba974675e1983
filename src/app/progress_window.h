#pragma once

#include <QWidget>

#include <chrono>
#include <optional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// The progress window that every long operation shows: a dialog frame with an empty title and
// no title-bar buttons, centred on the screen. The user cannot close it; the operation that
// created it destroys it on every way out.
//
// Detailed (Device ▸ Detailed Progress), it also names the operation and its tab, says where
// the operation is (page 5 of 16) and how long it still needs, and has Cancel (Escape too) for
// an operation that can stop at a page boundary. It then takes its place above the tabs rather
// than in the middle of the screen, so that the user sees which tab is being read or written.
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    // The described window.
    explicit ProgressWindow(QWidget *parent = nullptr);
    // The detailed window for `operation` ("Writing Data Memory from Page 2"); cancellable: the
    // operation stops when asked (otherwise Cancel is there but disabled).
    ProgressWindow(QWidget *parent, const QString &operation, bool cancellable);

    // The operation's progress, 0 to 100. The bar shows it when the window is next presented:
    // setting a progress bar repaints it at once, which the operation cannot afford on every
    // byte.
    void setPosition(int position);
    [[nodiscard]] int position() const { return m_position; }
    // Where the operation is ("Writing page 3 of 16") and the time it still needs (nothing
    // while not yet known); shown with the next present(). Detailed window only.
    void setStep(const QString &step);
    void setTimeLeft(std::optional<std::chrono::seconds> left);
    // Brings the bar and the texts up to the operation; the window paints with the next events
    // processed.
    void present();

    [[nodiscard]] bool isDetailed() const { return operationLabel != nullptr; }
    // Moves the window so that its bottom edge is just above `area` (in global coordinates),
    // centred over it; below it when there is no room above on the screen.
    void placeClearOf(const QRect &area);

    // The time left as the window says it.
    [[nodiscard]] static QString timeLeftText(std::optional<std::chrono::seconds> left);

    QFrame *frame = nullptr;
    QProgressBar *progressBar = nullptr;
    // The detailed window's parts (null in the described window).
    QLabel *operationLabel = nullptr;
    QLabel *stepLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QPushButton *cancelButton = nullptr;

signals:
    // Cancel or Escape, once; the button is then disabled.
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void requestCancel();

    int m_position = 0;
    QString m_step;
    std::optional<std::chrono::seconds> m_timeLeft;
    bool m_stopping = false; // Cancel pressed: the operation ends at the next page boundary
};
