#pragma once

#include "port.h"

#include <QString>

// What opening a serial line needs of the system it runs on, one file per system
// (serial_lock_posix.cpp, serial_lock_win.cpp). Only serial_port.cpp uses it.

// The path the system opens for a port name. On POSIX systems a symbolic link (a stable name
// under /dev/serial/by-id/, say) is resolved to its device: Qt's own lock file is named after
// the path, and a long path would make that name too long for the file system; every name of
// one adapter then shares one lock too. Windows names go to the system as they are.
[[nodiscard]] QString devicePath(const QString &portName);

// Takes an advisory exclusive lock on an open device, so that a second instance of the programmer
// (or another program that honours such locks) cannot use the same line. False when another
// holder has it.
[[nodiscard]] bool lockDeviceExclusively(qintptr handle);

// Qt reports both "not allowed" and "held by another program" as a permission error; tells
// which one it is for this system.
[[nodiscard]] PortFailure permissionFailure(const QString &portName);
