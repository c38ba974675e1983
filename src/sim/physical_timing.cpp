/*
 * Gives the bus time of a command without its serial time: a write byte takes 8 * 70 = 560 µs.
 */
#include "physical_timing.h"

#include "gateway_commands.h"

namespace physical {

std::int64_t busUs(std::uint8_t command)
{
    switch (command) {
    case gateway::CmdBusReset:
        return ResetUs;
    case gateway::CmdWriteByte:
    case gateway::CmdReadByte:
        return ByteUs;
    case gateway::CmdWriteBit:
    case gateway::CmdReadBit:
        return SlotUs;
    default:
        return 0;
    }
}

} // namespace physical
