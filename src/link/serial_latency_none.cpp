#include "serial_latency.h"

// Systems other than Linux. On Windows the adapter's latency timer is a setting of its driver,
// made in the Device Manager (the port's advanced settings, "Latency Timer (msec)"); a program
// does not ask for it on open. The port then reports that no serial driver was asked.

namespace {

class NoSerialDriver : public SerialDriver {
public:
    int readFlags(int &) override { return -1; }
    int writeFlags(int) override { return -1; }
    std::optional<QByteArray> readFile(const QString &) override { return std::nullopt; }
};

} // namespace

int lowLatencyFlag()
{
    return 0;
}

AdapterLatency requestLowLatency(SerialDriver &driver, const QString &devicePath)
{
    (void)driver;
    (void)devicePath;
    return {};
}

std::unique_ptr<SerialDriver> systemSerialDriver(qintptr handle)
{
    (void)handle;
    return std::make_unique<NoSerialDriver>();
}
