#include "serial_platform.h"

#include "com_port_name.h"

// com12, COM12 and \\.\COM12 open the same port.
QString devicePath(const QString &portName)
{
    return QString::fromStdString(comDevicePath(portName.toStdString()));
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
