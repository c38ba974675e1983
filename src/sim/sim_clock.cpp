/*
 * Supplies the real clock as a callable that reads steady_clock at each call.
 */
#include "sim_clock.h"

#include <chrono>

SimClock monotonicClock()
{
    return [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(now).count());
    };
}
