#include "intel_hex.h"

#include "progress_meter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace {

// Character positions within a record line, counted from 0 (the record mark is at 0 and is
// never looked at).
constexpr qsizetype CountField = 1;
constexpr qsizetype AddressField = 3;
constexpr qsizetype TypeField = 7;
constexpr qsizetype DataField = 9;
constexpr qsizetype HeaderLength = DataField;

constexpr int BytesPerRecord = 16;

enum RecordType : std::uint32_t {
    Data = 0x00,
    EndOfFile = 0x01,
    ExtendedSegmentAddress = 0x02,
    StartSegmentAddress = 0x03,
    ExtendedLinearAddress = 0x04,
    StartLinearAddress = 0x05,
};

// Only this much of a line is ever looked at: a record holds at most 255 data bytes, so
// its last data digit is at 9 + 510. Anything longer is cut, which keeps a reader's memory
// bounded even for a file that is one endless line.
constexpr qsizetype UsefulLineLength = 1024;

// Splits text into lines: CR, LF and CR LF each end one line; text after the last line end is
// a line of its own, an empty tail is not. Text in memory is walked in place; a device is read
// in chunks, and only a line that spans two chunks is copied.
class LineReader {
public:
    explicit LineReader(QByteArrayView text)
        : m_chunk(text)
    { }
    explicit LineReader(QIODevice &device)
        : m_device(&device)
    { }

    [[nodiscard]] bool next(QByteArrayView &line)
    {
        m_line.clear();
        bool started = false;
        for (;;) {
            if (m_position == m_chunk.size() && !refill()) {
                line = m_line;
                return started;
            }
            if (m_skipLineFeed) {
                m_skipLineFeed = false;
                if (m_chunk[m_position] == '\n') {
                    ++m_position;
                    continue;
                }
            }
            started = true;
            const qsizetype size = m_chunk.size();
            qsizetype end = m_position;
            while (end < size && m_chunk[end] != '\r' && m_chunk[end] != '\n')
                ++end;
            const QByteArrayView piece = m_chunk.sliced(m_position, end - m_position);
            m_position = end;
            if (end == size) {
                keep(piece); // the line goes on in the next chunk
                continue;
            }
            m_skipLineFeed = m_chunk[end] == '\r';
            ++m_position;
            if (m_line.isEmpty()) {
                line = piece.first(std::min(piece.size(), UsefulLineLength));
            } else {
                keep(piece);
                line = m_line;
            }
            return true;
        }
    }

    [[nodiscard]] qint64 countRemaining()
    {
        qint64 lines = 0;
        QByteArrayView line;
        while (next(line))
            ++lines;
        return lines;
    }

    [[nodiscard]] bool failed() const { return m_failed; }

private:
    void keep(QByteArrayView piece)
    {
        const qsizetype room = std::max<qsizetype>(UsefulLineLength - m_line.size(), 0);
        m_line.append(piece.first(std::min(piece.size(), room)));
    }

    bool refill()
    {
        if (!m_device)
            return false;
        m_storage.resize(ChunkSize);
        const qint64 got = m_device->read(m_storage.data(), ChunkSize);
        if (got < 0)
            m_failed = true;
        m_chunk = QByteArrayView(m_storage.constData(), std::max<qint64>(got, 0));
        m_position = 0;
        return !m_chunk.isEmpty();
    }

    static constexpr qint64 ChunkSize = 1 << 16;

    QIODevice *m_device = nullptr;
    QByteArray m_storage;
    QByteArrayView m_chunk;
    qsizetype m_position = 0;
    QByteArray m_line;
    bool m_skipLineFeed = false;
    bool m_failed = false;
};

