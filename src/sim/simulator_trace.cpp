/*
 * Puts the time since the start before each event and hands the line to the sink.
 */
#include "simulator_trace.h"

void SimulatorTrace::record(const QString &text, std::int64_t atUs) const
{
    if (!m_sink)
        return;
    m_sink(QStringLiteral("%1 ms  %2").arg(msSinceStart(atUs), 10, 'f', 3).arg(text));
}
