/*
 * Tells whether the standard error is connected to a terminal.
 */
#include "cli_console.h"

#include <cstdio>
#include <unistd.h>

bool standardErrorIsTerminal()
{
    return ::isatty(::fileno(stderr)) == 1;
}
