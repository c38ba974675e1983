/*
 * Joins line and gateway: bytes the program writes reach the gateway with their arrival times,
 * unless the line has gone or echoes them back.
 */
#include "gateway_simulator.h"

GatewaySimulator::GatewaySimulator(SimClock clock, SimulatorFaults faults)
    : m_clock(clock ? std::move(clock) : monotonicClock())
    , m_faults(faults)
    , m_trace(m_clock())
    , m_line(m_clock, m_faults, m_trace)
    , m_gateway(m_clock, m_faults, m_trace, m_line)
{ }

void GatewaySimulator::setTimingModel(TimingModel model)
{
    m_gateway.setTimingModel(model);
    // Both physical models need serial time; they differ only in the gateway.
    m_line.setSerialTime(model != TimingModel::Instant);
}

void GatewaySimulator::receive(const QByteArray &bytes)
{
    if (m_line.gone())
        return;
    if (m_line.loopback()) {
        m_line.echo(bytes);
        return;
    }
    m_gateway.receive(bytes, m_line.carryToGateway(bytes.size()));
}
