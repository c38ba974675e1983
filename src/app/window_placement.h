#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes on its screen: centred in the available area (the screen less its panels
// and task bar), then moved so that all of it lies inside. A window larger than the area keeps
// its top-left corner inside, so that its title bar and menu bar stay within reach. frameSize
// is the window with its frame.
[[nodiscard]] QPoint placeWindow(const QRect &available, const QSize &frameSize);

class QMainWindow;
class QScrollArea;

// A window of a fixed layout kept within its screen: placed in the screen's available area at
// start-up and again once shown, when the real frame is known; on a screen too small for the
// layout (a laptop at a large scale factor) the layout goes into a scroll area and the window
// takes what room there is. Where the layout fits, nothing changes.
class ScreenFit {
public:
    explicit ScreenFit(QMainWindow &window)
        : m_window(window)
    { }

    // The window's size with all of its fixed layout in sight, taken now.
    void takeWholeSize();
    // Puts the whole window inside its screen's available area (see placeWindow).
    void placeOnScreen();
    // Makes the window fit an available screen area (the screen less its panels).
    // frameMargins: what the window frame adds to the window's size.
    void fitToScreen(const QRect &available, const QSize &frameMargins);
    // The window was shown: the first time, it is placed again once its frame is known.
    void shown();
    // The scroll area around the layout, once a small screen needed it.
    [[nodiscard]] QScrollArea *layoutScrollArea() const { return m_layoutScroll; }

private:
    QMainWindow &m_window;
    bool m_placedAfterShow = false;
    QSize m_wholeSize; // the window with all of its fixed layout in sight
    QScrollArea *m_layoutScroll = nullptr;
};
