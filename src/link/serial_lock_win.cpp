#include "serial_port.h"

// Windows opens a COM port with share mode 0: the system already refuses a second holder.
bool lockDeviceExclusively(qintptr)
{
    return true;
}
