#pragma once

#include "port.h"

#include <cstdint>
#include <functional>

class GatewaySimulator;

// A serial line that leads straight into an in-process GatewaySimulator: what the program writes
// goes to the simulator, and the replies that have arrived by the simulator's clock are there to
// read. Any name opens; the line settings always take. The simulator must outlive the port.
class SimulatorPort : public Port {
public:
    // Lets the simulator's clock run on by this many microseconds: a real sleep on the real
    // clock, or a step of a test's virtual clock.
    using Waiter = std::function<void(std::int64_t microseconds)>;

    explicit SimulatorPort(GatewaySimulator &simulator, Waiter waiter = {});

    [[nodiscard]] PortOpenResult open(const QString &name) override;
    [[nodiscard]] PortConfigureResult configure() override;
    void clearQueues() override;
    [[nodiscard]] bool write(const QByteArray &bytes, int timeoutMs) override;
    [[nodiscard]] qint64 bytesWaiting() override;
    void waitForBytes(int timeoutMs) override;
    [[nodiscard]] QByteArray read(qint64 maxBytes) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override { return m_open; }

private:
    GatewaySimulator &m_simulator;
    Waiter m_waiter;
    bool m_open = false;
};
