#include "in_place_file.h"

bool openInPlace(QFile &file, const QString &fileName)
{
    file.setFileName(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::ExistingOnly);
}
