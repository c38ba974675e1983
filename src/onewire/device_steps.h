#pragma once

#include "operation_fields.h"
#include "operation_result.h"
#include "pace.h"
#include "retry_policy.h"
#include "rom_code.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

class GatewayLink;

// What every DS24B33 operation works with: the link, the addressed chip (the selected ROM), the
// small fields, the progress bar (may be left empty), the pace and, for the operations that
// honour it, how to ride out a noisy line (by default not at all: the first failure ends them).
struct DeviceContext {
    GatewayLink &link;
    RomCode rom{};
    OperationFields &fields;
    ProgressCallback progress;
    // Read Data Memory and Write Data Memory honour it; the scan and the scratchpad commands
    // always keep the standard pace.
    Pace pace = Pace::Standard;
    // Read and write of the data memory and the scan honour it (see RetryUnit).
    RetryPolicy retry{};
    // Read and write of the data memory ask it at every page boundary (may be left empty): true
    // stops them there, so that a page is never left half read or half written.
    std::function<bool()> cancelled{};

    void setProgress(int percent) const
    {
        if (progress)
            progress(percent);
    }
    [[nodiscard]] bool cancelRequested() const { return cancelled && cancelled(); }
};

// The byte of a small field: its first two characters read as hexadecimal, either case; the
// rest of the text is ignored ("2A3" gives 0x2A). Nothing when the text does not start with
// two hexadecimal digits.
[[nodiscard]] std::optional<std::uint8_t> fieldByte(const QString &text);

// Reads the fields an operation needs before it sends anything, so that a field the user
// mistyped stops the operation with nothing on the bus.
struct FieldBytes {
    OperationResult result; // Completed, or InvalidField naming the first bad field
    std::uint8_t ta1 = 0;
    std::uint8_t ta2 = 0;
    std::uint8_t es = 0;
};
[[nodiscard]] FieldBytes readFieldBytes(const OperationFields &fields,
                                        std::initializer_list<Field> needed);

// The steps every DS24B33 operation and the network scan are built from: one packet at a time,
// each followed by its pause. The first failed send or empty reply poll is remembered and ends
// the conversation: from then on every step fails at once and nothing more goes to the gateway.
//
// A step's pause is a deadline, counted from the moment the send completed or the reply
// arrived, and it is owed rather than slept at once: the next send or reply poll first waits
// until the deadline. So whatever the caller does between two steps (storing a byte, moving the
// progress bar, painting) runs inside the pause, and the bus stays idle exactly as long as the
// step tables say, never less. The pause of the last step is waited out when the steps end.
//
// At the fast pace the same packets go out in the same order, but every pause is what the
// hardware needs instead of the step tables' (see Pace): after a packet with no reply its
// physical time with a margin, a reply awaited and taken the moment it arrives, nothing after
// it, and no further pauses.
class DeviceSteps {
public:
    explicit DeviceSteps(GatewayLink &link, Pace pace = Pace::Standard);
    // Waits out the pause still owed, unless the conversation failed.
    ~DeviceSteps();
    DeviceSteps(const DeviceSteps &) = delete;
    DeviceSteps &operator=(const DeviceSteps &) = delete;

    [[nodiscard]] Pace pace() const { return m_pace; }
    // From the next step on.
    void setPace(Pace pace) { m_pace = pace; }

    // Sends one packet once the owed pause is over; then owes pauseMs from the send's end (at
    // the fast pace: the packet's own time, or nothing before its reply).
    [[nodiscard]] bool send(std::initializer_list<std::uint8_t> packet, int pauseMs);
    // Polls, once the owed pause is over, for the reply of the last command (at the fast pace:
    // awaits it); its first byte is the value. A pause owed after it counts from its arrival
    // (see readByteStep).
    [[nodiscard]] std::optional<std::uint8_t> receive();
    // A further pause that starts when the owed one ends; none at the fast pace.
    void pause(int milliseconds);
    // Waits out the owed pause now.
    void settle();

    [[nodiscard]] bool busReset(int pauseMs);
    [[nodiscard]] bool writeByteStep(std::uint8_t byte, int pauseMs = 1);
    // CmdReadByte, 1 ms, the reply poll, then pauseMs from the reply's arrival.
    [[nodiscard]] std::optional<std::uint8_t> readByteStep(int pauseMs = 1);
    // The end of a read transaction: a pause, the byte that follows the data read into the
    // Test field (past the memory's end the chip reads 0xFF), then the closing reset and
    // resetPauseMs of idle bus. The byte; nothing when a transfer failed.
    [[nodiscard]] std::optional<std::uint8_t> endRead(OperationFields &fields, int resetPauseMs);
    // The E/S byte that completes a Copy Scratchpad authorization. The chip then programs the
    // page for up to 5 ms with the bus idle: 10 ms at both paces (see fastpace::CopyIdle).
    [[nodiscard]] bool copyAuthorizationStep(std::uint8_t es);
    // Reset, Match ROM and the eight ROM bytes in bus order, 1 ms after each: ten packets.
    [[nodiscard]] bool matchRomSequence(const RomCode &rom);
    // How every memory function command starts: the chip addressed with matchRomSequence, then
    // the command byte, 10 ms after it.
    [[nodiscard]] bool functionCommandSteps(const RomCode &rom, std::uint8_t command);
    // The same followed by the target address, TA1 (its low byte) and TA2, 1 ms after each.
    [[nodiscard]] bool functionCommandSteps(const RomCode &rom, std::uint8_t command,
                                            std::uint8_t ta1, std::uint8_t ta2);
    [[nodiscard]] bool functionCommandSteps(const RomCode &rom, std::uint8_t command, int address);

    // Completed while every step succeeded, else SendFailed or ReceiveFailed.
    [[nodiscard]] OperationResult result() const { return {m_failure}; }
    // Before a failed unit of work is tried again: drains the input queue and, unless the line
    // has gone, lets the steps go on. False when the line has gone.
    [[nodiscard]] bool recover();
    [[nodiscard]] bool failed() const { return m_failure != OperationStatus::Completed; }

private:
    // Sends one packet once the owed pause is over; then owes `owed` from the send's end.
    [[nodiscard]] bool sendOwing(std::initializer_list<std::uint8_t> packet,
                                 std::chrono::nanoseconds owed);

    GatewayLink &m_link;
    Pace m_pace;
    OperationStatus m_failure = OperationStatus::Completed;
    // When the pause owed by the last step ends: the earliest moment for the next packet.
    std::chrono::nanoseconds m_idleUntil{};
};
