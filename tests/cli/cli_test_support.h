#pragma once

#include "simulator_process.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// How one run of ds24b33-cli ended.
struct CliRun {
    int exitCode = -1; // -1 when it crashed or did not finish in time
    QByteArray out;
    QByteArray err;

    [[nodiscard]] QString outText() const { return QString::fromUtf8(out); }
    [[nodiscard]] QString errText() const { return QString::fromUtf8(err); }
    // For failure messages: everything the run said.
    [[nodiscard]] QByteArray describe() const;
};

// Where the tool's standard streams go beyond the test's pipes.
struct CliStreams {
    QByteArray input; // fed to the standard input, which is then closed
    QString outputFile; // the standard output goes to this file (/dev/full) instead of a pipe
};

// The text with every duration a final line gives (" in 3.6 s", " in 1 min 12 s") written as
// Took, so that a test compares the words of the line exactly and the time by its form.
inline const QString Took = QStringLiteral(" in <time>");
[[nodiscard]] QString durationsMarked(const QString &text);

// Runs the tool to its end. A full write takes about 17 s of protocol pauses, so the limit is
// generous; a run that hits it counts as failed.
[[nodiscard]] CliRun runCli(const QStringList &arguments, const CliStreams &streams = {});

// 512 bytes that differ from page to page and from seed to seed, with no 0xFF run that would
// look erased.
[[nodiscard]] QByteArray patternImage(int seed);
// The image with one byte changed (bit 0 flipped) at each address.
[[nodiscard]] QByteArray withChangedBytes(QByteArray image, std::initializer_list<int> addresses);

[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes);
[[nodiscard]] QByteArray readFile(const QString &path);
// The simulator's --save-dir file of a chip: its ROM as 16 upper-case digits, ".bin".
[[nodiscard]] QString savedChipFile(const QString &dir, const QString &rom16);

// The prelude of an end-to-end run: a temporary folder for the run's files and, once started, a
// simulator serving the gateway on a pseudo-terminal. Each fallible step answers false and leaves
// in error() what went wrong, for QVERIFY2.
class CliWorkspace {
public:
    [[nodiscard]] bool isValid() const { return m_dir.isValid(); }
    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // Where the simulator started by startOneChip() saves its chips' memory when it stops.
    [[nodiscard]] QString saveDir() const { return filePath(QStringLiteral("saved")); }

    // Writes a file of the folder.
    [[nodiscard]] bool write(const QString &name, const QByteArray &bytes);
    // Starts the simulator with these options.
    [[nodiscard]] bool startSimulator(const QStringList &arguments);
    // Starts the simulator with the one chip (its default ROM) holding `chip`, written to
    // chip.bin first, saving its memory into saveDir(); `more` adds options such as faults.
    [[nodiscard]] bool startOneChip(const QByteArray &chip, const QStringList &more = {});
    // Ends the simulator; true when it exited cleanly (and so saved its chips).
    [[nodiscard]] bool stopSimulator() { return m_simulator.stop(); }

    // The gateway's terminal.
    [[nodiscard]] const QString &port() const { return m_simulator.path(); }
    [[nodiscard]] SimProcess &simulator() { return m_simulator; }
    // A chip's memory as the simulator saved it into saveDir().
    [[nodiscard]] QByteArray savedChip(const QString &rom16) const;
    [[nodiscard]] const char *error() const { return m_error.constData(); }

private:
    [[nodiscard]] bool fail(const QByteArray &why);

    QTemporaryDir m_dir;
    SimProcess m_simulator;
    QByteArray m_error;
};
