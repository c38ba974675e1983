#pragma once

#include "monotonic_clock.h"
#include "sleeper.h"
#include "timer_resolution.h"

#include <chrono>

// Every protocol pause goes through a Pauser, so that tests can record the pauses of an
// operation (and advance a virtual clock) instead of waiting for them.
class Pauser {
public:
    virtual ~Pauser() = default;
    virtual void pause(int milliseconds) = 0;
};

// Sleeps for the requested time as exactly as the system allows: a pause of 1 ms lasts 1 ms,
// not a scheduler tick. The gateway protocol is a long chain of 1 ms pauses, so every
// microsecond of oversleep is paid hundreds of times per operation. Only the sleeping differs
// by system; the time is the monotonic clock's everywhere.
class PreciseSleepPauser : public Pauser {
public:
    // On the system's clock and sleeper, with the wake-up margin this system needs.
    PreciseSleepPauser();
    PreciseSleepPauser(const MonotonicClock &clock, Sleeper &sleeper,
                       std::chrono::nanoseconds wakeUpMargin);
    void pause(int milliseconds) override;

    // Holds the 1 ms system timer period while an operation runs (Windows only).
    using TimerResolutionScope = ::TimerResolutionScope;

private:
    const MonotonicClock &m_clock;
    Sleeper &m_sleeper;
    std::chrono::nanoseconds m_wakeUpMargin;
};
