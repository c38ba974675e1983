// How close the device operations come to the protocol's own fixed pauses, against
// onewire-gateway-sim on a pseudo-terminal through the real serial port: the pauses are the
// floor, everything above them is our overhead (system calls, polling, the oversleep of every
// pause). Goal: at most 1.05 times the fixed pauses.
#include "data_memory.h"
#include "gateway_link.h"
#include "network_scan.h"
#include "operation_fields.h"
#include "pauser.h"
#include "serial_port.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double ReadPausesMs = 1050; // Match ROM 10, command and address 12, 512 x 2, 3, 1
constexpr double ScanPassPausesMs = 194; // 194 packets, 1 ms after each
constexpr double WritePausesMs = 17216; // 16 pages x 1076
constexpr double Goal = 1.05;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool report(const char *what, double measuredMs, double pausesMs)
{
    const double ratio = measuredMs / pausesMs;
    std::printf("%-28s %9.1f ms   fixed pauses %8.1f ms   ratio %.3f  %s\n", what, measuredMs,
                pausesMs, ratio, ratio <= Goal ? "(goal met)" : "(over the goal)");
    return ratio <= Goal;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool withWrite = !app.arguments().contains(QStringLiteral("--no-write"));
    const int runs = 5;

    QProcess simulator;
    simulator.start(QStringLiteral(SIMULATOR_PATH), {});
    if (!simulator.waitForStarted() || !simulator.waitForReadyRead(5000)) {
        std::fprintf(stderr, "device_bench: cannot start the simulator\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(simulator.readLine()).trimmed();

    PreciseSleepPauser pauser;
    PreciseSleepPauser::TimerResolutionScope timerResolution;
    GatewayLink link([](const QString &) { return std::make_unique<SerialPort>(); }, pauser);
    if (link.openPort(path).result != GatewayLink::ConnectResult::Connected
        || !link.sendSetupPacket()) {
        std::fprintf(stderr, "device_bench: cannot connect to %s\n", qPrintable(path));
        return 2;
    }

    bool met = true;
    std::vector<RomCode> found;
    std::vector<double> scans;
    for (int run = 0; run < runs; ++run) {
        found.clear();
        QElapsedTimer timer;
        timer.start();
        const OperationResult result =
            scanNetwork(link, [&found](const RomCode &rom) { found.push_back(rom); });
        const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        if (!result.completed() || found.empty()) {
            std::fprintf(stderr, "device_bench: the scan failed\n");
            return 2;
        }
        scans.push_back(elapsed / static_cast<double>(found.size()));
    }
    met &= report("scan, one pass (median)", median(scans), ScanPassPausesMs);

    PlainOperationFields fields;
    const DeviceContext device{link, found.front(), fields, {}};
    DumpText memory(512);
    std::vector<double> reads;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!readDataMemory(device, [&memory]() -> DumpText & { return memory; }).completed()) {
            std::fprintf(stderr, "device_bench: the read failed\n");
            return 2;
        }
        reads.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    met &= report("Read Data Memory (median)", median(reads), ReadPausesMs);

    if (withWrite) {
        QElapsedTimer timer;
        timer.start();
        if (!writeDataMemory(device, [&memory]() -> DumpText & { return memory; }).completed()) {
            std::fprintf(stderr, "device_bench: the write failed\n");
            return 2;
        }
        met &= report("Write Data Memory (one run)",
                      static_cast<double>(timer.nsecsElapsed()) / 1e6, WritePausesMs);
    }

    link.closePort();
    simulator.terminate();
    simulator.waitForFinished(5000);
    return met ? 0 : 1;
}
