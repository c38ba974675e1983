#include "serial_latency.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <linux/serial.h>
#include <sys/ioctl.h>

namespace {

// Linux: the serial driver's flags, read and written whole with TIOCGSERIAL and TIOCSSERIAL.
class LinuxSerialDriver : public SerialDriver {
public:
    explicit LinuxSerialDriver(int descriptor)
        : m_descriptor(descriptor)
    { }

    int readFlags(int &flags) override
    {
        if (ioctl(m_descriptor, TIOCGSERIAL, &m_info) != 0)
            return errno;
        flags = m_info.flags;
        return 0;
    }

    int writeFlags(int flags) override
    {
        // The rest of the structure goes back as the driver gave it.
        m_info.flags = flags;
        return ioctl(m_descriptor, TIOCSSERIAL, &m_info) != 0 ? errno : 0;
    }

    std::optional<QByteArray> readFile(const QString &path) override
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.read(64);
    }

private:
    int m_descriptor;
    serial_struct m_info{};
};

} // namespace

int lowLatencyFlag()
{
    return ASYNC_LOW_LATENCY;
}

AdapterLatency requestLowLatency(SerialDriver &driver, const QString &devicePath)
{
    AdapterLatency latency;
    int flags = 0;
    // A pseudo-terminal and other non-serial devices have no serial flags (ENOTTY, EINVAL).
    if (driver.readFlags(flags) != 0) {
        latency.lowLatency = LowLatencyAnswer::NotSerial;
    } else if ((flags & lowLatencyFlag()) != 0) {
        latency.lowLatency = LowLatencyAnswer::Granted;
    } else {
        // Some drivers refuse the change, or refuse it to a user without privileges: the port
        // then works as it is.
        latency.lowLatency = driver.writeFlags(flags | lowLatencyFlag()) == 0
            ? LowLatencyAnswer::Granted
            : LowLatencyAnswer::Refused;
    }

    // The common adapter family shows its timer (in ms) beside the tty; others show nothing.
    const QString name = QFileInfo(devicePath).fileName();
    if (name.isEmpty())
        return latency;
    const QString file = QStringLiteral("/sys/class/tty/%1/device/latency_timer").arg(name);
    if (const std::optional<QByteArray> text = driver.readFile(file)) {
        bool ok = false;
        const int ms = text->trimmed().toInt(&ok);
        if (ok && ms >= 0 && ms <= 255) {
            latency.latencyTimerMs = ms;
            latency.latencyTimerFile = file;
        }
    }
    return latency;
}

std::unique_ptr<SerialDriver> systemSerialDriver(qintptr handle)
{
    return std::make_unique<LinuxSerialDriver>(static_cast<int>(handle));
}
