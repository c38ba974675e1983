#include "gateway_link.h"

#include "gateway_commands.h"

#include <QByteArray>

#include <algorithm>

GatewayLink::GatewayLink(PortFactory portFactory, Pauser &pauser)
    : m_portFactory(std::move(portFactory))
    , m_pauser(pauser)
{ }

GatewayLink::~GatewayLink()
{
    closePort();
}

GatewayLink::ConnectOutcome GatewayLink::connect(const QString &portName)
{
    ConnectOutcome outcome = openPort(portName);
    if (!outcome.connected())
        return outcome;
    const ProbeResult probe = sendSetupPacket() ? probeGateway() : ProbeResult::SendFailed;
    switch (probe) {
    case ProbeResult::Answered:
        outcome.replyLateness = replyLateness();
        return outcome;
    case ProbeResult::SendFailed:
        outcome.result = ConnectResult::SetupFailed;
        break;
    case ProbeResult::NoReply:
        outcome.result = ConnectResult::NoReply;
        break;
    }
    closePort();
    return outcome;
}

GatewayLink::ConnectOutcome GatewayLink::openPort(const QString &portName)
{
    closePort();
    std::unique_ptr<Port> port = m_portFactory(portName);
    if (!port)
        return {ConnectResult::OpenFailed, PortFailure::NotFound, QString(), std::nullopt};
    const PortOpenResult opened = port->open(portName);
    if (!opened.ok())
        return {ConnectResult::OpenFailed, opened.failure, opened.systemMessage, std::nullopt};

    switch (port->configure()) {
    case PortConfigureResult::Configured:
        break;
    case PortConfigureResult::ReadSettingsFailed:
        port->close();
        return {ConnectResult::ReadSettingsFailed, PortFailure::None, QString(), std::nullopt};
    case PortConfigureResult::WriteSettingsFailed:
        port->close();
        return {ConnectResult::WriteSettingsFailed, PortFailure::None, QString(), std::nullopt};
    }

    m_packet.fill(0);
    m_packetLength = 0;
    m_adapterLatency = port->adapterLatency();
    m_replyAwaitedSince.reset();
    m_replyTimes.clear();
    // Nothing stale may be taken for a reply: empty both queues before the first packet.
    port->clearQueues();
    m_port = std::move(port);
    return {};
}

bool GatewayLink::sendSetupPacket()
{
    return sendPacket({gateway::CmdSetup, gateway::SetupParam1, gateway::SetupParam2});
}

GatewayLink::ProbeResult GatewayLink::probeGateway()
{
    // A gateway applies its new settings after the set-up packet; a probe that arrived in the
    // meantime could be lost. The wait is long beside any such work and short to the user.
    m_pauser.pause(SetupSettleMs);
    for (int attempt = 1;; ++attempt) {
        if (!sendPacket({gateway::CmdReadBit}))
            return ProbeResult::SendFailed;
        m_pauser.pause(1);
        if (receiveReply())
            return ProbeResult::Answered;
        // One lost probe or reply is not yet a port without a gateway.
        if (attempt == ProbeAttempts)
            return ProbeResult::NoReply;
    }
}

void GatewayLink::closePort()
{
    if (m_port) {
        m_port->close();
        m_port.reset();
    }
}

bool GatewayLink::isConnected() const
{
    return m_port != nullptr;
}

bool GatewayLink::sendPacket(std::span<const std::uint8_t> packet)
{
    m_packetLength = std::min<std::size_t>(packet.size(), BufferSize);
    std::copy_n(packet.begin(), m_packetLength, m_packet.begin());
    if (!m_port)
        return false;
    if (m_packetLength > 0 && gateway::hasReply(m_packet[0]))
        discardInput();
    const QByteArray bytes(reinterpret_cast<const char *>(m_packet.data()),
                           static_cast<qsizetype>(m_packetLength));
    const bool sent = m_port->write(bytes, SendTimeoutMs);
    m_replyAwaitedSince.reset();
    if (sent && m_replyTimes.size() < MeasuredReplies && m_packetLength > 0
        && gateway::hasReply(m_packet[0]))
        m_replyAwaitedSince = m_pauser.now();
    return sent;
}

bool GatewayLink::sendPacket(std::initializer_list<std::uint8_t> packet)
{
    return sendPacket(std::span(packet.begin(), packet.size()));
}

void GatewayLink::discardInput()
{
    // Read and dropped rather than purged: only what has really arrived goes, on every kind of
    // port, and the bytes never become the reply.
    // One look only: a line that never stops babbling must not hold the send up.
    if (!m_port)
        return;
    if (const qint64 waiting = m_port->bytesWaiting(); waiting > 0)
        static_cast<void>(m_port->read(waiting));
}

bool GatewayLink::receiveReply()
{
    m_replyLength = 0;
    if (!m_port)
        return false;
    for (int poll = 0; poll < ReplyPolls; ++poll) {
        const qint64 waiting = m_port->bytesWaiting();
        if (waiting < 0)
            return false; // the line has gone: fail now, not after a second
        if (waiting > 0 && takeReply(waiting, poll > 0))
            return true;
        m_pauser.pause(1);
    }
    return false;
}

bool GatewayLink::awaitReply()
{
    m_replyLength = 0;
    if (!m_port)
        return false;
    const bool waited = m_port->bytesWaiting() == 0;
    m_port->waitForBytes(ReplyPolls);
    const qint64 waiting = m_port->bytesWaiting();
    return waiting > 0 && takeReply(waiting, waited);
}

bool GatewayLink::takeReply(qint64 waiting, bool waited)
{
    const QByteArray bytes = m_port->read(waiting);
    // Only the first byte is the reply; keep what fits and drop the rest.
    m_replyLength = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), BufferSize);
    std::copy_n(reinterpret_cast<const std::uint8_t *>(bytes.constData()), m_replyLength,
                m_reply.begin());
    if (m_replyLength > 0)
        measureReply(waited);
    return m_replyLength > 0;
}

void GatewayLink::measureReply(bool waited)
{
    if (!m_replyAwaitedSince)
        return;
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(m_pauser.now()
                                                                            - *m_replyAwaitedSince);
    m_replyAwaitedSince.reset();
    // A reply that was already there at the first look came at most that late. After a long
    // pause before the look (the standard pace waits 10 ms after some packets) that says
    // nothing; after a short one it says the reply was on time.
    if (!waited && took > LateReplyThreshold)
        return;
    if (m_replyTimes.size() < MeasuredReplies)
        m_replyTimes.push_back(took);
}

std::optional<std::chrono::microseconds> GatewayLink::replyLateness() const
{
    if (m_replyTimes.empty())
        return std::nullopt;
    // The median: one reply held up by the system (a busy machine, a slow wake-up) does not
    // count, a timer that holds every reply does.
    std::vector<std::chrono::microseconds> times = m_replyTimes;
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

bool GatewayLink::repliesComeLate() const
{
    const std::optional<std::chrono::microseconds> lateness = replyLateness();
    return lateness && *lateness > LateReplyThreshold;
}

std::span<const std::uint8_t> GatewayLink::packet() const
{
    return {m_packet.data(), m_packetLength};
}

std::span<const std::uint8_t> GatewayLink::replyBytes() const
{
    return {m_reply.data(), m_replyLength};
}

bool GatewayLink::lineGone()
{
    return !m_port || !m_port->isOpen() || m_port->bytesWaiting() < 0;
}
