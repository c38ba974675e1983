#pragma once

#include <functional>

// Receives the progress bar's position, 0 to 100, by each operation's own formula. May be
// empty: nobody is watching.
using ProgressCallback = std::function<void(int percent)>;
