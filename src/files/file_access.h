#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

// Opening and writing files that need not be regular files: device nodes, FIFOs, sockets,
// symbolic links. Every failure comes with the system's reason in this program's words, never
// the toolkit's "Unknown error".

// The system's reason for a failed file operation (an errno value), in this program's words:
// "no space left on the device" for ENOSPC.
[[nodiscard]] QString systemReason(int errorNumber);

// Opens a file for reading. A FIFO that nothing writes to is waited on for at most
// FifoWriterWaitMs (a writer that is being started gets that long to open its end), then
// refused with "nothing is writing to it": opening it the ordinary way would wait until a
// writer appears, and a window would freeze for as long as none does.
inline constexpr int FifoWriterWaitMs = 2000;
enum class ReadOpen {
    Opened,
    Failed, // the reason is in `error`
    NoWriter, // a FIFO that nothing wrote to, or opened for writing, within the wait
};
[[nodiscard]] ReadOpen openForReading(QFile &file, const QString &fileName, QString &error);

// Opens an existing file that is not a regular file (a device node, a FIFO, a socket) for
// writing where it stands: it is never created, renamed over or unlinked. Fails at once, rather
// than waiting, when nothing reads a FIFO; a terminal never becomes the controlling terminal.
// The file is unbuffered: write it with writeAll().
[[nodiscard]] bool openInPlace(QFile &file, const QString &fileName, QString &error);

// Writes every byte to a file opened unbuffered, however many pieces the device takes them
// in; false, with the system's reason in `error`, when it refuses some (a full device, a FIFO
// whose reader has left).
[[nodiscard]] bool writeAll(QFile &file, QByteArrayView bytes, QString &error);

// Why a name that is a symbolic link cannot be followed to a file or to the place for a new
// one (a loop of links, a folder on the way that cannot be searched); empty when it can, when
// it is no link, and when the link only points to a file not yet made.
[[nodiscard]] QString unfollowableLinkReason(const QString &fileName);
