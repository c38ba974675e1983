#include "window_placement.h"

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
