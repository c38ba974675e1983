#pragma once

#include "port.h"

#include <QSerialPort>

// A real serial line: a USB or on-board adapter, or a pseudo-terminal.
class SerialPort : public Port {
public:
    SerialPort();
    ~SerialPort() override;

    [[nodiscard]] PortOpenResult open(const QString &name) override;
    [[nodiscard]] PortConfigureResult configure() override;
    void clearQueues() override;
    [[nodiscard]] bool write(const QByteArray &bytes, int timeoutMs) override;
    [[nodiscard]] qint64 bytesWaiting() override;
    void waitForBytes(int timeoutMs) override;
    [[nodiscard]] QByteArray read(qint64 maxBytes) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override;
    [[nodiscard]] AdapterLatency adapterLatency() const override { return m_adapterLatency; }

private:
    [[nodiscard]] bool lineGone();

    QSerialPort m_port;
    bool m_lineGone = false;
    AdapterLatency m_adapterLatency;
};

// The ports of a real system: every name is opened as a serial line.
[[nodiscard]] PortFactory serialPortFactory();
