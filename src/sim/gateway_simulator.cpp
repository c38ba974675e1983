/*
 * Cuts the program's byte stream into packets, runs them on a simulated 1-Wire bus and queues the
 * answers, each with its arrival time. receive() finds the packets, takePacket() decides when one
 * starts or whether it is lost, execute() does the bus work, and reply() applies the line faults
 * before takeReplies() hands the bytes out. With physical timing m_busNowUs is set while a packet
 * is worked on and moves on with each slot, so chips and replies share one time; otherwise the
 * clock gives it. The timing model must be set first, because m_incomingArrivalUs needs one entry
 * per byte of m_incoming.
 */
#include "gateway_simulator.h"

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
    // The lengths include the command byte: a set-up is the command and two parameters.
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

// The order of the members in the class matters: m_clock is built before m_startUs calls it, and
// m_faults before m_noise takes its seed. An empty clock is replaced by the monotonic one.
GatewaySimulator::GatewaySimulator(SimClock clock, SimulatorFaults faults)
    : m_clock(clock ? std::move(clock) : monotonicClock())
    , m_faults(faults)
    , m_startUs(m_clock())
    , m_noise(m_faults.faultSeed)
{
    if (m_faults.badCrcDevice) {
        RomCode rom = BadCrcRom;
        // Inverting all eight bits makes byte 7 differ from the right CRC whatever that is: 0x3C
        // would become 0xC3.
        rom[7] =
            static_cast<std::uint8_t>(crc8(std::span<const std::uint8_t>(rom.data(), 7)) ^ 0xFF);
        (void)m_bus.attach(std::make_unique<RomDevice>(rom));
    }
}

Ds24b33Model &GatewaySimulator::addChip(const RomCode &rom, Ds24b33Options options)
{
    // Only chips added here are numbered; devices from addDevice() do not count.
    const int number = static_cast<int>(m_chips.size()) + 1;
    if (m_faults.faultyChip == 0 || m_faults.faultyChip == number) {
        // Offset 0 is a valid fault, so only a negative value leaves the caller's option as it is.
        if (m_faults.corruptScratchpadOffset >= 0)
            options.corruptScratchpadOffset = m_faults.corruptScratchpadOffset;
        // The fault can add write protection but does not lift what the caller asked for.
        options.writeProtected = options.writeProtected || m_faults.writeProtected;
        if (m_faults.slowFirstCopyMs > 0)
            options.firstProgrammingTimeUs = std::int64_t{m_faults.slowFirstCopyMs} * 1000;
    }
    Ds24b33Model &chip = m_bus.attach(std::make_unique<Ds24b33Model>(
        rom, [this] { return chipNowUs(); }, options));
    // m_copyListener is looked up when a copy happens, so setCopyListener() also works for chips
    // added earlier.
    chip.setCopyListener([this](const Ds24b33Model &copier, Ds24b33Model::CopyOutcome outcome) {
        if (outcome == Ds24b33Model::CopyOutcome::Copied)
            trace(QStringLiteral("  chip %1 copies the scratchpad, TA %2, E/S %3")
                      .arg(romLabel(copier.rom()))
                      .arg(hexAddressText(copier.targetAddress()), hexByteText(copier.es())));
        else
            trace(QStringLiteral("  chip %1 refuses the copy").arg(romLabel(copier.rom())));
        if (m_copyListener)
            m_copyListener(copier, outcome);
    });
    // These pointers do not own the chips. They stay valid because the bus keeps a lifted device
    // and only marks it as off.
    m_chips.push_back(&chip);
    return chip;
}

// Finds lifted chips too. If two chips share a ROM code, the one added first is returned.
Ds24b33Model *GatewaySimulator::findChip(const RomCode &rom) const
{
    for (Ds24b33Model *chip : m_chips) {
        if (chip->rom() == rom)
            return chip;
    }
    return nullptr;
}

void GatewaySimulator::setCopyListener(Ds24b33Model::CopyListener listener)
{
    m_copyListener = std::move(listener);
}

void GatewaySimulator::setChipConnected(Ds24b33Model &chip, bool connected)
{
    m_bus.setConnected(chip, connected);
    trace(QStringLiteral("  chip %1 %2 the bus")
              .arg(romText(chip.rom()).trimmed(),
                   connected ? QStringLiteral("put on") : QStringLiteral("lifted from")));
}

