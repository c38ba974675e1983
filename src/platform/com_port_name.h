#pragma once

#include <string>
#include <string_view>

// The device path Windows opens for a port name. COM ports, in any case, get the "\\.\" device
// prefix: without it CreateFile finds COM1 to COM9 (old DOS device names) but not COM10 and up.
// A name that already has a prefix, or any other name (a virtual port's own name), is left as
// it is.
[[nodiscard]] std::string comDevicePath(std::string_view portName);
