#include "network_scan.h"

#include "device_steps.h"
#include "ds24b33_commands.h"
#include "gateway_commands.h"
#include "gateway_link.h"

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

} // namespace

OperationResult scanNetwork(GatewayLink &link, const DeviceFoundCallback &found,
                            const ProgressCallback &progress)
{
    DeviceSteps steps(link);
    RomCode scanRom{};
    int lastDiscrepancy = -1;
    bool scanDone = false;

    while (!scanDone) {
        std::uint8_t scanCrc = 0;
        int lastZero = -1;
        if (!steps.busReset(1) || !steps.writeByteStep(ds24b33::SearchRom))
            return steps.result();

        for (int j = 0; j < RomBits; ++j) {
            const auto idBit = readBit(steps);
            if (!idBit)
                return steps.result();
            const auto complementBit = readBit(steps);
            if (!complementBit)
                return steps.result();

            bool direction = false;
            if (*idBit != *complementBit) {
                direction = *idBit;
            } else if (*idBit) {
                // Nobody drove the line low in either slot: no device takes part.
                return {OperationStatus::TwoOnes};
            } else {
                // Devices with both values are still taking part: take 0 first, 1 on the pass
                // that comes back to this position, and the previous path before it.
                if (j == lastDiscrepancy)
                    direction = true;
                else if (j > lastDiscrepancy)
                    direction = false;
                else
                    direction = romBit(scanRom, j);
                if (!direction)
                    lastZero = j;
            }

            setRomBit(scanRom, j, direction);
            scanCrc = feedScanCrc(scanCrc, direction);
            if (!steps.send({gateway::CmdWriteBit, static_cast<std::uint8_t>(direction ? 1 : 0)},
                            1))
                return steps.result();
            if (progress)
                progress((j + 1) * 100 / RomBits);
        }

        lastDiscrepancy = lastZero;
        scanDone = lastDiscrepancy < 0;
        if (scanCrc != 0)
            return {OperationStatus::CrcError};
        if (found)
            found(scanRom);
    }
    return {};
}
