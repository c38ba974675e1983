// onewire-gateway-sim: the UART-to-1-Wire gateway with DS24B33 chips on its bus, served on a
// pseudo-terminal so that the programmer (or anything else) can open it like a serial adapter.

#include "gateway_simulator.h"
#include "pty_server.h"
#include "sim_options.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <deque>
#include <sys/signalfd.h>
#include <unistd.h>

#include <memory>

namespace {

// How the simulator ends: a refused command line (or a file or folder it names that cannot be
// used) is told apart from a failure to serve, as a script that starts it needs to know.
constexpr int ExitStopped = 0; // stopped by a signal, or the line went away as asked
constexpr int ExitFailed = 1; // no pseudo-terminal, no stop signals, serving failed
constexpr int ExitRefused = 2; // the command line, or a file or folder it names, refused

void printError(const QString &text)
{
    std::fprintf(stderr, "onewire-gateway-sim: %s\n", qPrintable(text));
}

QString romFileName(const RomCode &rom)
{
    return romDigits(rom) + QStringLiteral(".bin");
}

void saveChip(const QString &dir, const Ds24b33Model &chip)
{
    QSaveFile file(QDir(dir).filePath(romFileName(chip.rom())));
    const auto &memory = chip.memory();
    const bool saved = file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char *>(memory.data()),
                      static_cast<qint64>(memory.size()))
            == static_cast<qint64>(memory.size())
        && file.commit();
    if (!saved)
        printError(QStringLiteral("cannot save %1: %2").arg(file.fileName(), file.errorString()));
}

bool loadImage(const QString &path, Ds24b33Model &chip)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray image = file.read(Ds24b33Model::MemorySize + 1);
    if (image.size() > Ds24b33Model::MemorySize) {
        printError(QStringLiteral("%1 is larger than the chip's %2 bytes")
                       .arg(path)
                       .arg(Ds24b33Model::MemorySize));
        return false;
    }
    chip.setMemory(std::span(reinterpret_cast<const std::uint8_t *>(image.constData()),
                             static_cast<std::size_t>(image.size())));
    return true;
}

// The trace goes to a file or to the standard error, one flushed line per event, so that it is
// complete even if the simulator is killed.
std::unique_ptr<QFile> openTrace(const QString &name)
{
    auto file = std::make_unique<QFile>();
    const bool opened = name == QLatin1String("-")
        ? file->open(stderr, QIODevice::WriteOnly)
        : (file->setFileName(name), file->open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (!opened) {
        printError(
            QStringLiteral("cannot write the trace to %1: %2").arg(name, file->errorString()));
        return nullptr;
    }
    return file;
}

// One line on exit, so that a script can tell whether the program kept to the gateway's pace.
void reportOverruns(const GatewaySimulator &simulator)
{
    QString line = QStringLiteral("%1 overruns in %2 packets")
                       .arg(simulator.overrunCount())
                       .arg(simulator.packetCount() + simulator.droppedPacketCount());
    if (simulator.timingModel() == TimingModel::PhysicalStrict)
        line += QStringLiteral(", %1 dropped").arg(simulator.droppedPacketCount());
    std::fprintf(stderr, "onewire-gateway-sim: %s\n", qPrintable(line));
}

// SIGINT, SIGTERM and SIGHUP arrive as a readable descriptor in the serving loop, which then
// ends in order: memory saved, link removed.
int stopSignalDescriptor()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // --hotplug: a part touched to the probe, or lifted.
    sigaddset(&stopSignals, SIGUSR1);
    sigaddset(&stopSignals, SIGUSR2);
    if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0)
        return -1;
    return signalfd(-1, &stopSignals, SFD_CLOEXEC);
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything else, so that no thread is started with the signals unblocked.
    const int stopFd = stopSignalDescriptor();
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("onewire-gateway-sim"));

    const ParsedOptions parsed = parseSimOptions(QCoreApplication::arguments());
    if (parsed.outcome == ParseOutcome::ShowHelp) {
        std::fputs(qPrintable(parsed.text), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? ExitStopped : ExitFailed;
    }
    if (parsed.outcome == ParseOutcome::Invalid) {
        printError(parsed.text + QStringLiteral(" (see --help)"));
        return ExitRefused;
    }
    if (stopFd < 0) {
        printError(QStringLiteral("cannot catch the stop signals"));
        return ExitFailed;
    }
    const SimOptions &options = parsed.options;

    GatewaySimulator simulator(monotonicClock(), options.faults);
    simulator.setTimingModel(options.timing);
    std::unique_ptr<QFile> trace;
    if (!options.traceFile.isEmpty()) {
        trace = openTrace(options.traceFile);
        if (!trace)
            return ExitRefused;
        simulator.setTrace([file = trace.get()](const QString &line) {
            file->write((line + QLatin1Char('\n')).toUtf8());
            file->flush();
        });
    }

    const std::vector<RomCode> roms = chipRoms(options);
    for (std::size_t i = 0; i < roms.size(); ++i) {
        Ds24b33Model &chip = simulator.addChip(roms[i], options.chipOptions);
        if (i < static_cast<std::size_t>(options.imageFiles.size())
            && !loadImage(options.imageFiles[static_cast<qsizetype>(i)], chip))
            return ExitRefused;
    }

    if (!options.saveDir.isEmpty()) {
        if (!QDir().mkpath(options.saveDir)) {
            printError(QStringLiteral("cannot create %1").arg(options.saveDir));
            return ExitRefused;
        }
        simulator.setCopyListener(
            [&options](const Ds24b33Model &chip, Ds24b33Model::CopyOutcome outcome) {
                if (outcome == Ds24b33Model::CopyOutcome::Copied)
                    saveChip(options.saveDir, chip);
            });
    }

    PtyServer server(simulator);
    // The parts on the probe, in the order they were put on.
    std::deque<Ds24b33Model *> onProbe;
    std::size_t nextPart = 0;
    if (options.hotplug) {
        for (Ds24b33Model *chip : simulator.chips())
            simulator.setChipConnected(*chip, false);
    }
    server.setSignalHandler([&](int signal) {
        const std::vector<Ds24b33Model *> &chips = simulator.chips();
        if (signal == SIGUSR1) {
            if (options.hotplug && nextPart < chips.size()) {
                onProbe.push_back(chips[nextPart++]);
                simulator.setChipConnected(*onProbe.back(), true);
            }
            return true;
        }
        if (signal == SIGUSR2) {
            if (options.hotplug && !onProbe.empty()) {
                simulator.setChipConnected(*onProbe.front(), false);
                onProbe.pop_front();
            }
            return true;
        }
        return false;
    });
    QString error;
    if (!server.open(error)) {
        printError(error);
        return ExitFailed;
    }
    if (!options.linkPath.isEmpty() && !server.createLink(options.linkPath, error)) {
        printError(error);
        return ExitRefused;
    }
    // The path comes first and alone on its line: scripts and tests wait for it.
    std::printf("%s\n", qPrintable(server.slavePath()));
    std::fflush(stdout);

    const PtyServer::StopReason reason = server.run(stopFd, error);
    if (!options.saveDir.isEmpty()) {
        for (const Ds24b33Model *chip : simulator.chips())
            saveChip(options.saveDir, *chip);
    }
    ::close(stopFd);
    if (simulator.physicalTiming())
        reportOverruns(simulator);
    if (reason == PtyServer::StopReason::Failed) {
        printError(error);
        return ExitFailed;
    }
    return ExitStopped;
}
