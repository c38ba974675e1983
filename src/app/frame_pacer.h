#pragma once

#include "pauser.h"

#include <chrono>
#include <functional>

// The window's pauser. A device operation holds the user-interface thread from its first packet
// to its last, so the windows paint only when the operation lets them. FramePacer lets them
// inside the protocol's pauses: when a pause has time to spare and FrameInterval has passed
// since the last paint, it paints first and then sleeps out the rest of the pause. The pause
// still ends at its deadline, so the wire does not see the painting; a paint never goes into a
// pause too short for it unless none has fitted for LongestWithoutPaint.
class FramePacer : public Pauser {
public:
    // 25 paints a second: smooth for a progress bar and a dump filling in. A paint can take half
    // a millisecond on a slow machine, and the scan's and the read's pauses are 1 ms: painting
    // at every display frame (16 ms) made the window's scan measurably slower on the wire than
    // ds24b33-cli's, painting every 40 ms does not.
    static constexpr std::chrono::milliseconds FrameInterval{40};
    // However short the pauses, the windows are painted at least this often; such a paint may
    // stretch its pause by what it takes beyond it.
    static constexpr std::chrono::milliseconds LongestWithoutPaint{100};

    // paint: brings the windows up to date (called only while painting is on).
    FramePacer(Pauser &inner, std::function<void()> paint);

    [[nodiscard]] std::chrono::nanoseconds now() const override;
    void sleepUntil(std::chrono::nanoseconds deadline) override;

    // Paints inside the pauses while it lives (one operation).
    class Painting {
    public:
        explicit Painting(FramePacer &pacer);
        ~Painting();
        Painting(const Painting &) = delete;
        Painting &operator=(const Painting &) = delete;

    private:
        FramePacer &m_pacer;
    };

    // For work without pauses (reading a file): paints if a frame has passed since the last.
    void paintIfDue();
    // Paints now: the end of an operation is always shown.
    void paintNow();

private:
    [[nodiscard]] bool frameDue(std::chrono::nanoseconds now) const;

    Pauser &m_inner;
    std::function<void()> m_paint;
    bool m_painting = false;
    std::chrono::nanoseconds m_lastPaint{};
    // What a paint has been taking lately, remembered generously: the longest recent one,
    // forgotten slowly.
    std::chrono::nanoseconds m_paintCost{};
};
