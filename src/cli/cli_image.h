#pragma once

#include "cli_console.h"
#include "cli_options.h"
#include "data_file.h"
#include "memory_image.h"

#include <QBitArray>
#include <QByteArray>
#include <QString>

#include <memory>

// Loads the image of write and verify from FILE ("-": the standard input), in the form its
// name or --format gives, with --fill applied. A file that cannot be what the user meant (no
// byte inside the memory, a raw image longer than the memory or empty, Intel HEX text under a
// raw name) is refused: the failure is reported and ExitCode::File returned.
[[nodiscard]] ExitCode loadImage(const CliOptions &options, MemoryImage &image, Console &console);

// Where read puts what it read: a file (opened before the chip is touched, so that a target
// that cannot be written is reported first) or the standard output, as a dump or in the form
// --format names.
class ImageOutput {
public:
    ImageOutput(const CliOptions &options, Console &console);
    ~ImageOutput();
    ImageOutput(const ImageOutput &) = delete;
    ImageOutput &operator=(const ImageOutput &) = delete;

    [[nodiscard]] ExitCode open();
    [[nodiscard]] const QString &fileName() const { return m_options.file; }
    [[nodiscard]] ExitCode write(const QByteArray &memory);

private:
    const CliOptions &m_options;
    Console &m_console;
    std::unique_ptr<DataFileSave> m_save;
};

// The first of the bytes that differ and their count, as one line: "first difference at 0x0010:
// expected 0x41, read 0x42; 3 bytes differ".
[[nodiscard]] QString mismatchText(const QList<ByteDifference> &differing);

// The dump as a person reads it on a terminal: UTF-8, LF line ends, each character cell as the
// window draws it, and DEL as the placeholder too (terminalGlyph), so that no control character
// reaches the terminal.
[[nodiscard]] QByteArray terminalDump(const QByteArray &memory);
