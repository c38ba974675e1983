#include "scratchpad.h"

#include "crc16.h"
#include "ds24b33_commands.h"
#include "gateway_commands.h"
#include "network_scan.h"

#include <array>

OperationResult readScratchpad(const DeviceContext &device, ByteTarget &scratchpad)
{
    DeviceSteps steps(device.link);
    if (!steps.functionCommandSteps(device.rom, ds24b33::ReadScratchpad))
        return steps.result();
    bool allOnes = true;
    for (Field field : {Field::Ta1, Field::Ta2, Field::Es}) {
        const auto value = steps.readByteStep();
        if (!value)
            return steps.result();
        device.fields.setByte(field, *value);
        allOnes = allOnes && *value == 0xFF;
    }
    for (int j = 0; j < ds24b33::ScratchpadSize; ++j) {
        const auto value = steps.readByteStep();
        if (!value)
            return steps.result();
        // Inside the byte's pause.
        device.setProgress((j + 1) * 100 / ds24b33::ScratchpadSize);
        scratchpad.setByte(j, *value);
        allOnes = allOnes && *value == 0xFF;
    }
    const auto after = steps.endRead(device.fields, 1);
    if (!after)
        return steps.result();
    // A chip's target address never reads FF FF (it has nine bits), but an empty bus does.
    if (allOnes && *after == 0xFF)
        return confirmChipAnswers(steps, device.rom);
    return steps.result();
}

OperationResult writeScratchpad(const DeviceContext &device, const ByteTarget &scratchpad)
{
    const FieldBytes address = readFieldBytes(device.fields, {Field::Ta1, Field::Ta2});
    if (!address.result.completed())
        return address.result;

    DeviceSteps steps(device.link);
    if (!steps.functionCommandSteps(device.rom, ds24b33::WriteScratchpad, address.ta1, address.ta2))
        return steps.result();
    std::uint16_t crc = crc16Update(0, ds24b33::WriteScratchpad);
    crc = crc16Update(crc, address.ta1);
    crc = crc16Update(crc, address.ta2);
    for (int j = 0; j < ds24b33::ScratchpadSize; ++j) {
        const std::uint8_t byte = scratchpad.byteAt(j);
        if (!steps.writeByteStep(byte))
            return steps.result();
        // Inside the byte's pause.
        device.setProgress((j + 1) * 100 / ds24b33::ScratchpadSize);
        crc = crc16Update(crc, byte);
    }
    steps.pause(1);
    // The chip's inverted CRC-16 (low byte first) and a filler; only the third is shown.
    std::array<std::uint8_t, 3> after{};
    for (std::uint8_t &value : after) {
        const auto read = steps.readByteStep();
        if (!read)
            return steps.result();
        value = *read;
    }
    device.fields.setByte(Field::Test, after[2]);
    if (!steps.busReset(1))
        return steps.result();
    // The chip sends its CRC only when the data reached the scratchpad's last byte, which a
    // start at offset 0 guarantees; from any other offset the bytes after the data mean nothing.
    const auto received = static_cast<std::uint16_t>(~crc);
    if ((address.ta1 & ds24b33::PageOffsetMask) == 0
        && (after[0] != (received & 0xFF) || after[1] != (received >> 8)))
        return {OperationStatus::VerifyFailed, address.ta2 * 256 + address.ta1};
    return steps.result();
}

OperationResult copyScratchpad(const DeviceContext &device)
{
    const FieldBytes pattern = readFieldBytes(device.fields, {Field::Ta1, Field::Ta2, Field::Es});
    if (!pattern.result.completed())
        return pattern.result;

    DeviceSteps steps(device.link);
    if (!steps.functionCommandSteps(device.rom, ds24b33::CopyScratchpad, pattern.ta1, pattern.ta2)
        // The chip programs the page after the E/S byte; the bus stays idle meanwhile.
        || !steps.copyAuthorizationStep(pattern.es))
        return steps.result();
    const auto reply = steps.readByteStep();
    if (!reply)
        return steps.result();
    device.fields.setByte(Field::Test, *reply);
    if (!steps.busReset(1))
        return steps.result();
    if (!ds24b33::isCopyDone(*reply))
        return {OperationStatus::CopyRefused};
    return {};
}
