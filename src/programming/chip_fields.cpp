#include "chip_fields.h"

#include "ds24b33_commands.h"

#include <QList>

#include <limits>

namespace {

[[nodiscard]] QList<FieldSpan> spansOf(const ChipFieldLayout &layout)
{
    QList<FieldSpan> spans;
    if (layout.serial)
        spans.append({ChipField::Serial, layout.serial->address, layout.serial->length});
    if (layout.romAt)
        spans.append({ChipField::Rom, *layout.romAt, ChipFieldLayout::RomLength});
    if (layout.dateAt)
        spans.append({ChipField::Date, *layout.dateAt, ChipFieldLayout::DateLength});
    if (layout.crc16)
        spans.append({ChipField::Crc16, layout.crc16->address, 2});
    return spans;
}

// Marking the bytes as covered is what makes mergedOnto take them; otherwise the chip's own bytes
// would stay in their place.
void put(MemoryImage &image, int address, const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        image.bytes[address + i] = bytes[i];
        image.covered.setBit(address + i);
    }
}

} // namespace

std::optional<ChipFieldFault> ChipFieldLayout::fault() const
{
    using Kind = ChipFieldFault::Kind;
    const QList<FieldSpan> spans = spansOf(*this);
    for (const FieldSpan &span : spans) {
        if (span.length < 1 || span.first < 0 || span.last() >= ds24b33::DataMemorySize)
            return ChipFieldFault{.kind = Kind::OutsideMemory, .span = span};
    }
    for (qsizetype i = 0; i < spans.size(); ++i) {
        for (qsizetype j = i + 1; j < spans.size(); ++j) {
            const FieldSpan &a = spans[i];
            const FieldSpan &b = spans[j];
            if (a.first <= b.last() && b.first <= a.last())
                return ChipFieldFault{.kind = Kind::Overlap, .span = a, .other = b};
        }
    }
    if (crc16) {
        const FieldSpan span{ChipField::Crc16, crc16->address, 2};
        if (crc16->from < 0 || crc16->to >= ds24b33::DataMemorySize || crc16->from > crc16->to)
            return ChipFieldFault{.kind = Kind::RangeOutsideMemory,
                                  .span = span,
                                  .from = crc16->from,
                                  .to = crc16->to};
        // The checksum cannot be part of what it sums.
        if (crc16->address <= crc16->to && crc16->from <= crc16->address + 1)
            return ChipFieldFault{.kind = Kind::ChecksumInsideRange,
                                  .span = span,
                                  .from = crc16->from,
                                  .to = crc16->to};
    }
    return std::nullopt;
}

std::optional<QByteArray> encodeSerial(std::uint64_t number, const SerialField &field)
{
    QByteArray bytes;
    switch (field.encoding) {
    case SerialEncoding::LittleEndian:
    case SerialEncoding::BigEndian:
        // Shifting a 64-bit number by 64 or more is undefined, so fields of 8 bytes and up skip
        // the test; they hold any number. For 256 in 1 byte the shift leaves 1, and the number is
        // refused.
        if (field.length < 8 && (number >> (8 * field.length)) != 0)
            return std::nullopt;
        // Built low byte first, with zeros past the eighth byte. Reversing moves the padding to
        // the front: 0x1234 in 3 bytes is 34 12 00, or 00 12 34 as big endian.
        for (int i = 0; i < field.length; ++i)
            bytes.append(static_cast<char>(i < 8 ? (number >> (8 * i)) & 0xFF : 0));
        if (field.encoding == SerialEncoding::BigEndian)
            std::reverse(bytes.begin(), bytes.end());
        return bytes;
    case SerialEncoding::Bcd: {
        const QByteArray digits = QByteArray::number(static_cast<qulonglong>(number));
        if (digits.size() > 2 * field.length)
            return std::nullopt;
        // Padding to an even count of digits lets the loop take them in pairs: 1234 in 3 bytes
        // becomes "001234", then 00 12 34.
        const QByteArray padded = digits.rightJustified(2 * field.length, '0');
        for (int i = 0; i < field.length; ++i)
            bytes.append(
                static_cast<char>(((padded[2 * i] - '0') << 4) | (padded[2 * i + 1] - '0')));
        return bytes;
    }
    case SerialEncoding::Ascii: {
        const QByteArray digits = QByteArray::number(static_cast<qulonglong>(number));
        if (digits.size() > field.length)
            return std::nullopt;
        return digits.rightJustified(field.length, '0');
    }
    }
    return std::nullopt;
}

