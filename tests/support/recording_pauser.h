#pragma once

#include "event_log.h"
#include "pauser.h"

#include <cstdint>

// Pauses without waiting: each pause is written to the log (when there is one) and moves a
// virtual clock on, in microseconds. A simulator given nowUs() as its clock sees time pass
// exactly as the protocol's pauses say.
class RecordingPauser : public Pauser {
public:
    explicit RecordingPauser(EventLog *log = nullptr)
        : m_log(log)
    { }

    void pause(int milliseconds) override
    {
        m_nowUs += std::int64_t{milliseconds} * 1000;
        ++m_pauseCount;
        if (m_log)
            m_log->paused(milliseconds);
    }

    [[nodiscard]] std::int64_t nowUs() const { return m_nowUs; }
    [[nodiscard]] int pauseCount() const { return m_pauseCount; }

private:
    EventLog *m_log;
    std::int64_t m_nowUs = 0;
    int m_pauseCount = 0;
};
