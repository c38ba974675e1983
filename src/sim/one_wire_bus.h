#pragma once

#include "rom_code.h"

#include <cstdint>
#include <memory>
#include <vector>

// A ROM code with the given family and serial number (its low 48 bits, byte 1 the least
// significant) and the CRC-8 of bytes 0 to 6 in byte 7.
[[nodiscard]] RomCode romWithCrc(std::uint8_t family, std::uint64_t serial);

// One device on the bus, as the line sees it. Every time slot, read or write, starts with the
// master pulling the line low; a write-0 slot keeps it low, a write-1 slot and a read slot let
// it go. A device that sends a 0 keeps it low; a listening device samples the level.
class OneWireDevice {
public:
    virtual ~OneWireDevice() = default;

    // The reset pulse ends whatever the device was doing; true when it answers with presence.
    [[nodiscard]] virtual bool resetPulse() = 0;
    // The level the device holds the line at in the coming slot: false pulls it low (the device
    // sends a 0), true leaves it to the pull-up (it sends a 1 or is listening).
    [[nodiscard]] virtual bool drivenLevel() const = 0;
    // The slot has happened and the line was at this level when the device sampled it.
    virtual void timeSlot(bool lineLevel) = 0;
};

// The 1-Wire line: an open-drain wire with a pull-up, so that it reads high only when nobody,
// master or device, pulls it low (wired-AND). With no devices every read slot reads 1.
class OneWireBus {
public:
    template <typename Device> Device &attach(std::unique_ptr<Device> device)
    {
        Device &attached = *device;
        m_devices.push_back(std::move(device));
        m_connected.push_back(true);
        return attached;
    }
    // Takes an attached device off the line or puts it back, as a part lifted from and touched
    // to a probe: while off, it sees nothing and holds nothing.
    void setConnected(const OneWireDevice &device, bool connected);
    [[nodiscard]] bool isConnected(const OneWireDevice &device) const;
    [[nodiscard]] std::size_t deviceCount() const { return m_devices.size(); }

    // A reset pulse; true when at least one device answered with a presence pulse.
    bool reset();
    void writeBit(bool bit);
    [[nodiscard]] bool readBit();
    // Bytes go least significant bit first.
    void writeByte(std::uint8_t byte);
    [[nodiscard]] std::uint8_t readByte();

private:
    bool timeSlot(bool masterLevel);

    std::vector<std::unique_ptr<OneWireDevice>> m_devices;
    std::vector<bool> m_connected;
};
