#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>

// How a device operation waits between its packets. The packets and their order are the same
// at both paces; only the waiting differs.
enum class Pace {
    // The step tables' fixed pauses: 1 ms after a packet as a rule, 10 ms after a command byte
    // and after the copy's E/S byte, 200 ms after the closing resets of a page, and a reply
    // polled for every millisecond. Far above what the hardware needs.
    Standard,
    // As long as the hardware needs, with a margin: after a packet with no reply its serial and
    // 1-Wire time; a reply taken the moment it arrives, with nothing after it; after the copy's
    // E/S byte twice the chip's programming time.
    Fast,
};

// What the fast pace knows of the gateway's physics, and the waits it derives from them.
namespace fastpace {

// 1 start bit, 8 data bits, 2 stop bits at 115200 baud.
inline constexpr std::chrono::nanoseconds SerialByte{95'486};
// The recommended standard-speed 1-Wire timing: a reset with its presence detect, one time slot.
inline constexpr std::chrono::nanoseconds Reset = std::chrono::microseconds(960);
inline constexpr std::chrono::nanoseconds Slot = std::chrono::microseconds(70);
// tPROG: the chip programs a copied page in at most this long, and the bus must stay idle.
inline constexpr std::chrono::nanoseconds Programming = std::chrono::milliseconds(5);
// After the copy's E/S byte the bus stays idle for twice tPROG, counted from the end of our
// write, as at the standard pace. The margin is wider than on any other packet because a serial
// driver can put a byte on the line milliseconds after our write has returned (a USB adapter
// sends in 1 ms frames; a pseudo-terminal's work queue was measured up to 3 ms late) while the
// next packet leaves on time: the chip then starts programming late and the next reset would
// cut its copy short, which costs the page a second write at the standard pace. It costs a
// 16-page write about 40 ms.
inline constexpr std::chrono::nanoseconds CopyIdle = 2 * Programming;

// The margin on every physical time. A quarter covers a gateway whose time slots run longer
// than the recommended 70 µs (the standard allows up to 120 µs, and a gateway spends some time
// of its own per bit) and UART clocks a few percent apart; the fixed quarter of a millisecond
// covers the gateway's own handling of a packet and a serial driver that starts sending a
// little after our write has returned. A wait cut too short makes a single-buffered gateway
// lose a packet; the page checks would catch that, at the price of a fall-back to the
// standard pace. A longer margin costs 73 times its length per page written.
inline constexpr int MarginPercent = 25;
inline constexpr std::chrono::nanoseconds MarginFixed = std::chrono::microseconds(250);

// The serial and 1-Wire time of a packet without its margin (the set-up and unknown commands
// have no 1-Wire time).
[[nodiscard]] std::chrono::nanoseconds packetTime(std::initializer_list<std::uint8_t> packet);
// A time with the margin added.
[[nodiscard]] std::chrono::nanoseconds withMargin(std::chrono::nanoseconds time);
// The wait after a packet that has no reply, counted from the end of its send.
[[nodiscard]] std::chrono::nanoseconds afterPacket(std::initializer_list<std::uint8_t> packet);
// The wait after the E/S byte that authorizes a copy, before anything else goes on the bus:
// CopyIdle, and never less than the byte itself and the programming time with the margin.
[[nodiscard]] std::chrono::nanoseconds afterCopyAuthorization();

} // namespace fastpace
