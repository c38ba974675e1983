#pragma once

#include "monotonic_clock.h"
#include "sleeper.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

// How a fake machine's sleeps behave.
struct SleeperBehaviour {
    std::chrono::nanoseconds granularity{1000};
    // Added to every sleep; negative wakes early, as a signal would.
    std::chrono::nanoseconds lateness{0};
    // Sleeps only this fraction of what is asked (1 = all of it).
    double fractionSlept = 1.0;
};

// A machine whose tick counter moves only when the code under test reads it (a reading costs
// 100 ns) or sleeps: pauses run at once and their exact length can be checked, with the counter
// anywhere in its range.
class FakeMachine final : public Sleeper {
public:
    FakeMachine(std::int64_t startTicks, std::int64_t ticksPerSecond,
                SleeperBehaviour behaviour = {})
        : m_startTicks(startTicks)
        , m_ticks(startTicks)
        , m_ticksPerSecond(ticksPerSecond)
        , m_behaviour(behaviour)
        , m_clock([this] { return read(); }, ticksPerSecond)
    { }

    [[nodiscard]] const MonotonicClock &clock() const { return m_clock; }
    [[nodiscard]] const std::vector<std::chrono::nanoseconds> &sleeps() const { return m_sleeps; }
    [[nodiscard]] std::int64_t ticks() const { return m_ticks; }

    void advance(std::chrono::nanoseconds duration)
    {
        // Split like the clock's own conversion, so that a long step at 3 GHz fits 64 bits; a
        // broken pause that sleeps for ages stops the counter at its limit instead of wrapping.
        const std::int64_t seconds = duration.count() / 1'000'000'000;
        const std::int64_t rest = duration.count() % 1'000'000'000;
        const std::int64_t room = Limit - m_ticks;
        if (seconds >= room / m_ticksPerSecond) {
            m_ticks = Limit;
            return;
        }
        const std::int64_t step =
            seconds * m_ticksPerSecond + rest * m_ticksPerSecond / 1'000'000'000;
        m_ticks = step >= room ? Limit : m_ticks + step;
    }

    void sleepFor(std::chrono::nanoseconds duration) override
    {
        m_sleeps.push_back(duration);
        const auto slept = std::chrono::nanoseconds(static_cast<std::int64_t>(
            static_cast<double>(duration.count()) * m_behaviour.fractionSlept));
        advance(std::max(slept + m_behaviour.lateness, std::chrono::nanoseconds(0)));
    }

    [[nodiscard]] std::chrono::nanoseconds granularity() const override
    {
        return m_behaviour.granularity;
    }

private:
    static constexpr std::int64_t Limit = std::numeric_limits<std::int64_t>::max();

    std::int64_t read()
    {
        // A reading takes a tick, or 100 ns on a fast counter: spinning makes progress.
        // A pause whose arithmetic went wrong would otherwise sleep or spin for ever.
        if (m_ticks - m_startTicks > 3600 * m_ticksPerSecond) {
            std::printf("FAIL: the code under test kept the fake machine busy for over an hour\n");
            std::exit(1);
        }
        const std::int64_t cost = std::max<std::int64_t>(1, m_ticksPerSecond / 10'000'000);
        m_ticks = m_ticks > Limit - cost ? Limit : m_ticks + cost;
        return m_ticks;
    }

    std::int64_t m_startTicks;
    std::int64_t m_ticks;
    std::int64_t m_ticksPerSecond;
    SleeperBehaviour m_behaviour;
    CounterClock m_clock;
    std::vector<std::chrono::nanoseconds> m_sleeps;
};
