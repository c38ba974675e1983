#include "port_names.h"

// The familiar list of a Windows bench: COM1 to COM10, whether or not they exist right now.
QStringList systemPortNames()
{
    QStringList names;
    for (int n = 1; n <= 10; ++n)
        names << QStringLiteral("COM%1").arg(n);
    return names;
}
