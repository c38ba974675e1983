#pragma once

#include "event_log.h"
#include "port.h"

#include <memory>

// Wraps any Port and writes every packet sent and every reply taken into the log, so that the
// scripted port and the simulator's port are recorded alike.
class RecordingPort : public Port {
public:
    RecordingPort(std::unique_ptr<Port> inner, EventLog &log);

    [[nodiscard]] PortOpenResult open(const QString &name) override;
    [[nodiscard]] PortConfigureResult configure() override;
    void clearQueues() override;
    [[nodiscard]] bool write(const QByteArray &bytes, int timeoutMs) override;
    [[nodiscard]] qint64 bytesWaiting() override;
    void waitForBytes(int timeoutMs) override;
    [[nodiscard]] QByteArray read(qint64 maxBytes) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override;

private:
    std::unique_ptr<Port> m_inner;
    EventLog &m_log;
};
