#pragma once

#include "cli_console.h"
#include "data_memory.h"

#include <QByteArray>
#include <QString>

class DumpText;

// The 512 bytes of a data memory image as values (the dump's pairs read back).
[[nodiscard]] QByteArray imageBytes(DumpText &image);

// Loads a write/verify image from a file into a blank (all 0xFF) dump; reports a failure and
// returns ExitCode::File.
[[nodiscard]] ExitCode loadImageFile(const QString &fileName, DumpText &image, Console &console);

// Saves what was read from a chip; "-" prints the dump instead.
[[nodiscard]] ExitCode saveImageFile(const QString &fileName, DumpText &image, Console &console);

// The first difference between what a chip should hold and what it holds.
struct ImageMismatch {
    int count = 0; // differing bytes; 0 when the images agree
    int firstAddress = -1;
    std::uint8_t expected = 0;
    std::uint8_t found = 0;

    [[nodiscard]] QString text() const;
};
[[nodiscard]] ImageMismatch compareImages(const QByteArray &expected, const QByteArray &found);

// The pages whose 32 bytes differ between the two images.
[[nodiscard]] PageMask differingPages(const QByteArray &wanted, const QByteArray &present);

// The dump as a person reads it on a terminal: UTF-8, LF line ends. The two codes the window
// draws as a placeholder (31 for the control values, the unassigned 0x98), and DEL, become that
// placeholder here too, so that no control character reaches the terminal.
[[nodiscard]] QByteArray terminalDump(const DumpText &dump);
