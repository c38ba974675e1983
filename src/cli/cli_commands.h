#pragma once

#include "cli_console.h"
#include "cli_options.h"

// Runs the command the options name, from connecting to the summary; every failure has been
// reported on the standard error when it returns.
[[nodiscard]] ExitCode runCommand(const CliOptions &options, Console &console);
