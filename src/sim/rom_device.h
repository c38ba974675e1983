#pragma once

#include "one_wire_bus.h"

#include <cstdint>

// A 1-Wire device as far as the ROM function commands go: Read ROM, Match ROM, Skip ROM and
// Search ROM, bit by bit. Once a command has selected it, the time slots up to the next reset
// belong to the device's own function layer; this base has none and waits for the reset, like
// any device that gets a function command it does not know.
class RomDevice : public OneWireDevice {
public:
    static constexpr std::uint8_t ReadRomCommand = 0x33;
    static constexpr std::uint8_t MatchRomCommand = 0x55;
    static constexpr std::uint8_t SkipRomCommand = 0xCC;
    static constexpr std::uint8_t SearchRomCommand = 0xF0;

    explicit RomDevice(const RomCode &rom);

    [[nodiscard]] const RomCode &rom() const { return m_rom; }

    [[nodiscard]] bool resetPulse() override;
    [[nodiscard]] bool drivenLevel() const override;
    void timeSlot(bool lineLevel) override;

protected:
    // The device has just been selected; the next slot starts its function command.
    virtual void functionSelected() { }
    [[nodiscard]] virtual bool functionLevel() const { return true; }
    virtual void functionSlot(bool lineLevel) { (void)lineLevel; }

private:
    enum class State {
        WaitingForReset,
        RomCommand,
        ReadRom,
        MatchRom,
        SearchRom,
        Selected,
    };
    // Search ROM sends every bit twice (true, then complemented) and then listens for the
    // master's direction.
    enum class SearchStep {
        Bit,
        Complement,
        Direction,
    };

    [[nodiscard]] bool romBit(int position) const;
    void startRomCommand(std::uint8_t command);
    void select();

    RomCode m_rom;
    State m_state = State::WaitingForReset; // after power-up a device listens only to a reset
    std::uint8_t m_command = 0;
    int m_bitIndex = 0; // command bits received, or ROM bit position
    SearchStep m_searchStep = SearchStep::Bit;
};
