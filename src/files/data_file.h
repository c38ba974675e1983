#pragma once

#include "data_file_result.h"
#include "dump_text.h"

#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <memory>

class QFileInfo;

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

// "Save" to the current file: the same test as opening (Intel HEX if the name ends in HEX, raw
// binary otherwise), so that what is saved reads back as it was.
[[nodiscard]] DataFileKind kindForSaving(const QString &currentFileName);

// Loads a data memory file into the view that `view` resolves (the current tab's data memory
// view in the window, a plain DumpText in the command-line tool). The dump is not reset first;
// the result says which bytes the file covered.
// The file's reported size is never used: pipes, FIFOs and devices load like files, a raw image
// is read no further than the memory plus one byte, and an endless Intel HEX stream is refused.
// A FIFO that nothing writes to is refused after a short wait (CannotOpen, with the reason
// "nothing is writing to it") instead of being waited on for ever.
[[nodiscard]] LoadResult loadDataMemoryFile(const QString &fileName, DataFileKind kind,
                                            const DumpResolver &view,
                                            const ProgressCallback &progress = {});
// The same from a device that is already open (the standard input, for one).
[[nodiscard]] LoadResult loadDataMemory(QIODevice &device, DataFileKind kind,
                                        const DumpResolver &view,
                                        const ProgressCallback &progress = {});

// Saves the view. A regular file is saved atomically: the data go to a temporary file that
// replaces the old one only once everything is on disk, so a failed save never leaves a
// truncated file and the previous file survives any failure; the new file keeps the old one's
// permissions, and a symbolic link is followed and stays a link. An existing device node, FIFO
// or socket is written in place, never replaced; its write errors are reported like a file's.
// A symbolic link that cannot be followed (a loop) is refused, never replaced.
// With an extent (one bit per byte), only those bytes are written (see writeRawBinary and
// writeIntelHex); empty, the whole view.
[[nodiscard]] SaveStatus saveDataMemoryFile(const QString &fileName, DataFileKind kind,
                                            const DumpResolver &view,
                                            const ProgressCallback &progress = {},
                                            const QBitArray &extent = {});

// The same save in two steps, for a caller with long work to do before it has the bytes (the
// command-line tool reads a chip first): open() tells at once whether the target can be
// written, and nothing of the old file changes until write() has everything on disk. Dropped
// without a write, it leaves the old file as it was.
class DataFileSave {
public:
    explicit DataFileSave(const QString &fileName);
    ~DataFileSave();
    DataFileSave(const DataFileSave &) = delete;
    DataFileSave &operator=(const DataFileSave &) = delete;

    [[nodiscard]] SaveStatus open();
    [[nodiscard]] SaveStatus write(DataFileKind kind, const DumpResolver &view,
                                   const ProgressCallback &progress = {},
                                   const QBitArray &extent = {});
    // The system's reason for the last failure ("Permission denied").
    [[nodiscard]] const QString &errorString() const { return m_error; }

private:
    [[nodiscard]] SaveStatus openWhereItStands();
    [[nodiscard]] SaveStatus openAtomically(const QFileInfo &target);
    [[nodiscard]] SaveStatus failedWrite(const QString &reason);

    QString m_fileName;
    std::unique_ptr<QFileDevice> m_file; // a QSaveFile, or the QFile of a device opened in place
    QString m_error;
};
