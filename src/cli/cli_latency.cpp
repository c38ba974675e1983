/*
 * Turns the link's measurement of late replies into one sentence that says how late they are and
 * how to shorten the adapter's timer.
 */
#include "cli_latency.h"

#include "line_facts.h"

QString lateRepliesWarning(const GatewayLink &link, const QString &portName)
{
    // No measurement or no lateness gives an empty text. When the timer file is unknown, the
    // advice falls back to general steps built on the adapter's name.
    const std::optional<LateReplies> late = lateReplies(link, portName);
    if (!late)
        return {};
    // The system showed us the timer: name the very file, and what it holds now.
    const QString fix = !late->timerFile.isEmpty()
        ? QStringLiteral("echo 1 | sudo tee %1 (it holds %2 ms now)")
              .arg(late->timerFile)
              .arg(late->timerMs)
        : QStringLiteral("on Linux, echo 1 | sudo tee "
                         "/sys/bus/usb-serial/devices/%1/latency_timer; on Windows, in the "
                         "Device Manager: the port's Properties, Port Settings, Advanced, "
                         "Latency Timer (msec)")
              .arg(late->adapterName);
    return QStringLiteral("the adapter delivers replies %1 ms late; set its latency timer to 1 "
                          "ms: %2")
        .arg(late->lateMs)
        .arg(fix);
}
