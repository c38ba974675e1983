#pragma once

#include <QStringList>

// The command line as text. On Unix an argument is bytes: one that is not valid UTF-8 (a file
// name from another code page) keeps each stray byte as an escape (fileNameFromBytes), so that
// the file it names is opened and logged by its real name. Call after the application object
// exists.
[[nodiscard]] QStringList commandLineArguments(int argc, char *argv[]);
