#pragma once

#include "ds24b33_model.h"
#include "one_wire_bus.h"
#include "physical_timing.h"
#include "sim_clock.h"
#include "simulated_line.h"
#include "simulator_faults.h"
#include "simulator_trace.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// The UART-to-1-Wire gateway itself with the bus it drives: takes the command packets as they
// come off the serial line (a packet may come in pieces, or several at once), acts on the bus,
// and sends the reply bytes back down the line. Only CmdReadByte and CmdReadBit are answered;
// anything the program does not read would otherwise be taken for the reply to its next read.
// With physical timing it also keeps the gateway's own time: the 1-Wire time of each packet's
// work and the packets that come in while it is still busy.
class OneWireGateway {
public:
    // The device that badCrcDevice adds.
    static constexpr RomCode BadCrcRom{Ds24b33FamilyCode, 0xBA, 0xDC, 0x0C, 0x00, 0x00, 0x00, 0x00};

    // The clock, the trace and the line must outlive the gateway.
    OneWireGateway(const SimClock &clock, const BusFaults &faults, const SimulatorTrace &trace,
                   SimulatedLine &line);
    // The chips report their copies back to this object: it stays where it was made.
    OneWireGateway(const OneWireGateway &) = delete;
    OneWireGateway &operator=(const OneWireGateway &) = delete;

    Ds24b33Model &addChip(const RomCode &rom, Ds24b33Options options);
    template <typename Device> Device &addDevice(std::unique_ptr<Device> device)
    {
        return m_bus.attach(std::move(device));
    }
    [[nodiscard]] const std::vector<Ds24b33Model *> &chips() const { return m_chips; }
    void setChipConnected(Ds24b33Model &chip, bool connected);
    [[nodiscard]] bool isChipConnected(const Ds24b33Model &chip) const
    {
        return m_bus.isConnected(chip);
    }
    [[nodiscard]] Ds24b33Model *findChip(const RomCode &rom) const;
    void setCopyListener(Ds24b33Model::CopyListener listener);

    void setTimingModel(TimingModel model) { m_timingModel = model; }
    [[nodiscard]] TimingModel timingModel() const { return m_timingModel; }
    [[nodiscard]] bool physicalTiming() const { return m_timingModel != TimingModel::Instant; }
    [[nodiscard]] std::int64_t busyUntilUs() const { return m_busyUntilUs; }
    [[nodiscard]] int overrunCount() const { return m_overrunCount; }
    [[nodiscard]] int droppedPacketCount() const { return m_droppedPacketCount; }

    // Bytes off the line, with the moment each was complete at the gateway (physical timing
    // only; empty otherwise). Taking packets stops when the line goes away.
    void receive(const QByteArray &bytes, const std::vector<std::int64_t> &arrivals);

    [[nodiscard]] int packetCount() const { return m_packetCount; }
    [[nodiscard]] int unknownCommandCount() const { return m_unknownCommandCount; }

private:
    void takePacket(const QByteArray &packet, std::int64_t completeUs);
    void execute(const QByteArray &packet, std::int64_t startUs);
    void busTime(std::int64_t us);
    void writeBusByte(std::uint8_t byte);
    [[nodiscard]] std::uint8_t readBusByte();
    // The chips' sense of time: with physical timing, the moment on the bus of the slot under
    // way, so that a copy starts programming when the E/S byte's last slot is over.
    [[nodiscard]] std::int64_t chipNowUs() const { return m_busNowUs.value_or(m_clock()); }
    void trace(const QString &text) const { m_trace.record(text, chipNowUs()); }
    [[nodiscard]] OneWireBus &bus()
    {
        const bool unplugged =
            m_faults.unplugAfterPackets > 0 && m_packetCount > m_faults.unplugAfterPackets;
        return m_faults.emptyBus || unplugged ? m_noDevices : m_bus;
    }

    const SimClock &m_clock;
    BusFaults m_faults;
    const SimulatorTrace &m_trace;
    SimulatedLine &m_line;
    Ds24b33Model::CopyListener m_copyListener;

    OneWireBus m_bus;
    OneWireBus m_noDevices;
    std::vector<Ds24b33Model *> m_chips;

    QByteArray m_incoming; // the start of a packet whose parameters have not all arrived
    std::deque<std::int64_t> m_incomingArrivalUs; // when each byte of m_incoming was complete

    TimingModel m_timingModel = TimingModel::Instant;
    std::int64_t m_busyUntilUs = 0;
    std::optional<std::int64_t> m_busNowUs; // set while a packet is worked on physically
    int m_overrunCount = 0;
    int m_droppedPacketCount = 0;
    int m_packetCount = 0;
    int m_unknownCommandCount = 0;
};
