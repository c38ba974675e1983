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
// The record mark is not examined, and characters after the checksum are ignored.
// A line the reader cannot use stops the load as WrongFormat before any of it is stored: a
// field missing or not hexadecimal, a wrong checksum, or a line longer than any record (521
// characters; spaces and tabs after them do not count). So a pair only ever receives two
// hexadecimal digits, and a corrupted file is refused, not loaded. Progress moves after every 00,
// 02 and 04 record. A seekable device is read twice (the lines are counted first for the progress
// bar); a pipe or FIFO is read once, without progress, and refused once it runs past 64 MiB. A read
// error gives CannotOpen. Only one record's worth of a line is ever held, so a huge or endless file
// never needs much memory and never stalls the reader on a single line.
[[nodiscard]] LoadResult readIntelHex(QIODevice &device, const DumpResolver &view,
                                      const ProgressCallback &progress = {});
[[nodiscard]] LoadResult readIntelHex(QByteArrayView text, const DumpResolver &view,
                                      const ProgressCallback &progress = {});

// True when the text starts (after empty lines) with a whole, valid Intel HEX record line that
// begins with the record mark ':'. Raw data practically never does, so a raw image that does is
// Intel HEX text under a name that does not say so.
[[nodiscard]] bool looksLikeIntelHex(QByteArrayView start);

// The whole view as Intel HEX: records of 16 bytes (":10", address, type 00, the pairs as they
// stand in the dump, checksum, CR LF), then ":00000001FF" with no line end. For 512 bytes that
// is 32 records and 1451 bytes in all. Generated fields are upper case; the checksum is computed
// from the byte values, whatever the case of the pairs.
// With an extent (one bit per byte), only the bytes in it are written, in records that stop
// where a run of it stops: a file that held only some bytes keeps holding only those.
[[nodiscard]] QByteArray writeIntelHex(const DumpResolver &view,
                                       const ProgressCallback &progress = {},
                                       const QBitArray &extent = {});
