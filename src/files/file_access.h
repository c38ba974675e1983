#pragma once

#include <QFile>
#include <QString>

// Opens an existing file that is not a regular file (a device node, a FIFO, a socket) for
// writing where it stands: it is never created, renamed over or unlinked. Fails at once, rather
// than waiting, when nothing reads a FIFO; a terminal never becomes the controlling terminal.
[[nodiscard]] bool openInPlace(QFile &file, const QString &fileName);
