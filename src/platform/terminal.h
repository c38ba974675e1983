#pragma once

// True when the standard error goes to a terminal (a person watches), not to a file or pipe.
[[nodiscard]] bool standardErrorIsTerminal();
// The same of the standard output.
[[nodiscard]] bool standardOutputIsTerminal();
