#include "data_file.h"

#include "file_access.h"
#include "file_name_bytes.h"
#include "intel_hex.h"
#include "raw_binary.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

[[nodiscard]] QString lastThreeUpper(const QString &fileName)
{
    return fileName.right(3).toUpper();
}

} // namespace

DataFileKind kindForOpening(const QString &fileName)
{
    return lastThreeUpper(fileName) == QLatin1String("HEX") ? DataFileKind::IntelHex
                                                            : DataFileKind::RawBinary;
}

SaveTarget saveAsTarget(const QString &chosenName, int filterEntry)
{
    if (filterEntry == BinFilterEntry) {
        if (lastThreeUpper(chosenName) == QLatin1String("BIN"))
            return {chosenName, DataFileKind::RawBinary};
        return {chosenName + QLatin1String(".bin"), DataFileKind::RawBinary};
    }
    if (lastThreeUpper(chosenName) == QLatin1String("HEX"))
        return {chosenName, DataFileKind::IntelHex};
    return {chosenName + QLatin1String(".hex"), DataFileKind::IntelHex};
}

DataFileKind kindForSaving(const QString &currentFileName)
{
    // The same test as opening, so that a file saved under its own name is read back in the
    // form it was written in: a ".dat" image stays raw binary.
    return kindForOpening(currentFileName);
}

