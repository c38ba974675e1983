/*
 * Puts a test-controlled port in front of either a real port or an in-memory script. A written
 * packet passes the write hook first, then goes to the port behind or to the script, whose answers
 * collect in a waiting buffer that reads drain. Hooks can replace opening and configuring, decide
 * a packet's fate and alter replies. With no port behind, open state and input live entirely in
 * this object.
 */
#include "scripted_port.h"

#include "gateway_commands.h"

ScriptedPort::ScriptedPort(std::unique_ptr<Port> behind)
    : m_behind(std::move(behind))
{ }

void ScriptedPort::queueReplies(std::initializer_list<std::uint8_t> replies)
{
    // Each byte becomes a reply of its own, so one read command uses up one value.
    for (std::uint8_t reply : replies)
        m_replies.emplace_back(1, static_cast<char>(reply));
}

void ScriptedPort::queueReply(const QByteArray &reply)
{
    m_replies.push_back(reply);
}

PortOpenResult ScriptedPort::open(const QString &name)
{
    // The hook replaces opening altogether: a port behind is not opened, so m_open has to carry
    // the result for isOpen().
    if (hooks.open) {
        const PortOpenResult result = hooks.open(name);
        m_open = result.ok();
        return result;
    }
    if (m_behind)
        return m_behind->open(name);
    m_open = true;
    return {};
}

PortConfigureResult ScriptedPort::configure()
{
    if (hooks.configure)
        return hooks.configure();
    return m_behind ? m_behind->configure() : PortConfigureResult::Configured;
}

void ScriptedPort::clearQueues()
{
    if (m_behind)
        m_behind->clearQueues();
    // Drops only bytes already waiting; replies still queued stay for later read commands.
    m_waiting.clear();
}

bool ScriptedPort::write(const QByteArray &bytes, int timeoutMs)
{
    const Delivery delivery = hooks.write ? hooks.write(bytes) : Delivery::Send;
    bool ok = delivery != Delivery::Fail;
    // A lost packet reports success but reaches neither the port behind nor the script's send
    // count.
    if (delivery == Delivery::Send)
        ok = m_behind ? m_behind->write(bytes, timeoutMs) : writeToScript(bytes);
    if (hooks.written)
        hooks.written(bytes);
    return ok;
}

bool ScriptedPort::writeToScript(const QByteArray &bytes)
{
    // Counting starts at 1, so the initial m_failSendAt of 0 matches no send. A failed send
    // returns before it can use up a reply.
    if (++m_sendCount == m_failSendAt)
        return false;
    const auto command = bytes.isEmpty() ? std::uint8_t{0} : static_cast<std::uint8_t>(bytes.at(0));
    const bool readCommand = command == gateway::CmdReadByte || command == gateway::CmdReadBit;
    // The short circuit keeps other commands out of m_replyRequests.
    const bool dropReply = readCommand && ++m_replyRequests == m_failReceiveAt;
    if (m_responder) {
        const QByteArray reply = m_responder(bytes);
        if (!dropReply)
            m_waiting += reply;
        return true;
    }
    // A dropped reply stays queued: with 1 and 2 queued and failReceive(1), the second read
    // command gets 1.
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
    if (hooks.polled)
        hooks.polled();
    return m_behind ? m_behind->bytesWaiting() : m_waiting.size();
}

void ScriptedPort::waitForBytes(int timeoutMs)
{
    if (m_behind)
        m_behind->waitForBytes(timeoutMs);
}

QByteArray ScriptedPort::read(qint64 maxBytes)
{
    QByteArray bytes;
    if (m_behind) {
        bytes = m_behind->read(maxBytes);
    } else {
        bytes = m_waiting.left(maxBytes);
        m_waiting.remove(0, bytes.size());
    }
    // Runs before the received hook, which therefore sees the altered bytes.
    if (!bytes.isEmpty() && hooks.reply)
        hooks.reply(bytes);
    if (!bytes.isEmpty() && hooks.received)
        hooks.received(bytes);
    return bytes;
}

void ScriptedPort::close()
{
    // Taken before closing, so closing an already closed port does not fire the hook.
    const bool wasOpen = isOpen();
    if (m_behind)
        m_behind->close();
    m_open = false;
    if (wasOpen && hooks.closed)
        hooks.closed();
}

bool ScriptedPort::isOpen() const
{
    return m_behind && !hooks.open ? m_behind->isOpen() : m_open;
}

std::unique_ptr<ScriptedPort> recordingPort(std::unique_ptr<Port> behind, EventLog &log)
{
    auto port = std::make_unique<ScriptedPort>(std::move(behind));
    port->hooks.write = [&log](const QByteArray &packet) {
        log.sent(packet);
        return ScriptedPort::Delivery::Send;
    };
    port->hooks.received = [&log](const QByteArray &bytes) { log.received(bytes); };
    return port;
}
