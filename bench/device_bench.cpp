// The device operations against `onewire-gateway-sim --physical-timing` on a pseudo-terminal,
// through the real serial port: a gateway that takes as long as real hardware. Each run has a
// simulator of its own; the figure is the median of five runs.
//
// Whether the program ever sends a packet while the gateway is still busy is judged on the
// program's own clock: the moment each write began, replayed through the simulator's strict
// model (a packet complete while the gateway is busy is an overrun and lost). The far simulator
// cannot judge it: a pseudo-terminal hands written bytes over through a kernel work queue, up to
// a few milliseconds late and sometimes two packets at once, and a packet that comes in late
// makes the next one look early. Its own count is printed beside, for information.
//
// Fast pace: a full verified Write Data Memory (goal: at most 3 s) and Read Data Memory as a
// ratio to its physical floor, the serial and 1-Wire time of its packets and replies (goal: at
// most 1.3). Standard pace: the scan, read and write as ratios to the step tables' fixed pauses
// (goal: at most 1.05).
#include "byte_target.h"
#include "data_memory.h"
#include "gateway_commands.h"
#include "gateway_link.h"
#include "gateway_simulator.h"
#include "network_scan.h"
#include "operation_fields.h"
#include "pauser.h"
#include "physical_timing.h"
#include "serial_port.h"
#include "sim_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr double ScanPassPausesMs = 194; // 194 packets, 1 ms after each
constexpr double ReadPausesMs = 1050; // Match ROM 10, command and address 12, 512 x 2, 3, 1
constexpr double WritePausesMs = 17216; // 16 pages x 1076

// A packet as it left the program: when its write began, in microseconds. The bytes leave during
// the write, and the wait before the next packet is counted from its end.
struct SentPacket {
    std::int64_t atUs = 0;
    QByteArray bytes;
};

// The serial port, keeping every packet written with its time.
class RecordingPort : public SerialPort {
public:
    explicit RecordingPort(std::vector<SentPacket> &sent)
        : m_sent(sent)
    { }
    [[nodiscard]] bool write(const QByteArray &bytes, int timeoutMs) override
    {
        m_sent.push_back({m_clock(), bytes});
        return SerialPort::write(bytes, timeoutMs);
    }

private:
    std::vector<SentPacket> &m_sent;
    SimClock m_clock = monotonicClock(); // the clock the simulator keeps on a real line
};

// The floor no pace can go below: the physical time of the packets and their replies, as the
// simulator's model counts it.
std::int64_t physicalFloorUs(const std::vector<SentPacket> &sent)
{
    std::int64_t floorUs = 0;
    for (const SentPacket &packet : sent) {
        const auto command =
            static_cast<std::uint8_t>(packet.bytes.isEmpty() ? 0 : packet.bytes[0]);
        floorUs +=
            physical::serialUs(static_cast<int>(packet.bytes.size())) + physical::busUs(command);
        if (command == gateway::CmdReadByte || command == gateway::CmdReadBit)
            floorUs += physical::serialUs(1); // the reply
    }
    return floorUs;
}

// The packets replayed at the moments they left the program through a strict gateway: how many
// it would have lost.
int overrunsOnTheProgramsClock(const std::vector<SentPacket> &sent)
{
    std::int64_t nowUs = 0;
    GatewaySimulator gateway([&nowUs] { return nowUs; });
    gateway.setTimingModel(TimingModel::PhysicalStrict);
    for (const SentPacket &packet : sent) {
        nowUs = packet.atUs;
        gateway.receive(packet.bytes);
    }
    return gateway.overrunCount();
}

// One run: a simulator of its own, the link to it, and what the simulator counted.
struct Run {
    double elapsedMs = 0;
    std::int64_t floorUs = 0;
    int overruns = 0; // on the program's clock
    int ptyOverruns = -1; // as the far simulator saw them; -1: it did not report
    bool ok = false;
    QString failure; // why it did not complete
};

