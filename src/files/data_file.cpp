#include "data_file.h"

#include "intel_hex.h"
#include "raw_binary.h"

#include <QFile>
#include <QSaveFile>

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
    return lastThreeUpper(currentFileName) == QLatin1String("BIN") ? DataFileKind::RawBinary
                                                                   : DataFileKind::IntelHex;
}

LoadResult loadDataMemoryFile(const QString &fileName, DataFileKind kind, const DumpResolver &view,
                              const ProgressCallback &progress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {LoadStatus::CannotOpen, 0};

    if (kind == DataFileKind::RawBinary) {
        // Only the first bytes can land in the memory; a huge file is not read past them.
        const QByteArray bytes = file.read(view().byteCount());
        if (file.error() != QFileDevice::NoError)
            return {LoadStatus::CannotOpen, 0};
        readRawBinary(bytes, view, progress);
        return {LoadStatus::Loaded, 0};
    }

    return readIntelHex(file, view, progress);
}

SaveStatus saveDataMemoryFile(const QString &fileName, DataFileKind kind, const DumpResolver &view,
                              const ProgressCallback &progress)
{
    // An empty name would make the save file create its temporary file in the working folder.
    if (fileName.isEmpty())
        return SaveStatus::CannotCreate;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return SaveStatus::CannotCreate;

    const QByteArray bytes = kind == DataFileKind::RawBinary ? writeRawBinary(view, progress)
                                                             : writeIntelHex(view, progress);
    // Flush by hand: commit() does not see an error of its own final flush and would put a
    // truncated file in place of the old one (QTBUG-75077). A QSaveFile that is not committed
    // removes its temporary file, and the old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        return SaveStatus::CannotWrite;
    return SaveStatus::Saved;
}