void GatewaySimulator::receive(const QByteArray &bytes)
{
    if (m_lineGone)
        return;
    if (m_faults.loopback) {
        // The echo bypasses packets, faults and delays: every byte is due at this one moment.
        const std::int64_t now = m_clock();
        for (const char byte : bytes)
            m_replies.push_back({now, static_cast<std::uint8_t>(byte)});
        trace(QStringLiteral("> %1  echoed back (loopback)")
                  .arg(QString::fromLatin1(bytes.toHex(' '))));
        return;
    }
    // The stamps are made for the new bytes only, in step with the append below, so that both
    // queues keep the same indices.
    if (physicalTiming())
        stampArrivals(bytes.size());
    m_incoming += bytes;
    qsizetype used = 0;
    // A packet can make the line go away, so this is checked again before each one.
    while (used < m_incoming.size() && !m_lineGone) {
        const auto command = static_cast<std::uint8_t>(m_incoming[used]);
        const int length = packetLength(command);
        if (length == 0) {
            ++m_unknownCommandCount;
            trace(QStringLiteral("> %1  unknown command byte, skipped").arg(hexByteText(command)));
            // Skipping a single byte lets the next one be tried as a command.
            ++used;
            continue;
        }
        if (m_incoming.size() - used < length)
            break; // the rest of the packet is still on its way
        const QByteArray packet = m_incoming.mid(used, length);
        used += length;
        // A packet is complete with its last byte, which is at used - 1 now that used has moved
        // past it.
        takePacket(packet, physicalTiming() ? m_incomingArrivalUs[used - 1] : 0);
    }
    // When the line has gone, the unread rest is dropped as well. Both queues lose the same number
    // of bytes.
    const qsizetype consumed = m_lineGone ? m_incoming.size() : used;
    m_incoming.remove(0, consumed);
    if (physicalTiming())
        m_incomingArrivalUs.erase(m_incomingArrivalUs.begin(),
                                  m_incomingArrivalUs.begin() + consumed);
}

// Two bytes written at 1000 µs on an idle line are stamped 1096 and 1192; one more written at 1100
// gets 1288. Stamps may lie ahead of the clock, yet receive() works the packets at once.
void GatewaySimulator::stampArrivals(qsizetype count)
{
    // The bytes of one write leave the program's UART one after the other: each is complete at
    // the gateway a byte's serial time after the one before.
    std::int64_t at = std::max(m_clock(), m_lineFreeUs);
    for (qsizetype i = 0; i < count; ++i) {
        at += physical::SerialByteUs;
        m_incomingArrivalUs.push_back(at);
    }
    m_lineFreeUs = at;
}

void GatewaySimulator::takePacket(const QByteArray &packet, std::int64_t completeUs)
{
    if (!physicalTiming()) {
        execute(packet, m_clock());
        return;
    }
    // The gateway takes a packet from its receive buffer when it has finished the one before;
    // one that is complete earlier has overrun the buffer. A packet still arriving has not.
    if (completeUs < m_busyUntilUs) {
        // With the gateway busy until 5000 µs, a packet complete at 4900 is an overrun and one
        // complete at exactly 5000 is not.
        ++m_overrunCount;
        const bool dropped = m_timingModel == TimingModel::PhysicalStrict;
        if (dropped)
            ++m_droppedPacketCount;
        trace(QStringLiteral("> %1  overrun %2: complete %3 ms before the gateway is free%4")
                  .arg(hexBytesText(packet))
                  .arg(m_overrunCount)
                  .arg(static_cast<double>(m_busyUntilUs - completeUs) / 1000.0, 0, 'f', 3)
                  .arg(dropped ? QStringLiteral(", dropped") : QString()),
              completeUs);
        // A dropped packet never reaches execute(), so it neither counts in m_packetCount nor
        // extends m_busyUntilUs.
        if (dropped)
            return;
    }
    execute(packet, std::max(completeUs, m_busyUntilUs));
}

