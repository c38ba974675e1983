#include "terminal.h"

#include <cstdio>
#include <io.h>

bool standardErrorIsTerminal()
{
    return ::_isatty(::_fileno(stderr)) != 0;
}

bool standardOutputIsTerminal()
{
    return ::_isatty(::_fileno(stdout)) != 0;
}
