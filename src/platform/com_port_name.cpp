/*
 * Adds the device prefix to COM port names, so that com12 becomes COM12 behind it, and returns
 * other names unchanged.
 */
#include "com_port_name.h"

#include <algorithm>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isComPort(std::string_view name)
{
    // COM and one to three digits; the lower bound also keeps substr and front() below within the
    // text.
    if (name.size() < 4 || name.size() > 6)
        return false;
    const std::string_view com = name.substr(0, 3);
    const bool comLetters = (com[0] == 'C' || com[0] == 'c') && (com[1] == 'O' || com[1] == 'o')
        && (com[2] == 'M' || com[2] == 'm');
    const std::string_view number = name.substr(3);
    return comLetters && number.front() != '0'
        && std::all_of(number.begin(), number.end(), isDigit);
}

} // namespace

std::string comDevicePath(std::string_view portName)
{
    if (!isComPort(portName))
        return std::string(portName);
    return std::string("\\\\.\\COM") + std::string(portName.substr(3));
}
