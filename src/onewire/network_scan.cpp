#include "network_scan.h"

#include "device_steps.h"
#include "ds24b33_commands.h"
#include "gateway_commands.h"
#include "gateway_link.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int RomBits = 64;

// One read time slot through the gateway: 0x0F means the line read 0.
[[nodiscard]] std::optional<bool> readBit(DeviceSteps &steps)
{
    if (!steps.send({gateway::CmdReadBit}, 1))
        return std::nullopt;
    const auto reply = steps.receive();
    if (!reply)
        return std::nullopt;
    return *reply != gateway::ReadBitZero;
}

// The CRC-8 as a plain division register fed bit by bit in bus order: after all 64 bits of a
// good ROM code (the CRC byte included) it holds 0.
[[nodiscard]] std::uint8_t feedScanCrc(std::uint8_t crc, bool bit)
{
    const bool carry = (crc & 0x80) != 0;
    crc = static_cast<std::uint8_t>((crc << 1) | (bit ? 1 : 0));
    if (carry)
        crc ^= 0x31;
    return crc;
}

[[nodiscard]] bool romBit(const RomCode &rom, int position)
{
    return ((rom[static_cast<std::size_t>(position / 8)] >> (position % 8)) & 1) != 0;
}

void setRomBit(RomCode &rom, int position, bool value)
{
    auto &byte = rom[static_cast<std::size_t>(position / 8)];
    const auto mask = static_cast<std::uint8_t>(1u << (position % 8));
    byte = static_cast<std::uint8_t>(value ? (byte | mask) : (byte & ~mask));
}

// Where the search stands between passes: the path of the last pass and the position at which
// it last took 0 at a discrepancy (-1: none, the search is complete).
struct SearchPath {
    RomCode rom{};
    int lastDiscrepancy = -1;
};

// The whole scan's bar (see ScanOptions::wholeScanProgress).
class WholeScanMeter {
public:
    explicit WholeScanMeter(const ProgressCallback &callback)
        : m_callback(callback)
    { }

    void bit(int found, int bitsDone, int branchesLeft)
    {
        const int total = found + 1 + branchesLeft;
        report(static_cast<int>((std::int64_t{found} * RomBits + bitsDone) * 100
                                / (std::int64_t{total} * RomBits)));
    }
    void finished() { report(100); }

private:
    void report(int percent)
    {
        if (!m_callback || percent <= m_last)
            return;
        m_last = percent;
        m_callback(percent);
    }

    const ProgressCallback &m_callback;
    int m_last = -1;
};

class NetworkScan {
public:
    NetworkScan(GatewayLink &link, const ProgressCallback &progress, const ScanOptions &options)
        : m_steps(link)
        , m_progress(progress)
        , m_options(options)
        , m_meter(options.wholeScanProgress)
    { }

    // Both slots of a bit read 1 once devices are known to be there (a slot read 0 in this
    // scan, or an earlier search found some): a garbled slot, not an empty bus.
    void tellGarbledSlots(bool devicesSeen)
    {
        m_tellGarbled = true;
        m_devicesSeen = devicesSeen;
    }
    [[nodiscard]] bool devicesSeen() const { return m_devicesSeen; }

    [[nodiscard]] OperationResult run(const DeviceFoundCallback &found)
    {
        SearchPath path;
        int foundCount = 0;
        int badCodes = 0;
        int passes = 0;
        for (bool first = true; first || path.lastDiscrepancy >= 0; first = false) {
            ++passes;
            RetryBudget budget(m_options.retry, m_steps);
            SearchPath next = path;
            OperationResult pass = searchPass(next, foundCount);
            while (!pass.completed() && budget.retry(RetryUnit::SearchPass, passes, pass)) {
                next = path;
                pass = searchPass(next, foundCount);
            }
            if (pass.status == OperationStatus::CrcError && m_options.badCode
                && ++badCodes <= ScanOptions::MaxBadCodes) {
                m_options.badCode(next.rom);
            } else if (!pass.completed()) {
                return pass;
            } else {
                ++foundCount;
                if (found)
                    found(next.rom);
            }
            path = next;
        }
        m_meter.finished();
        return {};
    }

private:
    // One pass from a bus reset: the previous path up to its last discrepancy, 1 there, and 0 at
    // every discrepancy after it. The path holds the code found (also when it fails its CRC).
    [[nodiscard]] OperationResult searchPass(SearchPath &path, int foundCount)
    {
        if (!m_steps.busReset(1) || !m_steps.writeByteStep(ds24b33::SearchRom))
            return m_steps.result();

        std::uint8_t scanCrc = 0;
        int lastZero = -1;
        int branchesLeft = 0;
        for (int j = 0; j < RomBits; ++j) {
            const auto idBit = readBit(m_steps);
            if (!idBit)
                return m_steps.result();
            const auto complementBit = readBit(m_steps);
            if (!complementBit)
                return m_steps.result();

            m_devicesSeen = m_devicesSeen || !*idBit || !*complementBit;
            bool direction = false;
            if (*idBit != *complementBit) {
                direction = *idBit;
            } else if (*idBit) {
                // Nobody drove the line low in either slot: no device takes part, or one of
                // the slots was garbled.
                if (m_tellGarbled && m_devicesSeen)
                    return {OperationStatus::SearchGarbled};
                return {OperationStatus::TwoOnes};
            } else {
                // Devices with both values are still taking part: take 0 first, 1 on the pass
                // that comes back to this position, and the previous path before it.
                if (j == path.lastDiscrepancy)
                    direction = true;
                else if (j > path.lastDiscrepancy)
                    direction = false;
                else
                    direction = romBit(path.rom, j);
                if (!direction) {
                    lastZero = j;
                    ++branchesLeft;
                }
            }

            setRomBit(path.rom, j, direction);
            scanCrc = feedScanCrc(scanCrc, direction);
            if (!m_steps.send({gateway::CmdWriteBit, static_cast<std::uint8_t>(direction ? 1 : 0)},
                              1))
                return m_steps.result();
            if (m_progress)
                m_progress((j + 1) * 100 / RomBits);
            m_meter.bit(foundCount, j + 1, branchesLeft);
        }

        path.lastDiscrepancy = lastZero;
        if (m_options.refuseHeldLowBus && path.rom == RomCode{})
            return {OperationStatus::BusHeldLow};
        if (scanCrc != 0)
            return {OperationStatus::CrcError};
        return {};
    }

