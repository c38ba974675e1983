#pragma once

#include "data_file_result.h"
#include "dump_text.h"

#include <QString>

// Choosing the file form. Only the last three characters of a name count, upper-cased; the dot
// plays no part ("image.hex", "image.HEX" and "imagehex" are all Intel HEX).

// Opening: a name ending in HEX is Intel HEX, anything else is raw binary.
[[nodiscard]] DataFileKind kindForOpening(const QString &fileName);

struct SaveTarget {
    QString fileName;
    DataFileKind kind = DataFileKind::RawBinary;

    friend bool operator==(const SaveTarget &, const SaveTarget &) = default;
};

// The save dialog's filter entries: 1 is "*.bin", 2 is "*.hex".
inline constexpr int BinFilterEntry = 1;
inline constexpr int HexFilterEntry = 2;

// "Save as": entry 1 writes raw binary and appends ".bin" unless the name ends in BIN; any other
// entry writes Intel HEX and appends ".hex" unless the name ends in HEX.
[[nodiscard]] SaveTarget saveAsTarget(const QString &chosenName, int filterEntry);

// "Save" to the current file: raw binary if its name ends in BIN, Intel HEX otherwise (so a
// ".dat" file opened as raw binary is saved as Intel HEX).
[[nodiscard]] DataFileKind kindForSaving(const QString &currentFileName);

// Loads a data memory file into the view that `view` resolves (the current tab's data memory
// view in the window, a plain DumpText in the command-line tool). The dump is not reset first.
[[nodiscard]] LoadResult loadDataMemoryFile(const QString &fileName, DataFileKind kind,
                                            const DumpResolver &view,
                                            const ProgressCallback &progress = {});

// Saves the view atomically: the data go to a temporary file that replaces the old one only
// once everything is on disk, so a failed save never leaves a truncated file and the previous
// file survives any failure.
[[nodiscard]] SaveStatus saveDataMemoryFile(const QString &fileName, DataFileKind kind,
                                            const DumpResolver &view,
                                            const ProgressCallback &progress = {});
