#pragma once

#include "monotonic_clock.h"
#include "sleeper.h"

#include <chrono>

// Waits until the clock reads `deadline`: sleeps while more than `wakeUpMargin` is left, then
// spins for the rest. It never returns before the deadline, whatever the sleeper does, and a
// late return costs only the time of one clock reading.
void sleepThenSpin(const MonotonicClock &clock, Sleeper &sleeper, std::chrono::nanoseconds deadline,
                   std::chrono::nanoseconds wakeUpMargin);

// How late the sleeper wakes: the median lateness of a few sleeps of `request`.
[[nodiscard]] std::chrono::nanoseconds measureWakeUpLateness(const MonotonicClock &clock,
                                                             Sleeper &sleeper,
                                                             std::chrono::nanoseconds request);
