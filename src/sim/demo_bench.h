#pragma once

#include "gateway_simulator.h"
#include "port_factory.h"
#include "sim_clock.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

// The DEMO port: a simulated gateway with two DS24B33 on its bus, one holding a recognisable
// image and one erased, so that the whole program can be tried without hardware. The chips keep
// what was written to them for as long as the bench lives, across any number of connects; the
// application owns one bench, and every port it hands out must be gone before the bench is.
class DemoBench {
public:
    static constexpr char PortName[] = "DEMO";
    // The chips' serial numbers: ROM codes 23 5A 3C 11 00 00 00 5B and 23 30 B3 24 00 00 00 3A.
    static constexpr std::uint64_t ImageChipSerial = 0x113C5A;
    static constexpr std::uint64_t ErasedChipSerial = 0x24B330;

    explicit DemoBench(SimClock clock = monotonicClock());
    DemoBench(const DemoBench &) = delete;
    DemoBench &operator=(const DemoBench &) = delete;

    // A new port wired to the bench's gateway.
    [[nodiscard]] std::unique_ptr<Port> makePort();
    // The DEMO port as the programmer and the command-line tool register it beside the
    // system's serial lines (systemPortFactory): every port it makes is wired to this bench.
    [[nodiscard]] NamedPort namedPort();

    [[nodiscard]] GatewaySimulator &simulator() { return m_simulator; }
    [[nodiscard]] Ds24b33Model &imageChip() { return *m_simulator.chips().at(0); }
    [[nodiscard]] Ds24b33Model &erasedChip() { return *m_simulator.chips().at(1); }

    // What the first chip holds at the start: a line of text, then a counting pattern.
    [[nodiscard]] static QByteArray demoImage();

private:
    GatewaySimulator m_simulator;
};
