#include "frame_pacer.h"

#include <algorithm>

namespace {

// Kept free in a pause besides the expected paint: the clock reading and the sleep's own
// overhead.
constexpr std::chrono::microseconds PaintMargin{100};

} // namespace

FramePacer::FramePacer(Pauser &inner, std::function<void()> paint, std::function<void()> serve)
    : m_inner(inner)
    , m_paint(std::move(paint))
    , m_serve(std::move(serve))
{ }

std::chrono::nanoseconds FramePacer::now() const
{
    return m_inner.now();
}

void FramePacer::sleepUntil(std::chrono::nanoseconds deadline)
{
    if (m_painting) {
        paintOrServe(deadline);
        // A long pause (the 200 ms after each page's reset in a write) in slices, each followed
        // by the events that came meanwhile. Every slice ends before the deadline and the last
        // stretch is slept whole: the pause still ends at its deadline.
        for (std::chrono::nanoseconds now = m_inner.now(); m_serve && deadline - now > ServeSlice;
             now = m_inner.now()) {
            m_inner.sleepUntil(now + ServeSlice);
            paintOrServe(deadline);
        }
    }
    m_inner.sleepUntil(deadline);
}

void FramePacer::paintOrServe(std::chrono::nanoseconds deadline)
{
    const std::chrono::nanoseconds start = m_inner.now();
    const std::chrono::nanoseconds room = deadline - start;
    const bool paintFits = room >= m_paintCost + PaintMargin;
    if (frameDue(start) && (paintFits || start - m_lastPaint >= LongestWithoutPaint))
        paintNow();
    else if (m_serve && room >= m_serveCost + PaintMargin)
        serveNow();
}

void FramePacer::serveNow()
{
    const std::chrono::nanoseconds start = m_inner.now();
    m_serve();
    m_serveCost = std::max(m_inner.now() - start, m_serveCost * 7 / 8);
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
