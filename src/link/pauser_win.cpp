#include "pauser.h"

#include <windows.h>

#include <timeapi.h>

namespace {

std::int64_t nowNs()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<std::int64_t>(counter.QuadPart * 1'000'000'000LL / frequency);
}

} // namespace

PreciseSleepPauser::PreciseSleepPauser()
    : m_wakeUpMarginNs(1'200'000) // Sleep(1) with a 1 ms timer period wakes within about 1-2 ms
{ }

void PreciseSleepPauser::pause(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const std::int64_t deadline = nowNs() + std::int64_t{milliseconds} * 1'000'000;
    while (deadline - nowNs() > m_wakeUpMarginNs)
        Sleep(1);
    while (nowNs() < deadline) {
        // spin for the last part of the pause
    }
}

// The default Windows timer period is 15.6 ms: without this a Sleep(1) lasts a whole tick.
PreciseSleepPauser::TimerResolutionScope::TimerResolutionScope()
{
    timeBeginPeriod(1);
}

PreciseSleepPauser::TimerResolutionScope::~TimerResolutionScope()
{
    timeEndPeriod(1);
}
