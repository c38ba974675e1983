#pragma once

#include "data_file_result.h"
#include "dump_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

// Reads Intel HEX text into the view. A CR, an LF or a CR LF ends a line; empty lines are
// skipped. Data records (type 00) store their bytes at linear base + segment base + address + j;
// bytes that land at or beyond the end of the view are skipped. A stored byte keeps the file's
// own two digits (lower case stays lower case) and gets its character cell; the caret is then
// put on the first pair. Types 02 and 04 set the segment and linear base, 01 ends the load.
// Checksums and record marks are not checked: files from careless tools still load.
// A line whose fields are missing or not hexadecimal stops the load as WrongFormat, so a pair
// only ever receives two hexadecimal digits. Progress moves after every 00, 02 and 04 record.
// The device must be open for reading and seekable (the lines are counted first for the
// progress bar); a read error gives CannotOpen. Lines are read in chunks, and only the part of a
// line a record can use is kept, so a huge or garbage file never needs much memory.
[[nodiscard]] LoadResult readIntelHex(QIODevice &device, const DumpResolver &view,
                                      const ProgressCallback &progress = {});
[[nodiscard]] LoadResult readIntelHex(QByteArrayView text, const DumpResolver &view,
                                      const ProgressCallback &progress = {});

// The whole view as Intel HEX: records of 16 bytes (":10", address, type 00, the pairs as they
// stand in the dump, checksum, CR LF), then ":00000001FF" with no line end. For 512 bytes that
// is 32 records and 1451 bytes in all. Generated fields are upper case; the checksum is computed
// from the byte values, whatever the case of the pairs.
[[nodiscard]] QByteArray writeIntelHex(const DumpResolver &view,
                                       const ProgressCallback &progress = {});
