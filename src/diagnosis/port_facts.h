#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the system says of a serial port before anything is sent to it: whether the device is
// there, whether this account may open it, which processes hold it open, and which adapter and
// driver stand behind it. Read from the device node, /etc/group, /proc and /sys; where the system
// has none of these (Windows), the facts stay unknown.

struct PortHolder {
    qint64 pid = 0;
    QString command; // the process's name, as /proc/PID/comm has it
};

// The USB adapter behind a tty, from sysfs.
struct UsbAdapter {
    QString vendorId; // "0403", four hexadecimal digits
    QString productId; // "6001"
    QString manufacturer; // as the adapter names itself, may be empty
    QString product;
};

struct PortFacts {
    QString devicePath; // the device the name stands for, links resolved ("/dev/ttyUSB0")
    bool known = false; // false where the system tells none of this
    bool exists = false;
    bool characterDevice = false;
    bool mayOpen = false; // this account may read and write it
    QString group; // the device's group ("dialout")
    QString permissions; // "crw-rw----"
    QString userName;
    bool userInGroup = false; // the account is a member of the group
    bool groupInSession = false; // this login already has it (a new member must log in again)
    QList<PortHolder> holders; // other processes with the device open
    bool holdersComplete = true; // false when some processes could not be looked into
    QString driver; // the tty's driver ("ftdi_sio", "cp210x", "serial8250"); empty when none
    std::optional<UsbAdapter> usb;
    bool pseudoTerminal = false; // /dev/pts/N: a simulator or another program's terminal
};

// The facts of the port the name stands for (a bare name such as "ttyUSB0" is under /dev).
[[nodiscard]] PortFacts inspectPort(const QString &portName);
