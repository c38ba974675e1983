#pragma once

#include <cstdint>

// Every protocol pause goes through a Pauser, so that tests can record the pauses of an
// operation (and advance a virtual clock) instead of waiting for them.
class Pauser {
public:
    virtual ~Pauser() = default;
    virtual void pause(int milliseconds) = 0;
};

// Sleeps for the requested time as exactly as the system allows: a pause of 1 ms lasts 1 ms,
// not a scheduler tick. The gateway protocol is a long chain of 1 ms pauses, so every
// microsecond of oversleep is paid hundreds of times per operation.
class PreciseSleepPauser : public Pauser {
public:
    PreciseSleepPauser();
    void pause(int milliseconds) override;

    // Holds a raised system timer resolution while it lives (Windows only; elsewhere nothing).
    class TimerResolutionScope {
    public:
        TimerResolutionScope();
        ~TimerResolutionScope();
        TimerResolutionScope(const TimerResolutionScope &) = delete;
        TimerResolutionScope &operator=(const TimerResolutionScope &) = delete;
    };

private:
    std::int64_t m_wakeUpMarginNs;
};
