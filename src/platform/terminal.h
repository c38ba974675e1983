#pragma once

// True when the standard error goes to a terminal (a person watches), not to a file or pipe.
[[nodiscard]] bool standardErrorIsTerminal();
