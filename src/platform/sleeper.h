#pragma once

#include "monotonic_clock.h"

#include <chrono>

// The system's way to give the processor away for a while.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    // Sleeps for about the given time: a signal may end it early, the scheduler wakes it late.
    virtual void sleepFor(std::chrono::nanoseconds duration) = 0;
    // The finest sleep this sleeper can ask the system for; shorter sleeps are not asked.
    [[nodiscard]] virtual std::chrono::nanoseconds granularity() const = 0;
};

// nanosleep on POSIX systems; Sleep() in whole milliseconds on Windows.
[[nodiscard]] Sleeper &systemSleeper();

// Readies the calling thread for precise sleeps and tells how long before a deadline the
// sleeping must stop so that the system's late wake-up does not overshoot it: measured on
// POSIX systems, where a thread's timer slack is lowered first; fixed on Windows.
[[nodiscard]] std::chrono::nanoseconds prepareSystemSleeps(const MonotonicClock &clock,
                                                           Sleeper &sleeper);
