#pragma once

#include <cstdint>

// How the simulated gateway keeps time (see GatewaySimulator::setTimingModel).
enum class TimingModel {
    // Every packet acts on the bus the moment its last byte arrives and its reply is there at
    // once: only the chips' programming time takes time.
    Instant,
    // The gateway takes as long as a real one: the serial time of each packet, then the 1-Wire
    // time of its work; a reply leaves when that work is done and takes its own serial time.
    // A packet that is complete while the previous one is still being worked on is counted as
    // an overrun and still worked on after it.
    Physical,
    // As Physical, but an overrunning packet is lost, as in a gateway with a single receive
    // buffer.
    PhysicalStrict,
};

// The physical durations of a gateway at 115200 baud 8N2 driving a 1-Wire bus at standard speed.
namespace physical {

// 1 start bit, 8 data bits, 2 stop bits: 95.49 µs a byte, rounded up.
inline constexpr std::int64_t SerialByteUs = 96;
// The recommended standard-speed timing of the 1-Wire application notes: a reset is 480 µs low
// and 480 µs for the presence pulse and recovery; a time slot, read or write, lasts 70 µs
// (60 µs at least plus the recovery time).
inline constexpr std::int64_t ResetUs = 960;
inline constexpr std::int64_t SlotUs = 70;
inline constexpr std::int64_t ByteUs = 8 * SlotUs;

[[nodiscard]] constexpr std::int64_t serialUs(int bytes)
{
    return SerialByteUs * bytes;
}

// The 1-Wire time of a packet's work, by its command byte (0 for the set-up and unknown bytes).
[[nodiscard]] std::int64_t busUs(std::uint8_t command);

} // namespace physical
