#include "sleep_then_spin.h"

#include <algorithm>
#include <array>

void sleepThenSpin(const MonotonicClock &clock, Sleeper &sleeper, std::chrono::nanoseconds deadline,
                   std::chrono::nanoseconds wakeUpMargin)
{
    const std::chrono::nanoseconds step =
        std::max(sleeper.granularity(), std::chrono::nanoseconds(1));
    for (;;) {
        const std::chrono::nanoseconds sleepable = deadline - wakeUpMargin - clock.now();
        if (sleepable < step)
            break;
        // Whole steps only: a coarse sleeper asked for 1.7 steps would sleep two.
        sleeper.sleepFor(sleepable / step * step);
    }
    while (clock.now() < deadline) {
        // the last part of the pause: shorter than the system's sleeps can be trusted to keep
    }
}

std::chrono::nanoseconds measureWakeUpLateness(const MonotonicClock &clock, Sleeper &sleeper,
                                               std::chrono::nanoseconds request)
{
    std::array<std::chrono::nanoseconds, 9> lateness{};
    for (std::chrono::nanoseconds &late : lateness) {
        const std::chrono::nanoseconds start = clock.now();
        sleeper.sleepFor(request);
        late = clock.now() - start - request;
    }
    std::sort(lateness.begin(), lateness.end());
    return lateness[lateness.size() / 2];
}
