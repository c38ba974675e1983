#pragma once

#include "ds24b33_model.h"
#include "one_wire_bus.h"
#include "physical_timing.h"
#include "sim_clock.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <vector>

// What can go wrong with a gateway and its bus, each off by default.
struct SimulatorFaults {
    // Nothing on the gateway's 1-Wire side: no presence, every slot reads 1.
    bool emptyBus = false;
    // One more device on the bus, whose ROM byte 7 is not the CRC-8 of bytes 0 to 6.
    bool badCrcDevice = false;
    // The n-th reply (counting from 1) is never sent; 0: none.
    int dropReply = 0;
    // The n-th reply (counting from 1) arrives with bit 0 flipped; 0: none.
    int flipReply = 0;
    // This many junk bytes follow every reply.
    int junkBytes = 0;
    // Every reply arrives this much later than the gateway produced it.
    int replyDelayMs = 0;
    // Not a fault of the gateway but of the way to the PC: a USB serial adapter with this
    // latency timer (ms; 0: a plain serial line). It holds the bytes it receives until the timer
    // runs out, that long after the first of them began to wait, and hands them on together.
    int usbLatencyMs = 0;
    // The line goes away after this many packets (once their replies are out); 0: never.
    int lineGoneAfterPackets = 0;
    // The n-th reply (counting from 1) is followed by one extra byte that arrives
    // LateExtraByteDelayUs after it: after the program has taken the reply, before its next
    // read command. 0: none.
    int lateExtraByte = 0;
    // Every device leaves the bus after this many packets, as if unplugged; 0: never.
    int unplugAfterPackets = 0;
    // Chip faults, given to the chips added with addChip (see faultyChip): a scratchpad offset
    // stored with bit 0 flipped (-1: none), a chip that refuses every copy, and a slow copy.
    int corruptScratchpadOffset = -1;
    bool writeProtected = false;
    // A chip whose first copy takes this long to program instead of 5 ms (0: none), as a chip
    // at the slow end of its range might.
    int slowFirstCopyMs = 0;
    // The chip the chip faults affect, 1 for the first one added; 0: every chip.
    int faultyChip = 0;
    // A noisy line: each reply is lost, or arrives with one bit flipped, with this probability
    // (the two equally likely), drawn from a generator seeded with faultSeed so that a run can
    // be repeated exactly. 0: never.
    double faultRate = 0.0;
    std::uint64_t faultSeed = 1;
    // No gateway at all: a serial adapter whose TX is joined to its RX (a loopback plug, a
    // wrong cable), so every byte sent comes straight back and nothing reaches a bus.
    bool loopback = false;
};

// The UART-to-1-Wire gateway with its bus: takes the command packets as a byte stream (a packet
// may come in pieces, or several in one write), acts on the bus and queues the replies. Only
// CmdReadByte and CmdReadBit are answered; anything the program does not read would otherwise
// be taken for the reply to its next read.
class GatewaySimulator {
public:
    using TraceSink = std::function<void(const QString &line)>;

    // The device that badCrcDevice adds.
    static constexpr RomCode BadCrcRom{Ds24b33FamilyCode, 0xBA, 0xDC, 0x0C, 0x00, 0x00, 0x00, 0x00};
    static constexpr std::uint8_t JunkByte = 0xA5;
    static constexpr std::int64_t LateExtraByteDelayUs = 1500;

    explicit GatewaySimulator(SimClock clock = monotonicClock(), SimulatorFaults faults = {});
    // The chips report their copies back to this object: it stays where it was made.
    GatewaySimulator(const GatewaySimulator &) = delete;
    GatewaySimulator &operator=(const GatewaySimulator &) = delete;

    // Puts a DS24B33 on the bus (with the chip faults of SimulatorFaults if it is the faulty
    // one); the simulator owns it.
    Ds24b33Model &addChip(const RomCode &rom, Ds24b33Options options = {});
    // Puts any other device on the bus.
    template <typename Device> Device &addDevice(std::unique_ptr<Device> device)
    {
        return m_bus.attach(std::move(device));
    }
    [[nodiscard]] const std::vector<Ds24b33Model *> &chips() const { return m_chips; }
    // A chip lifted from the bus or put back on it (a production probe); traced.
    void setChipConnected(Ds24b33Model &chip, bool connected);
    [[nodiscard]] bool isChipConnected(const Ds24b33Model &chip) const
    {
        return m_bus.isConnected(chip);
    }
    [[nodiscard]] Ds24b33Model *findChip(const RomCode &rom) const;
    [[nodiscard]] const SimulatorFaults &faults() const { return m_faults; }
    [[nodiscard]] std::int64_t nowUs() const { return m_clock(); }

