#pragma once

#include "cli_console.h"
#include "cli_options.h"
#include "data_file.h"
#include "data_memory.h"

#include <QBitArray>
#include <QByteArray>
#include <QString>

#include <memory>

// What an image file says about a chip's memory: a value for each byte it covers, and nothing
// about the others.
struct MemoryImage {
    QByteArray bytes; // 512 values; 0xFF where the file says nothing
    QBitArray covered; // 512 bits

    [[nodiscard]] int coveredCount() const { return static_cast<int>(covered.count(true)); }
    // What the chip should hold: the file's bytes where it has them, the chip's elsewhere.
    [[nodiscard]] QByteArray mergedOnto(const QByteArray &chip) const;
};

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
    [[nodiscard]] ExitCode write(const QByteArray &memory);

private:
    const CliOptions &m_options;
    Console &m_console;
    std::unique_ptr<DataFileSave> m_save;
};

// The first difference between what a chip should hold and what it holds, counted over the
// bytes that matter.
struct ImageMismatch {
    int count = 0; // differing bytes; 0 when the images agree
    int firstAddress = -1;
    std::uint8_t expected = 0;
    std::uint8_t found = 0;

    [[nodiscard]] QString text() const;
};
// Compares the bytes that `which` marks (all when it is empty).
[[nodiscard]] ImageMismatch compareImages(const QByteArray &expected, const QByteArray &found,
                                          const QBitArray &which = {});

// The pages whose 32 bytes differ between the two images.
[[nodiscard]] PageMask differingPages(const QByteArray &wanted, const QByteArray &present);

// The dump as a person reads it on a terminal: UTF-8, LF line ends, each character cell as the
// window draws it, and DEL as the placeholder too (terminalGlyph), so that no control character
// reaches the terminal.
[[nodiscard]] QByteArray terminalDump(const QByteArray &memory);
