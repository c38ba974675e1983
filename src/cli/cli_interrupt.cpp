#include "cli_interrupt.h"

#include <csignal>

namespace {

// A signal handler can only set a flag of this type; it is the one piece of state the process
// shares with it.
volatile std::sig_atomic_t signalsSeen = 0;

// A third signal is the user's last word: the tool ends at once, as without the watch.
constexpr int SignalsToEnd = 3;

extern "C" void countSignal(int signal)
{
    signalsSeen = signalsSeen + 1;
    if (signalsSeen >= SignalsToEnd) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    // Counted again the next time too.
    std::signal(signal, countSignal);
}

} // namespace

void interrupt::watch()
{
    std::signal(SIGINT, countSignal);
    std::signal(SIGTERM, countSignal);
}

int interrupt::count()
{
    return signalsSeen;
}
