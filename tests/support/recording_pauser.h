#pragma once

#include "event_log.h"
#include "pauser.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

// Pauses without waiting: the clock is virtual, and each wait moves it on to the deadline. A
// wait is written to the log (when there is one) as the milliseconds it had left to run, so a
// pause that starts at once logs its full length. A simulator given nowUs() as its clock sees
// time pass exactly as the protocol's pauses say.
class RecordingPauser : public Pauser {
public:
    // One sleepUntil: when it was asked for, and until when.
    struct Wait {
        std::chrono::nanoseconds askedAt{};
        std::chrono::nanoseconds deadline{};
    };

    explicit RecordingPauser(EventLog *log = nullptr)
        : m_log(log)
    { }

    [[nodiscard]] std::chrono::nanoseconds now() const override { return m_now; }
    void sleepUntil(std::chrono::nanoseconds deadline) override
    {
        m_waits.push_back({m_now, deadline});
        if (deadline <= m_now)
            return;
        const auto left = deadline - m_now;
        m_now = deadline;
        ++m_pauseCount;
        if (m_log)
            m_log->paused(static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(left).count()));
    }

    // Lets time pass without a pause: the work a program does between its packets.
    void advance(std::chrono::nanoseconds duration) { m_now += duration; }

    [[nodiscard]] std::int64_t nowUs() const
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(m_now).count();
    }
    // Sets the clock, as a test that plays the time between two events does.
    void setNowUs(std::int64_t us) { m_now = std::chrono::microseconds(us); }
    // The clock in microseconds, for a simulator to run on.
    [[nodiscard]] std::function<std::int64_t()> clock() const
    {
        return [this] { return nowUs(); };
    }
    [[nodiscard]] int pauseCount() const { return m_pauseCount; }
    [[nodiscard]] const std::vector<Wait> &waits() const { return m_waits; }

private:
    EventLog *m_log;
    std::chrono::nanoseconds m_now{};
    int m_pauseCount = 0;
    std::vector<Wait> m_waits;
};

// The pauses of one worker (a station's gateway) on a RecordingPauser that the test owns: each
// gateway's worker has a pauser of its own, all on that gateway's one virtual clock.
class ForwardingPauser : public Pauser {
public:
    explicit ForwardingPauser(RecordingPauser &time)
        : m_time(time)
    { }
    [[nodiscard]] std::chrono::nanoseconds now() const override { return m_time.now(); }
    void sleepUntil(std::chrono::nanoseconds deadline) override { m_time.sleepUntil(deadline); }

private:
    RecordingPauser &m_time;
};
