/*
 * Models the shared 1-Wire line and builds ROM codes with a matching CRC. Bit and byte transfers
 * all end in timeSlot(), which forms one level from the master and the connected devices and then
 * shows it to them. m_devices and m_connected belong together by index.
 */
#include "one_wire_bus.h"

#include "crc8.h"

RomCode romWithCrc(std::uint8_t family, std::uint64_t serial)
{
    RomCode rom{};
    rom[0] = family;
    // Serial 0x0102 gives rom[1] = 0x02 and rom[2] = 0x01.
    for (int i = 1; i <= 6; ++i)
        rom[i] = static_cast<std::uint8_t>(serial >> (8 * (i - 1)));
    rom[7] = crc8(std::span<const std::uint8_t>(rom.data(), 7));
    return rom;
}

void OneWireBus::setConnected(const OneWireDevice &device, bool connected)
{
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].get() == &device)
            m_connected[i] = connected;
    }
}

bool OneWireBus::isConnected(const OneWireDevice &device) const
{
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        if (m_devices[i].get() == &device)
            return m_connected[i];
    }
    return false;
}

bool OneWireBus::reset()
{
    // Every device sees the reset pulse, whether or not another one has already answered.
    bool presence = false;
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        // resetPulse() stands left of the || so that an earlier presence cannot skip the call.
        if (m_connected[i])
            presence = m_devices[i]->resetPulse() || presence;
    }
    return presence;
}

bool OneWireBus::timeSlot(bool masterLevel)
{
    bool level = masterLevel;
    for (std::size_t i = 0; i < m_devices.size(); ++i)
        level = level && (!m_connected[i] || m_devices[i]->drivenLevel());
    // A second pass, because the level must be settled before any device is told of the slot and
    // may change what it drives.
    for (std::size_t i = 0; i < m_devices.size(); ++i) {
        if (m_connected[i])
            m_devices[i]->timeSlot(level);
    }
    return level;
}

void OneWireBus::writeBit(bool bit)
{
    (void)timeSlot(bit);
}

bool OneWireBus::readBit()
{
    return timeSlot(true);
}

void OneWireBus::writeByte(std::uint8_t byte)
{
    for (int bit = 0; bit < 8; ++bit)
        writeBit(((byte >> bit) & 1) != 0);
}

std::uint8_t OneWireBus::readByte()
{
    std::uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (readBit())
            byte |= static_cast<std::uint8_t>(1 << bit);
    }
    return byte;
}
