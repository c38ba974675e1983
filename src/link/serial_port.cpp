#include "serial_port.h"

#include "serial_latency.h"
#include "serial_platform.h"

#include <QElapsedTimer>

SerialPort::SerialPort() = default;

SerialPort::~SerialPort()
{
    close();
}

namespace {

PortFailure failureOf(const QSerialPort &port, const QString &name)
{
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        return PortFailure::NotFound;
    case QSerialPort::PermissionError:
        return permissionFailure(name);
    case QSerialPort::OpenError:
        return PortFailure::Busy;
    default:
        return PortFailure::Other;
    }
}

} // namespace

PortOpenResult SerialPort::open(const QString &name)
{
    close();
    const QString path = devicePath(name);
    m_port.setPortName(path);
    if (!m_port.open(QIODevice::ReadWrite)) {
        PortOpenResult result{failureOf(m_port, name), m_port.errorString()};
        m_port.clearError();
        return result;
    }
    if (!lockDeviceExclusively(m_port.handle())) {
        m_port.close();
        return {PortFailure::Busy, QString()};
    }
    // Every read waits for a one-byte reply: an adapter that holds it back for its latency
    // timer makes each of them that much slower.
    m_adapterLatency = requestLowLatency(*systemSerialDriver(m_port.handle()), path);
    m_lineGone = false;
    return {};
}

PortConfigureResult SerialPort::configure()
{
    if (!m_port.isOpen())
        return PortConfigureResult::ReadSettingsFailed;
    const bool ok = m_port.setBaudRate(115200) && m_port.setDataBits(QSerialPort::Data8)
        && m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::TwoStop)
        && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        m_port.clearError();
        return PortConfigureResult::WriteSettingsFailed;
    }
    // A pseudo-terminal has no modem lines: failing to drop DTR and RTS there is no error.
    if (!m_port.setDataTerminalReady(false))
        m_port.clearError();
    if (!m_port.setRequestToSend(false))
        m_port.clearError();
    return PortConfigureResult::Configured;
}

void SerialPort::clearQueues()
{
    // What the driver holds, and whatever Qt has already taken into its own buffer.
    m_port.clear(QSerialPort::AllDirections);
    m_port.readAll();
    m_port.clearError();
}

bool SerialPort::write(const QByteArray &bytes, int timeoutMs)
{
    if (!m_port.isOpen() || m_lineGone)
        return false;
    if (m_port.write(bytes) != bytes.size()) {
        (void)lineGone();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (m_port.bytesToWrite() > 0) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0 || lineGone())
            return false;
        m_port.waitForBytesWritten(static_cast<int>(left));
    }
    return !lineGone();
}

qint64 SerialPort::bytesWaiting()
{
    if (!m_port.isOpen() || m_lineGone)
        return -1;
    // Let Qt move what the driver holds into its buffer without waiting.
    m_port.waitForReadyRead(0);
    if (lineGone())
        return m_port.bytesAvailable() > 0 ? m_port.bytesAvailable() : -1;
    return m_port.bytesAvailable();
}

void SerialPort::waitForBytes(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // waitForReadyRead may return without data (a signal, a hang-up): wait on for what is left.
    while (m_port.isOpen() && !m_lineGone && m_port.bytesAvailable() == 0) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return;
        m_port.waitForReadyRead(static_cast<int>(left));
        if (lineGone())
            return;
    }
}

QByteArray SerialPort::read(qint64 maxBytes)
{
    return m_port.read(maxBytes);
}

void SerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
    m_lineGone = false;
    m_adapterLatency = {};
}

bool SerialPort::isOpen() const
{
    return m_port.isOpen();
}

// A hang-up (adapter unplugged, the far end of a pseudo-terminal closed) shows up as a read or
// resource error, repeated on every poll: take the first one as the end of the line.
bool SerialPort::lineGone()
{
    switch (m_port.error()) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
        m_port.clearError();
        break;
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
        m_lineGone = true;
        m_port.clearError();
        break;
    default:
        m_port.clearError();
        break;
    }
    return m_lineGone;
}

PortFactory serialPortFactory()
{
    return [](const QString &) -> std::unique_ptr<Port> { return std::make_unique<SerialPort>(); };
}
