/*
 * Asks the C library whether the descriptor behind stderr is a terminal.
 */
#include "terminal.h"

#include <cstdio>
#include <unistd.h>

bool standardErrorIsTerminal()
{
    return ::isatty(::fileno(stderr)) == 1;
}
