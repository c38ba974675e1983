#pragma once

#include "chip_programmer.h"
#include "crc8.h"
#include "gateway_commands.h"
#include "gateway_link.h"
#include "gateway_simulator.h"
#include "recording_pauser.h"
#include "scripted_port.h"
#include "simulator_port.h"

#include <QByteArray>

#include <memory>

// One DS24B33 behind a simulated gateway, all on a virtual clock: a job that waits seconds on
// the wire runs in milliseconds. Every copy the chip accepts is checked by `onCopy`.
class ProgrammingBench {
public:
    static constexpr RomCode Rom{Ds24b33FamilyCode, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xA7};

    explicit ProgrammingBench(const QByteArray &contents, const SimulatorFaults &faults = {},
                              const QByteArray &lostPacket = {})
        : simulator(time.clock(), faults)
        , link(
              [this, lostPacket](const QString &) {
                  auto port = std::make_unique<ScriptedPort>(
                      std::make_unique<SimulatorPort>(simulator, [this](std::int64_t us) {
                          time.advance(std::chrono::microseconds(us));
                      }));
                  // The first packet that matches `lostPacket` is lost: a command the chip never
                  // received.
                  port->hooks.write = [lost = lostPacket](const QByteArray &bytes) mutable {
                      if (lost.isEmpty() || bytes != lost)
                          return ScriptedPort::Delivery::Send;
                      lost.clear();
                      return ScriptedPort::Delivery::Lose;
                  };
                  return port;
              },
              time)
    {
        chip = &simulator.addChip(romWithCrc(Rom));
        chip->setMemory(std::span(reinterpret_cast<const std::uint8_t *>(contents.constData()),
                                  static_cast<std::size_t>(contents.size())));
        simulator.setCopyListener([this](const Ds24b33Model &, Ds24b33Model::CopyOutcome outcome) {
            if (outcome == Ds24b33Model::CopyOutcome::Copied && onCopy)
                onCopy(this->memory());
        });
        static_cast<void>(link.openPort(QStringLiteral("SIM")));
    }
    [[nodiscard]] static RomCode romWithCrc(RomCode rom)
    {
        rom[7] = crc8(std::span(rom.data(), 7));
        return rom;
    }
    [[nodiscard]] QByteArray memory() const
    {
        return QByteArray(reinterpret_cast<const char *>(chip->memory().data()),
                          static_cast<qsizetype>(chip->memory().size()));
    }
    [[nodiscard]] ChipProgrammer programmer(const JobSettings &settings = {})
    {
        return {link, romWithCrc(Rom), settings};
    }

    RecordingPauser time;
    GatewaySimulator simulator;
    GatewayLink link;
    Ds24b33Model *chip = nullptr;
    std::function<void(const QByteArray &memory)> onCopy;
};
