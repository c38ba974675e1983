#pragma once

#include "chip_programmer.h"
#include "crc8.h"
#include "gateway_commands.h"
#include "simulated_bus.h"

#include <QByteArray>

// One DS24B33 with a known ROM on the simulated bus, whose port's waits run the virtual clock
// on too: a job that waits seconds on the wire runs in milliseconds. Every copy the chip
// accepts is checked by `onCopy`.
class ProgrammingBench : public SimulatedBus {
public:
    static constexpr RomCode Rom{Ds24b33FamilyCode, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xA7};

    explicit ProgrammingBench(const QByteArray &contents, const SimulatorFaults &faults = {},
                              const QByteArray &lostPacket = {})
        : SimulatedBus(Setup{faults, lostPacket, true})
        , chip(&addChip(romWithCrc(Rom), contents))
    { }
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
        return {link(), romWithCrc(Rom), settings};
    }

    Ds24b33Model *chip = nullptr;
};
