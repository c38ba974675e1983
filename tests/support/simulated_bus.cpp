/*
 * Joins a gateway simulator to a link through a scripted port, all on one virtual clock. Packets
 * pass a hook that can lose one, and replies pass another that can flip bits. The simulator's copy
 * listener records each attempt and starts the flip counting that the reply hook depends on.
 */
#include "simulated_bus.h"

#include "scripted_port.h"
#include "simulator_port.h"

#include <chrono>
#include <span>

// The fixture is still null while the simulator is built, so the clock reads 0 until it exists.
SimulatedBus::SimulatedBus(const Setup &setup)
    : simulator([this] { return fixture ? fixture->pauser.nowUs() : 0; }, setup.faults)
{
    SimulatorPort::Waiter waiter;
    if (setup.waitsOnTheClock)
        waiter = [this](std::int64_t us) {
            fixture->pauser.advance(std::chrono::microseconds(us));
        };
    auto port = std::make_unique<ScriptedPort>(
        std::make_unique<SimulatorPort>(simulator, std::move(waiter)));
    port->hooks.write = [lost = setup.lostPacket](const QByteArray &bytes) mutable {
        if (lost.isEmpty() || bytes != lost)
            return ScriptedPort::Delivery::Send;
        // Cleared after the first match, so a repeat of the same packet gets through.
        lost.clear();
        return ScriptedPort::Delivery::Lose;
    };
    port->hooks.reply = [this](QByteArray &bytes) {
        if (!flips.copied && !flips.fromStart)
            return;
        for (char &byte : bytes) {
            // With replies {3}, the third counted byte changes, say 0xFF to 0xFE; bytes read
            // before counting starts don't advance the count.
            if (flips.replies.contains(++flips.counted))
                byte = static_cast<char>(byte ^ 0x01);
        }
    };
    fixture = std::make_unique<LinkFixture>(std::move(port));
    simulator.setCopyListener([this](const Ds24b33Model &chip, Ds24b33Model::CopyOutcome outcome) {
        const bool accepted = outcome == Ds24b33Model::CopyOutcome::Copied;
        copies.push_back({chip.targetAddress(), accepted});
        if (accepted)
            flips.copied = true;
        // The listener gets its own copy of the memory, which it may keep.
        if (accepted && onCopy)
            onCopy(QByteArray(reinterpret_cast<const char *>(chip.memory().data()),
                              static_cast<qsizetype>(chip.memory().size())));
    });
}

Ds24b33Model &SimulatedBus::addChip(const RomCode &rom, const QByteArray &contents)
{
    Ds24b33Model &chip = simulator.addChip(rom);
    chip.setMemory(std::span(reinterpret_cast<const std::uint8_t *>(contents.constData()),
                             static_cast<std::size_t>(contents.size())));
    return chip;
}
