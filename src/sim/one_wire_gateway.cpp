/*
 * Cuts the serial byte stream into command packets and plays them on the simulated bus. receive()
 * buffers bytes until a packet is complete, takePacket() settles when it starts or whether it is
 * lost, and execute() performs it and hands a reply to the line. With physical timing these steps
 * share m_busNowUs as a time cursor: execute() sets it, busTime() moves it on before each bus
 * action, and its end value is the earliest start of the next packet.
 */
#include "one_wire_gateway.h"

#include "crc8.h"
#include "gateway_commands.h"
#include "hex_text.h"
#include "rom_code.h"
#include "rom_device.h"

#include <algorithm>

namespace {

// The length of a packet by its command byte, 0 for a byte that is no command.
int packetLength(std::uint8_t command)
{
    switch (command) {
    case gateway::CmdSetup:
        return 3;
    case gateway::CmdWriteByte:
    case gateway::CmdWriteBit:
        return 2;
    case gateway::CmdBusReset:
    case gateway::CmdReadByte:
    case gateway::CmdReadBit:
        return 1;
    default:
        return 0;
    }
}

} // namespace

OneWireGateway::OneWireGateway(const SimClock &clock, const BusFaults &faults,
                               const SimulatorTrace &trace, SimulatedLine &line)
    : m_clock(clock)
    , m_faults(faults)
    , m_trace(trace)
    , m_line(line)
{
    if (m_faults.badCrcDevice) {
        RomCode rom = BadCrcRom;
        // With all eight bits of the right CRC inverted, byte 7 cannot match bytes 0 to 6.
        rom[7] =
            static_cast<std::uint8_t>(crc8(std::span<const std::uint8_t>(rom.data(), 7)) ^ 0xFF);
        (void)m_bus.attach(std::make_unique<RomDevice>(rom));
    }
}

Ds24b33Model &OneWireGateway::addChip(const RomCode &rom, Ds24b33Options options)
{
    // Chips are numbered from 1 in the order they are added; faultyChip 0 gives the faults to
    // every chip.
    const int number = static_cast<int>(m_chips.size()) + 1;
    if (m_faults.faultyChip == 0 || m_faults.faultyChip == number) {
        // A negative offset, like a slow copy of 0 ms below, leaves the caller's option as it is.
        if (m_faults.corruptScratchpadOffset >= 0)
            options.corruptScratchpadOffset = m_faults.corruptScratchpadOffset;
        options.writeProtected = options.writeProtected || m_faults.writeProtected;
        if (m_faults.slowFirstCopyMs > 0)
            options.firstProgrammingTimeUs = std::int64_t{m_faults.slowFirstCopyMs} * 1000;
    }
    Ds24b33Model &chip = m_bus.attach(std::make_unique<Ds24b33Model>(
        rom, [this] { return chipNowUs(); }, options));
    chip.setCopyListener([this](const Ds24b33Model &copier, Ds24b33Model::CopyOutcome outcome) {
        if (outcome == Ds24b33Model::CopyOutcome::Copied)
            trace(QStringLiteral("  chip %1 copies the scratchpad, TA %2, E/S %3")
                      .arg(romLabel(copier.rom()))
                      .arg(hexAddressText(copier.targetAddress()), hexByteText(copier.es())));
        else
            trace(QStringLiteral("  chip %1 refuses the copy").arg(romLabel(copier.rom())));
        // Looked up at each copy, so a listener set later also serves chips already on the bus.
        if (m_copyListener)
            m_copyListener(copier, outcome);
    });
    m_chips.push_back(&chip);
    return chip;
}

Ds24b33Model *OneWireGateway::findChip(const RomCode &rom) const
{
    // A chip lifted from the bus is still found; with duplicate ROM codes the one added first
    // wins.
    for (Ds24b33Model *chip : m_chips) {
        if (chip->rom() == rom)
            return chip;
    }
    return nullptr;
}

void OneWireGateway::setCopyListener(Ds24b33Model::CopyListener listener)
{
    m_copyListener = std::move(listener);
}

void OneWireGateway::setChipConnected(Ds24b33Model &chip, bool connected)
{
    m_bus.setConnected(chip, connected);
    trace(QStringLiteral("  chip %1 %2 the bus")
              .arg(romText(chip.rom()).trimmed(),
                   connected ? QStringLiteral("put on") : QStringLiteral("lifted from")));
}

void OneWireGateway::receive(const QByteArray &bytes, const std::vector<std::int64_t> &arrivals)
{
    m_incomingArrivalUs.insert(m_incomingArrivalUs.end(), arrivals.begin(), arrivals.end());
    m_incoming += bytes;
    qsizetype used = 0;
    while (used < m_incoming.size() && !m_line.gone()) {
        const auto command = static_cast<std::uint8_t>(m_incoming[used]);
        const int length = packetLength(command);
        if (length == 0) {
            // Only this one byte is skipped, so decoding resumes at the very next byte.
            ++m_unknownCommandCount;
            trace(QStringLiteral("> %1  unknown command byte, skipped").arg(hexByteText(command)));
            ++used;
            continue;
        }
        if (m_incoming.size() - used < length)
            break; // the rest of the packet is still on its way
        const QByteArray packet = m_incoming.mid(used, length);
        used += length;
        // used is already past the packet, so used - 1 is its last byte, whose arrival completes
        // it.
        takePacket(packet, physicalTiming() ? m_incomingArrivalUs[used - 1] : 0);
    }
    // Once the line has gone the unread rest is thrown away; otherwise an incomplete packet stays
    // for the next call.
    const qsizetype consumed = m_line.gone() ? m_incoming.size() : used;
    m_incoming.remove(0, consumed);
    // With instant timing there are no arrival times, and erasing would run past the end of the
    // queue.
    if (physicalTiming())
        m_incomingArrivalUs.erase(m_incomingArrivalUs.begin(),
                                  m_incomingArrivalUs.begin() + consumed);
}