void GatewaySimulator::execute(const QByteArray &packet, std::int64_t startUs)
{
    // Counted before the bus work, because bus() compares the count: with unplugAfterPackets at 3,
    // packet 4 is the first to find no devices.
    ++m_packetCount;
    if (physicalTiming())
        m_busNowUs = startUs;
    const auto command = static_cast<std::uint8_t>(packet[0]);
    const QString bytes = hexBytesText(packet);
    switch (command) {
    case gateway::CmdSetup:
        trace(QStringLiteral("> %1  setup").arg(bytes), startUs);
        break;
    case gateway::CmdBusReset: {
        busTime(physical::ResetUs);
        const bool presence = bus().reset();
        // The result is known only after the reset, so the line is stamped with the start time
        // explicitly.
        trace(
            QStringLiteral("> %1  reset, %2")
                .arg(bytes, presence ? QStringLiteral("presence") : QStringLiteral("no presence")),
            startUs);
        break;
    }
    case gateway::CmdWriteByte:
        // Traced before the slots, so that a copy set off by this byte appears below its packet.
        trace(QStringLiteral("> %1  write byte").arg(bytes), startUs);
        writeBusByte(static_cast<std::uint8_t>(packet[1]));
        break;
    case gateway::CmdReadByte:
        trace(QStringLiteral("> %1  read byte").arg(bytes), startUs);
        reply(readBusByte());
        break;
    case gateway::CmdWriteBit:
        trace(QStringLiteral("> %1  write bit").arg(bytes), startUs);
        busTime(physical::SlotUs);
        // Any parameter other than 0 writes a 1.
        bus().writeBit(packet[1] != 0);
        break;
    case gateway::CmdReadBit: {
        trace(QStringLiteral("> %1  read bit").arg(bytes), startUs);
        busTime(physical::SlotUs);
        const bool bit = bus().readBit();
        reply(bit ? 0xFF : gateway::ReadBitZero);
        break;
    }
    default:
        break;
    }
    // This must follow reply(), which reads m_busNowUs. A write byte started at 1000 µs leaves the
    // gateway busy until 1560; after that the chips follow the clock again.
    if (m_busNowUs) {
        m_busyUntilUs = *m_busNowUs;
        m_busNowUs.reset();
    }
    // Checked after the work, so the last packet still queues its reply.
    if (m_faults.lineGoneAfterPackets > 0 && m_packetCount >= m_faults.lineGoneAfterPackets) {
        m_lineGone = true;
        trace(QStringLiteral("  the line goes away after %1 packets").arg(m_packetCount));
    }
}

// With instant timing m_busNowUs is empty and this does nothing, so callers need not check the
// model.
void GatewaySimulator::busTime(std::int64_t us)
{
    // Each slot counts as having happened at its end: the chips see it then.
    if (m_busNowUs)
        *m_busNowUs += us;
}

// Sends the least significant bit first, slot by slot rather than through the bus's writeByte(),
// so that time moves on before each bit.
void GatewaySimulator::writeBusByte(std::uint8_t byte)
{
    for (int bit = 0; bit < 8; ++bit) {
        busTime(physical::SlotUs);
        bus().writeBit(((byte >> bit) & 1) != 0);
    }
}

// The first slot read becomes bit 0; time moves on before each slot, as in writeBusByte().
std::uint8_t GatewaySimulator::readBusByte()
{
    std::uint8_t byte = 0;
    for (int bit = 0; bit < 8; ++bit) {
        busTime(physical::SlotUs);
        if (bus().readBit())
            byte |= static_cast<std::uint8_t>(1 << bit);
    }
    return byte;
}

