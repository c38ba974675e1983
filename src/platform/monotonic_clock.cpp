/*
 * Scales a raw tick counter to nanoseconds since the clock was made. CounterClock takes its first
 * reading on construction and passes each later difference to ticksToNanoseconds; systemClock
 * wraps steady_clock this way.
 */
#include "monotonic_clock.h"

#include <limits>
#include <utility>

namespace {

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

// ticks * 1e9 / ticksPerSecond for 0 <= |ticks| < ticksPerSecond, without overflow: exact while
// the frequency is below 9.2 GHz (every real counter), to a nanosecond above that.
std::int64_t remainderNanoseconds(std::int64_t ticks, std::int64_t ticksPerSecond)
{
    // The remainder is smaller than the frequency, so a frequency that passes this test keeps the
    // product within 64 bits.
    if (ticksPerSecond <= Largest / NanosecondsPerSecond)
        return ticks * NanosecondsPerSecond / ticksPerSecond;
    return static_cast<std::int64_t>(static_cast<long double>(ticks) * NanosecondsPerSecond
                                     / static_cast<long double>(ticksPerSecond));
}

} // namespace

std::chrono::nanoseconds ticksToNanoseconds(std::int64_t ticks, std::int64_t ticksPerSecond)
{
    if (ticksPerSecond <= 0)
        return std::chrono::nanoseconds::zero();
    // At 10 MHz, 25,000,000 ticks give 2 seconds and a rest of 5,000,000 ticks, or 500,000,000 ns.
    // Division truncates towards zero, so a negative count gives a rest that is negative too.
    const std::int64_t seconds = ticks / ticksPerSecond;
    const std::int64_t rest = remainderNanoseconds(ticks % ticksPerSecond, ticksPerSecond);
    // The limit leaves one second spare, because the rest is still to be added to the scaled
    // seconds.
    if (seconds > (Largest - NanosecondsPerSecond) / NanosecondsPerSecond)
        return std::chrono::nanoseconds::max();
    if (seconds < -(Largest - NanosecondsPerSecond) / NanosecondsPerSecond)
        return std::chrono::nanoseconds::min();
    return std::chrono::nanoseconds(seconds * NanosecondsPerSecond + rest);
}

// m_start is read through m_counter, so m_counter must stay declared before it.
CounterClock::CounterClock(Counter counter, std::int64_t ticksPerSecond)
    : m_counter(std::move(counter))
    , m_ticksPerSecond(ticksPerSecond)
    , m_start(m_counter())
{ }

std::chrono::nanoseconds CounterClock::now() const
{
    // The counter only grows, so the difference is never negative and never overflows.
    return ticksToNanoseconds(m_counter() - m_start, m_ticksPerSecond);
}

const MonotonicClock &systemClock()
{
    using Steady = std::chrono::steady_clock;
    // With a numerator of 1, the period's denominator is the ticks per second passed below.
    static_assert(Steady::period::num == 1, "steady_clock ticks are fractions of a second");
    static const CounterClock clock(
        [] { return static_cast<std::int64_t>(Steady::now().time_since_epoch().count()); },
        static_cast<std::int64_t>(Steady::period::den));
    return clock;
}
