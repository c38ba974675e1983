#include "serial_port.h"

#include <sys/file.h>

bool lockDeviceExclusively(qintptr handle)
{
    return flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0;
}
