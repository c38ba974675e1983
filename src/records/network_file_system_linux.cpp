#include "network_file_system.h"

#include <QFile>

#include <sys/vfs.h>

#include <array>
#include <utility>

QString networkFileSystemOf(const QString &folder)
{
    struct statfs info { };
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return {};
    // The magic numbers of linux/magic.h and of the file systems' own sources.
    static constexpr std::array<std::pair<unsigned long, const char *>, 9> Network{{
        {0x6969, "NFS"},
        {0x517B, "SMB"},
        {0xFF534D42, "SMB/CIFS"},
        {0xFE534D42, "SMB2"},
        {0x01021997, "9P"},
        {0x5346414F, "AFS"},
        {0x73757245, "Coda"},
        {0x00C36400, "Ceph"},
        {0x564C, "NCP"},
    }};
    const auto magic = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL;
    for (const auto &[number, name] : Network) {
        if (magic == number)
            return QString::fromLatin1(name);
    }
    return {};
}
