#include "simulated_line.h"

#include "hex_text.h"
#include "physical_timing.h"

#include <algorithm>

SimulatedLine::SimulatedLine(const SimClock &clock, const LineFaults &faults,
                             const SimulatorTrace &trace)
    : m_clock(clock)
    , m_faults(faults)
    , m_trace(trace)
    , m_noise(m_faults.faultSeed)
{ }

void SimulatedLine::echo(const QByteArray &bytes)
{
    const std::int64_t now = m_clock();
    for (const char byte : bytes)
        m_replies.push_back({now, static_cast<std::uint8_t>(byte)});
    m_trace.record(
        QStringLiteral("> %1  echoed back (loopback)").arg(QString::fromLatin1(bytes.toHex(' '))),
        now);
}

std::vector<std::int64_t> SimulatedLine::carryToGateway(qsizetype count)
{
    std::vector<std::int64_t> arrivals;
    if (!m_serialTime)
        return arrivals;
    // The bytes of one write leave the program's UART one after the other: each is complete at
    // the gateway a byte's serial time after the one before.
    arrivals.reserve(static_cast<std::size_t>(count));
    std::int64_t at = std::max(m_clock(), m_lineFreeUs);
    for (qsizetype i = 0; i < count; ++i) {
        at += physical::SerialByteUs;
        arrivals.push_back(at);
    }
    m_lineFreeUs = at;
    return arrivals;
}

void SimulatedLine::carryReply(std::uint8_t byte, std::int64_t leavesUs)
{
    ++m_replyCount;
    const QString text = hexByteText(byte);
    if (m_replyCount == m_faults.dropReply) {
        m_trace.record(QStringLiteral("< %1  dropped").arg(text), leavesUs);
        return;
    }
    if (m_replyCount == m_faults.flipReply) {
        byte ^= 0x01;
        m_trace.record(QStringLiteral("  reply %1 has bit 0 flipped on the line").arg(text),
                       leavesUs);
    }
    if (m_faults.faultRate > 0.0) {
        // 53 random bits make a double in [0, 1) the same way on every system.
        const double draw = static_cast<double>(m_noise() >> 11) * 0x1.0p-53;
        if (draw < m_faults.faultRate) {
            const std::uint64_t kind = m_noise();
            if ((kind & 1) == 0) {
                m_trace.record(QStringLiteral("< %1  lost on the line").arg(text), leavesUs);
                return;
            }
            byte = static_cast<std::uint8_t>(byte ^ (1u << ((kind >> 1) % 8)));
            m_trace.record(QStringLiteral("  reply %1 has a bit flipped on the line").arg(text),
                           leavesUs);
        }
    }
    // With serial time the reply takes its serial time, byte after byte, from the moment the
    // gateway sends it; otherwise it is there at once.
    const std::int64_t serialUs = m_serialTime ? physical::SerialByteUs : 0;
    std::int64_t arrives = leavesUs + serialUs + std::int64_t{m_faults.replyDelayMs} * 1000;
    const std::int64_t delivered = deliveredUs(arrives);
    m_replies.push_back({delivered, byte});
    for (int i = 0; i < m_faults.junkBytes; ++i) {
        arrives += serialUs;
        m_replies.push_back({deliveredUs(arrives), JunkByte});
    }
    QString line = QStringLiteral("< %1").arg(text);
    if (m_faults.junkBytes > 0)
        line += QStringLiteral("  and %1 junk bytes").arg(m_faults.junkBytes);
    if (m_replyCount == m_faults.lateExtraByte) {
        m_replies.push_back({deliveredUs(arrives + LateExtraByteDelayUs), JunkByte});
        line += QStringLiteral("  and an extra byte %1 %2 ms later")
                    .arg(hexByteText(JunkByte))
                    .arg(static_cast<double>(LateExtraByteDelayUs) / 1000.0);
    }
    if (m_faults.replyDelayMs > 0)
        line += QStringLiteral("  arriving in %1 ms").arg(m_faults.replyDelayMs);
    if (m_faults.usbLatencyMs > 0)
        line += QStringLiteral("  held by the adapter until %1 ms")
                    .arg(m_trace.msSinceStart(delivered), 0, 'f', 3);
    m_trace.record(line, leavesUs);
}

void SimulatedLine::packetDone(int packetCount)
{
    if (m_faults.lineGoneAfterPackets > 0 && packetCount >= m_faults.lineGoneAfterPackets) {
        m_gone = true;
        m_trace.record(QStringLiteral("  the line goes away after %1 packets").arg(packetCount),
                       m_clock());
    }
}

std::int64_t SimulatedLine::deliveredUs(std::int64_t arrivesUs)
{
    if (m_faults.usbLatencyMs <= 0)
        return arrivesUs;
    // The adapter's latency timer starts with the first byte that waits in its buffer; when it
    // runs out, everything the buffer holds goes to the PC in one transfer, in the order it
    // came. A byte that comes after that transfer waits for the next one.
    if (!m_adapterFlushUs || arrivesUs > *m_adapterFlushUs)
        m_adapterFlushUs = arrivesUs + std::int64_t{m_faults.usbLatencyMs} * 1000;
    return *m_adapterFlushUs;
}

qint64 SimulatedLine::repliesWaiting() const
{
    const std::int64_t now = m_clock();
    qint64 arrived = 0;
    for (const Reply &reply : m_replies) {
        if (reply.arrivesUs > now)
            break;
        ++arrived;
    }
    if (arrived == 0 && m_gone && m_replies.empty())
        return -1;
    return arrived;
}

QByteArray SimulatedLine::takeReplies(qint64 maxBytes)
{
    const std::int64_t now = m_clock();
    QByteArray bytes;
    while (!m_replies.empty() && bytes.size() < maxBytes && m_replies.front().arrivesUs <= now) {
        bytes += static_cast<char>(m_replies.front().byte);
        m_replies.pop_front();
    }
    return bytes;
}

void SimulatedLine::discardReplies()
{
    m_replies.clear();
    m_adapterFlushUs.reset(); // a purge empties the adapter's buffer too
}

std::optional<std::int64_t> SimulatedLine::nextReplyDueUs() const
{
    if (m_replies.empty())
        return std::nullopt;
    return m_replies.front().arrivesUs;
}
