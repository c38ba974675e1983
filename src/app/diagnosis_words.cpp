/*
 * Turns the facts and verdicts of a finished diagnosis into sentences for the user. diagnosisLines
 * walks the outcomes in their order and hands each to one helper, which picks the words from the
 * verdict and, for most checks, the facts, and passes the verdict on unchanged. Nothing here runs
 * a check or keeps state: the words are looked up anew on each call and so follow the translation
 * installed at that time. The strings are plain text, so whoever shows them as HTML has to escape
 * them.
 */
#include "diagnosis_words.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The translators' context of these words.
struct DiagnosisWords {
    // Gives these free functions a tr() of their own. The struct's name is the context the
    // translations are filed under, so renaming it loses them until the translation files follow.
    Q_DECLARE_TR_FUNCTIONS(DiagnosisWords)
};

// Joins the labels with commas. An empty vector gives an empty string, so busLine calls this only
// for lists that have something in them.
[[nodiscard]] QString romList(const std::vector<RomCode> &roms)
{
    QStringList labels;
    for (const RomCode &rom : roms)
        labels << romLabel(rom);
    return labels.join(QStringLiteral(", "));
}

[[nodiscard]] QString groupFix(const PortFacts &port)
{
    // Tested first because the account already has the group and only the login lacks it: groups
    // are read at login, so adding the user again would change nothing.
    if (port.userInGroup && !port.groupInSession)
        return DiagnosisWords::tr("%1 is in the group %2, but this login is not yet: log out and in again.")
            .arg(port.userName, port.group);
    // A device of the group root, or one whose group is not known, gets no usermod command and
    // falls through to the administrator's advice.
    if (!port.group.isEmpty() && port.group != QLatin1String("root"))
        return DiagnosisWords::tr("In a terminal: sudo usermod -aG %1 $USER, then log out and in again.")
            .arg(port.group);
    return DiagnosisWords::tr("Ask the administrator for read and write access to %1.").arg(port.devicePath);
}

[[nodiscard]] DiagnosisLine portLine(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const PortFacts &port = d.port;
    // Comes before the facts are read: a built-in port gets this line whatever they say.
    if (d.builtIn)
        return {verdict, DiagnosisWords::tr("Port: %1 is the built-in simulated gateway.").arg(d.portName), {}};
    // Has to precede the test of exists, or a check that did not run would be told as a missing
    // port.
    if (verdict == CheckVerdict::NotRun)
        return {verdict, DiagnosisWords::tr("Port: not looked at on this system."), {}};
    if (!port.exists)
        return {verdict, DiagnosisWords::tr("Port: %1 does not exist.").arg(port.devicePath),
                DiagnosisWords::tr("Plug the adapter in, then open the port list again.")};
    if (!port.characterDevice)
        return {verdict, DiagnosisWords::tr("Port: %1 is not a device.").arg(port.devicePath),
                DiagnosisWords::tr("Name the adapter's device, such as /dev/ttyUSB0.")};
    return {verdict, DiagnosisWords::tr("Port: %1 is a serial device.").arg(port.devicePath), {}};
}

[[nodiscard]] DiagnosisLine accessLine(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const PortFacts &port = d.port;
    if (verdict == CheckVerdict::Passed)
        return {verdict,
                d.builtIn ? DiagnosisWords::tr("Access: nothing to open.")
                          : DiagnosisWords::tr("Access: %1 may read and write it (%2, group %3).")
                                .arg(port.userName, port.permissions, port.group),
                {}};
    // Only Passed and Failed have words of their own; another verdict reads as not checked.
    if (verdict == CheckVerdict::Failed)
        return {verdict,
                DiagnosisWords::tr("Access: %1 may not open it (%2, group %3).")
                    .arg(port.userName, port.permissions, port.group),
                groupFix(port)};
    return {verdict, DiagnosisWords::tr("Access: not checked."), {}};
}

