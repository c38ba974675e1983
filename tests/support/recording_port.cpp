/*
 * Passes each call on to the wrapped port and logs the bytes of writes and reads; opening,
 * configuring, clearing and closing leave no event.
 */
#include "recording_port.h"

// Takes ownership of the inner port but only refers to the log, which must outlive this object.
RecordingPort::RecordingPort(std::unique_ptr<Port> inner, EventLog &log)
    : m_inner(std::move(inner))
    , m_log(log)
{ }

PortOpenResult RecordingPort::open(const QString &name)
{
    return m_inner->open(name);
}

PortConfigureResult RecordingPort::configure()
{
    return m_inner->configure();
}

void RecordingPort::clearQueues()
{
    m_inner->clearQueues();
}

bool RecordingPort::write(const QByteArray &bytes, int timeoutMs)
{
    // A failed send is recorded too: the operation tried it, and nothing may follow it.
    m_log.sent(bytes);
    return m_inner->write(bytes, timeoutMs);
}

qint64 RecordingPort::bytesWaiting()
{
    return m_inner->bytesWaiting();
}

void RecordingPort::waitForBytes(int timeoutMs)
{
    m_inner->waitForBytes(timeoutMs);
}

QByteArray RecordingPort::read(qint64 maxBytes)
{
    // Logged after the read, with the bytes really returned; an empty poll adds no event.
    const QByteArray bytes = m_inner->read(maxBytes);
    if (!bytes.isEmpty())
        m_log.received(bytes);
    return bytes;
}

void RecordingPort::close()
{
    m_inner->close();
}

bool RecordingPort::isOpen() const
{
    return m_inner->isOpen();
}
