#include "cli_latency.h"

#include <QFileInfo>

#include <chrono>

QString lateRepliesWarning(const GatewayLink &link, const QString &portName)
{
    if (!link.repliesComeLate())
        return {};
    const auto lateMs =
        std::chrono::round<std::chrono::milliseconds>(*link.replyLateness()).count();
    const AdapterLatency &adapter = link.adapterLatency();
    QString fix;
    if (!adapter.latencyTimerFile.isEmpty()) {
        // The system showed us the timer: name the very file, and what it holds now.
        fix = QStringLiteral("echo 1 | sudo tee %1 (it holds %2 ms now)")
                  .arg(adapter.latencyTimerFile)
                  .arg(*adapter.latencyTimerMs);
    } else {
        // The adapter's own name: a stable link under /dev/serial/by-id/ points to it.
        const QFileInfo port(portName);
        const QString name =
            QFileInfo(port.exists() ? port.canonicalFilePath() : portName).fileName();
        fix = QStringLiteral("on Linux, echo 1 | sudo tee "
                             "/sys/bus/usb-serial/devices/%1/latency_timer; on Windows, in the "
                             "Device Manager: the port's Properties, Port Settings, Advanced, "
                             "Latency Timer (msec)")
                  .arg(name);
    }
    return QStringLiteral("the adapter delivers replies %1 ms late; set its latency timer to 1 "
                          "ms: %2")
        .arg(lateMs)
        .arg(fix);
}
