#include "serial_port.h"

// Windows opens a COM port with share mode 0: the system already refuses a second holder.
bool lockDeviceExclusively(qintptr)
{
    return true;
}

// Windows has no per-user permissions on COM ports: access is denied when another program has it.
PortFailure permissionFailure(const QString &)
{
    return PortFailure::Busy;
}
