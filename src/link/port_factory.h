#pragma once

#include "port.h"

#include <QString>

#include <vector>

// A port offered under a name of its own beside the system's serial lines, as the built-in DEMO
// gateway is: registered like a piece of hardware and opened by its name, in any letter case.
struct NamedPort {
    QString name;
    PortFactory make;
};

// Serves each registered port by its name and hands every other name to otherPorts (if there
// are none, no port): the one place where a registered name is told from a serial line.
[[nodiscard]] PortFactory namedPortFactory(std::vector<NamedPort> registered,
                                           PortFactory otherPorts);

// The ports the programmer and the command-line tool open: the registered ones by their names,
// a serial line for every other name.
[[nodiscard]] PortFactory systemPortFactory(std::vector<NamedPort> registered);
