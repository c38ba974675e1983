#pragma once

#include "chip_programmer.h"
#include "cli_console.h"
#include "cli_image.h"
#include "cli_options.h"
#include "cli_session.h"
#include "serial_source.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QString>

#include <optional>

// What one command did to one chip, for its summary and its log line.
struct ChipWork {
    ExitCode code = ExitCode::Success;
    QByteArray meant{}; // the 512 bytes meant for the chip, or read from it
    int pagesWritten = 0;
    int retries = 0;
    QString summary{}; // the outcome as reported; on failure the error shown says it
    std::optional<QJsonObject> chipFields{}; // the values written into this chip of its own
    // write: the serial number reserved for the chip, to be settled with its record, and
    // whether the chip may hold it now (a page of its field was copied, or may have been).
    std::optional<SerialReservation> serial{};
    bool serialMayBeInChip = false;
    QByteArray readBack{}; // what the final read-back found, when there was one
};

// read, write and verify on one chip at a time, through the programming engine: this class only
// turns its progress, its events and its results into the tool's lines and exit codes.
class ChipCommands {
public:
    // `serials` hands out the serial numbers of --serial (null without it); the caller settles
    // each chip's number with its record.
    ChipCommands(const CliOptions &options, const MemoryImage &image, CliSession &session,
                 Console &console, SerialSource *serials = nullptr);

    [[nodiscard]] ChipWork read(const RomCode &rom, ImageOutput &output);
    [[nodiscard]] ChipWork verify(const RomCode &rom);
    [[nodiscard]] ChipWork write(const RomCode &rom);
    // decode -p: the chip read as read reads it, its fields printed.
    [[nodiscard]] ChipWork decode(const RomCode &rom);

    // Asked before every device operation: true cuts the chip's work short ("interrupted").
    void setCancelled(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }

private:
    // write --dry-run: the plan, told.
    [[nodiscard]] ChipWork plan(const RomCode &rom);
    // The image with this chip's own fields; the serial number reserved for it in `serial`.
    // Fails with the error shown.
    [[nodiscard]] ExitCode chipImage(const RomCode &rom, MemoryImage &image,
                                     std::optional<SerialReservation> &serial,
                                     std::optional<QJsonObject> &logged);
    // A number taken for this chip and never put in it goes back.
    void giveBack(const RomCode &rom, const std::optional<SerialReservation> &serial);
    [[nodiscard]] ChipProgrammer programmer(const RomCode &rom);
    void showProgress(JobPhase phase, int percent);
    // The outcome line with the time the chip's job took.
    void reportDone(const QString &summary);
    void tell(const RomCode &rom, const JobEvent &event);
    // The job's failure as an error line and an exit code; Success when it succeeded.
    [[nodiscard]] ExitCode failed(const RomCode &rom, const JobResult &result);
    // The summary, with the retries it took when there were any.
    // The job's result, its retries counted with the session's.
    [[nodiscard]] JobResult counted(JobResult result);
    [[nodiscard]] QString withRetries(const QString &summary) const;

    const CliOptions &m_options;
    const MemoryImage &m_image;
    CliSession &m_session;
    Console &m_console;
    SerialSource *m_serials;
    std::function<bool()> m_cancelled;
    ProgressCallback m_bar;
    int m_barPhase = -1;
    // The page a write is at (from its event), and the one page a read after an event works on;
    // -1: none, the read goes through the whole memory.
    int m_writingPage = -1;
    int m_eventPage = -1;
    QElapsedTimer m_chipTimer;
};
