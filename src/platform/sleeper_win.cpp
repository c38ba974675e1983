#include "sleeper.h"

#include <windows.h>

namespace {

// Sleep() counts whole milliseconds and wakes on the system timer's tick: with the 1 ms timer
// period that TimerResolutionScope holds, Sleep(n) ends within about a millisecond after n ms.
class WindowsSleeper final : public Sleeper {
public:
    void sleepFor(std::chrono::nanoseconds duration) override
    {
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(duration);
        if (milliseconds.count() > 0)
            Sleep(static_cast<DWORD>(milliseconds.count()));
    }

    [[nodiscard]] std::chrono::nanoseconds granularity() const override
    {
        return std::chrono::milliseconds(1);
    }
};

} // namespace

Sleeper &systemSleeper()
{
    static WindowsSleeper sleeper;
    return sleeper;
}

// A tick and a little more: sleeping stops while at least that much is left, the rest is spun.
std::chrono::nanoseconds prepareSystemSleeps(const MonotonicClock &, Sleeper &)
{
    return std::chrono::microseconds(1200);
}
