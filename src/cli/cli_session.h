#pragma once

#include "cli_console.h"
#include "cli_options.h"
#include "demo_bench.h"
#include "gateway_link.h"
#include "pauser.h"
#include "retry_policy.h"
#include "rom_code.h"

#include <QString>

#include <utility>
#include <vector>

// One connection to the gateway for the length of a command: the port (a serial line or the
// built-in DEMO bench), the link, the chips found on the bus, and the retries made on it.
class CliSession {
public:
    CliSession(const QString &portName, int retries, Console &console);
    CliSession(const CliSession &) = delete;
    CliSession &operator=(const CliSession &) = delete;

    // Opens and configures the port, sets the gateway up and makes sure it answers.
    [[nodiscard]] ExitCode connect();
    enum class ScanTrust {
        OneSearch, // the list of one search
        Confirmed, // confirmed by a second search that finds the same codes
    };
    // Runs the Search ROM procedure; onFound is given each code of the list once the scan is
    // done. A code that fails its CRC ends the scan, unless badCode takes it (the search then
    // goes on; it may be told once a search).
    [[nodiscard]] ExitCode scan(std::vector<RomCode> &found, ScanTrust trust,
                                const std::function<void(const RomCode &)> &onFound = {},
                                const std::function<void(const RomCode &)> &badCode = {});
    // The chips a memory command works on: the one -r names (it must answer on the bus; a
    // damaged device elsewhere is only a warning then), every chip with --all, or else the only
    // one on the bus.
    [[nodiscard]] ExitCode chooseChips(const CliOptions &options, std::vector<RomCode> &chips);

    // Reports a device operation that did not complete; the link failures give ExitCode::Link.
    [[nodiscard]] ExitCode operationFailed(const QString &what, const OperationResult &result);

    [[nodiscard]] GatewayLink &link() { return m_link; }
    // The warning that replies come late on this port, given once after the first scan that
    // measured them; empty when they come on time.
    [[nodiscard]] const QString &latencyWarning() const { return m_latencyWarning; }
    [[nodiscard]] const QString &portName() const { return m_portName; }

    // How the device operations ride out a noisy line: --retries per unit of work, each retry
    // told on the standard error in one line and counted.
    [[nodiscard]] const RetryPolicy &retryPolicy() const { return m_retry; }
    // Counts the retries a job made above the device operations (JobResult::retries: a page
    // read again after a mismatch, written again); those of the device operations are counted
    // as the policy tells them.
    void countRetries(int retries) { m_retriesMade += retries; }
    // The retries made since takeRetries() was last called: what one log line reports.
    [[nodiscard]] int retriesMade() const { return m_retriesMade; }
    [[nodiscard]] int takeRetries() { return std::exchange(m_retriesMade, 0); }

private:
    [[nodiscard]] QString noReplyText() const;
    // Why no device was found: an empty bus, or a port that echoes instead of a gateway.
    [[nodiscard]] QString noDeviceReason();

    QString m_portName;
    Console &m_console;
    PreciseSleepPauser m_pauser;
    // The DEMO chips live as long as the session; the link (and its port) goes first.
    DemoBench m_demo;
    GatewayLink m_link;
    RetryPolicy m_retry;
    int m_retriesMade = 0;
    QString m_latencyWarning;
};

// A byte address as the tool prints it: "0x01A0".
[[nodiscard]] QString addressText(int address);