[[nodiscard]] DiagnosisLine holdersLine(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    if (verdict == CheckVerdict::Passed)
        return {verdict, DiagnosisWords::tr("Other programs: none holds it."), {}};
    if (verdict != CheckVerdict::Failed)
        return {verdict, DiagnosisWords::tr("Other programs: not checked."), {}};
    QStringList holders;
    // Reads the first holder without a test, so a Failed verdict has to come with at least one
    // holder in the list.
    QString fix = DiagnosisWords::tr("Close that program, or end it: kill %1.").arg(d.port.holders.first().pid);
    for (const PortHolder &holder : d.port.holders) {
        holders << DiagnosisWords::tr("%1 (process %2)").arg(holder.command).arg(holder.pid);
        // brltty replaces the general advice wherever it stands in the list. With picocom (412)
        // and brltty (87) the text names both, while the fix is the one for brltty.
        if (holder.command == QLatin1String("brltty"))
            fix = DiagnosisWords::tr("brltty, the braille display daemon, grabs USB serial adapters: sudo "
                     "systemctl stop brltty, or remove it when no braille display is used.");
    }
    return {verdict, DiagnosisWords::tr("Other programs: held by %1.").arg(holders.join(QStringLiteral(", "))),
            fix};
}

// The facts alone choose the words, from the most specific to the least; the verdict is only
// passed on. USB comes before the driver test because its line names the driver too.
[[nodiscard]] DiagnosisLine adapterLine(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const PortFacts &port = d.port;
    if (d.builtIn)
        return {verdict, DiagnosisWords::tr("Adapter: none, built in."), {}};
    if (port.usb)
        return {verdict,
                DiagnosisWords::tr("Adapter: %1 %2, USB %3:%4, driver %5.")
                    .arg(port.usb->manufacturer, port.usb->product, port.usb->vendorId,
                         port.usb->productId, port.driver),
                {}};
    if (port.pseudoTerminal)
        return {verdict, DiagnosisWords::tr("Adapter: none, a pseudo-terminal (a simulator)."), {}};
    if (!port.driver.isEmpty())
        return {verdict, DiagnosisWords::tr("Adapter: not a USB adapter, driver %1.").arg(port.driver), {}};
    return {verdict, DiagnosisWords::tr("Adapter: unknown."), {}};
}

[[nodiscard]] DiagnosisLine latencyLine(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const GatewayFacts &gateway = d.gateway;
    if (verdict == CheckVerdict::NotRun)
        return {verdict, DiagnosisWords::tr("Latency: not measured, nothing answered."), {}};
    // Tests whether a timer value is there, not whether it is above zero. A known timer is
    // preferred to the measured lateness below, since its fix can name the very file to write.
    if (gateway.latency.latencyTimerMs) {
        const int timer = *gateway.latency.latencyTimerMs;
        if (verdict == CheckVerdict::Passed)
            return {verdict, DiagnosisWords::tr("Latency timer: %1 ms.").arg(timer), {}};
        // tee does the writing under sudo; with "sudo echo 1 > file" the user's own shell would
        // open the file, without the rights for it.
        return {verdict, DiagnosisWords::tr("Latency timer: %1 ms, every reply waits that long.").arg(timer),
                DiagnosisWords::tr("In a terminal: echo 1 | sudo tee %1").arg(gateway.latency.latencyTimerFile)};
    }
    // Microseconds to milliseconds with one decimal: 15600 gives "15.6". The cast to double keeps
    // the fraction, and a lateness that was not measured reads as "0.0".
    const QString late = QString::number(
        static_cast<double>(gateway.replyLateness.value_or(std::chrono::microseconds{}).count())
            / 1000.0,
        'f', 1);
    if (verdict == CheckVerdict::Passed)
        return {verdict, DiagnosisWords::tr("Latency: replies come %1 ms after their command.").arg(late), {}};
    return {verdict, DiagnosisWords::tr("Latency: replies come %1 ms late: the adapter holds them back.").arg(late),
            DiagnosisWords::tr("Set the adapter's latency timer to 1 ms in its driver's settings.")};
}

[[nodiscard]] DiagnosisLine echoLine(CheckVerdict verdict)
{
    if (verdict == CheckVerdict::Passed)
        return {verdict, DiagnosisWords::tr("Echo: none, the bytes sent do not come back."), {}};
    if (verdict == CheckVerdict::Failed)
        return {verdict,
                DiagnosisWords::tr("Echo: every byte sent comes straight back: the adapter's TX is joined to its "
                   "RX, and no gateway is there."),
                DiagnosisWords::tr("Connect the gateway: the adapter's TX to the gateway's RX, RX to TX, and ground.")};
    return {verdict, DiagnosisWords::tr("Echo: not tried."), {}};
}

