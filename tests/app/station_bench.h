#pragma once

// The simulated bench of the station window's tests: gateways with chips on their probes, each
// on a virtual clock of its own.

#include "crc8.h"
#include "gateway_simulator.h"
#include "recording_pauser.h"
#include "simulator_port.h"
#include "station_run.h"
#include "station_setup.h"

#include <QDir>
#include <QFile>

#include <array>
#include <memory>

// A set-up for the two gateways A and B: an image of `fill` bytes written into `folder`, a
// 4-byte serial at 0x20 from 500, no sound.
[[nodiscard]] inline StationSetup twoGatewaySetup(const QDir &folder, char fill)
{
    const QString image = folder.filePath(QStringLiteral("image.bin"));
    QFile file(image);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(ds24b33::DataMemorySize, fill));
    StationSetup setup;
    setup.imageFile = image;
    setup.serialOn = true;
    setup.serialAddress = 0x20;
    setup.serialLength = 4;
    setup.serialStart = 500;
    setup.ports = {QStringLiteral("A"), QStringLiteral("B")};
    setup.sound = false;
    return setup;
}

[[nodiscard]] inline RomCode chipRom(std::uint8_t serial)
{
    RomCode rom{Ds24b33FamilyCode, serial, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00};
    rom[7] = crc8(std::span(rom.data(), 7));
    return rom;
}

// Two simulated gateways, A and B, each with one chip on its probe (chips 1 and 2), on clocks of
// their own; unless both are good, the chip on B refuses every copy (write-protected), so it
// fails.
class TwoGateways {
public:
    explicit TwoGateways(bool bothGood = false)
    {
        SimulatorFaults protectedChip;
        protectedChip.writeProtected = !bothGood;
        for (int i = 0; i < 2; ++i) {
            simulators[i] = std::make_unique<GatewaySimulator>(
                times[i].clock(), i == 1 ? protectedChip : SimulatorFaults{});
            simulators[i]->addChip(chipRom(static_cast<std::uint8_t>(i + 1)));
        }
    }
    [[nodiscard]] PortFactory ports()
    {
        return [this](const QString &name) -> std::unique_ptr<Port> {
            const int i = name == QLatin1String("B") ? 1 : 0;
            return std::make_unique<SimulatorPort>(*simulators[i], [this, i](std::int64_t us) {
                times[i].advance(std::chrono::microseconds(us));
            });
        };
    }
    [[nodiscard]] StationRun::PauserFactory pausers()
    {
        return [this](int gateway) { return std::make_unique<ForwardingPauser>(times[gateway]); };
    }

    std::array<RecordingPauser, 2> times;
    std::array<std::unique_ptr<GatewaySimulator>, 2> simulators;
};
