#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One ordered record of what an operation did on the line: the packets it sent, the pauses it
// made and the replies it took, interleaved as they happened.
class EventLog {
public:
    enum class Kind {
        Sent, // a packet went to the gateway
        Paused, // a protocol pause (or the link's 1 ms between empty reply polls)
        Received, // a reply poll found and took bytes
    };
    struct Event {
        Kind kind = Kind::Sent;
        QByteArray bytes; // Sent, Received
        int milliseconds = 0; // Paused
    };

    void sent(const QByteArray &bytes) { m_events.push_back({Kind::Sent, bytes, 0}); }
    void paused(int milliseconds) { m_events.push_back({Kind::Paused, {}, milliseconds}); }
    void received(const QByteArray &bytes) { m_events.push_back({Kind::Received, bytes, 0}); }
    void clear() { m_events.clear(); }

    [[nodiscard]] const std::vector<Event> &events() const { return m_events; }
    [[nodiscard]] int count(Kind kind) const;
    [[nodiscard]] QList<QByteArray> packets() const;
    [[nodiscard]] int totalPauseMs() const;

    // "> 61 55", "~ 10", "< 0F": readable in a failed comparison.
    [[nodiscard]] static QString describe(const Event &event);
    [[nodiscard]] QStringList lines() const;

private:
    std::vector<Event> m_events;
};
