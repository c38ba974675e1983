/*
 * Forwards period requests to winmm through one shared object; a period outside the supported
 * range makes begin return false, so no end is owed.
 */
#include "timer_resolution.h"

#include <windows.h>

#include <timeapi.h>

namespace {

class MultimediaTimerPeriod final : public TimerPeriod {
public:
    [[nodiscard]] bool begin(unsigned milliseconds) override
    {
        return timeBeginPeriod(milliseconds) == TIMERR_NOERROR;
    }
    void end(unsigned milliseconds) override { timeEndPeriod(milliseconds); }
};

} // namespace

TimerPeriod &systemTimerPeriod()
{
    static MultimediaTimerPeriod period;
    return period;
}
