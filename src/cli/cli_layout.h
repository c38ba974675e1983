#pragma once

#include "cli_console.h"
#include "cli_options.h"
#include "memory_image.h"

#include <QByteArray>

// --layout, --set and decode: a layout file's named fields on the command line.

// --layout FILE, read at once: a layout that is refused stops the command line with its place
// in the file; for write and station its production fields become the chip's fields.
[[nodiscard]] QString readLayoutOption(CliOptions &options, const QString &value);
// Who places the serial number, as a refusal names it: the layout's field ("serial_no in
// sensor.ksy") when the serial comes from --layout, --serial otherwise.
[[nodiscard]] QString serialFieldLabel(const CliOptions &options);
// --set NAME=VALUE, kept in order.
[[nodiscard]] QString readSetOption(CliOptions &options, const QString &value);
// How --layout and --set go together; each --set names a field of the layout that may
// be set, with a value it can hold.
[[nodiscard]] QString layoutOptionsFit(const CliOptions &options);

// write --set NAME=VALUE: each value written into the image, its bytes counted as covered.
[[nodiscard]] ExitCode applySettings(const CliOptions &options, MemoryImage &image,
                                     Console &console);

// Every field of the memory as `name = value` lines (or one JSON object) on the standard
// output; each field that breaks its valid rule or whose CRC does not match said on the
// standard error, and Mismatch when there is one.
[[nodiscard]] ExitCode printDecoded(const CliOptions &options, const QByteArray &memory,
                                    Console &console);

// verify --layout: the fields' valid rules and CRCs checked in what the chip holds; each
// failure said, prefixed with `who`.
[[nodiscard]] ExitCode checkLayout(const CliOptions &options, const QByteArray &memory,
                                   const QString &who, Console &console);

// decode FILE: the file's bytes (0xFF where it says nothing) decoded.
[[nodiscard]] ExitCode decodeFile(const CliOptions &options, Console &console);
