#include "intel_hex.h"

#include "progress_meter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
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

// The longest record there is: mark, count, address, type, 255 data bytes, checksum. A line
// whose text goes on past this is no record at all, and the reader keeps no more of it, so one
// endless line (a FIFO that never stops, /dev/zero under a .hex name) ends the load at once
// instead of being read for ever. Blanks after the record are a different matter: editors and
// other tools leave spaces and tabs at line ends, and they are skipped however many there are.
constexpr qsizetype MaxLineLength = 1 + 2 + 4 + 2 + 2 * 255 + 2;

[[nodiscard]] constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A stream (a pipe, a FIFO, a device) has no size to trust and need not end. The Intel HEX of a
// whole 16 MiB flash part is about 45 MiB; a stream that goes on past this is no memory image.
constexpr qint64 StreamLimit = qint64{64} << 20;
constexpr qint64 NoLimit = std::numeric_limits<qint64>::max();

enum class LineRead {
    Line,
    TooLong, // the line ran past MaxLineLength; the rest of it is not read
    StreamTooLong, // the device went on past its byte limit
    End, // no more lines, or the device failed (see failed())
};

// Splits text into lines: CR, LF and CR LF each end one line; text after the last line end is
// a line of its own, an empty tail is not. Text in memory is walked in place; a device is read
// in chunks, and only a line that spans two chunks is copied.
class LineReader {
public:
    explicit LineReader(QByteArrayView text)
        : m_chunk(text)
    { }
    LineReader(QIODevice &device, qint64 byteLimit)
        : m_device(&device)
        , m_byteLimit(byteLimit)
    { }

    [[nodiscard]] LineRead next(QByteArrayView &line)
    {
        m_line.clear();
        bool started = false;
        bool full = false; // the line holds MaxLineLength characters: only blanks may follow
        for (;;) {
            if (m_position == m_chunk.size() && !refill()) {
                if (m_failed)
                    return LineRead::End;
                if (m_overLimit)
                    return LineRead::StreamTooLong;
                line = m_line;
                return started ? LineRead::Line : LineRead::End;
            }
            if (m_skipLineFeed) {
                m_skipLineFeed = false;
                if (m_chunk[m_position] == '\n') {
                    ++m_position;
                    continue;
                }
            }
            started = true;
            if (full) {
                while (m_position < m_chunk.size() && isBlank(m_chunk[m_position]))
                    ++m_position;
                if (m_position == m_chunk.size())
                    continue; // the blanks go on in the next chunk
                if (m_chunk[m_position] != '\r' && m_chunk[m_position] != '\n')
                    return LineRead::TooLong;
                m_skipLineFeed = m_chunk[m_position] == '\r';
                ++m_position;
                line = m_line;
                return LineRead::Line;
            }
            const qsizetype room = MaxLineLength - m_line.size();
            const qsizetype limit = std::min(m_chunk.size(), m_position + room);
            qsizetype end = m_position;
            while (end < limit && m_chunk[end] != '\r' && m_chunk[end] != '\n')
                ++end;
            const QByteArrayView piece = m_chunk.sliced(m_position, end - m_position);
            m_position = end;
            if (end == limit) {
                // The line goes on in the next chunk, or past the longest record.
                m_line.append(piece);
                full = m_line.size() == MaxLineLength;
                continue;
            }
            m_skipLineFeed = m_chunk[end] == '\r';
            ++m_position;
            if (m_line.isEmpty()) {
                line = piece;
            } else {
                m_line.append(piece);
                line = m_line;
            }
            return LineRead::Line;
        }
    }

    // Counts the lines up to the end, or up to and with a line that stops any reader.
    [[nodiscard]] qint64 countRemaining()
    {
        qint64 lines = 0;
        QByteArrayView line;
        for (LineRead read = next(line); read != LineRead::End; read = next(line)) {
            ++lines;
            if (read != LineRead::Line)
                break;
        }
        return lines;
    }

    [[nodiscard]] bool failed() const { return m_failed; }

private:
    bool refill()
    {
        if (!m_device)
            return false;
        m_storage.resize(ChunkSize);
        const qint64 got = m_device->read(m_storage.data(), ChunkSize);
        if (got < 0)
            m_failed = true;
        m_consumed += std::max<qint64>(got, 0);
        if (m_consumed > m_byteLimit) {
            m_overLimit = true;
            return false;
        }
        m_chunk = QByteArrayView(m_storage.constData(), std::max<qint64>(got, 0));
        m_position = 0;
        return !m_chunk.isEmpty();
    }

