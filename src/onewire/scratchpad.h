#pragma once

#include "byte_target.h"
#include "device_steps.h"
#include "operation_result.h"

// The hand-driven write sequence on the chip's 32-byte scratchpad. The scratchpad image always
// holds bytes 0 to 31, whatever offset the target address has.

// Reads TA1, TA2 and E/S into their fields (each the moment it arrives), the 32 scratchpad bytes
// into `scratchpad`, and the byte after them into Test. Progress (j + 1) * 100 / 32 after
// byte j.
[[nodiscard]] OperationResult readScratchpad(const DeviceContext &device, ByteTarget &scratchpad);

// Sends the target address from TA1 and TA2 and the 32 bytes of `scratchpad`; the
// third byte read after them goes into Test. InvalidField, with nothing sent, when TA1 or TA2
// does not start with two hexadecimal digits.
[[nodiscard]] OperationResult writeScratchpad(const DeviceContext &device,
                                              const ByteTarget &scratchpad);

// Sends Copy Scratchpad with TA1, TA2 and E/S from the fields as the authorization and reads
// the chip's answer into Test. CopyRefused when the answer is not the copy-done pattern 0xAA
// (or 0x55); InvalidField, with nothing sent, when a field cannot be read. The progress bar
// does not move.
[[nodiscard]] OperationResult copyScratchpad(const DeviceContext &device);