// An invalid date formats as an empty string and so gives no bytes; put then leaves the image as
// it was.
QByteArray encodeDate(const QDate &date)
{
    const QByteArray digits = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    QByteArray bytes;
    for (int i = 0; i + 1 < digits.size(); i += 2)
        bytes.append(static_cast<char>(((digits[i] - '0') << 4) | (digits[i + 1] - '0')));
    return bytes;
}

MemoryImage withChipFields(const MemoryImage &image, const ChipFieldLayout &layout,
                           const ChipFieldValues &values)
{
    MemoryImage chip = image;
    if (layout.serial && values.serial) {
        if (const std::optional<QByteArray> bytes = encodeSerial(*values.serial, *layout.serial))
            put(chip, layout.serial->address, *bytes);
    }
    if (layout.romAt)
        put(chip, *layout.romAt,
            QByteArray(reinterpret_cast<const char *>(values.rom.data()),
                       ChipFieldLayout::RomLength));
    if (layout.dateAt)
        put(chip, *layout.dateAt, encodeDate(values.date));
    // Replaces a checksum the image may already have; without one in the layout, the image's own
    // stays. The two bytes are only marked here, so that page and difference checks count them.
    if (layout.crc16) {
        chip.crc16 = layout.crc16;
        chip.covered.setBit(layout.crc16->address);
        chip.covered.setBit(layout.crc16->address + 1);
    }
    return chip;
}

bool serialMayBeInChip(const JobResult &result, const SerialField &field)
{
    if (result.succeeded())
        return true;
    const bool failedWriting =
        result.phase == JobPhase::Writing && result.verdict == JobVerdict::OperationFailed;
    if (result.written.none() && !failedWriting)
        return false;
    // Pages are written in ascending order: a write that failed did so at the first page of the
    // plan not written.
    int failedPage = -1;
    if (failedWriting) {
        for (int page = 0; page < ds24b33::PageCount && failedPage < 0; ++page) {
            const auto bit = static_cast<std::size_t>(page);
            if (result.planned.test(bit) && !result.written.test(bit))
                failedPage = page;
        }
    }
    const int first = ds24b33::pageContaining(field.address);
    const int last = ds24b33::pageContaining(field.address + field.length - 1);
    for (int page = first; page <= last; ++page) {
        const auto bit = static_cast<std::size_t>(page);
        if (!result.planned.test(bit) || result.written.test(bit) || page == failedPage)
            return true;
    }
    return false;
}

std::uint64_t largestSerial(const SerialField &field)
{
    const auto allNines = [](int digits) {
        // 20 decimal digits hold more than 64 bits: the bits are the limit then.
        if (digits >= 20)
            return std::numeric_limits<std::uint64_t>::max();
        std::uint64_t largest = 0;
        for (int i = 0; i < digits; ++i)
            largest = largest * 10 + 9;
        return largest;
    };
    switch (field.encoding) {
    case SerialEncoding::LittleEndian:
    case SerialEncoding::BigEndian:
        return field.length >= 8 ? std::numeric_limits<std::uint64_t>::max()
                                 : (std::uint64_t{1} << (8 * field.length)) - 1;
    case SerialEncoding::Bcd:
        return allNines(2 * field.length);
    case SerialEncoding::Ascii:
        return allNines(field.length);
    }
    return 0;
}
