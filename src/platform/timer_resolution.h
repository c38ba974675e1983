#pragma once

// The system timer's period, as Windows lets a program change it (timeBeginPeriod and
// timeEndPeriod). Every granted begin owes exactly one end with the same period.
class TimerPeriod {
public:
    virtual ~TimerPeriod() = default;
    // Asks for the given period; true when the system granted it.
    [[nodiscard]] virtual bool begin(unsigned milliseconds) = 0;
    virtual void end(unsigned milliseconds) = 0;
};

// winmm's timer period on Windows; elsewhere there is nothing to change and nothing is asked.
[[nodiscard]] TimerPeriod &systemTimerPeriod();

// Holds a 1 ms timer period while it lives. The default Windows period is 15.6 ms: without this
// a Sleep(1) lasts a whole tick, and an operation made of hundreds of 1 ms pauses takes 15 times
// as long.
class TimerResolutionScope {
public:
    static constexpr unsigned PeriodMs = 1;

    TimerResolutionScope();
    explicit TimerResolutionScope(TimerPeriod &period);
    ~TimerResolutionScope();
    TimerResolutionScope(const TimerResolutionScope &) = delete;
    TimerResolutionScope &operator=(const TimerResolutionScope &) = delete;

private:
    TimerPeriod &m_period;
    bool m_granted;
};
