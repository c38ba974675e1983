#pragma once

#include "cli_console.h"
#include "cli_options.h"

// serials: the state of the serial numbers in --db or --serial-state, and the release of an
// open reservation by hand.
[[nodiscard]] ExitCode runSerials(const CliOptions &options, Console &console);
// report: what a line produced, from --db or from JSON Lines logs.
[[nodiscard]] ExitCode runReport(const CliOptions &options, Console &console);
