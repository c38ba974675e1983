/*
 * Copies a memory image between a plain byte array and the dump, offset for offset, with no header
 * or checksum.
 */
#include "raw_binary.h"

#include "progress_meter.h"

#include <algorithm>

void readRawBinary(QByteArrayView bytes, const DumpResolver &view, const ProgressCallback &progress)
{
    ProgressMeter meter(progress);
    const int size = view().byteCount();
    // Compared as qsizetype, so the narrowing to int happens only after the length is capped at
    // the view's size.
    const int count = static_cast<int>(std::min<qsizetype>(bytes.size(), size));
    for (int a = 0; a < count; ++a) {
        view().putDumpByte(a, static_cast<std::uint8_t>(bytes[a]));
        // With 256 bytes for a 512-byte view the last report is 240 of 512, or 46 percent.
        if (a % 16 == 0)
            meter.report(a, size);
    }
}

QByteArray writeRawBinary(const DumpResolver &view, const ProgressCallback &progress)
{
    ProgressMeter meter(progress);
    const int size = view().byteCount();
    QByteArray bytes;
    bytes.reserve(size);
    for (int a = 0; a < size; ++a) {
        bytes += static_cast<char>(view().getDumpByte(a));
        if (a % 16 == 0)
            meter.report(a, size);
    }
    return bytes;
}
