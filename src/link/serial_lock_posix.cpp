#include "serial_port.h"

#include <QFileInfo>

#include <sys/file.h>

bool lockDeviceExclusively(qintptr handle)
{
    return flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0;
}

// When we may read and write the device, the refusal came from another holder's lock.
PortFailure permissionFailure(const QString &portName)
{
    const QFileInfo device(
        portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName);
    return device.isReadable() && device.isWritable() ? PortFailure::Busy
                                                      : PortFailure::PermissionDenied;
}
