#include "scratchpad.h"

#include "ds24b33_commands.h"
#include "gateway_commands.h"

OperationResult readScratchpad(const DeviceContext &device, const DumpResolver &scratchpad)
{
    DeviceSteps steps(device.link);
    if (!steps.matchRomSequence(device.rom) || !steps.writeByteStep(ds24b33::ReadScratchpad, 10))
        return steps.result();
    for (Field field : {Field::Ta1, Field::Ta2, Field::Es}) {
        const auto value = steps.readByteStep();
        if (!value)
            return steps.result();
        device.fields.setByte(field, *value);
    }
    for (int j = 0; j < ds24b33::ScratchpadSize; ++j) {
        const auto value = steps.readByteStep();
        if (!value)
            return steps.result();
        // Inside the byte's pause.
        device.setProgress((j + 1) * 100 / ds24b33::ScratchpadSize);
        scratchpad().putDumpByte(j, *value);
    }
    steps.pause(1);
    const auto after = steps.readByteStep();
    if (!after)
        return steps.result();
    device.fields.setByte(Field::Test, *after);
    static_cast<void>(steps.busReset(1));
    return steps.result();
}

OperationResult writeScratchpad(const DeviceContext &device, const DumpResolver &scratchpad)
{
    const FieldBytes address = readFieldBytes(device.fields, {Field::Ta1, Field::Ta2});
    if (!address.result.completed())
        return address.result;

    DeviceSteps steps(device.link);
    if (!steps.matchRomSequence(device.rom) || !steps.writeByteStep(ds24b33::WriteScratchpad, 10)
        || !steps.writeByteStep(address.ta1) || !steps.writeByteStep(address.ta2))
        return steps.result();
    for (int j = 0; j < ds24b33::ScratchpadSize; ++j) {
        const std::uint8_t byte = scratchpad().getDumpByte(j);
        if (!steps.writeByteStep(byte))
            return steps.result();
        // Inside the byte's pause.
        device.setProgress((j + 1) * 100 / ds24b33::ScratchpadSize);
    }
    steps.pause(1);
    // The chip's CRC-16 (two bytes) and a filler; only the third is shown.
    std::optional<std::uint8_t> value;
    for (int i = 0; i < 3; ++i) {
        value = steps.readByteStep();
        if (!value)
            return steps.result();
    }
    device.fields.setByte(Field::Test, *value);
    static_cast<void>(steps.busReset(1));
    return steps.result();
}

OperationResult copyScratchpad(const DeviceContext &device)
{
    const FieldBytes pattern = readFieldBytes(device.fields, {Field::Ta1, Field::Ta2, Field::Es});
    if (!pattern.result.completed())
        return pattern.result;

    DeviceSteps steps(device.link);
    if (!steps.matchRomSequence(device.rom) || !steps.writeByteStep(ds24b33::CopyScratchpad, 10)
        || !steps.writeByteStep(pattern.ta1)
        || !steps.writeByteStep(pattern.ta2)
        // The chip programs the page after the E/S byte; the bus stays idle meanwhile.
        || !steps.writeByteStep(pattern.es, 10))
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
