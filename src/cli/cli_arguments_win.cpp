#include "cli_arguments.h"

#include <QCoreApplication>

QStringList commandLineArguments(int, char *[])
{
    // The toolkit reads the command line as UTF-16, which spells every name the system has.
    return QCoreApplication::arguments();
}

void hidePasswordsInArguments(int, char *[])
{
    // Windows keeps the command line apart from argv: nothing of it can be changed here.
}
