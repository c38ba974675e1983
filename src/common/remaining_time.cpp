/*
 * Estimates from the average so far: record() stores the elapsed time along with the count, and
 * left() scales that stored time, so asking again between two records gives the same answer.
 */
#include "remaining_time.h"

#include <algorithm>
#include <utility>

RemainingTime::RemainingTime()
    : RemainingTime([] { return std::chrono::steady_clock::now(); })
{ }

RemainingTime::RemainingTime(Clock clock)
    : m_clock(std::move(clock))
{ }

void RemainingTime::start()
{
    m_started = m_clock();
    m_elapsed = {};
    m_done = 0;
    m_total = 0;
}

void RemainingTime::record(int done, int total)
{
    if (!m_started || total < 1)
        return;
    m_total = total;
    m_done = std::clamp(done, 0, total);
    m_elapsed = m_clock() - *m_started;
}

std::optional<std::chrono::seconds> RemainingTime::left() const
{
    if (!m_started || m_done < 1)
        return std::nullopt;
    // Multiplied before the division, so that a fast unit's nanoseconds are not lost.
    const auto rest = m_elapsed * (m_total - m_done) / m_done;
    // 3 of 10 units after 1 s: 1 s * 7 / 3 = 2.33 s, given as 3 s.
    return std::chrono::ceil<std::chrono::seconds>(rest);
}
