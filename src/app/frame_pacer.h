#pragma once

#include "pauser.h"

#include <chrono>
#include <functional>

// The window's pauser. A device operation holds the user-interface thread from its first packet
// to its last, so the windows paint, and answer anything at all, only when the operation lets
// them. FramePacer lets them inside the protocol's pauses: when a pause has time to spare and
// FrameInterval has passed since the last paint, it paints first and then sleeps out the rest
// of the pause. The pause still ends at its deadline, so the wire does not see the painting; a
// paint never goes into a pause too short for it unless none has fitted for
// LongestWithoutPaint.
//
// Between paints it serves the events that have arrived (serve: the user's input among them is
// discarded by the operation's guard) in every pause with room for it, and a long pause is
// slept in slices of ServeSlice with the events served after each. So a screen reader's request
// on the accessibility bus, a timer or an expose is answered within a few milliseconds, not at
// the next frame or after a 200 ms pause: an assistive tool asks dozens of questions one after
// another to read a window, and at one per frame it would give up long before the progress
// window had been read.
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
    // The longest a request waits for an answer inside a long pause.
    static constexpr std::chrono::milliseconds ServeSlice{5};

    // paint: brings the windows up to date; serve: handles the events waiting, without
    // painting the progress (both called only while painting is on; serve may be empty).
    FramePacer(Pauser &inner, std::function<void()> paint, std::function<void()> serve = {});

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
    // Paints when a frame is due and the pause has room for it (or none has fitted for too
    // long), else serves the events when it has room for that.
    void paintOrServe(std::chrono::nanoseconds deadline);
    void serveNow();

    Pauser &m_inner;
    std::function<void()> m_paint;
    std::function<void()> m_serve;
    bool m_painting = false;
    std::chrono::nanoseconds m_lastPaint{};
    // What a paint has been taking lately, remembered generously: the longest recent one,
    // forgotten slowly.
    std::chrono::nanoseconds m_paintCost{};
    std::chrono::nanoseconds m_serveCost{}; // the same for serving the events
};
