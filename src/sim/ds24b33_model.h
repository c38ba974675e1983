#pragma once

#include "rom_device.h"
#include "sim_clock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

// How one simulated chip behaves where the real one leaves a choice, and its faults.
struct Ds24b33Options {
    // Read Scratchpad sends the inverted CRC-16 of the command and everything read before the
    // 0xFF bytes; a plain DS24B33 goes straight to 0xFF.
    bool readScratchpadCrc = false;
    // How long a copy keeps the chip busy (tPROG, 5 ms at most in the datasheet).
    std::int64_t programmingTimeUs = 5000;
    // The first copy the chip accepts takes this long instead (0: as every other).
    std::int64_t firstProgrammingTimeUs = 0;
    // A weak scratchpad cell: the byte written at this offset is stored with bit 0 flipped
    // (-1: none).
    int corruptScratchpadOffset = -1;
    // The chip refuses every copy, as if its memory were write-protected: after the
    // authorization it reads 0xFF and copies nothing.
    bool writeProtected = false;
};

// A DS24B33 on the bus, bit by bit: ROM code, 512 bytes of EEPROM in 16 pages of 32, a 32-byte
// scratchpad, the target address TA1/TA2 and the E/S register with its AA and PF flags, and the
// four memory function commands with the chip's own rules.
class Ds24b33Model : public RomDevice {
public:
    static constexpr int MemorySize = 512;
    static constexpr int ScratchpadSize = 32;
    static constexpr std::uint16_t AddressMask = 0x01FF; // the upper seven address bits are cleared

    static constexpr std::uint8_t WriteScratchpadCommand = 0x0F;
    static constexpr std::uint8_t ReadScratchpadCommand = 0xAA;
    static constexpr std::uint8_t CopyScratchpadCommand = 0x55;
    static constexpr std::uint8_t ReadMemoryCommand = 0xF0;

    using Memory = std::array<std::uint8_t, MemorySize>;
    using Scratchpad = std::array<std::uint8_t, ScratchpadSize>;

    enum class CopyOutcome {
        Copied,
        Refused,
    };
    using CopyListener = std::function<void(const Ds24b33Model &chip, CopyOutcome outcome)>;

    // A chip as after power-up: memory erased (0xFF), the scratchpad invalid (PF set, TA 0, E 0).
    Ds24b33Model(const RomCode &rom, SimClock clock, Ds24b33Options options = {});

    [[nodiscard]] const Memory &memory() const { return m_memory; }
    // Loads an image from address 0; bytes beyond the image are erased, beyond 512 ignored.
    void setMemory(std::span<const std::uint8_t> image);
    [[nodiscard]] const Scratchpad &scratchpad() const { return m_scratchpad; }

    [[nodiscard]] std::uint16_t targetAddress() const { return m_targetAddress; }
    [[nodiscard]] std::uint8_t ta1() const { return static_cast<std::uint8_t>(m_targetAddress); }
    [[nodiscard]] std::uint8_t ta2() const
    {
        return static_cast<std::uint8_t>(m_targetAddress >> 8);
    }
    [[nodiscard]] std::uint8_t es() const;
    [[nodiscard]] int endingOffset() const { return m_endingOffset; }
    [[nodiscard]] bool authorizationAccepted() const { return m_authorizationAccepted; }
    [[nodiscard]] bool partialByte() const { return m_partialByte; }
    // True while a copy is being programmed into the EEPROM.
    [[nodiscard]] bool programming() const;

    [[nodiscard]] const Ds24b33Options &options() const { return m_options; }
    void setOptions(const Ds24b33Options &options) { m_options = options; }
    // Told of every copy the chip accepts (the memory already holds the new bytes) or refuses.
    void setCopyListener(CopyListener listener) { m_copyListener = std::move(listener); }

    // While it programs, the chip does not answer a reset: the bus must stay idle.
    [[nodiscard]] bool resetPulse() override;

protected:
    void functionSelected() override;
    [[nodiscard]] bool functionLevel() const override;
    void functionSlot(bool lineLevel) override;

private:
    enum class Function {
        Command,
        WriteScratchpad,
        ReadScratchpad,
        CopyScratchpad,
        ReadMemory,
        CopyDone,
        WaitingForReset,
    };

    void receiveBit(bool bit);
    void byteReceived(std::uint8_t byte);
    void startFunction(std::uint8_t command);
    [[nodiscard]] std::uint16_t sentAddress() const;
    void writeScratchpadByte(std::uint8_t byte);
    void copyScratchpad(std::uint8_t ta1, std::uint8_t ta2, std::uint8_t es);
    void startSending();
    [[nodiscard]] std::uint8_t nextByteToSend();
    void crcUpdate(std::uint8_t byte);

    SimClock m_clock;
    Ds24b33Options m_options;
    CopyListener m_copyListener;

    Memory m_memory{};
    Scratchpad m_scratchpad{};
    std::uint16_t m_targetAddress = 0;
    int m_endingOffset = 0;
    bool m_authorizationAccepted = false;
    bool m_partialByte = true;
    std::int64_t m_programmingEndsUs = 0;
    int m_copyCount = 0;

    // The memory function in progress and where it stands.
    Function m_function = Function::WaitingForReset;
    std::uint8_t m_rxByte = 0;
    int m_rxBits = 0;
    int m_rxCount = 0; // bytes received after the command byte
    std::uint8_t m_sentTa1 = 0; // TA1 as the master sent it, until TA2 completes the address
    std::uint8_t m_sentTa2 = 0;
    int m_offset = 0; // the next scratchpad offset to store or to send
    std::uint16_t m_address = 0; // the next memory address to send
    std::uint16_t m_crc = 0; // CRC-16 of the command so far
    bool m_sending = false;
    std::uint8_t m_txByte = 0xFF;
    int m_txBits = 0;
    int m_txIndex = 0; // bytes sent in this function, the one in progress included
    int m_patternBits = 0;
};
