#pragma once

#include "port.h"

// Each port name held by one user at a time within this program: a second open of a name that
// is open here fails as Busy, as another program's open would. The system locks a serial line
// between programs; a port made inside the program (DEMO) has no lock of its own, and the
// production station's workers and the main window on one simulated gateway would tear each
// other's packets. Names are compared in any letter case, as the registered ones are opened.
[[nodiscard]] PortFactory exclusivePortFactory(PortFactory ports);
