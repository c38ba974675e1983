#include "cli_arguments.h"

#include <QCoreApplication>

QStringList commandLineArguments(int, char *[])
{
    // The toolkit reads the command line as UTF-16, which spells every name the system has.
    return QCoreApplication::arguments();
}
