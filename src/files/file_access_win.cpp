/*
 * Opens and writes files through QFile alone, so failures carry QFile's error text and
 * ReadOpen::NoWriter is never returned.
 */
#include "file_access.h"

ReadOpen openForReading(QFile &file, const QString &fileName, QString &error)
{
    // Named pipes are not files here: opening a file never waits for another process.
    file.setFileName(fileName);
    if (file.open(QIODevice::ReadOnly))
        return ReadOpen::Opened;
    error = file.errorString();
    return ReadOpen::Failed;
}

bool openInPlace(QFile &file, const QString &fileName, QString &error)
{
    file.setFileName(fileName);
    // ExistingOnly makes a missing file an error instead of creating it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        return true;
    error = file.errorString();
    return false;
}

bool writeAll(QFile &file, QByteArrayView bytes, QString &error)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        // Zero counts as failure too: done would not advance and the loop would never end.
        if (n <= 0) {
            error = file.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

QString unfollowableLinkReason(const QString &)
{
    // Empty means no objection, so DataFileSave::open() carries on.
    return {};
}
