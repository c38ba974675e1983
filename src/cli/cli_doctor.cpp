/*
 * Diagnoses the connection to a gateway and prints the result on the standard output, a line for
 * each check and a fix where one is known. runDoctor settles on a port, has diagnoseConnection
 * gather the facts and verdicts, and passes each outcome to finding(), which hands it to the
 * function that words that check. Those functions only read the diagnosis and choose sentences;
 * the verdict comes with the outcome and is not worked out again here. The exit code follows the
 * diagnosis as a whole, unless the standard output could not be written.
 */
#include "cli_doctor.h"

#include "connection_diagnosis.h"
#include "demo_bench.h"
#include "hex_text.h"
#include "pauser.h"
#include "port_factory.h"

#include <QSerialPortInfo>

namespace {

// What one check has to say, without the verdict mark, which runDoctor puts in front. The fix is
// printed only under a failed or warned check, so a function may fill it in without looking at the
// verdict.
struct Finding {
    QString text;
    QString fix; // empty when nothing is to be done
};

// An empty list gives an empty string, so busFinding tests for that before it builds a phrase
// around the result.
[[nodiscard]] QString romList(const std::vector<RomCode> &roms)
{
    QStringList labels;
    for (const RomCode &rom : roms)
        labels << romLabel(rom);
    return labels.join(QStringLiteral(", "));
}

// The plural is a plain "s" after the noun: 1 gives "1 DS24B33 chip", 2 gives "2 DS24B33 chips". A
// noun with another plural would need its own text.
[[nodiscard]] QString chipCount(std::size_t count, const QString &what)
{
    return count == 1 ? QStringLiteral("1 %1").arg(what)
                      : QStringLiteral("%1 %2s").arg(count).arg(what);
}

// The advice for a port this account may not open, used by both the access and the gateway check.
// The order of the tests matters: an account already in the group gains nothing from usermod, it
// needs a new login, because a session keeps the groups it started with.
[[nodiscard]] QString groupFix(const PortFacts &port)
{
    if (port.userInGroup && !port.groupInSession)
        return QStringLiteral("%1 is in the group %2, but this login is not yet: log out and in "
                              "again (or run: newgrp %2)")
            .arg(port.userName, port.group);
    // The group root is left out on purpose: joining it would grant far more than one port. That
    // case, and a port with no known group, falls through to the administrator.
    if (!port.group.isEmpty() && port.group != QLatin1String("root"))
        return QStringLiteral("sudo usermod -aG %1 $USER, then log out and in again")
            .arg(port.group);
    return QStringLiteral("ask the administrator for read and write access to %1")
        .arg(port.devicePath);
}

// Apart from NotRun, the text follows the facts and not the verdict. Each test relies on the one
// before: a missing path is no character device either, and would get the wrong advice if the
// tests were swapped.
[[nodiscard]] Finding portFinding(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const PortFacts &port = d.port;
    // Tested before the verdict, so that the simulated gateway gets its own line even if the check
    // did not run.
    if (d.builtIn)
        return {QStringLiteral("port: %1 is the built-in simulated gateway").arg(d.portName), {}};
    if (verdict == CheckVerdict::NotRun)
        return {QStringLiteral("port: not looked at on this system"), {}};
    if (!port.exists)
        return {QStringLiteral("port: %1 does not exist").arg(port.devicePath),
                QStringLiteral("plug the adapter in; ds24b33-cli ports lists the ports the system "
                               "sees, and sudo dmesg | tail says what it made of the adapter")};
    if (!port.characterDevice)
        return {QStringLiteral("port: %1 is not a device").arg(port.devicePath),
                QStringLiteral("name the adapter's device, such as /dev/ttyUSB0")};
    return {QStringLiteral("port: %1 is a serial device").arg(port.devicePath), {}};
}

[[nodiscard]] Finding accessFinding(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const PortFacts &port = d.port;
    // Shown for a pass and a failure alike, so that the reader can see which permissions and group
    // decided it.
    const QString mode = QStringLiteral("%1, group %2").arg(port.permissions, port.group);
    switch (verdict) {
    case CheckVerdict::Passed:
        if (d.builtIn)
            return {QStringLiteral("access: nothing to open"), {}};
        return {QStringLiteral("access: %1 may read and write it (%2)").arg(port.userName, mode), {}};
    case CheckVerdict::Failed:
        return {QStringLiteral("access: %1 may not open it (%2)").arg(port.userName, mode),
                groupFix(port)};
    // Covers Warning as well as NotRun.
    default:
        return {QStringLiteral("access: not checked"), {}};
    }
}

// A Failed verdict must come with at least one holder: constFirst() below may not be called on an
// empty list.
[[nodiscard]] Finding holdersFinding(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const PortFacts &port = d.port;
    // When not every process could be looked into, the line claims no more than was seen: only
    // this account's programs are ruled out.
    if (verdict == CheckVerdict::Passed)
        return {d.builtIn || port.holdersComplete
                    ? QStringLiteral("other programs: none holds it")
                    : QStringLiteral("other programs: none of this account's holds it (run as "
                                     "root to look into every process)"),
                {}};
    if (verdict != CheckVerdict::Failed)
        return {QStringLiteral("other programs: not checked"), {}};
    QStringList holders;
    // The default advice names the first holder only, while the text lists them all. A brltty
    // anywhere in the list replaces it: with cat (process 812) and brltty (process 640) both are
    // listed, and the fix speaks of brltty alone.
    QString fix = QStringLiteral("close that program, or end it: kill %1")
                      .arg(port.holders.constFirst().pid);
    for (const PortHolder &holder : port.holders) {
        holders << QStringLiteral("%1 (process %2)").arg(holder.command).arg(holder.pid);
        // A braille display daemon takes many USB serial adapters the moment they appear.
        if (holder.command == QLatin1String("brltty"))
            fix = QStringLiteral("brltty, the braille display daemon, grabs USB serial adapters: "
                                 "sudo systemctl stop brltty, or sudo apt remove brltty when no "
                                 "braille display is used");
    }
    return {QStringLiteral("other programs: held by %1").arg(holders.join(QStringLiteral(", "))),
            fix};
}

// Takes no verdict, since it only describes what the port is, from the most specific fact to the
// least: USB, pseudo-terminal, a known driver, nothing known.
[[nodiscard]] Finding adapterFinding(const ConnectionDiagnosis &d)
{
    const PortFacts &port = d.port;
    if (d.builtIn)
        return {QStringLiteral("adapter: none, built in"), {}};
    if (port.usb) {
        // The join leaves a stray space when one of the two is empty, and trimmed() removes it: no
        // manufacturer and "UART" give "UART", and two empty strings give an empty name, which
        // then drops its comma too.
        const QString name = QStringList{port.usb->manufacturer, port.usb->product}
                                 .join(QLatin1Char(' '))
                                 .trimmed();
        // All four values go into one arg() call, which replaces them in a single pass: a percent
        // sign in a device's own product text cannot be taken for a placeholder.
        return {QStringLiteral("adapter: %1USB %2:%3, driver %4")
                    .arg(name.isEmpty() ? QString() : name + QStringLiteral(", "),
                         port.usb->vendorId, port.usb->productId,
                         port.driver.isEmpty() ? QStringLiteral("unknown") : port.driver),
                {}};
    }
    if (port.pseudoTerminal)
        return {QStringLiteral("adapter: none, a pseudo-terminal (a simulator, or another "
                               "program's terminal)"),
                {}};
    if (!port.driver.isEmpty())
        return {QStringLiteral("adapter: not a USB adapter, driver %1").arg(port.driver), {}};
    return {QStringLiteral("adapter: unknown"), {}};
}

// Works from one of two sources: the adapter's latency timer where its value is known, otherwise
// how late the replies were measured to come.
[[nodiscard]] Finding latencyFinding(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const GatewayFacts &gateway = d.gateway;
    // A lambda and not a value, because replyLateness may be empty: it is read only in the
    // branches that need it, after NotRun has returned and when no timer is known. The count is in
    // microseconds: 15600 becomes "15.6 ms".
    const auto lateness = [&] {
        return QStringLiteral("%1 ms").arg(
            static_cast<double>(gateway.replyLateness->count()) / 1000.0, 0, 'f', 1);
    };
    if (verdict == CheckVerdict::NotRun)
        return {QStringLiteral("latency timer: not measured, nothing answered"), {}};
    if (gateway.latency.latencyTimerMs) {
        const int timer = *gateway.latency.latencyTimerMs;
        if (verdict == CheckVerdict::Passed)
            return {QStringLiteral("latency timer: %1 ms").arg(timer), {}};
        // The fix pipes into sudo tee because a plain redirection would be opened by the user's
        // own shell, without root's rights.
        return {QStringLiteral("latency timer: %1 ms, every reply waits that long (a read of the "
                               "memory takes seconds instead of one)")
                    .arg(timer),
                QStringLiteral("echo 1 | sudo tee %1 (until the adapter is plugged in again)")
                    .arg(gateway.latency.latencyTimerFile)};
    }
    if (verdict == CheckVerdict::Passed)
        return {QStringLiteral("latency: replies come %1 after their command").arg(lateness()), {}};
    return {QStringLiteral("latency: replies come %1 late: the adapter holds them back")
                .arg(lateness()),
            QStringLiteral("set the adapter's latency timer to 1 ms (its driver's settings; on "
                           "Linux the file latency_timer of the tty in /sys)")};
}

// Passed means that nothing came back: an echo is the fault this check looks for.
[[nodiscard]] Finding echoFinding(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Passed:
        return {QStringLiteral("echo: none, the bytes sent do not come back"), {}};
    case CheckVerdict::Failed:
        return {QStringLiteral("echo: every byte sent comes straight back: the adapter's TX is "
                               "joined to its RX (a loopback plug, or a cable with no gateway)"),
                QStringLiteral("connect the gateway: the adapter's TX to the gateway's RX, RX to "
                               "TX, and ground")};
    default:
        return {QStringLiteral("echo: not tried"), {}};
    }
}

