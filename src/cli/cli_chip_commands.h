#pragma once

#include "chip_programmer.h"
#include "cli_console.h"
#include "cli_image.h"
#include "cli_options.h"
#include "cli_session.h"

#include <QByteArray>
#include <QString>

// What one command did to one chip, for its summary and its log line.
struct ChipWork {
    ExitCode code = ExitCode::Success;
    QByteArray meant{}; // the 512 bytes meant for the chip, or read from it
    int pagesWritten = 0;
    int retries = 0;
    QString summary{}; // the outcome as reported; on failure the error shown says it
};

// read, write and verify on one chip at a time, through the programming engine: this class only
// turns its progress, its events and its results into the tool's lines and exit codes.
class ChipCommands {
public:
    ChipCommands(const CliOptions &options, const MemoryImage &image, CliSession &session,
                 Console &console);

    [[nodiscard]] ChipWork read(const RomCode &rom, ImageOutput &output);
    [[nodiscard]] ChipWork verify(const RomCode &rom);
    [[nodiscard]] ChipWork write(const RomCode &rom);

private:
    [[nodiscard]] ChipProgrammer programmer(const RomCode &rom);
    void showProgress(JobPhase phase, int percent);
    void tell(const RomCode &rom, const JobEvent &event);
    // The job's failure as an error line and an exit code; Success when it succeeded.
    [[nodiscard]] ExitCode failed(const RomCode &rom, const JobResult &result);
    // The summary, with the retries it took when there were any.
    [[nodiscard]] QString withRetries(const QString &summary) const;

    const CliOptions &m_options;
    const MemoryImage &m_image;
    CliSession &m_session;
    Console &m_console;
    ProgressCallback m_bar;
    int m_barPhase = -1;
};
