/*
 * Turns an errno value into a short reason that can stand after a colon in a message: fixed
 * wording for the common failures, the system's own text for the rest.
 */
#include "file_access.h"

#include <cerrno>
#include <cstring>

QString systemReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT:
        return QStringLiteral("no such file");
    case EISDIR:
        return QStringLiteral("it is a folder");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case ENOSPC:
        return QStringLiteral("no space left on the device");
    case EFBIG:
        return QStringLiteral("the file would grow past the largest size allowed");
    case EROFS:
        return QStringLiteral("the file system is read-only");
    case EPIPE:
        return QStringLiteral("the reading end was closed before everything was written");
    // A FIFO opened for writing with no reader also gives ENXIO; openInPlace() words that case
    // itself, so it does not reach this text.
    case ENXIO:
    case ENODEV:
        return QStringLiteral("no device answers behind it");
    case EIO:
        return QStringLiteral("input/output error: the device or the disk failed");
    case ELOOP:
        return QStringLiteral("the symbolic links form a loop (or a chain too long to follow)");
    case ENOTDIR:
        return QStringLiteral("a folder in its path is not a folder");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    default:
        break;
    }
    // Anything rarer in the system's own words, which name it exactly, begun in lower case as
    // the rest of a message after a colon.
    QString text = QString::fromLocal8Bit(std::strerror(errorNumber));
    // Indexing the first character needs a text that is not empty. EINVAL, for one, lands here:
    // "Invalid argument" becomes "invalid argument".
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}
