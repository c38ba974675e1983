#include "demo_bench.h"

#include "simulator_port.h"

#include <span>

DemoBench::DemoBench(SimClock clock)
    : m_simulator(std::move(clock))
{
    const QByteArray image = demoImage();
    // imageChip() and erasedChip() look the chips up by position, so this one must be added first.
    m_simulator.addChip(romWithCrc(Ds24b33FamilyCode, ImageChipSerial))
        .setMemory(std::span(reinterpret_cast<const std::uint8_t *>(image.constData()),
                             static_cast<std::size_t>(image.size())));
    (void)m_simulator.addChip(romWithCrc(Ds24b33FamilyCode, ErasedChipSerial));
}

std::unique_ptr<Port> DemoBench::makePort()
{
    return std::make_unique<SimulatorPort>(m_simulator);
}

NamedPort DemoBench::namedPort()
{
    return {QString::fromLatin1(PortName), [this](const QString &) { return makePort(); }};
}

QByteArray DemoBench::demoImage()
{
    QByteArray image("DS24B33 demo chip - simulated 1-Wire EEPROM, 16 pages of 32 bytes.");
    // Padded or cut to exactly 64 bytes, so the pattern begins with 0x40 and is back at 0x00 at
    // address 256.
    image = image.leftJustified(64, ' ', true);
    for (int address = image.size(); address < Ds24b33Model::MemorySize; ++address)
        image += static_cast<char>(address & 0xFF);
    return image;
}
