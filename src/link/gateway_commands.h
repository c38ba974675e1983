#pragma once

#include <cstdint>

// Command bytes of the UART-to-1-Wire gateway. A packet is the command byte followed by zero,
// one or two parameter bytes, with no framing.
namespace gateway {

inline constexpr std::uint8_t CmdSetup = 0x0A; // + 0x08, 0x03; no reply
inline constexpr std::uint8_t CmdBusReset = 0x60; // no reply, no presence result
inline constexpr std::uint8_t CmdWriteByte = 0x61; // + the byte; no reply
inline constexpr std::uint8_t CmdReadByte = 0x62; // reply: the byte read
inline constexpr std::uint8_t CmdWriteBit = 0x63; // + 0 or 1; no reply
inline constexpr std::uint8_t CmdReadBit = 0x64; // reply: 0x0F for a 0 bit, anything else for 1

inline constexpr std::uint8_t SetupParam1 = 0x08;
inline constexpr std::uint8_t SetupParam2 = 0x03;

// The reply to CmdReadBit that means the bus read 0.
inline constexpr std::uint8_t ReadBitZero = 0x0F;

// Only these two commands are answered; the gateway sends nothing for the others.
[[nodiscard]] constexpr bool hasReply(std::uint8_t command)
{
    return command == CmdReadByte || command == CmdReadBit;
}

} // namespace gateway
