#pragma once

#include "gateway_simulator.h"
#include "link_fixture.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

// Reply bytes to garble: the n-th reply byte (counting from 1) arrives with bit 0 flipped, for
// each n in `replies`. Counted from the first copy a chip accepts unless `fromStart`: a fault
// placed relative to the write lands in its read-back whatever the reads before it took.
struct ReplyFlips {
    QList<int> replies;
    bool fromStart = false;
    bool copied = false;
    int counted = 0;
};

// Chip models behind a simulated gateway, on the virtual clock of a LinkFixture's recording
// pauser: the chips' programming time passes exactly as the operations' pauses say, a job that
// waits seconds on the wire runs in milliseconds, and every packet, pause and reply is in the
// fixture's log. Every copy a chip is asked for is noted, and onCopy sees the chip's memory
// after each copy it accepts. The replies `flips` names arrive garbled (and are logged so).
class SimulatedBus {
public:
    struct Setup {
        SimulatorFaults faults;
        // The first packet equal to this is lost on the way: a command the chips never receive.
        QByteArray lostPacket;
        // The port's waits for a reply still to come run the virtual clock on, instead of
        // sleeping.
        bool waitsOnTheClock = false;
    };
    struct Copy {
        int address;
        bool accepted;
    };

    explicit SimulatedBus(const Setup &setup);
    explicit SimulatedBus(const SimulatorFaults &faults = {})
        : SimulatedBus(Setup{faults, {}, false})
    { }
    SimulatedBus(const SimulatedBus &) = delete;
    SimulatedBus &operator=(const SimulatedBus &) = delete;
    ~SimulatedBus() { fixture.reset(); } // the port goes before the simulator it leads to

    [[nodiscard]] GatewayLink &link() { return fixture->link; }
    // A chip on the bus that holds these bytes.
    Ds24b33Model &addChip(const RomCode &rom, const QByteArray &contents);

    std::unique_ptr<LinkFixture> fixture; // made first, filled in once the simulator exists
    GatewaySimulator simulator;
    std::vector<Copy> copies;
    std::function<void(const QByteArray &memory)> onCopy;
    ReplyFlips flips;
};
