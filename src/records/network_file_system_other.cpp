#include "network_file_system.h"

QString networkFileSystemOf(const QString &)
{
    return {};
}