    // Instant by default. Set it before the first packet.
    void setTimingModel(TimingModel model) { m_timingModel = model; }
    [[nodiscard]] TimingModel timingModel() const { return m_timingModel; }
    [[nodiscard]] bool physicalTiming() const { return m_timingModel != TimingModel::Instant; }
    // With physical timing: when the gateway has finished the work of every packet so far.
    [[nodiscard]] std::int64_t busyUntilUs() const { return m_busyUntilUs; }
    // Packets that were complete while the gateway was still working on the one before, and
    // of those the ones lost (strict timing).
    [[nodiscard]] int overrunCount() const { return m_overrunCount; }
    [[nodiscard]] int droppedPacketCount() const { return m_droppedPacketCount; }

    // Every packet, reply and chip event as one line of text, stamped with the time since the
    // simulator started.
    void setTrace(TraceSink sink) { m_trace = std::move(sink); }
    // Told of every copy a chip accepts or refuses.
    void setCopyListener(Ds24b33Model::CopyListener listener);

    // Bytes from the program. After the line has gone they are lost.
    void receive(const QByteArray &bytes);
    // Reply bytes that have arrived by now; -1 once the line has gone and nothing is left.
    [[nodiscard]] qint64 repliesWaiting() const;
    [[nodiscard]] QByteArray takeReplies(qint64 maxBytes = std::numeric_limits<qint64>::max());
    // Throws away every reply produced so far, arrived or not.
    void discardReplies();
    // When the next reply that has not yet arrived will arrive.
    [[nodiscard]] std::optional<std::int64_t> nextReplyDueUs() const;

    [[nodiscard]] bool lineGone() const { return m_lineGone; }
    [[nodiscard]] int packetCount() const { return m_packetCount; }
    [[nodiscard]] int unknownCommandCount() const { return m_unknownCommandCount; }

private:
    struct Reply {
        std::int64_t arrivesUs = 0;
        std::uint8_t byte = 0;
    };

    void stampArrivals(qsizetype count);
    void takePacket(const QByteArray &packet, std::int64_t completeUs);
    void execute(const QByteArray &packet, std::int64_t startUs);
    void busTime(std::int64_t us);
    void writeBusByte(std::uint8_t byte);
    [[nodiscard]] std::uint8_t readBusByte();
    void reply(std::uint8_t byte);
    // When a reply byte that reaches the adapter at arrivesUs reaches the program.
    [[nodiscard]] std::int64_t deliveredUs(std::int64_t arrivesUs);
    // The chips' sense of time: with physical timing, the moment on the bus of the slot under
    // way, so that a copy starts programming when the E/S byte's last slot is over.
    [[nodiscard]] std::int64_t chipNowUs() const { return m_busNowUs.value_or(m_clock()); }
    void trace(const QString &text) const;
    void trace(const QString &text, std::int64_t atUs) const;
    [[nodiscard]] OneWireBus &bus()
    {
        const bool unplugged =
            m_faults.unplugAfterPackets > 0 && m_packetCount > m_faults.unplugAfterPackets;
        return m_faults.emptyBus || unplugged ? m_noDevices : m_bus;
    }

    SimClock m_clock;
    SimulatorFaults m_faults;
    std::int64_t m_startUs = 0;
    TraceSink m_trace;
    Ds24b33Model::CopyListener m_copyListener;

    OneWireBus m_bus;
    OneWireBus m_noDevices;
    std::vector<Ds24b33Model *> m_chips;

    std::mt19937_64 m_noise;
    QByteArray m_incoming; // the start of a packet whose parameters have not all arrived
    std::deque<Reply> m_replies;
    // With usbLatencyMs: when the adapter hands on the bytes it holds; empty while it holds none.
    std::optional<std::int64_t> m_adapterFlushUs;

    TimingModel m_timingModel = TimingModel::Instant;
    std::deque<std::int64_t> m_incomingArrivalUs; // when each byte of m_incoming was complete
    std::int64_t m_lineFreeUs = 0; // when the serial line from the program is free again
    std::int64_t m_busyUntilUs = 0;
    std::optional<std::int64_t> m_busNowUs; // set while a packet is worked on physically
    int m_overrunCount = 0;
    int m_droppedPacketCount = 0;
    int m_packetCount = 0;
    int m_replyCount = 0;
    int m_unknownCommandCount = 0;
    bool m_lineGone = false;
};
