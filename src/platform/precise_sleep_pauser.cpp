#include "pauser.h"
#include "sleep_then_spin.h"

PreciseSleepPauser::PreciseSleepPauser()
    : PreciseSleepPauser(systemClock(), systemSleeper(),
                         prepareSystemSleeps(systemClock(), systemSleeper()))
{ }

PreciseSleepPauser::PreciseSleepPauser(const MonotonicClock &clock, Sleeper &sleeper,
                                       std::chrono::nanoseconds wakeUpMargin)
    : m_clock(clock)
    , m_sleeper(sleeper)
    , m_wakeUpMargin(wakeUpMargin)
{ }

void PreciseSleepPauser::pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const std::chrono::nanoseconds deadline =
        m_clock.now() + std::chrono::milliseconds(milliseconds);
    sleepThenSpin(m_clock, m_sleeper, deadline, m_wakeUpMargin);
}
