#pragma once

#include "bus_presence.h"
#include "rom_code.h"

#include <functional>

class GatewayLink;

// One gateway's station: it looks for chips on the bus until one appears that this run has not
// done, has it programmed, and waits until it leaves before the same chip counts again. It
// runs on the calling thread until it is asked to stop (between chips: the chip in progress
// always gets its verdict), the line to the gateway is gone, or the chip work says to end.
class StationLoop {
public:
    // How a chip's work ended, for the loop.
    struct ChipDone {
        bool passed = false;
        // Nothing more can be done right (a record or state file that cannot be written).
        bool endsStation = false;
    };
    using ChipWork = std::function<ChipDone(const RomCode &rom)>;

    struct Observer {
        // A look at the bus found nothing new: told after every such look.
        std::function<void()> waiting;
        // A new chip is on the probe; its work follows.
        std::function<void(const RomCode &rom)> appeared;
        // A part whose ROM code fails its CRC check (a bad contact, a damaged part) is on the
        // probe: told once per touch. It is left alone.
        std::function<void(const RomCode &rom)> damagedPart;
    };

    enum class End {
        Stopped,
        LineGone,
        ChipWorkEnded,
    };

    // How often the station looks for a new chip while none is there.
    static constexpr int PollMs = 250;

    StationLoop(GatewayLink &link, ChipWork work, Observer observer = {});

    // Asked before each look and each chip: true ends the run there.
    void setStopAsked(std::function<bool()> stopAsked) { m_stopAsked = std::move(stopAsked); }

    [[nodiscard]] End run();

    [[nodiscard]] int passed() const { return m_passed; }
    [[nodiscard]] int failed() const { return m_failed; }

private:
    enum class Look {
        Searched, // a completed search: `present` lists the chips on the bus
        Failed, // a lost or garbled reply: nothing is known
        LineGone,
    };
    [[nodiscard]] Look lookForChips(std::vector<RomCode> &present);
    [[nodiscard]] bool stopAsked() const { return m_stopAsked && m_stopAsked(); }

    GatewayLink &m_link;
    ChipWork m_work;
    Observer m_observer;
    std::function<bool()> m_stopAsked;
    BusPresence m_presence;
    BadPartPresence m_damaged;
    int m_passed = 0;
    int m_failed = 0;
};
