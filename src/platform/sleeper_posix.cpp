#include "sleep_then_spin.h"
#include "sleeper.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <ctime>

namespace {

class NanoSleeper final : public Sleeper {
public:
    void sleepFor(std::chrono::nanoseconds duration) override
    {
        if (duration <= std::chrono::nanoseconds::zero())
            return;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
        timespec ts{};
        ts.tv_sec = static_cast<time_t>(seconds.count());
        ts.tv_nsec = static_cast<long>((duration - seconds).count());
        // A signal only shortens the sleep; the caller looks at the clock again.
        nanosleep(&ts, nullptr);
    }

    [[nodiscard]] std::chrono::nanoseconds granularity() const override
    {
        return std::chrono::microseconds(1);
    }
};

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

Sleeper &systemSleeper()
{
    static NanoSleeper sleeper;
    return sleeper;
}

// Twice the kernel's usual lateness after a short sleep: a 1 ms pause then costs 1 ms, not
// 1.06 ms, and the spin stays a few tens of microseconds.
std::chrono::nanoseconds prepareSystemSleeps(const MonotonicClock &clock, Sleeper &sleeper)
{
    using std::chrono::microseconds;
    reduceTimerSlack();
    const std::chrono::nanoseconds lateness =
        measureWakeUpLateness(clock, sleeper, microseconds(200));
    return std::clamp<std::chrono::nanoseconds>(2 * lateness, microseconds(20), microseconds(500));
}