void OneWireGateway::takePacket(const QByteArray &packet, std::int64_t completeUs)
{
    if (!physicalTiming()) {
        execute(packet, m_clock());
        return;
    }
    // The gateway takes a packet from its receive buffer when it has finished the one before;
    // one that is complete earlier has overrun the buffer. A packet still arriving has not.
    if (completeUs < m_busyUntilUs) {
        ++m_overrunCount;
        const bool dropped = m_timingModel == TimingModel::PhysicalStrict;
        if (dropped)
            ++m_droppedPacketCount;
        m_trace.record(
            QStringLiteral("> %1  overrun %2: complete %3 ms before the gateway is free%4")
                .arg(hexBytesText(packet))
                .arg(m_overrunCount)
                .arg(static_cast<double>(m_busyUntilUs - completeUs) / 1000.0, 0, 'f', 3)
                .arg(dropped ? QStringLiteral(", dropped") : QString()),
            completeUs);
        if (dropped)
            return;
    }
    // Complete at 1000 with the gateway busy until 1560, a packet is traced as 0.560 ms early and
    // starts at 1560; complete at 2000, it starts at 2000.
    execute(packet, std::max(completeUs, m_busyUntilUs));
}

void OneWireGateway::execute(const QByteArray &packet, std::int64_t startUs)
{
    // Counted before bus() is asked: with unplugAfterPackets 3, packets 1 to 3 see the devices and
    // packet 4 sees none. Dropped packets never get here and do not count.
    ++m_packetCount;
    if (physicalTiming())
        m_busNowUs = startUs;
    const auto command = static_cast<std::uint8_t>(packet[0]);
    const QString bytes = hexBytesText(packet);
    switch (command) {
    case gateway::CmdSetup:
        m_trace.record(QStringLiteral("> %1  setup").arg(bytes), startUs);
        break;
    case gateway::CmdBusReset: {
        busTime(physical::ResetUs);
        const bool presence = bus().reset();
        // Traced after the reset because the text needs its result, but stamped with the start.
        m_trace.record(
            QStringLiteral("> %1  reset, %2")
                .arg(bytes, presence ? QStringLiteral("presence") : QStringLiteral("no presence")),
            startUs);
        break;
    }
    case gateway::CmdWriteByte:
        // Traced before the write, so that a copy it sets off appears below it.
        m_trace.record(QStringLiteral("> %1  write byte").arg(bytes), startUs);
        writeBusByte(static_cast<std::uint8_t>(packet[1]));
        break;
    case gateway::CmdReadByte: {
        m_trace.record(QStringLiteral("> %1  read byte").arg(bytes), startUs);
        // The reply leaves once the byte's last slot is over.
        const std::uint8_t byte = readBusByte();
        // A byte takes eight slots of 70 µs: begun at 1000, its reply leaves at 1560.
        m_line.carryReply(byte, chipNowUs());
        break;
    }
    case gateway::CmdWriteBit:
        m_trace.record(QStringLiteral("> %1  write bit").arg(bytes), startUs);
        busTime(physical::SlotUs);
        // Any parameter other than 0 writes a 1.
        bus().writeBit(packet[1] != 0);
        break;
    case gateway::CmdReadBit: {
        m_trace.record(QStringLiteral("> %1  read bit").arg(bytes), startUs);
        busTime(physical::SlotUs);
        const bool bit = bus().readBit();
        m_line.carryReply(bit ? 0xFF : gateway::ReadBitZero, chipNowUs());
        break;
    }
    default:
        break;
    }
    // Clearing the cursor puts the chips back on the simulator's clock between packets.
    if (m_busNowUs) {
        m_busyUntilUs = *m_busNowUs;
        m_busNowUs.reset();
    }
    m_line.packetDone(m_packetCount);
}

void OneWireGateway::busTime(std::int64_t us)
{
    // Each slot counts as having happened at its end: the chips see it then.
    if (m_busNowUs)
        *m_busNowUs += us;
}

void OneWireGateway::writeBusByte(std::uint8_t byte)
{
    // Bit 0 goes first: 0x33 is sent as 1, 1, 0, 0, 1, 1, 0, 0.
    for (int bit = 0; bit < 8; ++bit) {
        busTime(physical::SlotUs);
        bus().writeBit(((byte >> bit) & 1) != 0);
    }
}

std::uint8_t OneWireGateway::readBusByte()
{
    std::uint8_t byte = 0;
    // The first slot fills bit 0; with no device on the bus all slots read 1 and the byte is 0xFF.
    for (int bit = 0; bit < 8; ++bit) {
        busTime(physical::SlotUs);
        if (bus().readBit())
            byte |= static_cast<std::uint8_t>(1 << bit);
    }
    return byte;
}
