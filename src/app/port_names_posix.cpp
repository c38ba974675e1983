#include "port_names.h"

#include <QSerialPortInfo>

// Linux and macOS name their ports by device: list the ones the system reports.
QStringList systemPortNames()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    names.sort();
    return names;
}
