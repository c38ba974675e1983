// Read Data Memory and Write Data Memory (every page checked through the scratchpad) at both
// paces against `onewire-gateway-sim --physical-timing` on a pseudo-terminal, behind a modelled
// USB serial adapter: no latency timer, a 1 ms timer and the common 16 ms one, side by side in
// one run, each time with its ratio to the same operation without the timer. Also what the link
// measured of the replies at the scan before the operation, and whether it would warn.
//
// Every read waits for a one-byte reply, so a 16 ms timer costs about 16 ms per byte read: this
// shows how much, and that a 1 ms timer costs little.
#include "byte_target.h"
#include "data_memory.h"
#include "gateway_link.h"
#include "network_scan.h"
#include "operation_fields.h"
#include "pauser.h"
#include "serial_port.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr int Attempts = 3;

using Operation = std::function<OperationResult(const DeviceContext &device, PlainBytes &memory)>;

struct Run {
    bool ok = false;
    double elapsedMs = 0;
    double latenessMs = 0; // as the link measured it at the scan
    bool warns = false;
    QString failure;
};

Run measure(const QString &path, Pace pace, const Operation &operation)
{
    Run run;
    PreciseSleepPauser pauser;
    const PreciseSleepPauser::TimerResolutionScope timerResolution;
    GatewayLink link([](const QString &) { return std::make_unique<SerialPort>(); }, pauser);
    if (link.openPort(path).result != GatewayLink::ConnectResult::Connected
        || !link.sendSetupPacket()) {
        run.failure = QStringLiteral("cannot connect to %1").arg(path);
        return run;
    }
    pauser.pause(1); // the set-up packet leaves the line
    std::vector<RomCode> found;
    if (!scanNetwork(link, [&found](const RomCode &rom) { found.push_back(rom); }).completed()
        || found.size() != 1) {
        run.failure = QStringLiteral("the scan before the operation did not find the chip");
        return run;
    }
    if (const std::optional<std::chrono::microseconds> lateness = link.replyLateness())
        run.latenessMs = static_cast<double>(lateness->count()) / 1000.0;
    run.warns = link.repliesComeLate();

    PlainOperationFields fields;
    DeviceContext device{link, found.front(), fields, {}};
    device.pace = pace;
    PlainBytes memory(ds24b33::DataMemorySize);
    for (int n = 0; n < ds24b33::DataMemorySize; ++n)
        memory.setByte(n, static_cast<std::uint8_t>(255 - n % 256));
    QElapsedTimer timer;
    timer.start();
    const OperationResult result = operation(device, memory);
    run.elapsedMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    run.ok = result.completed();
    if (!run.ok)
        run.failure = QStringLiteral("operation status %1, address %2")
                          .arg(static_cast<int>(result.status))
                          .arg(result.address);
    link.closePort();
    return run;
}

Run runOnce(const QString &image, int usbLatencyMs, Pace pace, const Operation &operation)
{
    QProcess simulator;
    QStringList arguments{QStringLiteral("--physical-timing"), QStringLiteral("--devices"),
                          QStringLiteral("1"), QStringLiteral("--image"), image};
    if (usbLatencyMs > 0)
        arguments << QStringLiteral("--usb-latency") << QString::number(usbLatencyMs);
    simulator.start(QStringLiteral(SIMULATOR_PATH), arguments);
    if (!simulator.waitForStarted() || !simulator.waitForReadyRead(5000)) {
        Run failed;
        failed.failure = QStringLiteral("the simulator did not start");
        return failed;
    }
    const Run run =
        measure(QString::fromLocal8Bit(simulator.readLine()).trimmed(), pace, operation);
    simulator.terminate();
    simulator.waitForFinished(10'000);
    return run;
}

struct Figure {
    const char *what;
    Pace pace;
    Operation operation;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    QTemporaryFile image;
    if (!image.open()) {
        std::fprintf(stderr, "latency_bench: cannot write the chip's image\n");
        return 2;
    }
    QByteArray bytes;
    for (int n = 0; n < ds24b33::DataMemorySize; ++n)
        bytes += static_cast<char>(n * 7 % 256);
    image.write(bytes);
    image.flush();

    const Operation read = [](const DeviceContext &device, PlainBytes &memory) {
        return readDataMemory(device, memory);
    };
    const Operation write = [](const DeviceContext &device, PlainBytes &memory) {
        return writeDataMemory(device, memory);
    };
    const std::vector<Figure> figures{
        {"Read Data Memory, standard", Pace::Standard, read},
        {"Read Data Memory, fast", Pace::Fast, read},
        {"Write Data Memory, standard", Pace::Standard, write},
        {"Write Data Memory, fast", Pace::Fast, write},
    };
    const std::vector<int> latencies{0, 1, 16};

    std::printf("%-28s %16s %16s %16s\n", "operation (one run each)", "no latency timer",
                "--usb-latency 1", "--usb-latency 16");
    bool ok = true;
    std::map<int, Run> scans; // what the link measured, per latency
    for (const Figure &figure : figures) {
        std::printf("%-28s", figure.what);
        double withoutMs = 0;
        for (int latency : latencies) {
            // A busy machine can stall the pseudo-terminal for milliseconds, long enough to cut a
            // copy short (the same without a latency timer): such a run is told and tried again.
            Run run;
            for (int attempt = 1; attempt <= Attempts && !run.ok; ++attempt) {
                run = runOnce(image.fileName(), latency, figure.pace, figure.operation);
                if (!run.ok)
                    std::fprintf(stderr, "latency_bench: %s, latency %d, run %d: %s\n", figure.what,
                                 latency, attempt, qPrintable(run.failure));
            }
            if (!run.ok) {
                std::printf(" %16s", "failed");
                ok = false;
                continue;
            }
            scans[latency] = run;
            if (latency == 0)
                withoutMs = run.elapsedMs;
            const QString cell = latency == 0 || withoutMs <= 0
                ? QStringLiteral("%1 ms").arg(run.elapsedMs, 0, 'f', 0)
                : QStringLiteral("%1 ms x%2")
                      .arg(run.elapsedMs, 0, 'f', 0)
                      .arg(run.elapsedMs / withoutMs, 0, 'f', 2);
            std::printf(" %16s", qPrintable(cell));
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("%-28s", "replies at the scan, warns");
    for (int latency : latencies) {
        const Run &scan = scans[latency];
        const QString cell = QStringLiteral("%1 ms, %2")
                                 .arg(scan.latenessMs, 0, 'f', 1)
                                 .arg(scan.warns ? QStringLiteral("yes") : QStringLiteral("no"));
        std::printf(" %16s", qPrintable(cell));
    }
    std::printf("\n");
    return ok ? 0 : 1;
}
