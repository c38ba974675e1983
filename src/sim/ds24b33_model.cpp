#include "ds24b33_model.h"

#include "crc16.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int LastOffset = Ds24b33Model::ScratchpadSize - 1;
constexpr std::uint8_t AaBit = 0x80;
constexpr std::uint8_t PfBit = 0x20;
constexpr std::uint8_t OffsetBits = 0x1F;

} // namespace

Ds24b33Model::Ds24b33Model(const RomCode &rom, SimClock clock, Ds24b33Options options)
    : RomDevice(rom)
    , m_clock(clock ? std::move(clock) : monotonicClock())
    , m_options(options)
    , m_programmingEndsUs(std::numeric_limits<std::int64_t>::min())
{
    m_memory.fill(0xFF);
    m_scratchpad.fill(0xFF);
}

void Ds24b33Model::setMemory(std::span<const std::uint8_t> image)
{
    m_memory.fill(0xFF);
    std::copy_n(image.begin(), std::min<std::size_t>(image.size(), MemorySize), m_memory.begin());
}

std::uint8_t Ds24b33Model::es() const
{
    return static_cast<std::uint8_t>((m_authorizationAccepted ? AaBit : 0)
                                     | (m_partialByte ? PfBit : 0) | (m_endingOffset & OffsetBits));
}

bool Ds24b33Model::programming() const
{
    return m_clock() < m_programmingEndsUs;
}

bool Ds24b33Model::resetPulse()
{
    if (programming())
        return false;
    return RomDevice::resetPulse();
}

void Ds24b33Model::functionSelected()
{
    m_function = Function::Command;
    m_rxByte = 0;
    m_rxBits = 0;
    m_rxCount = 0;
    m_sending = false;
    m_crc = 0;
}

bool Ds24b33Model::functionLevel() const
{
    if (programming())
        return true; // busy: the chip lets the line go
    if (m_function == Function::CopyDone)
        return (m_patternBits & 1) != 0; // 0, 1, 0, 1 ...: 0xAA read least significant bit first
    if (m_sending)
        return ((m_txByte >> m_txBits) & 1) != 0;
    return true;
}

void Ds24b33Model::functionSlot(bool lineLevel)
{
    if (programming())
        return;
    switch (m_function) {
    case Function::WaitingForReset:
        return;
    case Function::CopyDone:
        ++m_patternBits;
        return;
    default:
        break;
    }
    if (!m_sending) {
        receiveBit(lineLevel);
        return;
    }
    if (++m_txBits == 8) {
        m_txBits = 0;
        m_txByte = nextByteToSend();
    }
}

void Ds24b33Model::receiveBit(bool bit)
{
    // Data bits of Write Scratchpad that do not make up a whole byte leave the partial byte
    // flag set: the master stopped in the middle of a byte.
    if (m_function == Function::WriteScratchpad && m_rxCount >= 2 && m_rxBits == 0)
        m_partialByte = true;
    if (bit)
        m_rxByte |= static_cast<std::uint8_t>(1 << m_rxBits);
    if (++m_rxBits < 8)
        return;
    const std::uint8_t byte = m_rxByte;
    m_rxByte = 0;
    m_rxBits = 0;
    byteReceived(byte);
}

void Ds24b33Model::byteReceived(std::uint8_t byte)
{
    if (m_function == Function::Command) {
        startFunction(byte);
        return;
    }
    const int index = m_rxCount++;
    if (index == 0)
        m_sentTa1 = byte;
    else if (index == 1)
        m_sentTa2 = byte;

    switch (m_function) {
    case Function::WriteScratchpad:
        crcUpdate(byte);
        if (index == 1) {
            m_targetAddress = sentAddress();
            m_offset = m_targetAddress & OffsetBits;
            m_authorizationAccepted = false;
            // Nothing stored yet: the scratchpad holds no byte that a copy could take.
            m_endingOffset = m_offset;
            m_partialByte = true;
        } else if (index >= 2) {
            writeScratchpadByte(byte);
        }
        return;
    case Function::ReadMemory:
        if (index == 1) {
            // Read Memory overwrites TA with its own address and leaves E/S alone, so a Write
            // Scratchpad followed by a Read Memory elsewhere no longer authorizes its copy.
            m_targetAddress = sentAddress();
            m_address = m_targetAddress;
            startSending();
        }
        return;
    case Function::CopyScratchpad:
        if (index == 2)
            copyScratchpad(m_sentTa1, m_sentTa2, byte);
        return;
    default:
        return;
    }
}

