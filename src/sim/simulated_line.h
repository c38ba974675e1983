#pragma once

#include "sim_clock.h"
#include "simulator_faults.h"
#include "simulator_trace.h"

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <random>
#include <vector>

// The serial line between the program and the gateway: the serial time of the bytes each way,
// the line's faults (lost, garbled and late replies, junk, a line that goes away, a noisy line,
// a loopback plug), a USB adapter's latency timer, and the reply bytes on their way to the
// program, each with the moment it arrives there.
class SimulatedLine {
public:
    static constexpr std::uint8_t JunkByte = 0xA5;
    static constexpr std::int64_t LateExtraByteDelayUs = 1500;

    // The clock and the trace must outlive the line.
    SimulatedLine(const SimClock &clock, const LineFaults &faults, const SimulatorTrace &trace);

    // With physical timing every byte takes its serial time at 115200 baud; without, the line
    // carries it at once.
    void setSerialTime(bool physical) { m_serialTime = physical; }

    [[nodiscard]] bool loopback() const { return m_faults.loopback; }
    // With the loopback plug: the bytes the program sends come straight back.
    void echo(const QByteArray &bytes);
    // The program writes count bytes now: when each of them is complete at the gateway. Empty
    // without serial time, where they are there at once.
    [[nodiscard]] std::vector<std::int64_t> carryToGateway(qsizetype count);
    // A reply byte that the gateway begins to send at leavesUs, on its way to the program (or
    // lost, or garbled, as the line's faults have it).
    void carryReply(std::uint8_t byte, std::int64_t leavesUs);
    // The gateway has worked on its packetCount-th packet and sent its reply: the line goes
    // away now if it is to go after that many.
    void packetDone(int packetCount);
    [[nodiscard]] bool gone() const { return m_gone; }

    // Reply bytes that have arrived by now; -1 once the line has gone and nothing is left.
    [[nodiscard]] qint64 repliesWaiting() const;
    [[nodiscard]] QByteArray takeReplies(qint64 maxBytes = std::numeric_limits<qint64>::max());
    // Throws away every reply on its way, arrived or not.
    void discardReplies();
    // When the next reply that has not yet arrived will arrive.
    [[nodiscard]] std::optional<std::int64_t> nextReplyDueUs() const;

private:
    struct Reply {
        std::int64_t arrivesUs = 0;
        std::uint8_t byte = 0;
    };

    // When a reply byte that reaches the adapter at arrivesUs reaches the program.
    [[nodiscard]] std::int64_t deliveredUs(std::int64_t arrivesUs);

    const SimClock &m_clock;
    LineFaults m_faults;
    const SimulatorTrace &m_trace;
    bool m_serialTime = false;
    std::mt19937_64 m_noise;
    std::deque<Reply> m_replies;
    // With usbLatencyMs: when the adapter hands on the bytes it holds; empty while it holds none.
    std::optional<std::int64_t> m_adapterFlushUs;
    std::int64_t m_lineFreeUs = 0; // when the serial line from the program is free again
    int m_replyCount = 0;
    bool m_gone = false;
};