void GatewaySimulator::reply(std::uint8_t byte)
{
    // Dropped replies count too, so the numbered faults refer to replies produced, not delivered.
    // The count starts at 1, which is why 0 matches none.
    ++m_replyCount;
    const QString text = hexByteText(byte);
    if (m_replyCount == m_faults.dropReply) {
        trace(QStringLiteral("< %1  dropped").arg(text));
        return;
    }
    if (m_replyCount == m_faults.flipReply) {
        byte ^= 0x01;
        trace(QStringLiteral("  reply %1 has bit 0 flipped on the line").arg(text));
    }
    if (m_faults.faultRate > 0.0) {
        // 53 random bits make a double in [0, 1) the same way on every system.
        const double draw = static_cast<double>(m_noise() >> 11) * 0x1.0p-53;
        if (draw < m_faults.faultRate) {
            // Bit 0 chooses between loss and a flip, the bits above it which bit flips: 7 is odd,
            // and 7 >> 1 is 3, so bit 3 flips.
            const std::uint64_t kind = m_noise();
            if ((kind & 1) == 0) {
                trace(QStringLiteral("< %1  lost on the line").arg(text));
                return;
            }
            byte = static_cast<std::uint8_t>(byte ^ (1u << ((kind >> 1) % 8)));
            trace(QStringLiteral("  reply %1 has a bit flipped on the line").arg(text));
        }
    }
    // With physical timing the reply leaves when the bus work is done and takes its serial
    // time, byte after byte; otherwise it is there at once.
    const std::int64_t serialUs = m_busNowUs ? physical::SerialByteUs : 0;
    // Bus work ending at 10000 µs with a 2 ms delay gives 10000 + 96 + 2000 = 12096.
    std::int64_t arrives =
        m_busNowUs.value_or(m_clock()) + serialUs + std::int64_t{m_faults.replyDelayMs} * 1000;
    // This can start the adapter's timer, so it is called once for each queued byte, the reply
    // before its junk.
    const std::int64_t delivered = deliveredUs(arrives);
    m_replies.push_back({delivered, byte});
    for (int i = 0; i < m_faults.junkBytes; ++i) {
        arrives += serialUs;
        m_replies.push_back({deliveredUs(arrives), JunkByte});
    }
    QString line = QStringLiteral("< %1").arg(text);
    if (m_faults.junkBytes > 0)
        line += QStringLiteral("  and %1 junk bytes").arg(m_faults.junkBytes);
    // The extra delay runs from the last junk byte, since arrives has moved along with them.
    if (m_replyCount == m_faults.lateExtraByte) {
        m_replies.push_back({deliveredUs(arrives + LateExtraByteDelayUs), JunkByte});
        line += QStringLiteral("  and an extra byte %1 %2 ms later")
                    .arg(hexByteText(JunkByte))
                    .arg(static_cast<double>(LateExtraByteDelayUs) / 1000.0);
    }
    if (m_faults.replyDelayMs > 0)
        line += QStringLiteral("  arriving in %1 ms").arg(m_faults.replyDelayMs);
    if (m_faults.usbLatencyMs > 0)
        line += QStringLiteral("  held by the adapter until %1 ms")
                    .arg(static_cast<double>(delivered - m_startUs) / 1000.0, 0, 'f', 3);
    trace(line);
}

// With a latency of 16 ms, a byte arriving at 1000 µs sets the transfer to 17000. One at 9000
// joins it, while one at 17001 starts a new wait until 33001.
std::int64_t GatewaySimulator::deliveredUs(std::int64_t arrivesUs)
{
    if (m_faults.usbLatencyMs <= 0)
        return arrivesUs;
    // The adapter's latency timer starts with the first byte that waits in its buffer; when it
    // runs out, everything the buffer holds goes to the PC in one transfer, in the order it
    // came. A byte that comes after that transfer waits for the next one.
    if (!m_adapterFlushUs || arrivesUs > *m_adapterFlushUs)
        m_adapterFlushUs = arrivesUs + std::int64_t{m_faults.usbLatencyMs} * 1000;
    return *m_adapterFlushUs;
}

qint64 GatewaySimulator::repliesWaiting() const
{
    const std::int64_t now = m_clock();
    qint64 arrived = 0;
    for (const Reply &reply : m_replies) {
        if (reply.arrivesUs > now)
            break;
        ++arrived;
    }
    // Replies still on their way give 0, so the end of the line shows only once the queue is
    // empty.
    if (arrived == 0 && m_lineGone && m_replies.empty())
        return -1;
    return arrived;
}

QByteArray GatewaySimulator::takeReplies(qint64 maxBytes)
{
    // The clock is read once, so a reply falling due during the loop waits for the next call.
    const std::int64_t now = m_clock();
    QByteArray bytes;
    while (!m_replies.empty() && bytes.size() < maxBytes && m_replies.front().arrivesUs <= now) {
        bytes += static_cast<char>(m_replies.front().byte);
        m_replies.pop_front();
    }
    return bytes;
}

// m_replyCount runs on, so the numbered reply faults are not restarted.
void GatewaySimulator::discardReplies()
{
    m_replies.clear();
    m_adapterFlushUs.reset(); // a purge empties the adapter's buffer too
}

// Gives the time of the front reply, which lies in the past if that reply has arrived but has not
// been taken.
std::optional<std::int64_t> GatewaySimulator::nextReplyDueUs() const
{
    if (m_replies.empty())
        return std::nullopt;
    return m_replies.front().arrivesUs;
}

// Inside a physically timed packet the line gets the bus time, not the clock's.
void GatewaySimulator::trace(const QString &text) const
{
    trace(text, chipNowUs());
}

void GatewaySimulator::trace(const QString &text, std::int64_t atUs) const
{
    if (!m_trace)
        return;
    const double ms = static_cast<double>(atUs - m_startUs) / 1000.0;
    // The text is filled in last, so that a percent sign in it is not taken for a placeholder.
    m_trace(QStringLiteral("%1 ms  %2").arg(ms, 10, 'f', 3).arg(text));
}
