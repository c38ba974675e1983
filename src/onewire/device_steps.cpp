/*
 * Turns the steps of an operation into gateway packets and keeps the bus idle between them as long
 * as the pace demands. Every packet passes through sendOwing and every reply through receive; both
 * first wait for the shared deadline m_idleUntil, then set a new one. The longer sequences chain
 * these steps with short-circuit tests, so the first failure, kept in m_failure, skips the rest
 * until recover clears it.
 */
#include "device_steps.h"

#include "ds24b33_commands.h"
#include "gateway_commands.h"
#include "gateway_link.h"
#include "hex_text.h"

#include <algorithm>

std::optional<std::uint8_t> fieldByte(const QString &text)
{
    // Both characters must exist before they are indexed, so an empty or one-character text gives
    // nothing.
    if (text.size() < 2)
        return std::nullopt;
    return hexByteValue(text[0], text[1]);
}

FieldBytes readFieldBytes(const OperationFields &fields, std::initializer_list<Field> needed)
{
    FieldBytes bytes;
    for (Field field : needed) {
        const auto value = fieldByte(fields.text(field));
        if (!value) {
            // Bytes read before the bad field stay filled in, so callers must look at the result
            // first.
            bytes.result = {OperationStatus::InvalidField, -1, field};
            return bytes;
        }
        switch (field) {
        case Field::Ta1:
            bytes.ta1 = *value;
            break;
        case Field::Ta2:
            bytes.ta2 = *value;
            break;
        case Field::Es:
            bytes.es = *value;
            break;
        // Test must still hold two hexadecimal digits when it is asked for, but its value is not
        // kept.
        case Field::Test:
            break;
        }
    }
    return bytes;
}

namespace {

[[nodiscard]] bool hasReply(std::initializer_list<std::uint8_t> packet)
{
    // An empty packet has no first byte to dereference.
    const std::uint8_t command = packet.size() > 0 ? *packet.begin() : 0;
    return command == gateway::CmdReadByte || command == gateway::CmdReadBit;
}

} // namespace

DeviceSteps::DeviceSteps(GatewayLink &link, Pace pace)
    : m_link(link)
    , m_pace(pace)
    , m_idleUntil(link.pauser().now())
{ }

DeviceSteps::~DeviceSteps()
{
    if (!failed())
        settle();
}

bool DeviceSteps::send(std::initializer_list<std::uint8_t> packet, int pauseMs)
{
    // A negative pause counts as 0, so the deadline cannot fall before the send's end.
    if (m_pace == Pace::Standard)
        return sendOwing(packet, std::chrono::milliseconds(std::max(pauseMs, 0)));
    // A reply says by itself when the gateway is done; anything else takes its physical time.
    return sendOwing(packet,
                     hasReply(packet) ? std::chrono::nanoseconds{} : fastpace::afterPacket(packet));
}

bool DeviceSteps::sendOwing(std::initializer_list<std::uint8_t> packet,
                            std::chrono::nanoseconds owed)
{
    if (failed())
        return false;
    settle();
    if (!m_link.sendPacket(packet)) {
        m_failure = OperationStatus::SendFailed;
        return false;
    }
    // The clock is read after sendPacket returns, so the time spent sending does not shorten the
    // pause.
    m_idleUntil = m_link.pauser().now() + owed;
    return true;
}

std::optional<std::uint8_t> DeviceSteps::receive()
{
    if (failed())
        return std::nullopt;
    settle();
    const bool received = m_pace == Pace::Fast ? m_link.awaitReply() : m_link.receiveReply();
    if (!received) {
        m_failure = OperationStatus::ReceiveFailed;
        return std::nullopt;
    }
    m_idleUntil = m_link.pauser().now();
    // A reply of several bytes counts with its first byte only.
    return m_link.reply();
}

bool DeviceSteps::recover()
{
    // Drained first, so that a late reply is not taken for the answer to the next read. If the
    // line has gone, m_failure stays set and further steps keep failing.
    m_link.discardInput();
    if (m_link.lineGone())
        return false;
    m_failure = OperationStatus::Completed;
    return true;
}

void DeviceSteps::pause(int milliseconds)
{
    if (milliseconds <= 0 || m_pace == Pace::Fast)
        return;
    settle();
    // Added to the old deadline, not to the present time: with 5 ms as the deadline, pause(1)
    // moves it to 6 ms, and a caller arriving at 9 ms waits no longer.
    m_idleUntil += std::chrono::milliseconds(milliseconds);
}

void DeviceSteps::settle()
{
    m_link.pauser().sleepUntil(m_idleUntil);
}

bool DeviceSteps::busReset(int pauseMs)
{
    return send({gateway::CmdBusReset}, pauseMs);
}

bool DeviceSteps::writeByteStep(std::uint8_t byte, int pauseMs)
{
    return send({gateway::CmdWriteByte, byte}, pauseMs);
}

std::optional<std::uint8_t> DeviceSteps::readByteStep(int pauseMs)
{
    if (!send({gateway::CmdReadByte}, 1))
        return std::nullopt;
    const auto value = receive();
    // Extends the arrival time that receive has just stored.
    if (value && m_pace == Pace::Standard)
        m_idleUntil += std::chrono::milliseconds(std::max(pauseMs, 0));
    return value;
}

bool DeviceSteps::copyAuthorizationStep(std::uint8_t es)
{
    if (m_pace == Pace::Standard)
        return writeByteStep(es, 10);
    // writeByteStep would owe only the packet's own time here, which does not cover the chip's
    // programming.
    return sendOwing({gateway::CmdWriteByte, es}, fastpace::afterCopyAuthorization());
}

bool DeviceSteps::matchRomSequence(const RomCode &rom)
{
    if (!busReset(1) || !writeByteStep(ds24b33::MatchRom))
        return false;
    for (std::uint8_t byte : rom) {
        if (!writeByteStep(byte))
            return false;
    }
    return true;
}

bool DeviceSteps::functionCommandSteps(const RomCode &rom, std::uint8_t command)
{
    return matchRomSequence(rom) && writeByteStep(command, 10);
}

bool DeviceSteps::functionCommandSteps(const RomCode &rom, std::uint8_t command, std::uint8_t ta1,
                                       std::uint8_t ta2)
{
    return functionCommandSteps(rom, command) && writeByteStep(ta1) && writeByteStep(ta2);
}

bool DeviceSteps::functionCommandSteps(const RomCode &rom, std::uint8_t command, int address)
{
    // Address 419 (0x1A3) gives TA1 = 419 % 256 = 0xA3 and TA2 = 419 / 256 = 0x01.
    return functionCommandSteps(rom, command, static_cast<std::uint8_t>(address % 256),
                                static_cast<std::uint8_t>(address / 256));
}

std::optional<std::uint8_t> DeviceSteps::endRead(OperationFields &fields, int resetPauseMs)
{
    pause(1);
    const std::optional<std::uint8_t> after = readByteStep();
    if (!after)
        return std::nullopt;
    // Stored before the reset, so Test shows the byte even when the reset fails and nothing is
    // returned.
    fields.setByte(Field::Test, *after);
    if (!busReset(resetPauseMs))
        return std::nullopt;
    return after;
}
