#include "timer_resolution.h"

TimerResolutionScope::TimerResolutionScope()
    : TimerResolutionScope(systemTimerPeriod())
{ }

TimerResolutionScope::TimerResolutionScope(TimerPeriod &period)
    : m_period(period)
    , m_granted(period.begin(PeriodMs))
{ }

// An end without its begin would lower a period that another holder still needs.
TimerResolutionScope::~TimerResolutionScope()
{
    if (m_granted)
        m_period.end(PeriodMs);
}
