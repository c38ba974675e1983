#include "late_replies.h"

#include "messages.h"

#include <QFileInfo>

#include <chrono>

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
    if (!link.repliesComeLate())
        return {};
    const auto lateMs =
        std::chrono::round<std::chrono::milliseconds>(*link.replyLateness()).count();
    const AdapterLatency &adapter = link.adapterLatency();
    // The adapter's own name: a stable link under /dev/serial/by-id/ points to it.
    const QFileInfo port(portName);
    const QString fix = adapter.latencyTimerFile.isEmpty()
        ? AnySystemFix.arg(
            QFileInfo(port.exists() ? port.canonicalFilePath() : portName).fileName())
        : TimerFileFix.arg(adapter.latencyTimerFile).arg(*adapter.latencyTimerMs);
    return {LateRepliesStatus.arg(lateMs), LateRepliesAdvice.arg(lateMs).arg(fix)};
}
