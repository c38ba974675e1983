#pragma once

#include <cstdint>
#include <functional>

// The simulator's sense of time, in microseconds. On a pseudo-terminal it is the real monotonic
// clock; in fast tests it is a virtual clock that the test's Pauser advances, so that the chip's
// programming time runs out after the same pauses in both worlds.
using SimClock = std::function<std::int64_t()>;

// The system's monotonic clock in microseconds.
[[nodiscard]] SimClock monotonicClock();