// What the operation did: completed, or why not.
using Operation = std::function<QString(const DeviceContext &device, PlainBytes &memory)>;

QString failureOf(const OperationResult &result)
{
    if (result.completed())
        return {};
    return QStringLiteral("operation status %1, address %2")
        .arg(static_cast<int>(result.status))
        .arg(result.address);
}

std::optional<int> overrunsOnExit(QProcess &simulator)
{
    simulator.terminate();
    simulator.waitForFinished(10'000);
    const QString errors = QString::fromLocal8Bit(simulator.readAllStandardError());
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(\\d+) overruns in")).match(errors);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// Connects to the simulator on `path`, scans for its chip and times the operation on it.
void measure(const QString &path, Pace pace, const Operation &operation, Run &run)
{
    PreciseSleepPauser pauser;
    const PreciseSleepPauser::TimerResolutionScope timerResolution;
    std::vector<SentPacket> sent;
    GatewayLink link([&sent](const QString &) { return std::make_unique<RecordingPort>(sent); },
                     pauser);
    if (link.openPort(path).result != GatewayLink::ConnectResult::Connected
        || !link.sendSetupPacket()) {
        run.failure = QStringLiteral("cannot connect to %1").arg(path);
        return;
    }
    pauser.pause(1); // the set-up packet leaves the line
    std::vector<RomCode> found;
    if (!scanNetwork(link, [&found](const RomCode &rom) { found.push_back(rom); }).completed()
        || found.size() != 1) {
        run.failure = QStringLiteral("the scan before the operation did not find the chip");
        return;
    }

    PlainOperationFields fields;
    DeviceContext device{link, found.front(), fields, {}};
    device.pace = pace;
    PlainBytes memory(ds24b33::DataMemorySize);
    for (int n = 0; n < ds24b33::DataMemorySize; ++n)
        memory.setByte(n, static_cast<std::uint8_t>(255 - n % 256));
    sent.clear();
    QElapsedTimer timer;
    timer.start();
    run.failure = operation(device, memory);
    run.ok = run.failure.isEmpty();
    run.elapsedMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    run.floorUs = physicalFloorUs(sent);
    run.overruns = overrunsOnTheProgramsClock(sent);
    link.closePort();
}

Run runOnce(const QString &image, Pace pace, const Operation &operation)
{
    Run run;
    QProcess simulator;
    simulator.start(QStringLiteral(SIMULATOR_PATH),
                    {QStringLiteral("--physical-timing"), QStringLiteral("--devices"),
                     QStringLiteral("1"), QStringLiteral("--image"), image});
    if (!simulator.waitForStarted() || !simulator.waitForReadyRead(5000))
        return run;
    measure(QString::fromLocal8Bit(simulator.readLine()).trimmed(), pace, operation, run);
    // Also after a run that failed on the way (a lost reply), so that its count is seen.
    run.ptyOverruns = overrunsOnExit(simulator).value_or(-1);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figure {
    const char *what;
    Pace pace;
    Operation operation;
    // The reference the time is divided by: the fixed pauses, the physical floor (0: the
    // floor counted in the run), or none (0 with an absolute goal).
    double referenceMs;
    bool againstFloor;
    double goal; // a ratio, or a time in ms when there is no reference
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool quick = app.arguments().contains(QStringLiteral("--no-standard-write"));

    QTemporaryFile image;
    if (!image.open()) {
        std::fprintf(stderr, "device_bench: cannot write the chip's image\n");
        return 2;
    }
    QByteArray bytes;
    for (int n = 0; n < ds24b33::DataMemorySize; ++n)
        bytes += static_cast<char>(n * 7 % 256);
    image.write(bytes);
    image.flush();

    const Operation read = [](const DeviceContext &device, PlainBytes &memory) {
        return failureOf(readDataMemory(device, memory));
    };
    const Operation write = [](const DeviceContext &device, PlainBytes &memory) {
        return failureOf(writeDataMemory(device, memory));
    };
    const Operation scan = [](const DeviceContext &device, PlainBytes &) {
        int found = 0;
        const OperationResult result =
            scanNetwork(device.link, [&found](const RomCode &) { ++found; });
        if (result.completed() && found != 1)
            return QStringLiteral("%1 chips found").arg(found);
        return failureOf(result);
    };

    std::vector<Figure> figures{
        {"Write Data Memory, fast", Pace::Fast, write, 0, false, 3000},
        {"Read Data Memory, fast", Pace::Fast, read, 0, true, 1.3},
        {"scan pass, standard", Pace::Standard, scan, ScanPassPausesMs, false, 1.05},
        {"Read Data Memory, standard", Pace::Standard, read, ReadPausesMs, false, 1.05},
    };
    if (!quick)
        figures.push_back(
            {"Write Data Memory, standard", Pace::Standard, write, WritePausesMs, false, 1.05});

    std::printf("%-28s %11s %13s %7s %6s %9s %5s\n", "operation (median of 5)", "time", "reference",
                "ratio", "goal", "overruns", "pty");
    std::printf("(the most overruns of one run, on the program's clock; pty: what the simulator "
                "behind the pseudo-terminal counted)\n");
    bool met = true;
    for (const Figure &figure : figures) {
        std::vector<double> times;
        std::vector<double> floors;
        int overruns = 0;
        int ptyOverruns = 0;
        int failed = 0;
        for (int i = 0; i < Runs; ++i) {
            const Run run = runOnce(image.fileName(), figure.pace, figure.operation);
            if (run.ptyOverruns < 0) {
                std::fprintf(stderr, "device_bench: the simulator for %s did not report\n",
                             figure.what);
                return 2;
            }
            overruns = std::max(overruns, run.overruns);
            ptyOverruns = std::max(ptyOverruns, run.ptyOverruns);
            if (!run.ok) {
                std::fprintf(stderr, "device_bench: %s: %s\n", figure.what,
                             qPrintable(run.failure));
                ++failed;
                continue;
            }
            times.push_back(run.elapsedMs);
            floors.push_back(static_cast<double>(run.floorUs) / 1000.0);
        }
        // The median of the runs that completed; none: no time at all.
        const double time = times.empty() ? 0 : median(times);
        const double reference =
            figure.againstFloor ? (floors.empty() ? 0 : median(floors)) : figure.referenceMs;
        const bool ratioGoal = reference > 0;
        const double ratio = ratioGoal ? time / reference : 0;
        const bool figureMet = overruns == 0 && failed == 0
            && (ratioGoal ? ratio <= figure.goal : time <= figure.goal);
        met = met && figureMet;
        const QString referenceText = !ratioGoal
            ? QStringLiteral("-")
            : QStringLiteral("%1 ms %2")
                  .arg(reference, 0, 'f', 1)
                  .arg(figure.againstFloor ? QStringLiteral("floor") : QStringLiteral("pauses"));
        const QString ratioText = ratioGoal ? QString::number(ratio, 'f', 3) : QStringLiteral("-");
        const QString goalText = ratioGoal
            ? QString::number(figure.goal, 'f', 2)
            : QStringLiteral("%1 s").arg(figure.goal / 1000, 0, 'f', 1);
        const QString verdict = failed > 0
            ? QStringLiteral("(%1 of %2 runs failed)").arg(failed).arg(Runs)
            : (figureMet ? QStringLiteral("(goal met)") : QStringLiteral("(over the goal)"));
        std::printf("%-28s %8.1f ms %13s %7s %6s %9d %5d  %s\n", figure.what, time,
                    qPrintable(referenceText), qPrintable(ratioText), qPrintable(goalText),
                    overruns, ptyOverruns, qPrintable(verdict));
        std::fflush(stdout);
    }
    return met ? 0 : 1;
}