namespace {

// Up to `limit` bytes, however the device hands them out: a pipe gives what has arrived so far,
// so one read is not enough, and its reported size (0) means nothing. Empty on a read error.
[[nodiscard]] std::optional<QByteArray> readUpTo(QIODevice &file, qint64 limit)
{
    QByteArray bytes(limit, Qt::Uninitialized);
    qint64 got = 0;
    while (got < limit) {
        const qint64 n = file.read(bytes.data() + got, limit - got);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

[[nodiscard]] QByteArray fileBytes(DataFileKind kind, const DumpResolver &view,
                                   const ProgressCallback &progress, const QBitArray &extent)
{
    return kind == DataFileKind::RawBinary ? writeRawBinary(view, progress, extent)
                                           : writeIntelHex(view, progress, extent);
}

} // namespace

DataFileSave::DataFileSave(const QString &fileName)
    : m_fileName(fileName)
{ }

DataFileSave::~DataFileSave() = default;

SaveStatus DataFileSave::open()
{
    // An empty name would make the save file create its temporary file in the working folder.
    if (m_fileName.isEmpty()) {
        m_error = QStringLiteral("no file name");
        return SaveStatus::CannotCreate;
    }
    // A link that cannot be followed (a loop) is refused: the save would otherwise replace the
    // link itself with a regular file.
    if (const QString linkReason = unfollowableLinkReason(m_fileName); !linkReason.isEmpty()) {
        m_error = linkReason;
        return SaveStatus::CannotCreate;
    }
    // A name with bytes that are no UTF-8 (given on the command line) cannot be spelled by the
    // toolkit's file functions: the save would create a file of another name.
    if (hasEscapedBytes(m_fileName)) {
        m_error = QStringLiteral("its name is not UTF-8 text, and only such names can be saved");
        return SaveStatus::CannotCreate;
    }
    // QFileInfo follows symbolic links: a link to a device is written in place as well.
    const QFileInfo target(m_fileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        return openWhereItStands();
    return openAtomically(target);
}

// A device node, a FIFO or a socket is written where it stands: replacing it with a regular
// file would turn a copy of /dev/null into a file that fills the disk, cut a FIFO from its
// reader, and, run as root, replace the system's own device.
SaveStatus DataFileSave::openWhereItStands()
{
    auto file = std::make_unique<QFile>();
    if (!openInPlace(*file, m_fileName, m_error))
        return SaveStatus::CannotCreate;
    m_file = std::move(file);
    return SaveStatus::Saved;
}

// A regular file (or a new one) is saved atomically: the data go to a temporary file that
// replaces the old one only once everything is on disk. A symbolic link is followed: the file
// it points to is replaced and the link stays a link.
SaveStatus DataFileSave::openAtomically(const QFileInfo &target)
{
    auto file = std::make_unique<QSaveFile>(target.filePath());
    if (!file->open(QIODevice::WriteOnly)) {
        m_error = file->errorString();
        return SaveStatus::CannotCreate;
    }
    // The replacement keeps the old file's permissions: a read-only or private image stays so.
    // The "User" flags say what this process may do (root may write anything), not the mode,
    // and Qt would turn them into owner bits.
    if (target.exists()) {
        constexpr QFileDevice::Permissions ThisProcess =
            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        file->setPermissions(target.permissions() & ~ThisProcess);
    }
    m_file = std::move(file);
    return SaveStatus::Saved;
}

SaveStatus DataFileSave::write(DataFileKind kind, const DumpResolver &view,
                               const ProgressCallback &progress, const QBitArray &extent)
{
    if (!m_file)
        return SaveStatus::CannotCreate;
    const QByteArray bytes = fileBytes(kind, view, progress, extent);
    if (auto *atomic = qobject_cast<QSaveFile *>(m_file.get())) {
        // Flush by hand: commit() does not see an error of its own final flush and would put a
        // truncated file in place of the old one (QTBUG-75077). A QSaveFile that is not
        // committed removes its temporary file, and the old file stays as it was.
        if (atomic->write(bytes) != bytes.size() || !atomic->flush() || !atomic->commit())
            return failedWrite(atomic->errorString());
    } else {
        // A device or FIFO: written by hand, so that the reason of a refused write (ENOSPC,
        // a reader that left) is the system's, and no close can clear it.
        QString reason;
        if (!writeAll(*static_cast<QFile *>(m_file.get()), bytes, reason))
            return failedWrite(reason);
        m_file->close();
    }
    m_file.reset();
    return SaveStatus::Saved;
}

SaveStatus DataFileSave::failedWrite(const QString &reason)
{
    m_error = reason;
    m_file.reset();
    return SaveStatus::CannotWrite;
}

LoadResult loadDataMemory(QIODevice &device, DataFileKind kind, const DumpResolver &view,
                          const ProgressCallback &progress)
{
    if (kind == DataFileKind::IntelHex)
        return readIntelHex(device, view, progress);

    // Only the first bytes can land in the memory; one more tells whether the file went on, and
    // nothing past it is read, however long the file or stream (/dev/zero) is.
    const int memorySize = view().byteCount();
    const std::optional<QByteArray> bytes = readUpTo(device, qint64{memorySize} + 1);
    if (!bytes)
        return {LoadStatus::CannotOpen, 0};
    readRawBinary(*bytes, view, progress);
    LoadResult result;
    result.bytesUsed = static_cast<int>(std::min<qsizetype>(bytes->size(), memorySize));
    result.longerThanMemory = bytes->size() > memorySize;
    result.covered = QBitArray(memorySize);
    result.covered.fill(true, 0, result.bytesUsed);
    return result;
}

LoadResult loadDataMemoryFile(const QString &fileName, DataFileKind kind, const DumpResolver &view,
                              const ProgressCallback &progress)
{
    QFile file;
    QString reason;
    if (const ReadOpen opened = openForReading(file, fileName, reason);
        opened != ReadOpen::Opened) {
        LoadResult failed{LoadStatus::CannotOpen, 0};
        failed.reason = reason;
        failed.nothingWriting = opened == ReadOpen::NoWriter;
        return failed;
    }
    return loadDataMemory(file, kind, view, progress);
}

SaveStatus saveDataMemoryFile(const QString &fileName, DataFileKind kind, const DumpResolver &view,
                              const ProgressCallback &progress, const QBitArray &extent)
{
    DataFileSave save(fileName);
    if (const SaveStatus opened = save.open(); opened != SaveStatus::Saved)
        return opened;
    return save.write(kind, view, progress, extent);
}
