#pragma once

#include "adapter_latency.h"
#include "gateway_link.h"
#include "operation_result.h"
#include "port_facts.h"
#include "rom_code.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

// The checks a support engineer goes through when a port will not program a chip, in the order
// they depend on each other: the device, this account's right to it, other holders, the adapter
// and its latency timer, then what answers on the line, and the bus behind it. The results are
// values; the window and the command-line tool word them.

enum class DiagnosisCheck {
    PortExists,
    Access,
    Holders,
    Adapter,
    LatencyTimer,
    Echo,
    Gateway,
    Bus,
};

enum class CheckVerdict {
    Passed,
    Warning, // a chip can be programmed, but not as it should (slowly, beside a damaged device)
    Failed,
    NotRun, // an earlier check failed, or the check does not apply to this port
};

struct CheckOutcome {
    DiagnosisCheck check = DiagnosisCheck::PortExists;
    CheckVerdict verdict = CheckVerdict::NotRun;
};

struct GatewayFacts {
    bool tried = false; // the port was opened and the gateway set up and asked
    GatewayLink::ConnectOutcome connect;
    bool echoes = false; // every byte sent comes back: TX joined to RX, no gateway
    AdapterLatency latency; // what the port learnt of the adapter when it opened
    std::optional<std::chrono::microseconds> replyLateness; // over the probe and the scan
};

struct BusFacts {
    bool scanned = false;
    OperationStatus status = OperationStatus::Completed;
    std::vector<RomCode> devices; // every device with a good CRC, in search order
    std::vector<RomCode> badCrc; // codes that failed their CRC-8
    // Devices that are DS24B33 (family 0x23), and those that are not.
    [[nodiscard]] std::vector<RomCode> chips() const;
    [[nodiscard]] std::vector<RomCode> foreign() const;
};

struct ConnectionDiagnosis {
    QString portName;
    bool builtIn = false; // a port of the program's own (DEMO): no device node to look at
    PortFacts port;
    GatewayFacts gateway;
    BusFacts bus;
    QList<CheckOutcome> outcomes; // one per check, in the order of DiagnosisCheck

    [[nodiscard]] CheckVerdict verdict(DiagnosisCheck check) const;
    // The port could program a chip: no check failed.
    [[nodiscard]] bool canProgram() const;
};

// Replies later than this are a latency timer worth fixing (the link's own threshold).
inline constexpr std::chrono::milliseconds LateReplyLimit = GatewayLink::LateReplyThreshold;

// Runs every check on the port. builtInPorts: the names the factory serves itself (DEMO), which
// have no device node. The port is opened only when nothing stands in the way (the device is
// there, this account may open it, no other process holds it), and closed at the end; the scan
// sends nothing that changes a chip.
[[nodiscard]] ConnectionDiagnosis diagnoseConnection(const QString &portName,
                                                     const QStringList &builtInPorts,
                                                     PortFactory ports, Pauser &pauser);
