#include "file_sync.h"

#include <io.h>

bool syncFileDescriptor(int fd)
{
    // A console cannot be committed; a log goes to a file in practice.
    return ::_commit(fd) == 0 || ::_isatty(fd) != 0;
}
