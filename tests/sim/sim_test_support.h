/*
 * Moves whole byte sequences over a OneWireBus and builds the byte arrays and ROM codes that the
 * simulator's tests compare.
 */
#pragma once

#include "one_wire_bus.h"
#include "pauser.h"
#include "sim_clock.h"
#include "recording_pauser.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>

// The master side of a bus, byte by byte, as the tests of the chip need it.
inline void writeBytes(OneWireBus &bus, std::initializer_list<std::uint8_t> bytes)
{
    for (std::uint8_t byte : bytes)
        bus.writeByte(byte);
}

inline void writeBytes(OneWireBus &bus, const QByteArray &bytes)
{
    // char may be signed; the cast makes 0xFF go out as 255.
    for (char byte : bytes)
        bus.writeByte(static_cast<std::uint8_t>(byte));
}

[[nodiscard]] inline QByteArray readBytes(OneWireBus &bus, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(bus.readByte());
    return bytes;
}

// Copies the content, so the result may outlive the container. The elements must lie in one block
// and be one byte each, as size() is taken as the byte count.
[[nodiscard]] inline QByteArray bytesOf(const auto &container)
{
    return QByteArray(reinterpret_cast<const char *>(container.data()),
                      static_cast<qsizetype>(container.size()));
}

// 0x00, 0x01, ... count bytes from first on.
[[nodiscard]] inline QByteArray countingBytes(int first, int count)
{
    QByteArray bytes;
    // Wraps after 0xFF: three bytes from 0xFE on are FE, FF, 00.
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((first + i) & 0xFF);
    return bytes;
}

[[nodiscard]] inline RomCode romOf(std::initializer_list<std::uint8_t> bytes)
{
    // Bytes not given stay zero. The list must not be longer than a RomCode, as std::copy checks
    // no bound.
    RomCode rom{};
    std::copy(bytes.begin(), bytes.end(), rom.begin());
    return rom;
}
