/*
 * Copies a flat image into the dump and back, byte for byte in address order from address 0, with
 * progress measured against a total in bytes.
 */
#include "raw_binary.h"

#include "progress_meter.h"

#include <algorithm>

void readRawBinary(QByteArrayView bytes, const DumpResolver &view, const ProgressCallback &progress)
{
    ProgressMeter meter(progress);
    const int size = view().byteCount();
    // The smaller length is taken in qsizetype and narrowed afterwards, so an image too long for
    // an int cannot wrap.
    const int count = static_cast<int>(std::min<qsizetype>(bytes.size(), size));
    for (int a = 0; a < count; ++a) {
        view().putDumpByte(a, static_cast<std::uint8_t>(bytes[a]));
        if (a % 16 == 0)
            meter.report(a, size);
    }
}

QByteArray writeRawBinary(const DumpResolver &view, const ProgressCallback &progress,
                          const QBitArray &extent)
{
    ProgressMeter meter(progress);
    int size = view().byteCount();
    if (!extent.isEmpty()) {
        // A raw image states its bytes from the first on: up to the last one of the extent.
        int last = -1;
        for (qsizetype a = 0; a < extent.size() && a < size; ++a) {
            if (extent.testBit(a))
                last = static_cast<int>(a);
        }
        // Bits 0 and 5 set give 6 bytes, with 1 to 4 taken from the dump as well; no bit set gives
        // an empty image.
        size = last + 1;
    }
    QByteArray bytes;
    bytes.reserve(size);
    for (int a = 0; a < size; ++a) {
        bytes += static_cast<char>(view().getDumpByte(a));
        if (a % 16 == 0)
            meter.report(a, size);
    }
    return bytes;
}
