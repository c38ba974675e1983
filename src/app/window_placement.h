#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes on its screen: centred in the available area (the screen less its panels
// and task bar), then moved so that all of it lies inside. A window larger than the area keeps
// its top-left corner inside, so that its title bar and menu bar stay within reach. frameSize
// is the window with its frame.
[[nodiscard]] QPoint placeWindow(const QRect &available, const QSize &frameSize);
