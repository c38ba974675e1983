#include "serial_platform.h"

#include <QFileInfo>

#include <sys/file.h>

QString devicePath(const QString &portName)
{
    if (!portName.startsWith(QLatin1Char('/')))
        return portName; // ttyUSB0: Qt looks for it under /dev
    const QString device = QFileInfo(portName).canonicalFilePath();
    return device.isEmpty() ? portName : device;
}

bool lockDeviceExclusively(qintptr handle)
{
    return flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0;
}

// Qt refuses before it opens anything when it cannot take its lock file, for a name that does
// not exist too. When we may read and write the device, the refusal came from another holder.
PortFailure permissionFailure(const QString &portName)
{
    const QFileInfo device(
        portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName);
    if (!device.exists())
        return PortFailure::NotFound;
    return device.isReadable() && device.isWritable() ? PortFailure::Busy
                                                      : PortFailure::PermissionDenied;
}
