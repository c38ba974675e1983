#pragma once

#include "cli_console.h"
#include "cli_options.h"
#include "demo_bench.h"
#include "gateway_link.h"
#include "pauser.h"
#include "rom_code.h"

#include <QString>

#include <vector>

// One connection to the gateway for the length of a command: the port (a serial line or the
// built-in DEMO bench), the link, and the chips found on the bus.
class CliSession {
public:
    CliSession(const QString &portName, Console &console);
    CliSession(const CliSession &) = delete;
    CliSession &operator=(const CliSession &) = delete;

    // Opens and configures the port and sets the gateway up.
    [[nodiscard]] ExitCode connect();
    // Runs the Search ROM procedure; each ROM code is passed on the moment it is found, so a
    // listing grows while the scan runs and keeps the devices found before a failure. A code
    // that fails its CRC ends the scan, unless badCode takes it (the search then goes on).
    [[nodiscard]] ExitCode scan(std::vector<RomCode> &found,
                                const std::function<void(const RomCode &)> &onFound = {},
                                const std::function<void(const RomCode &)> &badCode = {});
    // The chips a memory command works on: the one -r names (it must answer on the bus; a
    // damaged device elsewhere is only a warning then), every chip with --all, or else the only
    // one on the bus.
    [[nodiscard]] ExitCode chooseChips(const CliOptions &options, std::vector<RomCode> &chips);

    // Reports a device operation that did not complete; the link failures give ExitCode::Link.
    [[nodiscard]] ExitCode operationFailed(const QString &what, const OperationResult &result);

    [[nodiscard]] GatewayLink &link() { return m_link; }
    [[nodiscard]] const QString &portName() const { return m_portName; }

private:
    QString m_portName;
    Console &m_console;
    PreciseSleepPauser m_pauser;
    // The DEMO chips live as long as the session; the link (and its port) goes first.
    DemoBench m_demo;
    GatewayLink m_link;
};

// A ROM code as scan prints it: romText without its trailing space.
[[nodiscard]] QString romLabel(const RomCode &rom);
