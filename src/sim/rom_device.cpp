/*
 * Steps one device through the ROM commands, one time slot at a time. A reset opens the command
 * byte, drivenLevel tells what the device puts on the line in the current state, and timeSlot then
 * moves the state on with the level the line had, so the level must be asked for first. After
 * select the slots go to the virtual function hooks until the next reset.
 */
#include "rom_device.h"

RomDevice::RomDevice(const RomCode &rom)
    : m_rom(rom)
{ }

bool RomDevice::resetPulse()
{
    m_state = State::RomCommand;
    m_command = 0;
    m_bitIndex = 0;
    return true;
}

bool RomDevice::romBit(int position) const
{
    // Byte 0 goes first and each byte starts at its lowest bit: position 10 is bit 2 of byte 1.
    return ((m_rom[static_cast<std::size_t>(position / 8)] >> (position % 8)) & 1) != 0;
}

bool RomDevice::drivenLevel() const
{
    switch (m_state) {
    case State::ReadRom:
        return romBit(m_bitIndex);
    case State::SearchRom:
        switch (m_searchStep) {
        case SearchStep::Bit:
            return romBit(m_bitIndex);
        case SearchStep::Complement:
            return !romBit(m_bitIndex);
        case SearchStep::Direction:
            // The master decides this slot; true leaves the line to it.
            return true;
        }
        return true;
    case State::Selected:
        return functionLevel();
    case State::WaitingForReset:
    case State::RomCommand:
    case State::MatchRom:
        return true;
    }
    return true;
}

void RomDevice::timeSlot(bool lineLevel)
{
    switch (m_state) {
    case State::WaitingForReset:
        return;
    case State::RomCommand:
        // The lowest bit comes first: 0x33 arrives as 1, 1, 0, 0, 1, 1, 0, 0.
        if (lineLevel)
            m_command |= static_cast<std::uint8_t>(1 << m_bitIndex);
        if (++m_bitIndex == 8)
            startRomCommand(m_command);
        return;
    case State::ReadRom:
        // With several devices on the bus each sends its own code; the line carries their AND.
        if (++m_bitIndex == 64)
            select();
        return;
    case State::MatchRom:
        // A device drops out at the first bit that is not its own.
        if (lineLevel != romBit(m_bitIndex))
            m_state = State::WaitingForReset;
        else if (++m_bitIndex == 64)
            select();
        return;
    case State::SearchRom:
        switch (m_searchStep) {
        case SearchStep::Bit:
            m_searchStep = SearchStep::Complement;
            return;
        case SearchStep::Complement:
            m_searchStep = SearchStep::Direction;
            return;
        case SearchStep::Direction:
            m_searchStep = SearchStep::Bit;
            // The position moves on only here, so a ROM bit takes three slots and a full search
            // 192.
            if (lineLevel != romBit(m_bitIndex))
                m_state = State::WaitingForReset; // out of this search until the next reset
            else if (++m_bitIndex == 64)
                select();
            return;
        }
        return;
    case State::Selected:
        functionSlot(lineLevel);
        return;
    }
}

void RomDevice::startRomCommand(std::uint8_t command)
{
    // The counter stands at 8 after the command byte; the ROM commands use it again as a position
    // from 0.
    m_bitIndex = 0;
    switch (command) {
    case ReadRomCommand:
        m_state = State::ReadRom;
        return;
    case MatchRomCommand:
        m_state = State::MatchRom;
        return;
    case SkipRomCommand:
        select();
        return;
    case SearchRomCommand:
        m_state = State::SearchRom;
        m_searchStep = SearchStep::Bit;
        return;
    default:
        m_state = State::WaitingForReset;
        return;
    }
}

void RomDevice::select()
{
    m_state = State::Selected;
    functionSelected();
}
