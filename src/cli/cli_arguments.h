#pragma once

#include <QStringList>

// The command line as text. On Unix an argument is bytes: one that is not valid UTF-8 (a file
// name from another code page) keeps each stray byte as an escape (fileNameFromBytes), so that
// the file it names is opened and logged by its real name. Call after the application object
// exists.
[[nodiscard]] QStringList commandLineArguments(int argc, char *argv[]);

// Overwrites, in the process's own argument strings, the password of a database address
// (postgresql://user:PASSWORD@host/...) with x's, so that ps and /proc/PID/cmdline no longer show
// it once the command line has been read. (Where the system keeps no such copy, nothing.)
void hidePasswordsInArguments(int argc, char *argv[]);
