#pragma once

#include "data_file_result.h"
#include "dump_text.h"

#include <QByteArray>
#include <QByteArrayView>

// Stores the first min(bytes.size(), view size) bytes as bytes 0, 1, 2 ... of the view with
// putDumpByte; a shorter image leaves the rest of the view as it was, a longer one is cut.
// Progress moves every 16 bytes, as a share of the whole memory.
void readRawBinary(QByteArrayView bytes, const DumpResolver &view,
                   const ProgressCallback &progress = {});

// The whole view as a raw image: one byte per dump byte, getDumpByte order.
// With an extent (one bit per byte), up to the last byte in it: the length a short file had.
[[nodiscard]] QByteArray writeRawBinary(const DumpResolver &view,
                                        const ProgressCallback &progress = {},
                                        const QBitArray &extent = {});