// Passed and NotRun are settled first; after them the result of the connection attempt chooses the
// text.
[[nodiscard]] Finding gatewayFinding(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const GatewayLink::ConnectOutcome &connect = d.gateway.connect;
    if (verdict == CheckVerdict::Passed)
        return {QStringLiteral("gateway: answers the set-up and the probe"), {}};
    if (verdict == CheckVerdict::NotRun)
        return {QStringLiteral("gateway: not tried"), {}};
    // Carries its own leading space and brackets, so the texts below append it directly and read
    // well when the system gave no message.
    const QString system =
        connect.systemMessage.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(connect.systemMessage);
    switch (connect.result) {
    case GatewayLink::ConnectResult::NoReply:
        return {QStringLiteral("gateway: no reply to the probe on %1").arg(d.portName),
                QStringLiteral("check the gateway's power and cable, and that %1 is its adapter "
                               "(ds24b33-cli ports lists them)")
                    .arg(d.portName)};
    // The fix depends on why the opening failed. For a reason other than permission or a busy port
    // it stays empty, and no fix line is printed.
    case GatewayLink::ConnectResult::OpenFailed:
        return {QStringLiteral("gateway: the port could not be opened%1").arg(system),
                connect.failure == PortFailure::PermissionDenied ? groupFix(d.port)
                : connect.failure == PortFailure::Busy
                    ? QStringLiteral("another program holds the port: close it")
                    : QString()};
    default:
        return {QStringLiteral("gateway: the port would not take the set-up%1").arg(system),
                QStringLiteral("plug the adapter in again")};
    }
}

