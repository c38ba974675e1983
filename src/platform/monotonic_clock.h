#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// Time that only moves forward, as the pauses measure it: nanoseconds since the clock was made.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    [[nodiscard]] virtual std::chrono::nanoseconds now() const = 0;
};

// Converts ticks of a counter that runs at ticksPerSecond into nanoseconds. Whole seconds and
// the remainder are scaled apart, so no intermediate product overflows: the naive
// ticks * 1e9 / frequency overflows 64 bits after 922 s of a 10 MHz counter (the usual Windows
// performance counter). A result beyond the range of nanoseconds (292 years) saturates.
[[nodiscard]] std::chrono::nanoseconds ticksToNanoseconds(std::int64_t ticks,
                                                          std::int64_t ticksPerSecond);

// A clock over a free-running tick counter. It converts only the difference from its first
// reading, so the counter's absolute value, however large after years of uptime, never enters
// the arithmetic.
class CounterClock final : public MonotonicClock {
public:
    using Counter = std::function<std::int64_t()>;

    CounterClock(Counter counter, std::int64_t ticksPerSecond);
    [[nodiscard]] std::chrono::nanoseconds now() const override;

private:
    Counter m_counter;
    std::int64_t m_ticksPerSecond;
    std::int64_t m_start;
};

// The program's clock: std::chrono::steady_clock on every system, read through a CounterClock.
[[nodiscard]] const MonotonicClock &systemClock();
