#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The simulator's trace: every packet, reply and chip event as one line of text, stamped with
// the time since the simulator started. The gateway and the line both write to it; without a
// sink it is silent.
class SimulatorTrace {
public:
    using Sink = std::function<void(const QString &line)>;

    explicit SimulatorTrace(std::int64_t startUs)
        : m_startUs(startUs)
    { }

    void setSink(Sink sink) { m_sink = std::move(sink); }
    // The event told by text, which happened at atUs.
    void record(const QString &text, std::int64_t atUs) const;
    // A moment as the trace tells it: milliseconds since the simulator started.
    [[nodiscard]] double msSinceStart(std::int64_t atUs) const
    {
        return static_cast<double>(atUs - m_startUs) / 1000.0;
    }

private:
    std::int64_t m_startUs;
    Sink m_sink;
};
