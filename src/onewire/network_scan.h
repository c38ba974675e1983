#pragma once

#include "device_steps.h"
#include "operation_result.h"
#include "retry_policy.h"
#include "rom_code.h"

#include <functional>
#include <vector>

class GatewayLink;

// Called with each device's ROM code the moment its pass has ended with a good CRC, so that the
// list grows while the scan runs and keeps the devices found before a failure.
using DeviceFoundCallback = std::function<void(const RomCode &rom)>;

// What a careful caller (the command-line tool) asks of a scan beyond the window's plain one.
struct ScanOptions {
    // Set: a code that fails its CRC is handed here and the search goes on with the next
    // device, so that one damaged device does not hide the chip the caller wants. After
    // MaxBadCodes of them the bus is not worth searching and the scan ends with CrcError.
    // Unset: the first bad code ends the scan with CrcError.
    std::function<void(const RomCode &rom)> badCode;
    // A pass in which every slot read 0 gives the code 00 00 00 00 00 00 00 00, which passes
    // its CRC but is no device (family 0 does not exist): the line is held low, by a short or
    // a stuck device. Set: the scan ends with BusHeldLow instead of listing it.
    bool refuseHeldLowBus = false;
    // One bar for the whole scan, never going back: the share of the devices known so far that
    // has been found, a pass counting by its bits. A pass that takes 0 at a discrepancy leaves
    // a branch with at least one more device behind it, so the known total only grows.
    ProgressCallback wholeScanProgress;
    // A pass that failed (a lost reply, both slots 1, a bad CRC, every slot 0) is repeated from
    // the path the previous pass left, up to retry.retries times, before the failure counts.
    RetryPolicy retry;

    static constexpr int MaxBadCodes = 8;
};

// Finds every device on the bus with the 1-Wire Search ROM procedure, one bit slot per packet.
// Devices come in the order of their bit strings in bus order (0 before 1 at the first bit
// where they differ). Progress runs from 1 to 100 within each pass. Ends with Completed,
// SendFailed, ReceiveFailed, TwoOnes or CrcError (or BusHeldLow, when asked); no closing reset
// follows the last pass.
[[nodiscard]] OperationResult scanNetwork(GatewayLink &link, const DeviceFoundCallback &found,
                                          const ProgressCallback &progress = {},
                                          const ScanOptions &options = {});

// Finds every device as scanNetwork does, and trusts the list only when a second search finds
// the same codes in the same order. A read slot garbled from 0 to 1 where two devices differ
// takes one branch without noting the other: the code found is valid, no CRC catches it, and
// the list loses a chip, or holds one twice. The gateway marks a 0 with one reply value and
// takes every other for a 1, so the replies cannot tell; two searches that agree can. A list
// that holds a code twice is never one of them. Searches are repeated, up to
// options.retry.retries more (each told as a retry of RetryUnit::Search), until two agree.
// Progress runs once from 1 to 100 over the searches. Ends with Completed and `found` holding
// the list; SearchGarbled when no two searches agreed, or when a slot read 1 in both halves
// after devices had answered; otherwise as scanNetwork.
[[nodiscard]] OperationResult scanNetworkConfirmed(GatewayLink &link, std::vector<RomCode> &found,
                                                   const ScanOptions &options = {});

// Asks the bus whether the chip with this ROM code answers: one Search ROM pass that takes the
// code's own bit as the direction at every position. The chip is there when, at every position,
// the read slot of its bit value was pulled low (by it, and maybe by others). The gateway
// reports no presence, and an empty bus reads 0xFF like an erased chip, so this is how an
// operation that read nothing but 0xFF tells the two apart. Completed when the chip answers,
// ChipAbsent when it does not, SendFailed or ReceiveFailed when the link failed.
[[nodiscard]] OperationResult confirmChipAnswers(DeviceSteps &steps, const RomCode &rom);
