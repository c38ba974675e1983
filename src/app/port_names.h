#pragma once

#include <QStringList>

// The entries of the port list: what this system calls its serial ports.
[[nodiscard]] QStringList systemPortNames();
