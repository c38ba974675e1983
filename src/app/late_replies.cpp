#include "late_replies.h"

#include "line_facts.h"
#include "messages.h"

namespace {

// %1: how late, in ms. The status line holds about 60 characters.
constexpr messages::Text LateRepliesStatus{
    QT_TRANSLATE_NOOP("messages", "Adapter replies %1 ms late: set its latency timer to 1 ms")};
// %1: how late, in ms; %2: where to set the timer
constexpr messages::Text LateRepliesAdvice{QT_TRANSLATE_NOOP(
    "messages", "The adapter delivers replies %1 ms late; set its latency timer to 1 ms: %2")};
// %1: the timer's file; %2: what it holds now, in ms
constexpr messages::Text TimerFileFix{
    QT_TRANSLATE_NOOP("messages", "write 1 into %1 (it holds %2 ms now)")};
// %1: the port's device name
constexpr messages::Text AnySystemFix{
    QT_TRANSLATE_NOOP("messages",
                      "on Windows, Device Manager ▸ the port's Properties ▸ Port Settings ▸ "
                      "Advanced ▸ Latency Timer (msec); on Linux, /sys/bus/usb-serial/devices/%1/"
                      "latency_timer")};

} // namespace

LateRepliesNotice lateRepliesNotice(const GatewayLink &link, const QString &portName)
{
    const std::optional<LateReplies> late = lateReplies(link, portName);
    if (!late)
        return {};
    const QString fix = late->timerFile.isEmpty()
        ? AnySystemFix.arg(late->adapterName)
        : TimerFileFix.arg(late->timerFile).arg(late->timerMs);
    return {LateRepliesStatus.arg(late->lateMs), LateRepliesAdvice.arg(late->lateMs).arg(fix)};
}