    static constexpr qint64 ChunkSize = 1 << 16;

    QIODevice *m_device = nullptr;
    qint64 m_byteLimit = NoLimit;
    qint64 m_consumed = 0;
    QByteArray m_storage;
    QByteArrayView m_chunk;
    qsizetype m_position = 0;
    QByteArray m_line;
    bool m_skipLineFeed = false;
    bool m_failed = false;
    bool m_overLimit = false;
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

void appendHexByte(QByteArray &out, std::uint8_t value)
{
    const auto digits = hexDigits(value);
    out.append(digits.data(), 2);
}

struct Record {
    std::uint32_t count = 0;
    std::uint32_t address = 0;
    std::uint32_t type = 0;
    QByteArrayView data; // 2 × count hexadecimal digits
};

// Takes a line apart and checks it whole before anything of it is used: every field present
// and hexadecimal, and the checksum right. A record whose bytes do not add up to 0 with its
// checksum has been corrupted (one mistyped digit is enough), and loading it would put a wrong
// byte into the chip that a later verify would then confirm.
[[nodiscard]] FormatFault parseRecord(QByteArrayView line, Record &record)
{
    const auto count = hexField(line, CountField, 2);
    const auto address = hexField(line, AddressField, 4);
    const auto type = hexField(line, TypeField, 2);
    if (!count || !address || !type)
        return FormatFault::Malformed;
    const qsizetype dataLength = qsizetype{2} * *count;
    const auto checksum = hexField(line, HeaderLength + dataLength, 2);
    if (!checksum)
        return FormatFault::Malformed;
    std::uint32_t sum = *count + (*address >> 8) + (*address & 0xFF) + *type + *checksum;
    for (qsizetype j = 0; j < dataLength; j += 2) {
        const auto byte = hexField(line, HeaderLength + j, 2);
        if (!byte)
            return FormatFault::Malformed;
        sum += *byte;
    }
    if ((sum & 0xFF) != 0)
        return FormatFault::BadChecksum;
    record = {*count, *address, *type, line.sliced(HeaderLength, dataLength)};
    return FormatFault::None;
}

[[nodiscard]] LoadResult readRecords(LineReader &reader, qint64 lineTotal, const DumpResolver &view,
                                     const ProgressCallback &progress)
{
    ProgressMeter meter(progress);
    const std::uint64_t memorySize = static_cast<std::uint64_t>(view().byteCount());
    QBitArray covered(static_cast<qsizetype>(memorySize));
    // Every way out reports the bytes stored so far, a failed load included.
    const auto ended = [&covered](LoadResult result) {
        result.covered = covered;
        return result;
    };

    // The bases are 32-bit values in the file, but every address is summed in 64 bits: a record
    // far above the memory must never wrap around into it.
    std::uint64_t linearBase = 0;
    std::uint64_t segmentBase = 0;

    QByteArrayView line;
    for (qint64 k = 0;; ++k) {
        const LineRead read = reader.next(line);
        if (read == LineRead::End)
            break;
        const int lineNumber = static_cast<int>(std::min<qint64>(k + 1, INT_MAX));
        auto wrongFormat = [&ended, lineNumber](FormatFault fault) {
            return ended({LoadStatus::WrongFormat, lineNumber, fault});
        };
        if (read == LineRead::TooLong)
            return wrongFormat(FormatFault::LineTooLong);
        if (read == LineRead::StreamTooLong)
            return wrongFormat(FormatFault::StreamTooLong);
        if (line.isEmpty())
            continue;

        Record record;
        if (const FormatFault fault = parseRecord(line, record); fault != FormatFault::None)
            return wrongFormat(fault);

        switch (record.type) {
        case Data: {
            const std::uint64_t start = linearBase + segmentBase + record.address;
            for (std::uint32_t j = 0; j < record.count; ++j) {
                const std::uint64_t target = start + j;
                if (target >= memorySize)
                    continue;
                DumpText &dump = view();
                dump.putPairDigits(static_cast<int>(target), record.data[2 * j],
                                   record.data[2 * j + 1]);
                dump.setCaret(dump.layout().pairPosition(0));
                covered.setBit(static_cast<qsizetype>(target));
            }
            break;
        }
        case EndOfFile:
            return ended({LoadStatus::Loaded, lineNumber});
        case ExtendedSegmentAddress:
        case ExtendedLinearAddress: {
            const auto base = hexField(record.data, 0, 4);
            if (!base)
                return wrongFormat(FormatFault::Malformed);
            if (record.type == ExtendedSegmentAddress)
                segmentBase = std::uint64_t{*base} * 16;
            else
                linearBase = std::uint64_t{*base} * 65536;
            break;
        }
        case StartSegmentAddress:
            return ended({LoadStatus::Segment8086, lineNumber});
        case StartLinearAddress:
            return ended({LoadStatus::Linear80386, lineNumber});
        default:
            return wrongFormat(FormatFault::UnknownType);
        }
        meter.report(k, lineTotal);
    }
    if (reader.failed())
        return ended({LoadStatus::CannotOpen, 0});
    return ended({LoadStatus::NoEndRecord, 0});
}

} // namespace