    DeviceSteps m_steps;
    const ProgressCallback &m_progress;
    const ScanOptions &m_options;
    WholeScanMeter m_meter;
    bool m_tellGarbled = false;
    bool m_devicesSeen = false;
};

[[nodiscard]] bool holdsACodeTwice(std::vector<RomCode> list)
{
    std::ranges::sort(list);
    return std::ranges::adjacent_find(list) != list.end();
}

} // namespace

OperationResult scanNetwork(GatewayLink &link, const DeviceFoundCallback &found,
                            const ProgressCallback &progress, const ScanOptions &options)
{
    NetworkScan scan(link, progress, options);
    return scan.run(found);
}

OperationResult confirmChipAnswers(DeviceSteps &steps, const RomCode &rom)
{
    if (!steps.busReset(1) || !steps.writeByteStep(ds24b33::SearchRom))
        return steps.result();
    for (int j = 0; j < RomBits; ++j) {
        const auto idBit = readBit(steps);
        if (!idBit)
            return steps.result();
        const auto complementBit = readBit(steps);
        if (!complementBit)
            return steps.result();
        // A 0 in the first slot means someone has a 0 here, in the second someone has a 1.
        const bool wanted = romBit(rom, j);
        const bool answered = wanted ? !*complementBit : !*idBit;
        if (!answered)
            return {OperationStatus::ChipAbsent};
        if (!steps.send({gateway::CmdWriteBit, static_cast<std::uint8_t>(wanted ? 1 : 0)}, 1))
            return steps.result();
    }
    return {};
}

OperationResult scanNetworkConfirmed(GatewayLink &link, std::vector<RomCode> &found,
                                     const ScanOptions &options)
{
    found.clear();
    // Two searches are what a list needs; each one after those is a retry.
    constexpr int Needed = 2;
    const int searches = Needed + std::max(options.retry.retries, 0);
    // One bar over the searches, never going back: each search its share of what is needed.
    int shown = 0;
    int search = 1;
    const ProgressCallback bar = [&](int percent) {
        const int whole = std::min(99, ((search - 1) * 100 + percent) / Needed);
        if (whole > shown && options.wholeScanProgress) {
            shown = whole;
            options.wholeScanProgress(whole);
        }
    };
    ScanOptions each = options;
    each.wholeScanProgress = bar;
    DeviceSteps steps(link);
    RetryBudget budget(options.retry, steps);
    std::vector<std::vector<RomCode>> lists;
    bool devicesSeen = false;
    const ProgressCallback noPassProgress;
    for (; search <= searches; ++search) {
        std::vector<RomCode> list;
        NetworkScan scan(link, noPassProgress, each);
        scan.tellGarbledSlots(devicesSeen);
        const OperationResult result =
            scan.run([&list](const RomCode &rom) { list.push_back(rom); });
        devicesSeen = devicesSeen || scan.devicesSeen() || !list.empty();
        if (!result.completed())
            return result;
        if (!holdsACodeTwice(list)) {
            if (std::ranges::find(lists, list) != lists.end()) {
                found = std::move(list);
                if (options.wholeScanProgress)
                    options.wholeScanProgress(100);
                return {};
            }
            lists.push_back(std::move(list));
        }
        if (search >= Needed
            && !budget.retry(RetryUnit::Search, search + 1, {OperationStatus::SearchGarbled}))
            break;
    }
    return {OperationStatus::SearchGarbled};
}
