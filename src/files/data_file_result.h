#pragma once

#include "progress_callback.h"

#include <QBitArray>
#include <QString>

// The two forms a data memory image is kept in on disk.
enum class DataFileKind {
    RawBinary, // the bytes in address order, no header, no trailer
    IntelHex, // Intel HEX text records
};

// How a load ended. Only Loaded changes the window's status line: after a raw binary load it
// reads "Data Memory file: " and the name, after an Intel HEX load the bare name. Every other
// status leaves the status line as it was; the bytes stored before the load stopped stay.
enum class LoadStatus {
    Loaded, // raw binary read, or Intel HEX read up to its end record (type 01)
    CannotOpen, // missing, unreadable, a folder: the dump is untouched
    WrongFormat, // record type 06..FF, or a line the reader cannot use (see line and fault)
    Segment8086, // record type 03: start segment address, a file made for the 8086/80186
    Linear80386, // record type 05: start linear address, a file made for the 80386
    NoEndRecord, // the lines ran out before a type 01 record
};

// Why an Intel HEX line was unusable; the window shows one message for all of them, the
// command-line tool names the reason.
enum class FormatFault {
    None,
    Malformed, // a field missing, cut short or not hexadecimal
    BadChecksum, // the record's bytes do not add up with its checksum: a corrupted file
    UnknownType, // record type 06..FF
    LineTooLong, // longer than any record can be (521 characters, then only blanks, before the
                 // line end)
    StreamTooLong, // a pipe or device that goes on far beyond any memory image
};

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    // The 1-based line of the record that ended an Intel HEX load (the end record, a rejected
    // type, an unusable line); 0 for raw binary, CannotOpen and NoEndRecord.
    int line = 0;
    FormatFault fault = FormatFault::None; // WrongFormat only
    // Raw binary: how many bytes went into the memory, and whether the file went on beyond
    // them. It is read no further than that, so a stream's length is never needed.
    int bytesUsed = 0;
    bool longerThanMemory = false;
    // The bytes the file gave a value, one bit per byte of the view. A file states the bytes it
    // holds and nothing more: a short raw image or an Intel HEX file with gaps says nothing
    // about the rest, which the caller may keep, fill or refuse as its purpose demands.
    QBitArray covered{};
    // CannotOpen: why, in words for the user ("permission denied", "nothing is writing to it");
    // empty when a read failed after the open. nothingWriting: the file is a FIFO that nothing
    // wrote to within the wait.
    QString reason{};
    bool nothingWriting = false;

    // How the load ended; the coverage is compared on its own where it matters.
    friend bool operator==(const LoadResult &a, const LoadResult &b)
    {
        return a.status == b.status && a.line == b.line && a.fault == b.fault
            && a.bytesUsed == b.bytesUsed && a.longerThanMemory == b.longerThanMemory;
    }
};

enum class SaveStatus {
    Saved,
    CannotCreate, // the file could not be created or opened at all (missing folder, not writable)
    CannotWrite, // opened, but writing or committing it failed (a full disk, a size limit)
};
