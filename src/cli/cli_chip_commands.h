#pragma once

#include "cli_console.h"
#include "cli_image.h"
#include "cli_options.h"
#include "cli_session.h"
#include "data_memory.h"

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

// read, write and verify on one chip at a time. Every read and write rides out a noisy line as
// --retries allows; what the tool then reports rests only on what the chip was finally read to
// hold.
class ChipCommands {
public:
    ChipCommands(const CliOptions &options, const MemoryImage &image, CliSession &session,
                 Console &console);

    [[nodiscard]] ChipWork read(const RomCode &rom, ImageOutput &output);
    [[nodiscard]] ChipWork verify(const RomCode &rom);
    [[nodiscard]] ChipWork write(const RomCode &rom);

private:
    // Every chip starts at the pace asked for: a fall-back belongs to the chip it happened on.
    void startChip();
    // Every device operation of a chip runs at the chip's pace with the command's retries.
    [[nodiscard]] DeviceContext deviceContext(const RomCode &rom, OperationFields &fields,
                                              ProgressCallback progress);
    // Reads `count` bytes from `address` into the same places of `memory` (512 bytes).
    [[nodiscard]] ExitCode readBytes(const RomCode &rom, const QString &label, int address,
                                     int count, QByteArray &memory);
    [[nodiscard]] ExitCode readChip(const RomCode &rom, const QString &label, QByteArray &memory);
    // Writes the pages of `wanted` that the mask names, one at a time, each checked as it is
    // copied; counts those written.
    [[nodiscard]] ExitCode writePages(const RomCode &rom, const QByteArray &wanted,
                                      const PageMask &pages, int &written);
    // The chip's own bytes of the pages to be written, where the file says nothing, read a
    // second time: they go back into the chip, so a byte misread once must not be taken for
    // the chip's. Reads again until two reads agree.
    [[nodiscard]] ExitCode confirmKeptBytes(const RomCode &rom, const PageMask &pages,
                                            QByteArray &present);
    // A page that reads back wrong is read again (the first read may have been noise), and if
    // it is still wrong (and `rewrite` allows), written again and read once more; `written`
    // gains the pages written so. Leaves in `after` what the chip was last read to hold.
    [[nodiscard]] ExitCode recheckPages(const RomCode &rom, const QByteArray &wanted, bool rewrite,
                                        QByteArray &after, PageMask &written);
    // The summary, with the retries it took when there were any.
    [[nodiscard]] QString withRetries(const QString &summary) const;
    [[nodiscard]] QString fallBackText() const;
    [[nodiscard]] ExitCode mismatch(const RomCode &rom, const QByteArray &expected,
                                    const QByteArray &found, const QBitArray &which = {});

    const CliOptions &m_options;
    const MemoryImage &m_image;
    CliSession &m_session;
    Console &m_console;
    Pace m_pace = Pace::Standard; // the chip's: the pace asked for until a page falls back
    int m_fellBackAtPage = -1;
};
