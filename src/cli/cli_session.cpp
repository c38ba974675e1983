#include "cli_session.h"

#include "cli_latency.h"
#include "hex_text.h"
#include "line_facts.h"
#include "network_scan.h"
#include "port_factory.h"

#include <algorithm>

namespace {

[[nodiscard]] QString portFailureText(PortFailure failure, const QString &systemMessage)
{
    switch (failure) {
    case PortFailure::NotFound:
        return QStringLiteral("no such device");
    case PortFailure::PermissionDenied:
        return QStringLiteral("permission denied (is the user in the device's group, usually "
                              "dialout?)");
    case PortFailure::Busy:
        return QStringLiteral("in use by another program");
    case PortFailure::Other:
    case PortFailure::None:
        break;
    }
    return systemMessage.isEmpty() ? QStringLiteral("unknown error") : systemMessage;
}

// What a failure that may be noise looks like, in the retry line.
[[nodiscard]] QString causeText(OperationStatus cause)
{
    switch (cause) {
    case OperationStatus::ReceiveFailed:
        return QStringLiteral("no reply to a read");
    case OperationStatus::SendFailed:
        return QStringLiteral("a packet could not be sent");
    case OperationStatus::VerifyFailed:
        return QStringLiteral("the scratchpad did not read back, or the copy was not confirmed");
    case OperationStatus::CopyRefused:
        return QStringLiteral("the copy was refused");
    case OperationStatus::TwoOnes:
        return QStringLiteral("no device answered a search slot");
    case OperationStatus::CrcError:
        return QStringLiteral("the code found fails its CRC");
    case OperationStatus::BusHeldLow:
        return QStringLiteral("every slot read 0");
    case OperationStatus::SearchGarbled:
        return QStringLiteral("the search was garbled");
    case OperationStatus::ChipAbsent:
        return QStringLiteral("everything read was 0xFF and the chip did not answer a search");
    case OperationStatus::InvalidField:
    case OperationStatus::Completed:
        break;
    }
    return QStringLiteral("a failure");
}

[[nodiscard]] QString unitText(const RetryEvent &event)
{
    switch (event.unit) {
    case RetryUnit::Page:
        return QStringLiteral("page %1").arg(addressText(event.where));
    case RetryUnit::Read:
        return QStringLiteral("read from %1").arg(addressText(event.where));
    case RetryUnit::SearchPass:
        return QStringLiteral("search pass %1").arg(event.where);
    case RetryUnit::Search:
        return QStringLiteral("search %1").arg(event.where);
    }
    return {};
}

[[nodiscard]] QStringList romLabels(const std::vector<RomCode> &roms)
{
    QStringList labels;
    for (const RomCode &rom : roms)
        labels << romLabel(rom);
    return labels;
}

} // namespace

QString addressText(int address)
{
    return QStringLiteral("0x") + hexAddressText(address);
}

CliSession::CliSession(const QString &portName, int retries, Console &console)
    : m_portName(portName)
    , m_console(console)
    , m_link(systemPortFactory({m_demo.namedPort()}), m_pauser)
{
    m_retry.retries = retries;
    m_retry.onRetry = [this](const RetryEvent &event) {
        ++m_retriesMade;
        m_console.note(QStringLiteral("%1: %2, retrying (%3 of %4)")
                           .arg(unitText(event), causeText(event.cause))
                           .arg(event.attempt)
                           .arg(event.limit));
    };
}

ExitCode CliSession::connect()
{
    const GatewayLink::ConnectOutcome outcome = m_link.connect(m_portName);
    switch (outcome.result) {
    case GatewayLink::ConnectResult::Connected:
        return ExitCode::Success;
    case GatewayLink::ConnectResult::OpenFailed:
        m_console.error(
            QStringLiteral("cannot open port %1: %2")
                .arg(m_portName, portFailureText(outcome.failure, outcome.systemMessage)));
        return ExitCode::Link;
    case GatewayLink::ConnectResult::ReadSettingsFailed:
    case GatewayLink::ConnectResult::WriteSettingsFailed:
        m_console.error(QStringLiteral("cannot set port %1 to 115200 baud 8N2").arg(m_portName));
        return ExitCode::Link;
    case GatewayLink::ConnectResult::SetupFailed:
        m_console.error(QStringLiteral("cannot set up the gateway on %1").arg(m_portName));
        return ExitCode::Link;
    case GatewayLink::ConnectResult::NoReply:
        // The words of a scan that gets no reply, which is where a port without a gateway used
        // to show: scripts that look for them still find them.
        m_console.error(QStringLiteral("scan failed: %1").arg(noReplyText()));
        return ExitCode::Link;
    }
    return ExitCode::Link;
}

