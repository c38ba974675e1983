#pragma once

// Ctrl+C (SIGINT) and SIGTERM, counted instead of ending the tool at once: a chip cut short in
// the middle of a page is left partly written, so the tool decides where to stop, finishes what
// it must and leaves its log line.
namespace interrupt {

// From now on the two signals are counted; the third ends the tool as it would have before.
void watch();
// How many have come.
[[nodiscard]] int count();

} // namespace interrupt
