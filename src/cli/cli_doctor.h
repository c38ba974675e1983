#pragma once

#include "cli_console.h"
#include "cli_options.h"

// ds24b33-cli doctor [PORT]: one line per check of the port with its verdict, and the fix for
// this system under each that fails. Without a port, the only one the system lists. Exit 0 only
// when the port could program a chip.
[[nodiscard]] ExitCode runDoctor(const CliOptions &options, Console &console);
