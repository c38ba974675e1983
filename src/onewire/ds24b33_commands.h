#pragma once

#include <cstdint>

// The 1-Wire ROM commands and the DS24B33 memory function commands the programmer sends, and
// the chip's sizes. Every byte goes on the bus least significant bit first.
namespace ds24b33 {

inline constexpr std::uint8_t SearchRom = 0xF0;
inline constexpr std::uint8_t MatchRom = 0x55;

inline constexpr std::uint8_t ReadMemory = 0xF0;
inline constexpr std::uint8_t WriteScratchpad = 0x0F;
inline constexpr std::uint8_t ReadScratchpad = 0xAA;
inline constexpr std::uint8_t CopyScratchpad = 0x55;

inline constexpr int DataMemorySize = 512;
inline constexpr int ScratchpadSize = 32;
inline constexpr int PageCount = 16;
// A page of the data memory is what the scratchpad holds: one Copy Scratchpad writes it.
inline constexpr int PageSize = ScratchpadSize;
[[nodiscard]] constexpr int pageAddress(int page)
{
    return page * PageSize;
}
// The page a byte address lies in.
[[nodiscard]] constexpr int pageContaining(int address)
{
    return address / PageSize;
}
// The low five bits of the target address: the offset within the scratchpad.
inline constexpr std::uint8_t PageOffsetMask = 0x1F;

// After a full page went into the scratchpad: AA 0, PF 0, ending offset 31.
inline constexpr std::uint8_t FullPageStatus = 0x1F;
// What the chip drives after a successful copy (alternating bits); a master that starts reading
// one slot late sees them shifted, 0x55.
inline constexpr std::uint8_t CopyDonePattern = 0xAA;
inline constexpr std::uint8_t CopyDonePatternShifted = 0x55;

[[nodiscard]] constexpr bool isCopyDone(std::uint8_t reply)
{
    return reply == CopyDonePattern || reply == CopyDonePatternShifted;
}

} // namespace ds24b33
