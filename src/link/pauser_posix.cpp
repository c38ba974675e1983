#include "pauser.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

std::int64_t nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

void sleepUntil(std::int64_t deadlineNs)
{
    // Relative sleeps, so that it builds wherever POSIX does; a signal only shortens one of them.
    for (std::int64_t left = deadlineNs - nowNs(); left > 0; left = deadlineNs - nowNs()) {
        timespec ts{};
        ts.tv_sec = static_cast<time_t>(left / 1'000'000'000);
        ts.tv_nsec = static_cast<long>(left % 1'000'000'000);
        nanosleep(&ts, nullptr);
    }
}

// How late the kernel wakes us after a sleep, measured once: the median of a
// few short sleeps. The pause sleeps until that much before its deadline and spins the rest,
// so a 1 ms pause costs 1 ms and not 1.06 ms.
std::int64_t measureWakeUpLatencyNs()
{
    std::vector<std::int64_t> lateness;
    for (int i = 0; i < 9; ++i) {
        const std::int64_t deadline = nowNs() + 200'000;
        sleepUntil(deadline);
        lateness.push_back(nowNs() - deadline);
    }
    std::sort(lateness.begin(), lateness.end());
    return std::clamp<std::int64_t>(lateness[lateness.size() / 2] * 2, 20'000, 500'000);
}

#if defined(__linux__)
// The default timer slack of 50 us would be added to every one of the many 1 ms pauses.
void reduceTimerSlack()
{
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}
#else
void reduceTimerSlack()
{ }
#endif

} // namespace

PreciseSleepPauser::PreciseSleepPauser()
{
    reduceTimerSlack();
    m_wakeUpMarginNs = measureWakeUpLatencyNs();
}

void PreciseSleepPauser::pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const std::int64_t deadline = nowNs() + std::int64_t{milliseconds} * 1'000'000;
    if (deadline - nowNs() > m_wakeUpMarginNs)
        sleepUntil(deadline - m_wakeUpMarginNs);
    while (nowNs() < deadline) {
        // spin for the last few microseconds
    }
}

PreciseSleepPauser::TimerResolutionScope::TimerResolutionScope() = default;
PreciseSleepPauser::TimerResolutionScope::~TimerResolutionScope() = default;
