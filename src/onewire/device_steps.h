#pragma once

#include "operation_fields.h"
#include "operation_result.h"
#include "rom_code.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>

class GatewayLink;

// What every DS24B33 operation works with: the link, the addressed chip (the selected ROM), the
// small fields and the progress bar (may be left empty).
struct DeviceContext {
    GatewayLink &link;
    RomCode rom{};
    OperationFields &fields;
    ProgressCallback progress;

    void setProgress(int percent) const
    {
        if (progress)
            progress(percent);
    }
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
class DeviceSteps {
public:
    explicit DeviceSteps(GatewayLink &link);

    // Sends one packet, then pauses (not at all for 0, for a step that acts in between).
    [[nodiscard]] bool send(std::initializer_list<std::uint8_t> packet, int pauseMs);
    // Polls for the reply of the last command; its first byte is the value.
    [[nodiscard]] std::optional<std::uint8_t> receive();
    void pause(int milliseconds);

    [[nodiscard]] bool busReset(int pauseMs);
    [[nodiscard]] bool writeByteStep(std::uint8_t byte, int pauseMs = 1);
    // CmdReadByte, 1 ms, the reply poll, then pauseMs.
    [[nodiscard]] std::optional<std::uint8_t> readByteStep(int pauseMs = 1);
    // Reset, Match ROM and the eight ROM bytes in bus order, 1 ms after each: ten packets.
    [[nodiscard]] bool matchRomSequence(const RomCode &rom);

    // Completed while every step succeeded, else SendFailed or ReceiveFailed.
    [[nodiscard]] OperationResult result() const { return {m_failure}; }
    [[nodiscard]] bool failed() const { return m_failure != OperationStatus::Completed; }

private:
    GatewayLink &m_link;
    OperationStatus m_failure = OperationStatus::Completed;
};
