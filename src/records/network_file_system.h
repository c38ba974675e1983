#pragma once

#include <QString>

// The kind of network file system the folder lies on ("NFS", "SMB/CIFS", …), or nothing when it
// is a local one (or the system cannot tell). SQLite's locks do not hold on those: two PCs
// writing one file there corrupt it.
[[nodiscard]] QString networkFileSystemOf(const QString &folder);
