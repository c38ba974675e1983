#pragma once

#include "monotonic_clock.h"
#include "sleeper.h"
#include "timer_resolution.h"

#include <chrono>

// Every protocol pause goes through a Pauser, so that tests can record the pauses of an
// operation (and advance a virtual clock) instead of waiting for them.
//
// A pause is a deadline on the pauser's clock, counted from the moment the pause starts (a
// send has completed, a reply has arrived). Whatever the program does meanwhile (storing the
// byte, moving the progress bar, painting) runs inside the pause, and sleepUntil only sleeps out
// what is left of it: the gaps on the wire stay whole without the work adding to them.
class Pauser {
public:
    virtual ~Pauser() = default;

    // The time the pauses are counted on: monotonic, from an arbitrary start.
    [[nodiscard]] virtual std::chrono::nanoseconds now() const = 0;
    // Returns once now() has reached the deadline, never earlier; at once when it has passed.
    virtual void sleepUntil(std::chrono::nanoseconds deadline) = 0;

    // A pause counted from this moment.
    void pause(int milliseconds) { sleepUntil(now() + std::chrono::milliseconds(milliseconds)); }
};

// Sleeps until the deadline as exactly as the system allows: a pause of 1 ms lasts 1 ms, not a
// scheduler tick. The gateway protocol is a long chain of 1 ms pauses, so every microsecond of
// oversleep is paid hundreds of times per operation. Only the sleeping differs by system; the
// time is the monotonic clock's everywhere.
class PreciseSleepPauser : public Pauser {
public:
    // On the system's clock and sleeper, with the wake-up margin this system needs.
    PreciseSleepPauser();
    PreciseSleepPauser(const MonotonicClock &clock, Sleeper &sleeper,
                       std::chrono::nanoseconds wakeUpMargin);
    [[nodiscard]] std::chrono::nanoseconds now() const override;
    void sleepUntil(std::chrono::nanoseconds deadline) override;

    // Holds the 1 ms system timer period while an operation runs (Windows only).
    using TimerResolutionScope = ::TimerResolutionScope;

private:
    const MonotonicClock &m_clock;
    Sleeper &m_sleeper;
    std::chrono::nanoseconds m_wakeUpMargin;
};
