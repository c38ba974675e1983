/*
 * Runs the connection checks from the device node to the bus and turns the facts gathered on the
 * way into one verdict per check. diagnoseConnection() fills a single ConnectionDiagnosis:
 * checkDevice() judges the port facts and decides whether the port may be opened, then checkLine()
 * connects, looks for an echo, scans the bus and closes the port. Both outcomes of that decision
 * record the checks in the order of DiagnosisCheck, so the list is complete whatever stopped the
 * work. canProgram() reads only these verdicts, not the facts.
 */
#include "connection_diagnosis.h"

#include "line_facts.h"
#include "network_scan.h"

#include <algorithm>

namespace {

void record(ConnectionDiagnosis &diagnosis, DiagnosisCheck check, CheckVerdict verdict)
{
    diagnosis.outcomes.append({check, verdict});
}

// The checks of the device node itself; false when the port must not be opened.
[[nodiscard]] bool checkDevice(ConnectionDiagnosis &d)
{
    const PortFacts &port = d.port;
    if (d.builtIn || !port.known) {
        // Nothing to look at: the built-in port, or a system that tells none of it.
        const CheckVerdict verdict = d.builtIn ? CheckVerdict::Passed : CheckVerdict::NotRun;
        for (const DiagnosisCheck check :
             {DiagnosisCheck::PortExists, DiagnosisCheck::Access, DiagnosisCheck::Holders})
            record(d, check, verdict);
        record(d, DiagnosisCheck::Adapter, CheckVerdict::NotRun);
        return true;
    }
    const bool exists = port.exists && port.characterDevice;
    record(d, DiagnosisCheck::PortExists, exists ? CheckVerdict::Passed : CheckVerdict::Failed);
    if (!exists) {
        for (const DiagnosisCheck check :
             {DiagnosisCheck::Access, DiagnosisCheck::Holders, DiagnosisCheck::Adapter})
            record(d, check, CheckVerdict::NotRun);
        return false;
    }
    record(d, DiagnosisCheck::Access, port.mayOpen ? CheckVerdict::Passed : CheckVerdict::Failed);
    record(d, DiagnosisCheck::Holders,
           port.holders.isEmpty() ? CheckVerdict::Passed : CheckVerdict::Failed);
    // A port without a USB adapter gets NotRun, not Failed: a failure here would make canProgram()
    // false.
    record(d, DiagnosisCheck::Adapter, port.usb ? CheckVerdict::Passed : CheckVerdict::NotRun);
    // Both reasons are recorded before this decision, so a port that is forbidden and also held
    // shows two failures.
    return port.mayOpen && port.holders.isEmpty();
}

void checkLine(ConnectionDiagnosis &d, GatewayLink &link)
{
    GatewayFacts &gateway = d.gateway;
    gateway.tried = true;
    gateway.connect = link.connect(d.portName);
    gateway.latency = link.adapterLatency();
    // A loopback takes the probe's echo for an answer: told apart by the link.
    if (gateway.connect.connected())
        gateway.echoes = portEchoes(link);
    const bool answers = gateway.connect.connected() && !gateway.echoes;
    if (answers) {
        BusFacts &bus = d.bus;
        bus.scanned = true;
        ScanOptions options;
        options.badCode = [&bus](const RomCode &rom) { bus.badCrc.push_back(rom); };
        options.refuseHeldLowBus = true;
        options.retry.retries = 2;
        const OperationResult result = scanNetwork(
            link, [&bus](const RomCode &rom) { bus.devices.push_back(rom); }, {}, options);
        bus.status = result.status;
        // Read after the scan, so that the scan's replies count too. Without an answering gateway
        // it stays empty.
        gateway.replyLateness = link.replyLateness();
    }
    // Reached after a failed connect as well. The verdicts below use only the facts already stored
    // in the diagnosis.
    link.closePort();

    // The latency timer: the adapter's own setting where the system shows it, else how late
    // the replies came.
    CheckVerdict latency = CheckVerdict::NotRun;
    // A known setting decides alone, even if the replies came late; a value equal to the limit
    // still passes. With neither figure the check stays NotRun.
    if (gateway.latency.latencyTimerMs)
        latency = *gateway.latency.latencyTimerMs > LateReplyLimit.count() ? CheckVerdict::Warning
                                                                           : CheckVerdict::Passed;
    else if (gateway.replyLateness)
        latency = *gateway.replyLateness > LateReplyLimit ? CheckVerdict::Warning
                                                          : CheckVerdict::Passed;
    record(d, DiagnosisCheck::LatencyTimer, latency);
    // One cause gives one failure across Echo and Gateway: a failed connect is NotRun and Failed,
    // a loopback Failed and NotRun, an answering gateway Passed twice.
    record(d, DiagnosisCheck::Echo,
           !gateway.connect.connected() ? CheckVerdict::NotRun
           : gateway.echoes             ? CheckVerdict::Failed
                                        : CheckVerdict::Passed);
    record(d, DiagnosisCheck::Gateway,
           gateway.echoes ? CheckVerdict::NotRun
                          : (answers ? CheckVerdict::Passed : CheckVerdict::Failed));

    CheckVerdict bus = CheckVerdict::NotRun;
    if (d.bus.scanned) {
        // No DS24B33 is a failure even if the scan completed and found other devices. Once there
        // is one, an unfinished scan, a bad CRC or a foreign device only lowers the verdict to a
        // warning.
        if (d.bus.chips().empty())
            bus = CheckVerdict::Failed;
        else if (d.bus.status != OperationStatus::Completed || !d.bus.badCrc.empty()
                 || !d.bus.foreign().empty())
            bus = CheckVerdict::Warning;
        else
            bus = CheckVerdict::Passed;
    }
    record(d, DiagnosisCheck::Bus, bus);
}

} // namespace

