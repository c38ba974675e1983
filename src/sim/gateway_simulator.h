#pragma once

#include "ds24b33_model.h"
#include "one_wire_gateway.h"
#include "physical_timing.h"
#include "sim_clock.h"
#include "simulated_line.h"
#include "simulator_faults.h"
#include "simulator_trace.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

// A gateway with its bus, as the program meets it at the end of a serial line: the bytes the
// program writes go down the line to the gateway, which acts on the bus, and its replies come
// back up the line, with the line's faults and timing, to be read when they have arrived. The
// gateway and the line are objects of their own; this one wires them together and to one trace.
class GatewaySimulator {
public:
    using TraceSink = SimulatorTrace::Sink;

    // The device that badCrcDevice adds.
    static constexpr RomCode BadCrcRom = OneWireGateway::BadCrcRom;
    static constexpr std::uint8_t JunkByte = SimulatedLine::JunkByte;
    static constexpr std::int64_t LateExtraByteDelayUs = SimulatedLine::LateExtraByteDelayUs;

    explicit GatewaySimulator(SimClock clock = monotonicClock(), SimulatorFaults faults = {});
    // The gateway and the line hold on to each other, the clock and the trace.
    GatewaySimulator(const GatewaySimulator &) = delete;
    GatewaySimulator &operator=(const GatewaySimulator &) = delete;

    // Puts a DS24B33 on the bus (with the chip faults of SimulatorFaults if it is the faulty
    // one); the simulator owns it.
    Ds24b33Model &addChip(const RomCode &rom, Ds24b33Options options = {})
    {
        return m_gateway.addChip(rom, options);
    }
    // Puts any other device on the bus.
    template <typename Device> Device &addDevice(std::unique_ptr<Device> device)
    {
        return m_gateway.addDevice(std::move(device));
    }
    [[nodiscard]] const std::vector<Ds24b33Model *> &chips() const { return m_gateway.chips(); }
    // A chip lifted from the bus or put back on it (a production probe); traced.
    void setChipConnected(Ds24b33Model &chip, bool connected)
    {
        m_gateway.setChipConnected(chip, connected);
    }
    [[nodiscard]] bool isChipConnected(const Ds24b33Model &chip) const
    {
        return m_gateway.isChipConnected(chip);
    }
    [[nodiscard]] Ds24b33Model *findChip(const RomCode &rom) const
    {
        return m_gateway.findChip(rom);
    }
    [[nodiscard]] const SimulatorFaults &faults() const { return m_faults; }
    [[nodiscard]] std::int64_t nowUs() const { return m_clock(); }

    // Instant by default. Set it before the first packet.
    void setTimingModel(TimingModel model);
    [[nodiscard]] TimingModel timingModel() const { return m_gateway.timingModel(); }
    [[nodiscard]] bool physicalTiming() const { return m_gateway.physicalTiming(); }
    // With physical timing: when the gateway has finished the work of every packet so far.
    [[nodiscard]] std::int64_t busyUntilUs() const { return m_gateway.busyUntilUs(); }
    // Packets that were complete while the gateway was still working on the one before, and
    // of those the ones lost (strict timing).
    [[nodiscard]] int overrunCount() const { return m_gateway.overrunCount(); }
    [[nodiscard]] int droppedPacketCount() const { return m_gateway.droppedPacketCount(); }

    // Every packet, reply and chip event as one line of text, stamped with the time since the
    // simulator started.
    void setTrace(TraceSink sink) { m_trace.setSink(std::move(sink)); }
    // Told of every copy a chip accepts or refuses.
    void setCopyListener(Ds24b33Model::CopyListener listener)
    {
        m_gateway.setCopyListener(std::move(listener));
    }

    // Bytes from the program. After the line has gone they are lost.
    void receive(const QByteArray &bytes);
    // Reply bytes that have arrived by now; -1 once the line has gone and nothing is left.
    [[nodiscard]] qint64 repliesWaiting() const { return m_line.repliesWaiting(); }
    [[nodiscard]] QByteArray takeReplies(qint64 maxBytes = std::numeric_limits<qint64>::max())
    {
        return m_line.takeReplies(maxBytes);
    }
    // Throws away every reply produced so far, arrived or not.
    void discardReplies() { m_line.discardReplies(); }
    // When the next reply that has not yet arrived will arrive.
    [[nodiscard]] std::optional<std::int64_t> nextReplyDueUs() const
    {
        return m_line.nextReplyDueUs();
    }

    [[nodiscard]] bool lineGone() const { return m_line.gone(); }
    [[nodiscard]] int packetCount() const { return m_gateway.packetCount(); }
    [[nodiscard]] int unknownCommandCount() const { return m_gateway.unknownCommandCount(); }

private:
    SimClock m_clock;
    SimulatorFaults m_faults;
    SimulatorTrace m_trace;
    SimulatedLine m_line;
    OneWireGateway m_gateway;
};
