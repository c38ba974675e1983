#pragma once

#include "memory_image.h"
#include "programming_job.h"
#include "rom_code.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

// How a serial number is stored in its field of LEN bytes.
enum class SerialEncoding {
    LittleEndian, // binary, least significant byte first
    BigEndian, // binary, most significant byte first
    Bcd, // two decimal digits a byte, most significant first
    Ascii, // decimal digits, zero-padded to LEN characters
};

struct SerialField {
    int address = 0;
    int length = 0;
    SerialEncoding encoding = SerialEncoding::LittleEndian;
};

// The fields a chip gets of its own.
enum class ChipField {
    Serial,
    Rom,
    Date,
    Crc16,
};

// The bytes a field takes in the memory.
struct FieldSpan {
    ChipField field = ChipField::Serial;
    int first = 0;
    int length = 0;

    // In 64 bits: a length as long as an int can say must not wrap round to a small address.
    [[nodiscard]] std::int64_t last() const { return std::int64_t{first} + length - 1; }
};

// Why a layout of fields cannot be written.
struct ChipFieldFault {
    enum class Kind {
        OutsideMemory, // `span` does not lie inside the memory
        Overlap, // `span` and `other` share bytes
        RangeOutsideMemory, // the CRC-16's range `from`-`to` is not inside the memory
        ChecksumInsideRange, // the CRC-16 at `span` would be part of what it sums
    };
    Kind kind = Kind::OutsideMemory;
    FieldSpan span{};
    FieldSpan other{}; // Overlap
    int from = 0; // the CRC-16's range
    int to = 0;
};

// What each chip gets of its own on top of the image: a serial number, its ROM code (8 bytes in
// bus order), the UTC date (4 bytes BCD, YYYYMMDD: 2026-12-16 is 20 26 12 16), and a CRC-16
// computed last.
struct ChipFieldLayout {
    std::optional<SerialField> serial;
    std::optional<int> romAt;
    std::optional<int> dateAt;
    std::optional<Crc16Field> crc16;

    static constexpr int RomLength = 8;
    static constexpr int DateLength = 4;

    [[nodiscard]] bool any() const { return serial || romAt || dateAt || crc16; }
    // Nothing when every field lies inside the memory and no two overlap; otherwise why not.
    [[nodiscard]] std::optional<ChipFieldFault> fault() const;
};

// The bytes of a serial number in its field; nothing when the field cannot hold it.
[[nodiscard]] std::optional<QByteArray> encodeSerial(std::uint64_t number,
                                                     const SerialField &field);
[[nodiscard]] QByteArray encodeDate(const QDate &date);
// The largest number the field can hold.
[[nodiscard]] std::uint64_t largestSerial(const SerialField &field);

// The values one chip gets.
struct ChipFieldValues {
    std::optional<std::uint64_t> serial;
    RomCode rom{};
    QDate date;
};

// The image with the chip's fields written over it (and counted as covered), the CRC-16 to be
// computed over the merged memory. The serial number must fit its field (encodeSerial).
[[nodiscard]] MemoryImage withChipFields(const MemoryImage &image, const ChipFieldLayout &layout,
                                         const ChipFieldValues &values);

// Whether the chip may hold the serial number that a write ending with `result` was to put in
// `field`: a page of the field was copied, or was being copied when the job failed (the copy may
// have taken before the reply was lost), or was not to be written because the chip already held
// those bytes. When in doubt it may: a number handed to a second chip is far worse than one
// never used. A job that failed before it wrote anything cannot have put it there.
[[nodiscard]] bool serialMayBeInChip(const JobResult &result, const SerialField &field);