// One line can report several things at once, so the parts and the fixes are collected separately
// and joined with semicolons. Two chips beside one foreign device read "bus: 2 DS24B33 chips: A,
// B; not a DS24B33 (another family): C".
[[nodiscard]] Finding busFinding(const ConnectionDiagnosis &d, CheckVerdict verdict)
{
    const BusFacts &bus = d.bus;
    if (verdict == CheckVerdict::NotRun)
        return {QStringLiteral("bus: not searched"), {}};
    QStringList parts;
    const std::vector<RomCode> chips = bus.chips();
    parts << (chips.empty() ? QStringLiteral("no DS24B33")
                            : QStringLiteral("%1: %2")
                                  .arg(chipCount(chips.size(), QStringLiteral("DS24B33 chip")),
                                       romList(chips)));
    QStringList fixes;
    if (!bus.foreign().empty()) {
        parts << QStringLiteral("not a DS24B33 (another family): %1").arg(romList(bus.foreign()));
        fixes << QStringLiteral("take the other devices off the bus, or name the chip with -r");
    }
    if (!bus.badCrc.empty()) {
        parts << QStringLiteral("a ROM code with a bad CRC: %1").arg(romList(bus.badCrc));
        fixes << QStringLiteral("a damaged device or a bad contact: check the wiring and the probe");
    }
    // Added to whatever was found, since a search that was cut short may still have listed some
    // devices.
    if (bus.status != OperationStatus::Completed)
        parts << QStringLiteral("the search did not complete");
    // Asks about DS24B33 chips only: a bus holding nothing but foreign devices gets this advice as
    // well as the one to take them off.
    if (chips.empty())
        fixes << QStringLiteral("put a chip on the probe and check the 1-Wire data and ground wires");
    return {QStringLiteral("bus: %1").arg(parts.join(QStringLiteral("; "))),
            fixes.join(QStringLiteral("; "))};
}

