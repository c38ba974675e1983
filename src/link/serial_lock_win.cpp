#include "serial_port.h"

// COM3, COM12 and \\.\COM12 all reach Qt as they are: it adds the \\.\ prefix itself when
// it is missing, so that COM10 and up open like COM1.
QString devicePath(const QString &portName)
{
    return portName;
}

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