std::vector<RomCode> BusFacts::chips() const
{
    std::vector<RomCode> found;
    std::copy_if(devices.begin(), devices.end(), std::back_inserter(found),
                 [](const RomCode &rom) { return rom[0] == Ds24b33FamilyCode; });
    return found;
}

std::vector<RomCode> BusFacts::foreign() const
{
    std::vector<RomCode> found;
    std::copy_if(devices.begin(), devices.end(), std::back_inserter(found),
                 [](const RomCode &rom) { return rom[0] != Ds24b33FamilyCode; });
    return found;
}

CheckVerdict ConnectionDiagnosis::verdict(DiagnosisCheck check) const
{
    for (const CheckOutcome &outcome : outcomes) {
        if (outcome.check == check)
            return outcome.verdict;
    }
    return CheckVerdict::NotRun;
}

// Warnings do not count against the port. The Bus test also covers a diagnosis with no outcomes,
// where none_of alone would answer true.
bool ConnectionDiagnosis::canProgram() const
{
    // A chip can be programmed only when the line was tried and the bus holds one; a failed
    // check anywhere stands in the way.
    return verdict(DiagnosisCheck::Bus) != CheckVerdict::NotRun
        && std::none_of(outcomes.begin(), outcomes.end(), [](const CheckOutcome &outcome) {
               return outcome.verdict == CheckVerdict::Failed;
           });
}

ConnectionDiagnosis diagnoseConnection(const QString &portName, const QStringList &builtInPorts,
                                       PortFactory ports, Pauser &pauser)
{
    ConnectionDiagnosis d;
    d.portName = portName;
    // A built-in port skips inspectPort(), so its port facts keep their defaults; checkDevice()
    // must therefore test builtIn before it reads them.
    d.builtIn = builtInPorts.contains(portName, Qt::CaseInsensitive);
    if (!d.builtIn)
        d.port = inspectPort(portName);
    // checkDevice() has recorded the first four checks by now; either branch adds the remaining
    // four, so no check is missing or doubled.
    if (checkDevice(d)) {
        GatewayLink link(std::move(ports), pauser);
        checkLine(d, link);
    } else {
        for (const DiagnosisCheck check : {DiagnosisCheck::LatencyTimer, DiagnosisCheck::Echo,
                                           DiagnosisCheck::Gateway, DiagnosisCheck::Bus})
            record(d, check, CheckVerdict::NotRun);
    }
    return d;
}
