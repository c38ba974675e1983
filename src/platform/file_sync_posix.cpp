#include "file_sync.h"

#include <cerrno>
#include <unistd.h>

bool syncFileDescriptor(int fd)
{
    if (::fsync(fd) == 0)
        return true;
    // A pipe, a terminal or /dev/null has nothing to sync: that is no failure.
    return errno == EINVAL || errno == EROFS;
}