std::uint16_t Ds24b33Model::sentAddress() const
{
    // The chip clears the upper seven address bits as they come in.
    return static_cast<std::uint16_t>((m_sentTa1 | (m_sentTa2 << 8)) & AddressMask);
}

void Ds24b33Model::startFunction(std::uint8_t command)
{
    m_rxCount = 0;
    m_crc = 0;
    switch (command) {
    case WriteScratchpadCommand:
        m_function = Function::WriteScratchpad;
        crcUpdate(command);
        return;
    case ReadScratchpadCommand:
        m_function = Function::ReadScratchpad;
        m_offset = m_targetAddress & OffsetBits;
        crcUpdate(command);
        startSending();
        return;
    case CopyScratchpadCommand:
        m_function = Function::CopyScratchpad;
        return;
    case ReadMemoryCommand:
        m_function = Function::ReadMemory;
        return;
    default:
        m_function = Function::WaitingForReset;
        return;
    }
}

void Ds24b33Model::writeScratchpadByte(std::uint8_t byte)
{
    std::uint8_t stored = byte;
    if (m_offset == m_options.corruptScratchpadOffset)
        stored ^= 0x01;
    m_scratchpad[static_cast<std::size_t>(m_offset)] = stored;
    m_endingOffset = m_offset;
    m_partialByte = false;
    // The scratchpad does not wrap: once its last byte is written, the chip answers with the
    // inverted CRC-16 of everything the master sent.
    if (m_offset++ == LastOffset)
        startSending();
}

void Ds24b33Model::copyScratchpad(std::uint8_t ta1, std::uint8_t ta2, std::uint8_t es)
{
    const bool authorized = ta1 == this->ta1() && ta2 == this->ta2() && es == this->es()
        && !m_partialByte && !m_options.writeProtected;
    if (!authorized) {
        // Nothing is copied and the chip lets the line go: the master reads 0xFF.
        m_function = Function::WaitingForReset;
        if (m_copyListener)
            m_copyListener(*this, CopyOutcome::Refused);
        return;
    }
    m_authorizationAccepted = true;
    const int pageStart = m_targetAddress & ~OffsetBits;
    for (int offset = m_targetAddress & OffsetBits; offset <= m_endingOffset; ++offset)
        m_memory[static_cast<std::size_t>(pageStart) + static_cast<std::size_t>(offset)] =
            m_scratchpad[static_cast<std::size_t>(offset)];
    // The chip finishes programming whatever happens on the bus; it reads 0xFF meanwhile and
    // the alternating 1 and 0 bits afterwards, until the next reset.
    const bool slowFirst = m_copyCount++ == 0 && m_options.firstProgrammingTimeUs > 0;
    m_programmingEndsUs =
        m_clock() + (slowFirst ? m_options.firstProgrammingTimeUs : m_options.programmingTimeUs);
    m_function = Function::CopyDone;
    m_patternBits = 0;
    if (m_copyListener)
        m_copyListener(*this, CopyOutcome::Copied);
}

void Ds24b33Model::startSending()
{
    m_sending = true;
    m_txIndex = 0;
    m_txBits = 0;
    m_txByte = nextByteToSend();
}

std::uint8_t Ds24b33Model::nextByteToSend()
{
    const int index = m_txIndex++;
    switch (m_function) {
    case Function::WriteScratchpad:
        if (index == 0)
            return static_cast<std::uint8_t>(~m_crc);
        if (index == 1)
            return static_cast<std::uint8_t>(~(m_crc >> 8));
        return 0xFF;
    case Function::ReadScratchpad: {
        std::uint8_t byte = 0xFF;
        const int dataEnd = 3 + (ScratchpadSize - (m_targetAddress & OffsetBits));
        if (index == 0)
            byte = ta1();
        else if (index == 1)
            byte = ta2();
        else if (index == 2)
            byte = es();
        else if (index < dataEnd)
            byte = m_scratchpad[static_cast<std::size_t>(m_offset++)];
        else if (m_options.readScratchpadCrc && index == dataEnd)
            return static_cast<std::uint8_t>(~m_crc);
        else if (m_options.readScratchpadCrc && index == dataEnd + 1)
            return static_cast<std::uint8_t>(~(m_crc >> 8));
        else
            return 0xFF;
        crcUpdate(byte);
        return byte;
    }
    case Function::ReadMemory:
        if (m_address >= MemorySize)
            return 0xFF; // past the end the chip reads 0xFF for ever
        return m_memory[m_address++];
    default:
        return 0xFF;
    }
}

void Ds24b33Model::crcUpdate(std::uint8_t byte)
{
    m_crc = crc16Update(m_crc, byte);
}