[[nodiscard]] Finding finding(const ConnectionDiagnosis &d, const CheckOutcome &outcome)
{
    // Without a default label a compiler can point out a check that was added to the enum but not
    // here. The empty finding after the switch serves a value outside the enumerators.
    switch (outcome.check) {
    case DiagnosisCheck::PortExists:
        return portFinding(d, outcome.verdict);
    case DiagnosisCheck::Access:
        return accessFinding(d, outcome.verdict);
    case DiagnosisCheck::Holders:
        return holdersFinding(d, outcome.verdict);
    case DiagnosisCheck::Adapter:
        return adapterFinding(d);
    case DiagnosisCheck::LatencyTimer:
        return latencyFinding(d, outcome.verdict);
    case DiagnosisCheck::Echo:
        return echoFinding(outcome.verdict);
    case DiagnosisCheck::Gateway:
        return gatewayFinding(d, outcome.verdict);
    case DiagnosisCheck::Bus:
        return busFinding(d, outcome.verdict);
    }
    return {};
}

// Every mark is six characters wide, so the texts line up. The fix line in runDoctor is indented
// by seven blanks, the mark and its space; a mark of another width would need that changed too.
[[nodiscard]] QString verdictMark(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Passed:
        return QStringLiteral("[ ok ]");
    case CheckVerdict::Warning:
        return QStringLiteral("[warn]");
    case CheckVerdict::Failed:
        return QStringLiteral("[FAIL]");
    case CheckVerdict::NotRun:
        break;
    }
    return QStringLiteral("[ -- ]");
}

// The tone colours the whole line, mark and text, when the output is a terminal that shows colour.
// A check that did not run stays plain.
[[nodiscard]] Tone verdictTone(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Passed:
        return Tone::Good;
    case CheckVerdict::Warning:
        return Tone::Warning;
    case CheckVerdict::Failed:
        return Tone::Bad;
    case CheckVerdict::NotRun:
        break;
    }
    return Tone::Plain;
}

// The port to look at without one named: the only one the system lists.
[[nodiscard]] QString onlyPort(Console &console)
{
    // With none or several ports the error is reported here and an empty string returned, so the
    // caller only has to choose the exit code.
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    if (ports.size() == 1)
        return ports.constFirst().portName();
    if (ports.isEmpty()) {
        console.error(QStringLiteral("doctor: the system lists no serial port; plug the adapter "
                                     "in (sudo dmesg | tail says what the system made of it)"));
        return {};
    }
    QStringList names;
    for (const QSerialPortInfo &port : ports)
        names << port.portName();
    // The names go in as details, which the console prints one to a line under the message.
    console.error(QStringLiteral("doctor: the system lists %1 serial ports; name one: "
                                 "ds24b33-cli doctor PORT")
                      .arg(ports.size()),
                  names);
    return {};
}

} // namespace

ExitCode runDoctor(const CliOptions &options, Console &console)
{
    const QString port = options.port.isEmpty() ? onlyPort(console) : options.port;
    // onlyPort has already said what is wrong. No port at all is a connection failure, several
    // ports are a command line that must name one.
    if (port.isEmpty())
        return options.port.isEmpty() && QSerialPortInfo::availablePorts().isEmpty()
            ? ExitCode::Link
            : ExitCode::Usage;
    PreciseSleepPauser pauser;
    DemoBench demo;
    // The simulated port is given twice: its name among the built-in ones, and the port itself to
    // the factory. It thus runs through the same diagnosis as a real one.
    const ConnectionDiagnosis diagnosis =
        diagnoseConnection(port, {QString::fromLatin1(DemoBench::PortName)},
                           systemPortFactory({demo.namedPort()}), pauser);
    for (const CheckOutcome &outcome : diagnosis.outcomes) {
        const Finding found = finding(diagnosis, outcome);
        console.dataLine(verdictMark(outcome.verdict) + QLatin1Char(' ') + found.text,
                         verdictTone(outcome.verdict));
        // busFinding collects fixes whatever the verdict, so this test keeps advice from appearing
        // under a check that passed or did not run.
        if (outcome.verdict == CheckVerdict::Failed || outcome.verdict == CheckVerdict::Warning) {
            if (!found.fix.isEmpty())
                console.dataLine(QStringLiteral("       fix: ") + found.fix);
        }
    }
    const bool canProgram = diagnosis.canProgram();
    console.dataLine(canProgram ? QStringLiteral("%1 can program a chip").arg(port)
                                : QStringLiteral("%1 cannot program a chip").arg(port));
    // The console remembers a failed write and carries on, so one test after the last line covers
    // the whole report. It comes before the result: a report that was cut off must not end in
    // Success.
    if (console.outputFailed()) {
        console.error(
            QStringLiteral("cannot write to the standard output: %1").arg(console.outputError()));
        return ExitCode::File;
    }
    // Link stands for every diagnosis that rules out programming, whichever check was the reason;
    // the lines above tell which.
    return canProgram ? ExitCode::Success : ExitCode::Link;
}