LoadResult readIntelHex(QIODevice &device, const DumpResolver &view,
                        const ProgressCallback &progress)
{
    // A pipe or a FIFO can be read only once and has no size: one pass, without progress.
    if (device.isSequential()) {
        LineReader reader(device, StreamLimit);
        return readRecords(reader, 0, view, progress);
    }
    // The progress bar counts lines, so count them first, then read again from the start.
    LineReader counter(device, NoLimit);
    const qint64 lineTotal = counter.countRemaining();
    if (counter.failed() || !device.seek(0))
        return {LoadStatus::CannotOpen, 0};
    LineReader reader(device, NoLimit);
    return readRecords(reader, lineTotal, view, progress);
}

LoadResult readIntelHex(QByteArrayView text, const DumpResolver &view,
                        const ProgressCallback &progress)
{
    LineReader reader(text);
    return readRecords(reader, LineReader(text).countRemaining(), view, progress);
}

bool looksLikeIntelHex(QByteArrayView start)
{
    LineReader reader(start);
    QByteArrayView line;
    while (reader.next(line) == LineRead::Line) {
        if (line.isEmpty())
            continue;
        Record record;
        return line.startsWith(':') && parseRecord(line, record) == FormatFault::None;
    }
    return false;
}

QByteArray writeIntelHex(const DumpResolver &view, const ProgressCallback &progress,
                         const QBitArray &extent)
{
    ProgressMeter meter(progress);
    const int size = view().byteCount();
    const auto inExtent = [&extent](int a) {
        return extent.isEmpty() || (a >= 0 && a < extent.size() && extent.testBit(a));
    };
    QByteArray out;
    // ":LLAAAATT" + 32 digits + checksum + CR LF per record, then the end record.
    out.reserve((size / BytesPerRecord + 1) * 45 + 11);

    std::uint8_t sum = 0;
    for (int a = 0; a < size; ++a) {
        if (!inExtent(a)) {
            if (a % BytesPerRecord == 0)
                meter.report(a, size);
            continue;
        }
        // A record begins every 16 bytes, and where a run of the extent begins; it ends at the
        // next 16-byte boundary, or where the run does.
        if (a % BytesPerRecord == 0 || !inExtent(a - 1)) {
            int run = 1;
            while (a + run < size && (a + run) % BytesPerRecord != 0 && inExtent(a + run))
                ++run;
            const auto count = static_cast<std::uint8_t>(run);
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
        const std::uint8_t value = dump.getDumpByte(a);
        // The pair goes out as it stands, so digits a file brought in lower case keep it.
        if (hexDigitValue(pair[0]) >= 0 && hexDigitValue(pair[1]) >= 0)
            out.append(pair.data(), 2);
        else
            appendHexByte(out, value);
        sum = static_cast<std::uint8_t>(sum + value);

        if ((a + 1) % BytesPerRecord == 0 || a + 1 == size || !inExtent(a + 1)) {
            appendHexByte(out, static_cast<std::uint8_t>(0x100 - sum));
            out += "\r\n";
        }
        if (a % BytesPerRecord == 0)
            meter.report(a, size);
    }
    out += ":00000001FF";
    return out;
}
