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

void hidePasswordsInArguments(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        char *scheme = std::strstr(argv[i], "://");
        if (!scheme
            || (!std::strstr(argv[i], "postgresql://") && !std::strstr(argv[i], "postgres://")))
            continue;
        char *user = scheme + 3;
        char *at = std::strchr(user, '@');
        char *colon = std::strchr(user, ':');
        if (!at || !colon || colon > at)
            continue;
        for (char *c = colon + 1; c < at; ++c)
            *c = 'x';
    }
}
