#pragma once

#include "cli_console.h"
#include "cli_options.h"
#include "rom_code.h"

// Runs the command the options name, from connecting to the summary; every failure has been
// reported on the standard error when it returns.
[[nodiscard]] ExitCode runCommand(const CliOptions &options, Console &console);

// The file of one chip when read works on several gateways: its ROM code joins the name, before
// the extension ("image.bin" becomes "image-235A3C110000005B.bin").
[[nodiscard]] QString fileOfChip(const QString &file, const RomCode &rom);
