/*
 * Ties a clock, a sleeper and a wake-up margin together: a pause sleeps until the margin before
 * its deadline, then spins on the clock for the rest.
 */
#include "pauser.h"
#include "sleep_then_spin.h"

PreciseSleepPauser::PreciseSleepPauser()
    : PreciseSleepPauser(systemClock(), systemSleeper(),
                         prepareSystemSleeps(systemClock(), systemSleeper()))
{ }

// Only references to the clock and sleeper are kept, so both must outlive the pauser.
PreciseSleepPauser::PreciseSleepPauser(const MonotonicClock &clock, Sleeper &sleeper,
                                       std::chrono::nanoseconds wakeUpMargin)
    : m_clock(clock)
    , m_sleeper(sleeper)
    , m_wakeUpMargin(wakeUpMargin)
{ }

std::chrono::nanoseconds PreciseSleepPauser::now() const
{
    return m_clock.now();
}

void PreciseSleepPauser::sleepUntil(std::chrono::nanoseconds deadline)
{
    sleepThenSpin(m_clock, m_sleeper, deadline, m_wakeUpMargin);
}
