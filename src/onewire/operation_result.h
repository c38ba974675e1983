#pragma once

#include "progress_callback.h"

#include <cstdint>

// The small fields beside the buttons: the target address TA1 and TA2, the status byte E/S, and
// Test, the last byte an operation read after its data.
enum class Field {
    Ta1,
    Ta2,
    Es,
    Test,
};

// How a device operation ended. The window turns it into the message and decides about the
// connection: after SendFailed, ReceiveFailed, TwoOnes and CrcError it disconnects; after the
// others the port stays open.
enum class OperationStatus {
    Completed,
    SendFailed, // a packet could not be sent; nothing was sent after it
    ReceiveFailed, // a reply poll found nothing; nothing was sent after it
    TwoOnes, // Search ROM: both slots of a bit read 1 (no device answered)
    CrcError, // Search ROM: a complete ROM code failed its CRC-8
    BusHeldLow, // Search ROM: every slot of a pass read 0 (asked for by ScanOptions only)
    // Search ROM, confirmed (scanNetworkConfirmed only): devices answered, but no two searches
    // found the same codes, a search found a code twice, or a slot read 1 in both halves
    // after devices had answered: the line garbled the search.
    SearchGarbled,
    // Write Data Memory: a page did not read back or was not copied; Write Scratchpad: the
    // chip's CRC-16 of what it received does not match what was sent.
    VerifyFailed,
    CopyRefused, // Copy Scratchpad: the chip did not answer with the copy-done pattern
    InvalidField, // a field does not start with two hexadecimal digits; nothing was sent
    ChipAbsent, // everything read was 0xFF and the addressed chip does not answer a search
};

struct OperationResult {
    OperationStatus status = OperationStatus::Completed;
    // VerifyFailed: the address of the page that failed, or the target address written.
    int address = -1;
    // InvalidField: the field that could not be read.
    Field field = Field::Ta1;
    // Write Data Memory begun at the fast pace: the page (0 to 15) whose check failed there and
    // from which the run went on at the standard pace; -1 when it did not fall back.
    int fellBackAtPage = -1;
    // Write Data Memory that stopped: how many pages the chip took (written, checked and
    // copied) before the failure, so that the user knows it is partly written. -1 otherwise.
    int pagesCopied = -1;
    // Read or Write Data Memory stopped at a page boundary because its caller asked it to
    // (DeviceContext::cancelled): no transfer failed, and the link is fine, but the operation
    // did not do all it was asked. A write tells how far it got in pagesCopied.
    bool cancelled = false;

    [[nodiscard]] bool completed() const
    {
        return status == OperationStatus::Completed && !cancelled;
    }
    // The link can no longer be trusted: the window closes the port.
    [[nodiscard]] bool disconnects() const
    {
        return status == OperationStatus::SendFailed || status == OperationStatus::ReceiveFailed
            || status == OperationStatus::TwoOnes || status == OperationStatus::CrcError
            || status == OperationStatus::BusHeldLow || status == OperationStatus::SearchGarbled;
    }
};
