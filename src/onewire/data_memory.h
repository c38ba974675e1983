#pragma once

#include "byte_target.h"
#include "device_steps.h"
#include "ds24b33_commands.h"
#include "operation_result.h"

#include <bitset>

// Which of the 16 pages of 32 bytes a write covers.
using PageMask = std::bitset<ds24b33::PageCount>;
inline const PageMask AllPages = PageMask().set();

// Reads the whole data memory from address 0 into `memory` (at least 512 bytes), each byte the
// moment it arrives, then one byte past the end into Test. Progress (n + 1) * 100 / 512 after
// byte n. When the last byte of the memory reads 0xFF, the chip must then answer a search for
// its code (ChipAbsent otherwise): a chip that left during the read reads 0xFF from there on.
[[nodiscard]] OperationResult readDataMemory(const DeviceContext &device, ByteTarget &memory);

// What a read does when its last byte is 0xFF, as it is on an erased chip and on a chip that
// has left the bus.
enum class ErasedEnd {
    Search, // the chip must answer a search for its code (ChipAbsent otherwise)
    Leave, // the caller asks for the chip itself once its reads are done (confirmPresence)
};

// Reads `count` bytes from `address` on into the same places of `memory`, with a Read Memory
// and a closing bus reset; nothing past them (no Test byte). A failed step is retried as the
// device's retry policy allows, continuing from the first byte not yet received with a Read
// Memory at that address. Progress runs to 100 over the bytes asked for.
[[nodiscard]] OperationResult readMemoryBytes(const DeviceContext &device, ByteTarget &memory,
                                              int address, int count,
                                              ErasedEnd erasedEnd = ErasedEnd::Search);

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
// many pages were copied before (pagesCopied). A page whose scratchpad reads back nothing but
// 0xFF asks for the chip with a search: a chip that has left the bus ends the run with
// ChipAbsent, not VerifyFailed. Progress counts the bytes sent into the
// scratchpad over all pages written. The fields TA1, TA2 and E/S are left alone; Test shows the
// last byte read.
[[nodiscard]] OperationResult writeDataMemory(const DeviceContext &device, const ByteTarget &memory,
                                              const PageMask &pages = AllPages);
