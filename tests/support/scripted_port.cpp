/*
 * Plays the gateway's side from memory: a write decides at once which bytes become readable, and
 * reads take them from the front of one buffer.
 */
#include "scripted_port.h"

#include "gateway_commands.h"

void ScriptedPort::queueReplies(std::initializer_list<std::uint8_t> replies)
{
    for (std::uint8_t reply : replies)
        m_replies.emplace_back(1, static_cast<char>(reply));
}

void ScriptedPort::queueReply(const QByteArray &reply)
{
    m_replies.push_back(reply);
}

PortOpenResult ScriptedPort::open(const QString &)
{
    m_open = true;
    return {};
}

PortConfigureResult ScriptedPort::configure()
{
    return PortConfigureResult::Configured;
}

void ScriptedPort::clearQueues()
{
    // Drops only replies already given; those still queued for later read commands stay.
    m_waiting.clear();
}

bool ScriptedPort::write(const QByteArray &bytes, int)
{
    // Counts from 1, so the initial 0 never matches. A failed send returns before it can use up a
    // reply or count as a read command.
    if (++m_sendCount == m_failSendAt)
        return false;
    const auto command = bytes.isEmpty() ? std::uint8_t{0} : static_cast<std::uint8_t>(bytes.at(0));
    const bool readCommand = command == gateway::CmdReadByte || command == gateway::CmdReadBit;
    // Only read commands advance the count: after failReceive(2), the packets 62, 61 33, 64 lose
    // the reply to 64.
    const bool dropReply = readCommand && ++m_replyRequests == m_failReceiveAt;
    if (m_responder) {
        // Called even when the reply is dropped, so a responder that keeps state still sees the
        // packet.
        const QByteArray reply = m_responder(bytes);
        if (!dropReply)
            m_waiting += reply;
        return true;
    }
    // A dropped reply leaves the queue untouched, so the next read command gets that entry.
    if (!readCommand || dropReply)
        return true;
    if (!m_replies.empty()) {
        m_waiting += m_replies.front();
        m_replies.pop_front();
    } else {
        m_waiting += static_cast<char>(m_defaultReply);
    }
    return true;
}

qint64 ScriptedPort::bytesWaiting()
{
    return m_waiting.size();
}

QByteArray ScriptedPort::read(qint64 maxBytes)
{
    const QByteArray bytes = m_waiting.left(maxBytes);
    m_waiting.remove(0, bytes.size());
    return bytes;
}

void ScriptedPort::close()
{
    m_open = false;
}
