// How closely the window keeps the protocol's pace, beside ds24b33-cli in the same run: the real
// main window, offscreen, and the real CLI drive onewire-gateway-sim on a pseudo-terminal, and
// the simulator's trace tells when each packet arrived. For one scan pass, Read Data Memory and
// Write Data Memory the time on the wire (first packet to last) is divided by the fixed pauses
// between those packets; everything above 1 is polling, system calls, oversleep and whatever
// the program does between its packets. A pseudo-terminal delivers a packet to the simulator up
// to a few milliseconds late now and then, and a late packet delays its reply: each run
// therefore times five scan passes and three reads beside its write, and each figure is the
// median of all of them (25 scan passes, 15 reads, 5 writes).
// Goal: the window within 1.05 and within 2 % of the CLI.
#include "dialogs.h"
#include "main_window.h"
#include "pauser.h"
#include "port_combo.h"
#include "serial_port.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int Runs = 5;
constexpr int ScansPerRun = 5;
constexpr int ReadsPerRun = 3;
constexpr int MaxFailedRuns = 5;
constexpr double WindowGoal = 1.05;
constexpr double CliMargin = 1.02;

// The fixed pauses between an operation's first and last packet (the pause after the last one
// is not on the wire).
constexpr double ScanPassPausesMs = 193; // 194 packets, 1 ms after each
constexpr double ReadPausesMs = 1049; // Match ROM 10, command and address 12, 512 x 2, 3
constexpr double WritePausesMs = 17016; // 16 pages x 1076, less the last page's 200

struct Packet {
    double ms = 0;
    QByteArray bytes;
};

// The packets of the simulator's trace lines: "   123.456 ms  > 61 55  write byte".
std::vector<Packet> packetsOf(const QByteArray &trace)
{
    std::vector<Packet> packets;
    for (const QByteArray &line : trace.split('\n')) {
        const qsizetype mark = line.indexOf(" ms  > ");
        if (mark < 0)
            continue;
        QByteArray hex = line.mid(mark + 7);
        const qsizetype end = hex.indexOf("  ");
        if (end >= 0)
            hex.truncate(end);
        packets.push_back({line.left(mark).trimmed().toDouble(), QByteArray::fromHex(hex)});
    }
    return packets;
}

bool isPacket(const std::vector<Packet> &packets, std::size_t i, const QByteArray &bytes)
{
    return i < packets.size() && packets[i].bytes == bytes;
}

const QByteArray Reset("\x60", 1);
const QByteArray SearchRomByte("\x61\xF0", 2);
const QByteArray MatchRomByte("\x61\x55", 2);
const QByteArray ReadMemoryByte("\x61\xF0", 2);
const QByteArray WriteScratchpadByte("\x61\x0F", 2);

// A reset with the given command byte after it, or after Match ROM and the eight ROM bytes.
std::optional<std::size_t> findTransaction(const std::vector<Packet> &packets,
                                           const QByteArray &command, bool matched)
{
    for (std::size_t i = 0; i < packets.size(); ++i) {
        if (!isPacket(packets, i, Reset))
            continue;
        if (!matched && isPacket(packets, i + 1, command))
            return i;
        if (matched && isPacket(packets, i + 1, MatchRomByte) && isPacket(packets, i + 10, command))
            return i;
    }
    return std::nullopt;
}

// First to last packet of the first scan pass, of the first Read Data Memory and of the write
// (its first Write Scratchpad to its last closing reset), in milliseconds.
std::optional<double> scanPassMs(const std::vector<Packet> &packets)
{
    const auto start = findTransaction(packets, SearchRomByte, false);
    if (!start)
        return std::nullopt;
    std::size_t end = *start + 1;
    while (end + 1 < packets.size() && !isPacket(packets, end + 1, Reset))
        ++end;
    if (end - *start + 1 != 194)
        return std::nullopt;
    return packets[end].ms - packets[*start].ms;
}

std::optional<double> readMs(const std::vector<Packet> &packets)
{
    const auto start = findTransaction(packets, ReadMemoryByte, true);
    if (!start)
        return std::nullopt;
    // The window reads one byte past the data (for its Test field), ds24b33-cli does not: the
    // transaction is closed by its reset after 525 or 526 packets.
    for (const std::size_t closing : {*start + 525, *start + 526}) {
        if (isPacket(packets, closing, Reset))
            return packets[closing].ms - packets[*start].ms;
    }
    return std::nullopt;
}