// The value of `digits` hexadecimal digits at `offset`, or nothing when the line is too short or
// a character there is not a hexadecimal digit.
[[nodiscard]] std::optional<std::uint32_t> hexField(QByteArrayView line, qsizetype offset,
                                                    int digits)
{
    if (offset + digits > line.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = hexDigitValue(line[offset + i]);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

[[nodiscard]] bool allHex(QByteArrayView characters)
{
    return std::all_of(characters.begin(), characters.end(),
                       [](char c) { return hexDigitValue(c) >= 0; });
}

void appendHexByte(QByteArray &out, std::uint8_t value)
{
    const auto digits = hexDigits(value);
    out.append(digits.data(), 2);
}

[[nodiscard]] LoadResult readRecords(LineReader &reader, qint64 lineTotal, const DumpResolver &view,
                                     const ProgressCallback &progress)
{
    ProgressMeter meter(progress);
    const std::uint64_t memorySize = static_cast<std::uint64_t>(view().byteCount());

    // The bases are 32-bit values in the file, but every address is summed in 64 bits: a record
    // far above the memory must never wrap around into it.
    std::uint64_t linearBase = 0;
    std::uint64_t segmentBase = 0;

    QByteArrayView line;
    for (qint64 k = 0; reader.next(line); ++k) {
        const int lineNumber = static_cast<int>(std::min<qint64>(k + 1, INT_MAX));
        if (line.isEmpty())
            continue;
        const LoadResult wrongFormat{LoadStatus::WrongFormat, lineNumber};

        const auto count = hexField(line, CountField, 2);
        const auto address = hexField(line, AddressField, 4);
        const auto type = hexField(line, TypeField, 2);
        if (!count || !address || !type)
            return wrongFormat;

        switch (*type) {
        case Data: {
            // Check the whole record before storing any of it: a torn line stores nothing.
            const qsizetype dataLength = qsizetype{2} * *count;
            if (line.size() < HeaderLength + dataLength)
                return wrongFormat;
            const QByteArrayView data = line.sliced(HeaderLength, dataLength);
            if (!allHex(data))
                return wrongFormat;
            const std::uint64_t start = linearBase + segmentBase + *address;
            for (std::uint32_t j = 0; j < *count; ++j) {
                const std::uint64_t target = start + j;
                if (target >= memorySize)
                    continue;
                DumpText &dump = view();
                dump.putPairDigits(static_cast<int>(target), data[2 * j], data[2 * j + 1]);
                dump.setCaret(DumpText::FirstPairColumn);
            }
            break;
        }
        case EndOfFile:
            return {LoadStatus::Loaded, lineNumber};
        case ExtendedSegmentAddress:
        case ExtendedLinearAddress: {
            const auto base = hexField(line, DataField, 4);
            if (!base)
                return wrongFormat;
            if (*type == ExtendedSegmentAddress)
                segmentBase = std::uint64_t{*base} * 16;
            else
                linearBase = std::uint64_t{*base} * 65536;
            break;
        }
        case StartSegmentAddress:
            return {LoadStatus::Segment8086, lineNumber};
        case StartLinearAddress:
            return {LoadStatus::Linear80386, lineNumber};
        default:
            return wrongFormat;
        }
        meter.report(k, lineTotal);
    }
    if (reader.failed())
        return {LoadStatus::CannotOpen, 0};
    return {LoadStatus::NoEndRecord, 0};
}

} // namespace

LoadResult readIntelHex(QIODevice &device, const DumpResolver &view,
                        const ProgressCallback &progress)
{
    // The progress bar counts lines, so count them first, then read again from the start.
    LineReader counter(device);
    const qint64 lineTotal = counter.countRemaining();
    if (counter.failed() || !device.seek(0))
        return {LoadStatus::CannotOpen, 0};
    LineReader reader(device);
    return readRecords(reader, lineTotal, view, progress);
}

LoadResult readIntelHex(QByteArrayView text, const DumpResolver &view,
                        const ProgressCallback &progress)
{
    LineReader reader(text);
    return readRecords(reader, LineReader(text).countRemaining(), view, progress);
}

QByteArray writeIntelHex(const DumpResolver &view, const ProgressCallback &progress)
{
    ProgressMeter meter(progress);
    const int size = view().byteCount();
    QByteArray out;
    // ":LLAAAATT" + 32 digits + checksum + CR LF per record, then the end record.
    out.reserve((size / BytesPerRecord + 1) * 45 + 11);

    std::uint8_t sum = 0;
    for (int a = 0; a < size; ++a) {
        if (a % BytesPerRecord == 0) {
            const auto count = static_cast<std::uint8_t>(std::min(BytesPerRecord, size - a));
            const auto high = static_cast<std::uint8_t>(a >> 8);
            const auto low = static_cast<std::uint8_t>(a & 0xFF);
            out += ':';
            appendHexByte(out, count);
            appendHexByte(out, high);
            appendHexByte(out, low);
            out += "00";
            sum = static_cast<std::uint8_t>(count + high + low);
        }

        DumpText &dump = view();
        const auto pair = dump.pairText(a);
        const std::uint8_t value = dump.GetDumpByte(a);
        // The pair goes out as it stands, so digits a file brought in lower case keep it.
        if (hexDigitValue(pair[0]) >= 0 && hexDigitValue(pair[1]) >= 0)
            out.append(pair.data(), 2);
        else
            appendHexByte(out, value);
        sum = static_cast<std::uint8_t>(sum + value);

        if ((a + 1) % BytesPerRecord == 0 || a + 1 == size) {
            appendHexByte(out, static_cast<std::uint8_t>(0x100 - sum));
            out += "\r\n";
        }
        if (a % BytesPerRecord == 0)
            meter.report(a, size);
    }
    out += ":00000001FF";
    return out;
}
