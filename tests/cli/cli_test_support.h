#pragma once

#include "simulator_process.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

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

// Runs the tool to its end. A full write takes about 17 s of protocol pauses, so the limit is
// generous; a run that hits it counts as failed.
[[nodiscard]] CliRun runCli(const QStringList &arguments, const CliStreams &streams = {});

// onewire-gateway-sim as a child process; stopped with SIGTERM (which saves the chips' memory
// with --save-dir) by stop() or when the object goes.

// 512 bytes that differ from page to page and from seed to seed, with no 0xFF run that would
// look erased.
[[nodiscard]] QByteArray patternImage(int seed);
// The image with one byte changed (bit 0 flipped) at each address.
[[nodiscard]] QByteArray withChangedBytes(QByteArray image, std::initializer_list<int> addresses);

[[nodiscard]] bool writeFile(const QString &path, const QByteArray &bytes);
[[nodiscard]] QByteArray readFile(const QString &path);
// The simulator's --save-dir file of a chip: its ROM as 16 upper-case digits, ".bin".
[[nodiscard]] QString savedChipFile(const QString &dir, const QString &rom16);