ExitCode CliSession::scan(std::vector<RomCode> &found, ScanTrust trust,
                          const std::function<void(const RomCode &)> &onFound,
                          const std::function<void(const RomCode &)> &badCode)
{
    found.clear();
    ScanOptions options;
    options.badCode = badCode;
    // A shorted bus reads 0 in every slot, which spells the code 00 00 00 00 00 00 00 00.
    options.refuseHeldLowBus = true;
    options.wholeScanProgress = m_console.progress(QStringLiteral("Scanning"));
    options.retry = m_retry;
    // A second search confirms a list that is used as the bus: a garbled slot loses a chip or
    // finds one twice, with codes that pass their CRC. The list is told once it is sure.
    const OperationResult result = trust == ScanTrust::Confirmed
        ? scanNetworkConfirmed(m_link, found, options)
        : scanNetwork(
            m_link, [&found](const RomCode &rom) { found.push_back(rom); }, {}, options);
    m_console.endProgress();
    if (result.completed() && onFound)
        std::ranges::for_each(found, onFound);
    // The scan's replies tell how late this line delivers them: said once, with the fix.
    if (m_latencyWarning.isEmpty()) {
        m_latencyWarning = lateRepliesWarning(m_link, m_portName);
        if (!m_latencyWarning.isEmpty())
            m_console.warning(m_latencyWarning);
    }
    if (!result.completed())
        return operationFailed(QStringLiteral("scan"), result);
    return ExitCode::Success;
}

ExitCode CliSession::chooseChips(const CliOptions &options, std::vector<RomCode> &chips)
{
    chips.clear();
    std::vector<RomCode> found;
    std::vector<RomCode> damaged;
    // With -r the chip is named: a device elsewhere on the bus whose code fails its CRC (a bad
    // contact, a damaged part) must not stop the work on it.
    std::function<void(const RomCode &)> badCode;
    if (options.rom)
        badCode = [&damaged](const RomCode &rom) {
            // Each search meets it again.
            if (std::ranges::find(damaged, rom) == damaged.end())
                damaged.push_back(rom);
        };
    // --all works on the list as the bus; a chip -r names must only be found in it, and a
    // misread that loses or doubles a chip of several cannot make one chip out of them.
    const ScanTrust trust = options.allChips ? ScanTrust::Confirmed : ScanTrust::OneSearch;
    if (const ExitCode scanned = scan(found, trust, {}, badCode); scanned != ExitCode::Success)
        return scanned;
    for (const RomCode &rom : damaged)
        m_console.warning(QStringLiteral("a device read as %1 fails its CRC check (a bad contact "
                                         "or a damaged device); left alone")
                              .arg(romLabel(rom)));
    if (found.empty()) {
        m_console.error(noDeviceReason());
        return ExitCode::Link;
    }

    if (options.rom) {
        // Without this check a missing chip would read as 512 bytes of 0xFF: the gateway reports
        // no presence, and an empty bus answers every read slot with 1.
        if (std::find(found.begin(), found.end(), *options.rom) == found.end()) {
            m_console.error(
                QStringLiteral("chip %1 is not on the bus; found:").arg(romLabel(*options.rom)),
                romLabels(found));
            return ExitCode::Link;
        }
        chips.push_back(*options.rom);
    } else if (options.allChips || found.size() == 1) {
        chips = found;
    } else {
        m_console.error(
            QStringLiteral("%1 chips on the bus; choose one with -r ROM:").arg(found.size()),
            romLabels(found));
        return ExitCode::Usage;
    }
    return ExitCode::Success;
}

QString CliSession::noReplyText() const
{
    return QStringLiteral("no reply from the gateway on %1").arg(m_portName);
}

QString CliSession::noDeviceReason()
{
    if (portEchoes(m_link))
        return QStringLiteral("no gateway answers on %1: the port echoes back every byte it is "
                              "sent (its TX and RX joined: a loopback plug, or a cable with no "
                              "gateway on it)")
            .arg(m_portName);
    return QStringLiteral("no device answers on the 1-Wire bus");
}

ExitCode CliSession::operationFailed(const QString &what, const OperationResult &result)
{
    QString reason;
    ExitCode code = ExitCode::Link;
    switch (result.status) {
    case OperationStatus::SendFailed:
        reason = QStringLiteral("cannot send to the gateway on %1").arg(m_portName);
        break;
    case OperationStatus::ReceiveFailed:
        reason = noReplyText();
        break;
    case OperationStatus::TwoOnes:
        reason = noDeviceReason();
        break;
    case OperationStatus::CrcError:
        reason = QStringLiteral("a ROM code read from the bus failed its CRC check (a bad "
                                "contact or a damaged device)");
        break;
    case OperationStatus::BusHeldLow:
        reason = QStringLiteral("the 1-Wire bus is held low: every slot reads 0 (a short "
                                "circuit, or a device stuck)");
        break;
    case OperationStatus::SearchGarbled:
        reason = QStringLiteral("devices answer on the 1-Wire bus, but the search was "
                                "garbled: searches did not find the same devices, or a slot "
                                "read as if none answered (noise on the line, or a chip that "
                                "left the bus; more --retries may get through)");
        break;
    case OperationStatus::VerifyFailed:
    case OperationStatus::CopyRefused:
        reason = QStringLiteral("the page at %1 did not read back from the scratchpad, or the "
                                "chip refused to copy it")
                     .arg(addressText(result.address));
        code = ExitCode::Mismatch;
        break;
    case OperationStatus::ChipAbsent:
        reason = QStringLiteral("the chip does not answer on the 1-Wire bus (everything read "
                                "was 0xFF and a search for its ROM code found nothing)");
        break;
    case OperationStatus::InvalidField:
    case OperationStatus::Completed:
        reason = QStringLiteral("unexpected failure");
        break;
    }
    m_console.error(QStringLiteral("%1 failed: %2").arg(what, reason));
    return code;
}
