#pragma once

#include "data_memory.h"
#include "ds24b33_commands.h"

#include <QBitArray>
#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>

// A checksum kept in the memory: the 1-Wire CRC-16 of the bytes `from` to `to` (both
// included), inverted, low byte first at `address`, as the chip itself sends it after a Write
// Scratchpad. It is computed over what the chip is meant to hold, its own bytes included.
struct Crc16Field {
    int address = 0;
    int from = 0;
    int to = 0;

    [[nodiscard]] QByteArray valueOver(const QByteArray &memory) const;
};

// What an image file says about a chip's memory: a value for each byte it covers, and nothing
// about the others.
struct MemoryImage {
    QByteArray bytes; // 512 values; 0xFF where the file says nothing
    QBitArray covered; // 512 bits
    // Computed last, over the merged memory; its two bytes count as covered.
    std::optional<Crc16Field> crc16{};

    // Every byte given: an image as the window holds it.
    [[nodiscard]] static MemoryImage whole(const QByteArray &bytes);

    [[nodiscard]] int coveredCount() const { return static_cast<int>(covered.count(true)); }
    [[nodiscard]] bool coversWholePage(int page) const;
    // The pages of which the image covers at least one byte.
    [[nodiscard]] PageMask touchedPages() const;
    // The pages the checksum sums over (none without one): what it is computed from must be
    // known as surely as the bytes the image covers.
    [[nodiscard]] PageMask summedPages() const;
    // What the chip should hold: the file's bytes where it has them, the chip's elsewhere, then
    // the checksum.
    [[nodiscard]] QByteArray mergedOnto(const QByteArray &chip) const;
};

// The bytes of one page of a memory image.
[[nodiscard]] QByteArray pageBytes(const QByteArray &memory, int page);

// The pages whose 32 bytes differ between the two images.
[[nodiscard]] PageMask differingPages(const QByteArray &wanted, const QByteArray &present);

[[nodiscard]] PageMask onePage(int page);

// One byte that is not what it should be.
struct ByteDifference {
    int address = 0;
    std::uint8_t expected = 0;
    std::uint8_t found = 0;
};

// Every byte that differs, among those `which` marks (all when it is empty).
[[nodiscard]] QList<ByteDifference> differences(const QByteArray &expected, const QByteArray &found,
                                                const QBitArray &which = {});
