/*
 * Builds port factories that try the registered names first and pass other names on, for the
 * system to serial lines.
 */
#include "port_factory.h"

#include "serial_port.h"

PortFactory namedPortFactory(std::vector<NamedPort> registered, PortFactory otherPorts)
{
    return [registered = std::move(registered),
            otherPorts = std::move(otherPorts)](const QString &name) -> std::unique_ptr<Port> {
        for (const NamedPort &port : registered) {
            // The first match wins: a later entry with the same name is never reached.
            if (name.compare(port.name, Qt::CaseInsensitive) == 0)
                return port.make(name);
        }
        return otherPorts ? otherPorts(name) : nullptr;
    };
}

PortFactory systemPortFactory(std::vector<NamedPort> registered)
{
    return namedPortFactory(std::move(registered), serialPortFactory());
}