std::optional<double> writeMs(const std::vector<Packet> &packets)
{
    const auto start = findTransaction(packets, WriteScratchpadByte, true);
    if (!start)
        return std::nullopt;
    // 16 pages of 113 packets, each transaction closed by its own reset.
    const std::size_t last = *start + 16 * 113 - 1;
    if (last >= packets.size() || !isPacket(packets, last, Reset))
        return std::nullopt;
    return packets[last].ms - packets[*start].ms;
}

// Message boxes answered at once; the last one kept, to tell success from failure.
class BenchDialogs : public Dialogs {
public:
    void message(const QString &text, const QString &caption) override
    {
        lastText = text;
        lastCaption = caption;
    }
    bool confirmOverwrite(QWidget *, const QString &) override { return true; }
    bool confirmReplace(QWidget *, const QString &) override { return true; }
    bool confirm(QWidget *, const QString &) override { return true; }
    UnsavedAnswer askUnsaved(QWidget *, const QString &) override { return UnsavedAnswer::Discard; }
    QString openFileName(QWidget *, const QStringList &, const QString &) override { return {}; }
    SaveChoice saveFileName(QWidget *, const QStringList &, const QString &) override { return {}; }
    std::optional<QString> askText(QWidget *, const QString &, const QString &,
                                   const QString &) override
    {
        return std::nullopt;
    }

    QString lastText;
    QString lastCaption;
};

// The simulator's trace file, read on from where the last look ended.
class TraceReader {
public:
    explicit TraceReader(const QString &path)
        : m_file(path)
    { }
    // The packets traced since the last call. The simulator traces a packet when it has read
    // it from the terminal, a moment after the program sent it: give it that moment.
    std::vector<Packet> takeNew()
    {
        QThread::msleep(100);
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return {};
        return packetsOf(m_file.readAll());
    }

private:
    QFile m_file;
};

struct Ratios {
    std::vector<double> scan;
    std::vector<double> read;
    std::vector<double> write;

