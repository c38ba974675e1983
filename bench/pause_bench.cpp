// How exactly the protocol pauses are kept. Every operation is a long chain of 1 ms pauses
// (Write Data Memory alone makes about 1800 per run), so what counts is the mean overshoot of a
// 1 ms pause, and the worst case shows how far the scheduler can push one.

#include "pauser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

struct Timing {
    double meanUs = 0;
    double maxUs = 0;
    double minUs = 0;
    double p99Us = 0;
};

Timing measure(Pauser &pauser, int milliseconds, int repetitions)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> durations;
    durations.reserve(static_cast<std::size_t>(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        const auto start = Clock::now();
        pauser.pause(milliseconds);
        const auto end = Clock::now();
        durations.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    Timing timing;
    for (double duration : durations)
        timing.meanUs += duration;
    timing.meanUs /= static_cast<double>(durations.size());
    timing.maxUs = *std::max_element(durations.begin(), durations.end());
    timing.minUs = *std::min_element(durations.begin(), durations.end());
    std::sort(durations.begin(), durations.end());
    timing.p99Us = durations[durations.size() * 99 / 100];
    return timing;
}

void report(const char *what, int milliseconds, const Timing &timing)
{
    const double wantedUs = milliseconds * 1000.0;
    std::printf("%-16s mean %8.1f us (+%5.1f)  min %8.1f us  p99 %8.1f us  max %8.1f us (+%6.1f)\n",
                what, timing.meanUs, timing.meanUs - wantedUs, timing.minUs, timing.p99Us,
                timing.maxUs, timing.maxUs - wantedUs);
}

} // namespace

int main()
{
    PreciseSleepPauser::TimerResolutionScope resolution;
    PreciseSleepPauser pauser;
    report("1000 x pause(1)", 1, measure(pauser, 1, 1000));
    report("100 x pause(10)", 10, measure(pauser, 10, 100));
    return 0;
}
