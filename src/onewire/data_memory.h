#pragma once

#include "byte_target.h"
#include "device_steps.h"
#include "ds24b33_commands.h"
#include "operation_result.h"

#include <bitset>

// Which of the 16 pages of 32 bytes a write covers.
using PageMask = std::bitset<ds24b33::PageCount>;
inline const PageMask AllPages = PageMask().set();

// What a read does when its last byte is 0xFF, as it is on an erased chip and on a chip that
// has left the bus.
enum class ErasedEnd {
    Search, // the chip must answer a search for its code (ChipAbsent otherwise)
    Leave, // the caller asks for the chip itself once its reads are done (confirmPresence)
};

// Whether a read also takes the byte after the ones asked for.
enum class NextByte {
    Skip,
    IntoTest, // after a 1 ms pause, into the Test field
};

// Reads `count` bytes from `address` on into the same places of `memory`, each the moment it
// arrives, with a Read Memory and a closing bus reset. A failed step is retried as the device's
// retry policy allows, continuing from the first byte not yet received with a Read Memory at
// that address. Progress runs to 100 over the bytes asked for. When the last byte reads 0xFF,
// erasedEnd says whether the chip must then answer a search for its code. Asked to stop (see
// DeviceContext::cancelled) at a page boundary, it ends the Read Memory with a reset there and
// returns a cancelled result; the bytes stored so far are whole pages.
[[nodiscard]] OperationResult readMemoryBytes(const DeviceContext &device, ByteTarget &memory,
                                              int address, int count,
                                              ErasedEnd erasedEnd = ErasedEnd::Search,
                                              NextByte nextByte = NextByte::Skip);

// The whole data memory from address 0 into `memory` (at least 512 bytes), then the byte past
// its end into Test: progress (n + 1) * 100 / 512 after byte n. A chip that left the bus during
// the read reads 0xFF from there on, as an erased one does: when the last byte is 0xFF, the chip
// must answer a search for its code (ChipAbsent otherwise).
[[nodiscard]] OperationResult readDataMemory(const DeviceContext &device, ByteTarget &memory);

// Whether the addressed chip answers a search for its code (Completed, ChipAbsent or a link
// failure), with the device's retries for a misread slot, and a closing bus reset.
[[nodiscard]] OperationResult confirmPresence(const DeviceContext &device);

// Writes the pages of `memory` (at least 512 bytes, each byte taken just before it is sent)
// through the scratchpad: per page Write Scratchpad, Read Scratchpad and Copy Scratchpad, each
// in its own transaction. A page is copied only when the
// chip reads back the page address, E/S 0x1F and the 32 bytes sent; after the copy it must
// answer 0xAA (or 0x55). Otherwise the run stops with VerifyFailed at that page, after the
// transaction under way has ended with its bus reset. At the fast pace a page that fails its
// check is first written once more at the standard pace; the rest of the run keeps that pace,
// and the result names the page (fellBackAtPage). With a retry policy, a page that still failed
// is written again from Write Scratchpad on before the run gives up. A run that stops tells how
// many pages were copied before (pagesCopied); so does one asked to stop, which it does only
// before a page's first transaction (cancelled). A page whose scratchpad reads back nothing but
// 0xFF asks for the chip with a search: a chip that has left the bus ends the run with
// ChipAbsent, not VerifyFailed. Progress counts the bytes sent into the
// scratchpad over all pages written. The fields TA1, TA2 and E/S are left alone; Test shows the
// last byte read.
[[nodiscard]] OperationResult writeDataMemory(const DeviceContext &device, const ByteTarget &memory,
                                              const PageMask &pages = AllPages);