    void add(const Ratios &other)
    {
        scan.insert(scan.end(), other.scan.begin(), other.scan.end());
        read.insert(read.end(), other.read.begin(), other.read.end());
        write.insert(write.end(), other.write.begin(), other.write.end());
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void note(std::vector<double> &ratios, std::optional<double> ms, double pausesMs, const char *what)
{
    if (ms)
        ratios.push_back(*ms / pausesMs);
    else
        std::fprintf(stderr, "window_bench: %s not found in the trace\n", what);
}

bool windowRun(MainWindow &window, BenchDialogs &dialogs, TraceReader &trace, Ratios &ratios)
{
    static_cast<void>(trace.takeNew());
    for (int scan = 0; scan < ScansPerRun; ++scan) {
        window.device().scanNetwork();
        note(ratios.scan, scanPassMs(trace.takeNew()), ScanPassPausesMs, "the window's scan");
        if (window.foundCount() < 1)
            return false;
    }
    window.controls().romList->setCurrentCell(0, 1);
    window.device().selectRom();

    for (int read = 0; read < ReadsPerRun; ++read) {
        window.device().readDataMemory();
        note(ratios.read, readMs(trace.takeNew()), ReadPausesMs, "the window's read");
    }
    window.device().writeDataMemory();
    note(ratios.write, writeMs(trace.takeNew()), WritePausesMs, "the window's write");
    return dialogs.lastCaption == QLatin1String("OK");
}

bool cliRun(const QString &port, const QString &image, TraceReader &trace, Ratios &ratios)
{
    const auto run = [&port](const QStringList &arguments) {
        QProcess cli;
        cli.start(QStringLiteral(CLI_PATH),
                  QStringList{QStringLiteral("-q"), QStringLiteral("-p"), port} + arguments);
        const bool ok = cli.waitForFinished(120'000) && cli.exitStatus() == QProcess::NormalExit
            && cli.exitCode() == 0;
        if (!ok)
            std::fprintf(stderr, "window_bench: ds24b33-cli %s: %s\n",
                         qPrintable(arguments.join(u' ')),
                         cli.readAllStandardError().trimmed().constData());
        return ok;
    };
    static_cast<void>(trace.takeNew());
    // Each read begins with a scan pass of its own.
    for (int scan = 0; scan < ScansPerRun - ReadsPerRun; ++scan) {
        if (!run({QStringLiteral("scan")}))
            return false;
        note(ratios.scan, scanPassMs(trace.takeNew()), ScanPassPausesMs, "the CLI's scan");
    }
    for (int read = 0; read < ReadsPerRun; ++read) {
        if (!run({QStringLiteral("read"), QStringLiteral("/dev/null")}))
            return false;
        const std::vector<Packet> packets = trace.takeNew();
        note(ratios.scan, scanPassMs(packets), ScanPassPausesMs, "the CLI's scan");
        note(ratios.read, readMs(packets), ReadPausesMs, "the CLI's read");
    }
    if (!run({QStringLiteral("--all-pages"), QStringLiteral("--no-verify"), QStringLiteral("write"),
              image}))
        return false;
    note(ratios.write, writeMs(trace.takeNew()), WritePausesMs, "the CLI's write");
    return true;
}

bool report(const char *what, const std::vector<double> &window, const std::vector<double> &cli)
{
    const double w = median(window);
    const double c = median(cli);
    const bool met = w <= WindowGoal && w <= c * CliMargin;
    std::printf("%-22s window %.3f   ds24b33-cli %.3f   window/cli %.3f  %s\n", what, w, c,
                c > 0 ? w / c : 0.0, met ? "(goal met)" : "(over the goal)");
    return met;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("image.bin"));
    {
        // Not erased: a read of nothing but 0xFF would end with a search for the chip.
        QByteArray bytes(512, '\0');
        for (int n = 0; n < bytes.size(); ++n)
            bytes[n] = static_cast<char>(n % 251);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 2;
    }
    const QString tracePath = dir.filePath(QStringLiteral("trace.txt"));
    QProcess simulator;
    simulator.start(QStringLiteral(SIMULATOR_PATH),
                    {QStringLiteral("--devices"), QStringLiteral("1"), QStringLiteral("--image"),
                     image, QStringLiteral("--trace"), tracePath});
    if (!simulator.waitForStarted() || !simulator.waitForReadyRead(5000)) {
        std::fprintf(stderr, "window_bench: cannot start the simulator\n");
        return 2;
    }
    const QString port = QString::fromLocal8Bit(simulator.readLine()).trimmed();
    TraceReader trace(tracePath);

    BenchDialogs dialogs;
    PreciseSleepPauser pauser;
    MainWindow window(
        {dialogs,
         [](const QString &) -> std::unique_ptr<Port> { return std::make_unique<SerialPort>(); },
         pauser,
         {},
         {}});
    window.show();
    QApplication::processEvents();

    Ratios windowRatios;
    Ratios cliRatios;
    int failed = 0;
    // The simulator times each packet by when it reads it off the terminal, so on a loaded
    // machine a packet that waited there can meet a chip still programming and a write fail
    // that a real line would not: such a run is counted, left out and run again.
    for (int run = 0; run < Runs && failed <= MaxFailedRuns;) {
        window.controls().portCombo->setEditText(port);
        window.device().connectGateway();
        if (!window.link().isConnected()) {
            std::fprintf(stderr, "window_bench: the window cannot connect to %s\n",
                         qPrintable(port));
            return 2;
        }
        Ratios windowRunRatios;
        Ratios cliRunRatios;
        const bool windowOk = windowRun(window, dialogs, trace, windowRunRatios);
        window.device().disconnectGateway();
        if (!windowOk)
            std::fprintf(stderr, "window_bench: the window's operations failed (%s)\n",
                         qPrintable(dialogs.lastText));
        if (!windowOk || !cliRun(port, image, trace, cliRunRatios)) {
            ++failed;
            continue;
        }
        windowRatios.add(windowRunRatios);
        cliRatios.add(cliRunRatios);
        ++run;
    }
    if (failed > MaxFailedRuns) {
        std::fprintf(stderr, "window_bench: %d runs failed; is the machine very busy?\n", failed);
        return 2;
    }
    if (failed > 0)
        std::printf("(%d failed runs left out)\n", failed);

    std::printf("Time on the wire / fixed pauses, median of %d scan passes, %d reads and %d writes "
                "(%.0f ms, %.0f ms and %.0f ms of pauses)\n",
                Runs * ScansPerRun, Runs * ReadsPerRun, Runs, ScanPassPausesMs, ReadPausesMs,
                WritePausesMs);
    bool met = report("scan, one pass", windowRatios.scan, cliRatios.scan);
    met &= report("Read Data Memory", windowRatios.read, cliRatios.read);
    met &= report("Write Data Memory", windowRatios.write, cliRatios.write);

    simulator.terminate();
    simulator.waitForFinished(5000);
    return met ? 0 : 1;
}
