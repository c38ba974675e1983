/*
 * Condenses a link's latency measurements into reportable facts, and probes with one packet for a
 * looped-back line.
 */
#include "line_facts.h"

#include "gateway_commands.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <chrono>

std::optional<LateReplies> lateReplies(const GatewayLink &link, const QString &portName)
{
    if (!link.repliesComeLate())
        return std::nullopt;
    LateReplies late;
    late.lateMs = std::chrono::round<std::chrono::milliseconds>(*link.replyLateness()).count();
    const AdapterLatency &adapter = link.adapterLatency();
    late.timerFile = adapter.latencyTimerFile;
    late.timerMs = adapter.latencyTimerMs.value_or(0);
    const QFileInfo port(portName);
    // Resolving an existing path turns a by-id link into ttyUSB0; a name that is no existing path
    // is kept.
    late.adapterName = QFileInfo(port.exists() ? port.canonicalFilePath() : portName).fileName();
    return late;
}

bool portEchoes(GatewayLink &link)
{
    const std::array<std::uint8_t, 1> echo{gateway::CmdReadByte};
    // A failed send or a missing reply counts as no echo.
    return link.sendPacket({gateway::CmdReadByte}) && link.receiveReply()
        && std::ranges::equal(link.replyBytes(), echo);
}
