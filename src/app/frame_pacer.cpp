/*
 * Weighs the time left in each sleep against a remembered paint cost. Every paint goes through
 * paintNow, which renews that cost and the last-paint time. A living Painting object enables
 * painting in sleepUntil only; paintIfDue and paintNow work without it.
 */
#include "frame_pacer.h"

#include <algorithm>

namespace {

// Kept free in a pause besides the expected paint: the clock reading and the sleep's own
// overhead.
constexpr std::chrono::microseconds PaintMargin{100};

} // namespace

FramePacer::FramePacer(Pauser &inner, std::function<void()> paint)
    : m_inner(inner)
    , m_paint(std::move(paint))
{ }

std::chrono::nanoseconds FramePacer::now() const
{
    return m_inner.now();
}

void FramePacer::sleepUntil(std::chrono::nanoseconds deadline)
{
    if (m_painting) {
        const std::chrono::nanoseconds start = m_inner.now();
        // A deadline already passed gives a negative difference, so only the LongestWithoutPaint
        // rule can still paint.
        const bool fits = deadline - start >= m_paintCost + PaintMargin;
        if (frameDue(start) && (fits || start - m_lastPaint >= LongestWithoutPaint))
            paintNow();
    }
    m_inner.sleepUntil(deadline);
}

void FramePacer::paintIfDue()
{
    if (frameDue(m_inner.now()))
        paintNow();
}

void FramePacer::paintNow()
{
    const std::chrono::nanoseconds start = m_inner.now();
    m_paint();
    m_lastPaint = m_inner.now();
    // The cost rises at once but falls by about an eighth per paint at most: after 800 µs, a 100
    // µs paint leaves 700 µs.
    m_paintCost = std::max(m_lastPaint - start, m_paintCost * 7 / 8);
}

bool FramePacer::frameDue(std::chrono::nanoseconds now) const
{
    return now - m_lastPaint >= FrameInterval;
}

FramePacer::Painting::Painting(FramePacer &pacer)
    : m_pacer(pacer)
{
    m_pacer.m_painting = true;
}

FramePacer::Painting::~Painting()
{
    m_pacer.m_painting = false;
}
