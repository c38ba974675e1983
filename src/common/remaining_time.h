#pragma once

#include <chrono>
#include <functional>
#include <optional>

// How long an operation of equal units (the chip's pages) still has to run, at the steady rate
// of the units already done: the time since start() over the units done, times the units left.
// A 1-Wire page takes about the same time each (the same bytes on the line, the same 10 ms
// copy), so the plain average is the honest estimate; it knows nothing before the first unit.
class RemainingTime {
public:
    // Returns the current instant; tests give a hand-moved clock.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    RemainingTime();
    explicit RemainingTime(Clock clock);

    // Starts timing from now and forgets what was recorded.
    void start();
    // Done of total units are finished now. Ignored before start() and for a total below one;
    // done is held within 0 and total.
    void record(int done, int total);

    // The time left, rounded up to whole seconds (a last fraction still takes a second on the
    // screen); nothing before start() or until at least one unit is done.
    [[nodiscard]] std::optional<std::chrono::seconds> left() const;

private:
    Clock m_clock;
    std::optional<std::chrono::steady_clock::time_point> m_started;
    std::chrono::steady_clock::duration m_elapsed{};
    int m_done = 0;
    int m_total = 0;
};
