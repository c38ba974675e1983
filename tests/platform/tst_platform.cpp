// The Qt-free platform pieces: the monotonic clock and its tick arithmetic, the sleep-then-spin
// pause, the timer-resolution scope and the terminal test. Built natively with the rest of the
// tests, and cross-built with mingw-w64 and run under Wine for the Windows versions.
#include "checks.h"
#include "fake_machine.h"

#include "com_port_name.h"
#include "monotonic_clock.h"
#include "pauser.h"
#include "sleep_then_spin.h"
#include "terminal.h"
#include "timer_resolution.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

namespace {

// Serves as the counter's upper limit and, divided by 1'000'000'000, gives 9'223'372'036 ticks,
// the last count whose product with a thousand million still fits 64 bits.
constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
// Where the old Windows clock's counter * 1'000'000'000 left 64 bits: 922 s of a 10 MHz counter.
constexpr std::int64_t OldOverflowTicks = Int64Max / 1'000'000'000;

std::string ns(nanoseconds value)
{
    return std::to_string(value.count()) + " ns";
}

void tickConversion(Checks &checks)
{
    struct Row {
        const char *name;
        std::int64_t ticks;
        std::int64_t ticksPerSecond;
        nanoseconds expected;
    };
    // Expected times can be worked out by hand. One tick past the old limit is 9'223'372'037 ticks
    // of 100 ns, or 922'337'203'700 ns. At 10 GHz, 50'000'012'345 ticks are 5'000'001'234.5 ns,
    // and the half is cut off, not rounded up. The last row would need a hundred times the 64-bit
    // limit, so the largest duration is expected.
    const Row rows[] = {
        {"no ticks", 0, 10'000'000, 0ns},
        {"one tick of 10 MHz", 1, 10'000'000, 100ns},
        {"10 MHz just past 922 s, where ticks * 1e9 overflowed", OldOverflowTicks + 1, 10'000'000,
         nanoseconds(922'337'203'700)},
        {"3.579545 MHz ACPI timer, one hour", 3'579'545LL * 3600, 3'579'545,
         nanoseconds(3600'000'000'000)},
        {"3 GHz processor counter, 90 years", 3'000'000'000LL * 2'840'184'000LL, 3'000'000'000,
         nanoseconds(2'840'184'000'000'000'000)},
        {"steady_clock nanoseconds, 200 years", 6'311'520'000'000'000'000LL, 1'000'000'000,
         nanoseconds(6'311'520'000'000'000'000)},
        {"10 GHz, beyond the exact range", 50'000'012'345LL, 10'000'000'000,
         nanoseconds(5'000'001'234)},
        {"10 MHz counter at its limit saturates", Int64Max, 10'000'000, nanoseconds::max()},
    };
    for (const Row &row : rows) {
        const nanoseconds got = ticksToNanoseconds(row.ticks, row.ticksPerSecond);
        checks.expect(got == row.expected,
                      std::string("ticks to time, ") + row.name + ": got " + ns(got) + ", expected "
                          + ns(row.expected));
    }
}

// Counter values where a conversion of the absolute count would overflow: the clock must still
// read exact, ever growing times, and a pause must last its time, not half an hour.
void counterNearItsLimit(Checks &checks)
{
    struct Row {
        const char *name;
        std::int64_t startTicks;
        std::int64_t ticksPerSecond;
    };
    // The start values place the critical count within reach of the test. In the first row 50'000
    // ticks are 5 ms, so the 1 ms pause ends before the old limit and the 10 ms pause runs across
    // it.
    const Row rows[] = {
        {"10 MHz, 5 ms before the old 922 s overflow", OldOverflowTicks - 50'000, 10'000'000},
        {"10 MHz, a day before the counter's limit", Int64Max - 864'000'000'000LL, 10'000'000},
        {"3 GHz, an hour before the counter's limit", Int64Max - 10'800'000'000'000LL,
         3'000'000'000},
        {"nanosecond counter, 200 years up", 6'311'520'000'000'000'000LL, 1'000'000'000},
    };
    // One round adds up to about 11.26 s, and 20 rounds to about 225 s. That stays below the hour
    // left in the 3 GHz row and below the hour after which the fake machine ends the program.
    const nanoseconds steps[] = {1ns, 999us, 1ms, 1s, 7ms, 250ms, 10s};
    for (const Row &row : rows) {
        const std::string name = std::string("counter near its limit, ") + row.name;
        // The pauses first, while the counter crosses the critical value.
        FakeMachine pausing(row.startTicks, row.ticksPerSecond);
        // The same machine is both clock and sleeper, so a sleep moves the very counter that the
        // pauser reads.
        PreciseSleepPauser pauser(pausing.clock(), pausing, 1200us);
        for (const int milliseconds : {1, 10, 200}) {
            const nanoseconds start = pausing.clock().now();
            pauser.pause(milliseconds);
            const nanoseconds took = pausing.clock().now() - start;
            const nanoseconds wanted = std::chrono::milliseconds(milliseconds);
            // Readings cost time too, 100 ns each in these rows, hence the 10 us allowed above the
            // wanted length.
            checks.expect(took >= wanted && took < wanted + 10us,
                          name + ": pause(" + std::to_string(milliseconds) + ") took " + ns(took));
        }

        // The pauses have moved the first machine past the critical count, so the steps start
        // again from the row's value on a fresh one.
        FakeMachine stepping(row.startTicks, row.ticksPerSecond);
        const MonotonicClock &clock = stepping.clock();
        nanoseconds previous = clock.now();
        bool forward = true;
        for (int round = 0; round < 20; ++round) {
            for (const nanoseconds step : steps) {
                stepping.advance(step);
                const nanoseconds now = clock.now();
                // A 1 ns step is less than a tick at 10 MHz and adds nothing by itself; the 100 ns
                // cost of the reading keeps the difference above the step. The 1 us on top covers
                // that cost. The 140 comparisons are folded into one check per row.
                forward = forward && now - previous >= step && now - previous < step + 1us;
                previous = now;
            }
        }
        checks.expect(forward, name + ": the clock moves by exactly the counter's steps");
    }
}

void sleepThenSpinCases(Checks &checks)
{
    struct Row {
        const char *name;
        int milliseconds;
        nanoseconds margin;
        SleeperBehaviour behaviour;
        int maxSleeps;
    };
    // In the 1 ms row that wakes late, 10 ms less the 1.2 ms margin leaves room for 8 whole steps;
    // waking 1 ms late at 9 ms still leaves 1 ms to spin. In the last row a 9.95 ms sleep that
    // wakes 5 ms late ends 4.95 ms after the deadline, which the allowance for that row's lateness
    // accepts.
    const Row rows[] = {
        {"fine sleeper, on time", 10, 50us, {1us, 0ns, 1.0}, 1},
        {"fine sleeper, wakes 40 us late", 10, 50us, {1us, 40us, 1.0}, 2},
        {"sleeps cut short by signals", 10, 50us, {1us, 0ns, 0.5}, 30},
        {"1 ms steps that wake up to 1 ms late", 10, 1200us, {1ms, 1ms, 1.0}, 2},
        {"1 ms steps, pause shorter than the margin: spin only", 1, 1200us, {1ms, 1ms, 1.0}, 0},
        {"1 ms steps, 200 ms pause", 200, 1200us, {1ms, 900us, 1.0}, 2},
        {"a sleep that overshoots the deadline", 10, 50us, {1us, 5ms, 1.0}, 1},
    };
    for (const Row &row : rows) {
        const std::string name = std::string("sleep then spin, ") + row.name;
        FakeMachine machine(123'456'789, 10'000'000, row.behaviour);
        const nanoseconds start = machine.clock().now();
        // The deadline is a moment on the machine's own clock, not a length, so it must be built
        // from a reading of that clock.
        const nanoseconds deadline = start + std::chrono::milliseconds(row.milliseconds);
        sleepThenSpin(machine.clock(), machine, deadline, row.margin);
        const nanoseconds end = machine.clock().now();
        // A negative lateness means waking early and must not shrink the allowance, so it counts
        // as zero. The extra 1 us pays for the clock readings.
        const nanoseconds allowedLate = std::max(row.behaviour.lateness, 0ns) + 1us;
        checks.expect(end >= deadline, name + ": ended " + ns(deadline - end) + " early");
        checks.expect(end - deadline <= allowedLate,
                      name + ": ended " + ns(end - deadline) + " late");
        const auto &sleeps = machine.sleeps();
        checks.expect(static_cast<int>(sleeps.size()) <= row.maxSleeps,
                      name + ": " + std::to_string(sleeps.size()) + " sleeps");
        // With no sleeps this holds by itself, which suits the spin-only row. There the pause less
        // the margin is 1 ms - 1.2 ms, below zero, so a single sleep would fail the check.
        const bool wholeSteps = std::all_of(sleeps.begin(), sleeps.end(), [&](nanoseconds s) {
            return s >= row.behaviour.granularity && s % row.behaviour.granularity == 0ns
                && s <= std::chrono::milliseconds(row.milliseconds) - row.margin;
        });
        checks.expect(wholeSteps, name + ": a sleep that is not whole steps within the pause");
    }
}

// Takes the place of the system's timer period and writes down the calls as text, so that their
// number, order and arguments are compared in one go. The constructor argument decides whether
// begin() reports success.
class RecordingTimerPeriod final : public TimerPeriod {
public:
    explicit RecordingTimerPeriod(bool grants)
        : m_grants(grants)
    { }
    [[nodiscard]] bool begin(unsigned milliseconds) override
    {
        // The call is recorded before the answer is given, so a refused begin shows up in the text
        // as well.
        m_calls += "begin " + std::to_string(milliseconds) + "; ";
        return m_grants;
    }
    void end(unsigned milliseconds) override
    {
        m_calls += "end " + std::to_string(milliseconds) + "; ";
    }
    [[nodiscard]] const std::string &calls() const { return m_calls; }

private:
    bool m_grants;
    std::string m_calls;
};

void timerResolutionScope(Checks &checks)
{
    struct Row {
        const char *name;
        bool grants;
        int nesting;
        const char *expected;
    };
    const Row rows[] = {
        {"granted: one end for the begin", true, 1, "begin 1; end 1; "},
        {"refused: no end is owed", false, 1, "begin 1; "},
        {"nested scopes end in reverse order", true, 2, "begin 1; begin 1; end 1; end 1; "},
    };
    for (const Row &row : rows) {
        // Declared outside the block below, so that it outlives the scopes and still holds the
        // text after their destructors have run.
        RecordingTimerPeriod period(row.grants);
        {
            const TimerResolutionScope outer(period);
            if (row.nesting > 1) {
                // The inner scope ends with this if block, before the outer one. Both need a name:
                // an unnamed temporary would end at its own semicolon.
                const TimerResolutionScope inner(period);
            }
        }
        checks.expect(period.calls() == row.expected,
                      std::string("timer resolution, ") + row.name + ": " + period.calls());
    }

    // The system's own: Windows (and Wine) grant 1 ms; elsewhere nothing is asked.
    const bool granted = systemTimerPeriod().begin(TimerResolutionScope::PeriodMs);
    // The request made here is real and lasts until it is ended, so a granted begin is paired with
    // an end of the same period. A refused one owes nothing.
    if (granted)
        systemTimerPeriod().end(TimerResolutionScope::PeriodMs);
#if defined(_WIN32)
    checks.expect(granted, "timer resolution: the system refused a 1 ms period");
#else
    checks.expect(!granted, "timer resolution: a period was asked of a system without one");
#endif
}

// Real pauses on the system's clock and sleeper. Never early; the upper bound is a sanity
// limit, not a timing test: a loaded machine (or Wine's Sleep) may wake several ms late.
void realPauses(Checks &checks)
{
    constexpr nanoseconds SanityBound = 100ms; // worst seen under Wine, both cores busy: +37 ms
    // Must stay alive through the whole loop, since the finer timer period is given back when it
    // is destroyed.
    const TimerResolutionScope resolution;
    PreciseSleepPauser pauser;
    struct Row {
        int milliseconds;
        int repeats;
    };
    // Short pauses are repeated more often than long ones; the wanted times add up to one second:
    // 100 + 100 + 200 + 600 ms.
    for (const Row row : {Row{1, 100}, Row{2, 50}, Row{10, 20}, Row{200, 3}}) {
        const nanoseconds wanted = std::chrono::milliseconds(row.milliseconds);
        nanoseconds shortest = nanoseconds::max();
        nanoseconds longest = 0ns;
        for (int i = 0; i < row.repeats; ++i) {
            // The standard library's steady clock does the measuring, so the result does not go
            // through the MonotonicClock interface that the pauser works with.
            const auto start = std::chrono::steady_clock::now();
            pauser.pause(row.milliseconds);
            const nanoseconds took = std::chrono::steady_clock::now() - start;
            shortest = std::min(shortest, took);
            longest = std::max(longest, took);
        }
        std::printf("pause(%d) x %d: shortest %.3f ms, longest %.3f ms\n", row.milliseconds,
                    row.repeats, shortest.count() / 1e6, longest.count() / 1e6);
        const std::string name = "real pause(" + std::to_string(row.milliseconds) + ")";
        // Testing the shortest and the longest of the repeats covers the others, with two checks
        // per length instead of two per pause.
        checks.expect(shortest >= wanted, name + " ended early: " + ns(shortest));
        checks.expect(longest <= wanted + SanityBound, name + " overshot: " + ns(longest));
    }
}

void clockNeverGoesBack(Checks &checks)
{
    const MonotonicClock &clock = systemClock();
    const nanoseconds first = clock.now();
    nanoseconds previous = first;
    const auto until = std::chrono::steady_clock::now() + 2s;
    long long readings = 0;
    long long backwards = 0;
    // Readings are taken in batches of 1000 so that most of the time goes into the clock under
    // test and not into asking whether the two seconds are over.
    while (std::chrono::steady_clock::now() < until) {
        for (int i = 0; i < 1000; ++i) {
            const nanoseconds now = clock.now();
            // An equal reading is accepted, because a counter with coarse ticks may give the same
            // time twice; only a smaller one counts as a step back.
            backwards += now < previous ? 1 : 0;
            previous = now;
        }
        readings += 1000;
    }
    std::printf("clock: %lld readings over %.3f s\n", readings, (previous - first).count() / 1e9);
    checks.expect(backwards == 0,
                  "the system clock went back " + std::to_string(backwards) + " times in "
                      + std::to_string(readings) + " readings");
    checks.expect(previous - first >= 2s, "the system clock ran slow: " + ns(previous - first));
}

// With standard error sent to a file, no progress bar may be drawn into it.
void terminalTest(Checks &checks)
{
    const char *path = "platform_test_stderr.txt";
    std::FILE *file = std::fopen(path, "w");
    if (!file) {
        // Being unable to set the test up counts as a failure, so it cannot pass unnoticed.
        checks.expect(false, "terminal: cannot create a file in the working folder");
        return;
    }
    // Text still buffered for standard error has to leave before the descriptor changes, or it
    // would end up in the file.
    std::fflush(stderr);
#if defined(_WIN32)
    // Keeps a second descriptor on the real standard error, because the next call closes the
    // original one when it puts the file in its place.
    const int saved = _dup(_fileno(stderr));
    _dup2(_fileno(file), _fileno(stderr));
    const bool terminal = standardErrorIsTerminal();
    _dup2(saved, _fileno(stderr));
    _close(saved);
#else
    const int saved = dup(fileno(stderr));
    dup2(fileno(file), fileno(stderr));
    // The question is asked while the file is in place and the answer is kept; the check itself
    // waits until standard error is restored and the file is gone.
    const bool terminal = standardErrorIsTerminal();
    dup2(saved, fileno(stderr));
    close(saved);
#endif
    std::fclose(file);
    // The file is closed before it is removed, since Windows does not normally delete a file that
    // the program still holds open.
    std::remove(path);
    checks.expect(!terminal, "terminal: a file was taken for a terminal");
}

void comPortNames(Checks &checks)
{
    struct Row {
        const char *name;
        const char *expected;
    };
    // COM followed by a number from 1 up gets the device prefix and capital letters, whatever the
    // case it was typed in; Windows needs the prefix from COM10 on. Names that already carry a
    // prefix come back as they are, and so do names of another form: no number, number zero, or a
    // letter after the number.
    const Row rows[] = {
        {"COM3", "\\\\.\\COM3"},
        {"COM12", "\\\\.\\COM12"},
        {"com12", "\\\\.\\COM12"},
        {"Com256", "\\\\.\\COM256"},
        {"\\\\.\\COM12", "\\\\.\\COM12"},
        {"//./COM5", "//./COM5"},
        {"CNCA0", "CNCA0"},
        {"COM", "COM"},
        {"COM0", "COM0"},
        {"COM1a", "COM1a"},
        {"", ""},
    };
    for (const Row &row : rows) {
        const std::string got = comDevicePath(row.name);
        checks.expect(got == row.expected,
                      std::string("COM device path of '") + row.name + "': " + got);
    }
}

} // namespace

// The groups run one after another even when checks fail, because a failed check is only counted.
// The two that take real time, about three seconds together, come last. finish() has to follow
// them all, as it prints the totals and turns them into the exit code, 1 after a failure.
int main()
{
    Checks checks;
    tickConversion(checks);
    counterNearItsLimit(checks);
    sleepThenSpinCases(checks);
    timerResolutionScope(checks);
    comPortNames(checks);
    terminalTest(checks);
    realPauses(checks);
    clockNeverGoesBack(checks);
    return checks.finish();
}
