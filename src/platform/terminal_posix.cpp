#include "terminal.h"

#include <cstdio>
#include <unistd.h>

bool standardErrorIsTerminal()
{
    return ::isatty(::fileno(stderr)) == 1;
}

bool standardOutputIsTerminal()
{
    return ::isatty(::fileno(stdout)) == 1;
}
