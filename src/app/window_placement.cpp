#include "window_placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// The start of a span of `length` centred in [first, first + room), kept inside it, or at
// `first` when it does not fit.
int placeSpan(int first, int room, int length)
{
    const int centred = first + (room - length) / 2;
    return std::max(first, std::min(centred, first + room - length));
}

} // namespace

QPoint placeWindow(const QRect &available, const QSize &frameSize)
{
    return {placeSpan(available.left(), available.width(), frameSize.width()),
            placeSpan(available.top(), available.height(), frameSize.height())};
}

void ScreenFit::takeWholeSize()
{
    m_wholeSize = m_window.size();
}

void ScreenFit::placeOnScreen()
{
    const QScreen *target =
        m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    if (!target)
        return;
    // Until the window manager has framed the window its frame is unknown: allow for a title bar.
    QSize frame = m_window.frameGeometry().size();
    if (frame == m_window.size())
        frame.rheight() += m_window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    fitToScreen(target->availableGeometry(), frame - m_window.size());
    m_window.move(
        placeWindow(target->availableGeometry(), m_window.size() + (frame - m_window.size())));
}

void ScreenFit::fitToScreen(const QRect &available, const QSize &frameMargins)
{
    const QSize room = available.size() - frameMargins;
    if (m_wholeSize.width() <= room.width() && m_wholeSize.height() <= room.height())
        return;
    if (!m_layoutScroll) {
        // The layout itself stays as it is, inside a scroll area without a frame of its own.
        m_layoutScroll = new QScrollArea;
        m_layoutScroll->setFrameShape(QFrame::NoFrame);
        m_layoutScroll->setWidget(m_window.takeCentralWidget());
        m_window.setCentralWidget(m_layoutScroll);
    }
    // A scroll bar takes room from the other direction.
    const int bar = m_window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize fitted = m_wholeSize;
    if (fitted.height() > room.height()) {
        fitted.setHeight(room.height());
        fitted.rwidth() += bar;
    }
    if (fitted.width() > room.width()) {
        fitted.setWidth(room.width());
        fitted.setHeight(std::min(fitted.height() + bar, room.height()));
    }
    m_window.setFixedSize(fitted);
}

void ScreenFit::shown()
{
    if (m_placedAfterShow)
        return;
    m_placedAfterShow = true;
    // Once shown, the real frame is known: a window that still reaches past the screen's
    // available area (a small screen, a large scale factor) is placed again.
    QTimer::singleShot(0, &m_window, [this] {
        const QScreen *target = m_window.screen();
        if (target && !target->availableGeometry().contains(m_window.frameGeometry())) {
            const QSize margins = m_window.frameGeometry().size() - m_window.size();
            fitToScreen(target->availableGeometry(), margins);
            m_window.move(placeWindow(target->availableGeometry(), m_window.size() + margins));
        }
    });
}
