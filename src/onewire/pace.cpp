/*
 * Turns a packet into the wait that follows it: serial time from its length, bus time from its
 * command byte, then the margin on their sum.
 */
#include "pace.h"

#include "gateway_commands.h"

#include <algorithm>

namespace fastpace {

std::chrono::nanoseconds packetTime(std::initializer_list<std::uint8_t> packet)
{
    std::chrono::nanoseconds busTime{};
    switch (packet.size() > 0 ? *packet.begin() : 0) {
    case gateway::CmdBusReset:
        busTime = Reset;
        break;
    case gateway::CmdWriteByte:
    case gateway::CmdReadByte:
        busTime = 8 * Slot;
        break;
    case gateway::CmdWriteBit:
    case gateway::CmdReadBit:
        busTime = Slot;
        break;
    default:
        break;
    }
    return static_cast<std::int64_t>(packet.size()) * SerialByte + busTime;
}

std::chrono::nanoseconds withMargin(std::chrono::nanoseconds time)
{
    return time + time * MarginPercent / 100 + MarginFixed;
}

std::chrono::nanoseconds afterPacket(std::initializer_list<std::uint8_t> packet)
{
    return withMargin(packetTime(packet));
}

std::chrono::nanoseconds afterCopyAuthorization()
{
    // The byte takes about 0.75 ms and programming 5 ms; the margin makes that 7.44 ms, so
    // CopyIdle's 10 ms wins.
    return std::max(CopyIdle, withMargin(packetTime({gateway::CmdWriteByte, 0}) + Programming));
}

} // namespace fastpace
