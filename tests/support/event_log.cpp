/*
 * Answers questions about the recorded events by walking the list in order without changing it, so
 * a test can ask at any point.
 */
#include "event_log.h"

#include <algorithm>

int EventLog::count(Kind kind) const
{
    return static_cast<int>(
        std::count_if(m_events.begin(), m_events.end(),
                      [kind](const Event &event) { return event.kind == kind; }));
}

QList<QByteArray> EventLog::packets() const
{
    QList<QByteArray> packets;
    for (const Event &event : m_events) {
        if (event.kind == Kind::Sent)
            packets.append(event.bytes);
    }
    return packets;
}

int EventLog::totalPauseMs() const
{
    // Each pause was cut to whole milliseconds when RecordingPauser logged it, so two waits of 1.5
    // ms add up to 2 here, not 3.
    int total = 0;
    for (const Event &event : m_events) {
        if (event.kind == Kind::Paused)
            total += event.milliseconds;
    }
    return total;
}

QString EventLog::describe(const Event &event)
{
    switch (event.kind) {
    case Kind::Sent:
        return QStringLiteral("> ") + QString::fromLatin1(event.bytes.toHex(' ').toUpper());
    case Kind::Paused:
        return QStringLiteral("~ ") + QString::number(event.milliseconds);
    case Kind::Received:
        return QStringLiteral("< ") + QString::fromLatin1(event.bytes.toHex(' ').toUpper());
    }
    // Reached only by a kind outside the enumerators; with no default case, a compiler can warn
    // when a new Kind is not handled.
    return {};
}

QStringList EventLog::lines() const
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_events.size()));
    for (const Event &event : m_events)
        lines.append(describe(event));
    return lines;
}