[[nodiscard]] DiagnosisLine gatewayLine(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    if (verdict == CheckVerdict::Passed)
        return {verdict, DiagnosisWords::tr("Gateway: answers the set-up and the probe."), {}};
    if (verdict == CheckVerdict::NotRun)
        return {verdict, DiagnosisWords::tr("Gateway: not tried."), {}};
    // From here on the check has failed or warned. A result other than NoReply is worded as a port
    // that did not open, with the system's own message as the reason.
    if (d.gateway.connect.result == GatewayLink::ConnectResult::NoReply)
        return {verdict, DiagnosisWords::tr("Gateway: no reply to the probe on %1.").arg(d.portName),
                DiagnosisWords::tr("Check the gateway's power and cable, and that %1 is its adapter.")
                    .arg(d.portName)};
    // A refused permission gets the same advice as the access line; other failures to open carry
    // no fix.
    return {verdict, DiagnosisWords::tr("Gateway: the port could not be opened (%1).")
                         .arg(d.gateway.connect.systemMessage),
            d.gateway.connect.failure == PortFailure::PermissionDenied ? groupFix(d.port)
                                                                       : QString()};
}

[[nodiscard]] DiagnosisLine busLine(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    if (verdict == CheckVerdict::NotRun)
        return {verdict, DiagnosisWords::tr("Bus: not searched."), {}};
    const std::vector<RomCode> chips = d.bus.chips();
    // The first part is there with or without chips, so the joined text begins with "Bus:". No
    // chip and one foreign device give "Bus: no DS24B33; not a DS24B33: ….", with both fixes, one
    // after the other.
    QStringList parts{chips.empty() ? DiagnosisWords::tr("Bus: no DS24B33")
                                    : DiagnosisWords::tr("Bus: %1 DS24B33 (%2)").arg(chips.size()).arg(romList(chips))};
    QStringList fixes;
    if (!d.bus.foreign().empty()) {
        parts << DiagnosisWords::tr("not a DS24B33: %1").arg(romList(d.bus.foreign()));
        fixes << DiagnosisWords::tr("Take the other devices off the bus.");
    }
    if (!d.bus.badCrc.empty()) {
        parts << DiagnosisWords::tr("a ROM code with a bad CRC: %1").arg(romList(d.bus.badCrc));
        fixes << DiagnosisWords::tr("A damaged device or a bad contact: check the wiring and the probe.");
    }
    // Judged by the chips alone, so this advice can follow that about foreign devices or bad CRCs.
    if (chips.empty())
        fixes << DiagnosisWords::tr("Put a chip on the probe and check the 1-Wire data and ground wires.");
    return {verdict, parts.join(QStringLiteral("; ")) + QLatin1Char('.'),
            fixes.join(QLatin1Char(' '))};
}

} // namespace

QList<DiagnosisLine> diagnosisLines(const ConnectionDiagnosis &diagnosis)
{
    QList<DiagnosisLine> lines;
    for (const CheckOutcome &outcome : diagnosis.outcomes) {
        // A check missing from the outcomes gets no line, and a new kind of check gets none until
        // it has a case here.
        switch (outcome.check) {
        case DiagnosisCheck::PortExists:
            lines << portLine(diagnosis, outcome.verdict);
            break;
        case DiagnosisCheck::Access:
            lines << accessLine(diagnosis, outcome.verdict);
            break;
        case DiagnosisCheck::Holders:
            lines << holdersLine(diagnosis, outcome.verdict);
            break;
        case DiagnosisCheck::Adapter:
            lines << adapterLine(diagnosis, outcome.verdict);
            break;
        case DiagnosisCheck::LatencyTimer:
            lines << latencyLine(diagnosis, outcome.verdict);
            break;
        case DiagnosisCheck::Echo:
            lines << echoLine(outcome.verdict);
            break;
        case DiagnosisCheck::Gateway:
            lines << gatewayLine(diagnosis, outcome.verdict);
            break;
        case DiagnosisCheck::Bus:
            lines << busLine(diagnosis, outcome.verdict);
            break;
        }
    }
    return lines;
}

QString diagnosisSummary(const ConnectionDiagnosis &diagnosis)
{
    // Rests on canProgram() and not on the lines above, so the wording of a line cannot change the
    // conclusion.
    return diagnosis.canProgram() ? DiagnosisWords::tr("%1 can program a chip.").arg(diagnosis.portName)
                                  : DiagnosisWords::tr("%1 cannot program a chip.").arg(diagnosis.portName);
}
