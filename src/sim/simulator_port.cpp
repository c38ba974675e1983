/*
 * Forwards each port call to the simulator and keeps only an open flag and a waiter of its own.
 * Before open() and after close(), writing and configuring fail and reading gives nothing. A
 * caller with no replies waiting lets time pass in waitForBytes(), then takes what arrived with
 * read().
 */
#include "simulator_port.h"

#include "gateway_simulator.h"

#include <algorithm>
#include <chrono>
#include <thread>

SimulatorPort::SimulatorPort(GatewaySimulator &simulator, Waiter waiter)
    : m_simulator(simulator)
    , m_waiter(waiter ? std::move(waiter) : [](std::int64_t microseconds) {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    })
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
    // Tells a closed port from an open one without replies, which gives 0.
    if (!m_open)
        return -1;
    return m_simulator.repliesWaiting();
}

void SimulatorPort::waitForBytes(int timeoutMs)
{
    if (!m_open || m_simulator.repliesWaiting() != 0)
        return;
    // The simulator knows when its next reply arrives: wait for that, or for the whole time.
    const std::int64_t timeoutUs = std::int64_t{timeoutMs} * 1000;
    const std::optional<std::int64_t> due = m_simulator.nextReplyDueUs();
    // With a 2 ms timeout, a reply due in 3000 us waits 2000 us; an overdue one clamps to 0 and
    // skips the waiter.
    const std::int64_t waitUs =
        due ? std::clamp<std::int64_t>(*due - m_simulator.nowUs(), 0, timeoutUs) : timeoutUs;
    if (waitUs > 0)
        m_waiter(waitUs);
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
