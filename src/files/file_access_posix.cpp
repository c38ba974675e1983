#include "in_place_file.h"

#include <fcntl.h>
#include <unistd.h>

bool openInPlace(QFile &file, const QString &fileName)
{
    // Without O_NONBLOCK, opening a FIFO for writing waits until some process opens it for
    // reading: the window would freeze for as long as nobody does. With it, that open fails
    // (ENXIO) and the save is reported as impossible.
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Once open, writes wait as usual, so that a reader that is slow to drain a FIFO gets
    // everything instead of a short write.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0
        || !file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                      QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
