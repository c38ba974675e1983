/*
 * Turns argv into text through fileNameFromBytes(), in order, with the program name still first.
 */
#include "cli_arguments.h"

#include "file_name_bytes.h"

#include <cstring>

QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromBytes(QByteArrayView(argv[i], std::strlen(argv[i])));
    return arguments;
}
