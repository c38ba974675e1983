#include "simulator_port.h"

#include "gateway_simulator.h"

SimulatorPort::SimulatorPort(GatewaySimulator &simulator)
    : m_simulator(simulator)
{ }

PortOpenResult SimulatorPort::open(const QString &name)
{
    (void)name;
    m_open = true;
    return {};
}

PortConfigureResult SimulatorPort::configure()
{
    return m_open ? PortConfigureResult::Configured : PortConfigureResult::ReadSettingsFailed;
}

void SimulatorPort::clearQueues()
{
    if (m_open)
        m_simulator.discardReplies();
}

bool SimulatorPort::write(const QByteArray &bytes, int timeoutMs)
{
    (void)timeoutMs; // the simulator takes every byte at once
    if (!m_open || m_simulator.lineGone())
        return false;
    m_simulator.receive(bytes);
    return true;
}

qint64 SimulatorPort::bytesWaiting()
{
    if (!m_open)
        return -1;
    return m_simulator.repliesWaiting();
}

QByteArray SimulatorPort::read(qint64 maxBytes)
{
    if (!m_open)
        return {};
    return m_simulator.takeReplies(maxBytes);
}

void SimulatorPort::close()
{
    m_open = false;
}
