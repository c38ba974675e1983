#include "timer_resolution.h"

namespace {

// POSIX sleeps are not rounded to a timer tick: there is no period to raise.
class NoTimerPeriod final : public TimerPeriod {
public:
    [[nodiscard]] bool begin(unsigned) override { return false; }
    void end(unsigned) override { }
};

} // namespace

TimerPeriod &systemTimerPeriod()
{
    static NoTimerPeriod period;
    return period;
}
