#include "port_facts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

namespace {

[[nodiscard]] QString firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

#ifdef Q_OS_UNIX

[[nodiscard]] QString permissionText(mode_t mode)
{
    QString text = S_ISCHR(mode) ? QStringLiteral("c") : QStringLiteral("-");
    const char *letters = "rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit)
        text += (mode & (0400 >> bit)) ? QLatin1Char(letters[bit]) : QLatin1Char('-');
    return text;
}

// Whether the account is a member of the group: its primary group, or listed in the group.
[[nodiscard]] bool accountInGroup(const passwd *account, gid_t group)
{
    if (!account)
        return false;
    if (account->pw_gid == group)
        return true;
    int count = 64;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<std::size_t>(count));
        if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    groups.resize(static_cast<std::size_t>(count));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

[[nodiscard]] bool sessionHasGroup(gid_t group)
{
    if (getegid() == group)
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.end();
}

// The processes other than this one with the device open: every /proc/PID/fd/N that links to
// it. Another account's processes cannot be looked into without root. A pseudo-terminal is held
// by the program that made it too (a simulator holds both of its ends): a process that also
// holds the master side (/dev/ptmx) serves the terminal and is no competitor.
void findHolders(const QString &device, bool pseudoTerminal, PortFacts &facts)
{
    const qint64 self = getpid();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == self)
            continue;
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        if (!fds.isReadable()) {
            facts.holdersComplete = false;
            continue;
        }
        bool holds = false;
        bool serves = false;
        for (const QString &fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(fds.filePath(fd));
            holds = holds || target == device;
            serves = serves || target == QLatin1String("/dev/ptmx");
        }
        if (holds && !(pseudoTerminal && serves))
            facts.holders.append({pid, firstLine(QStringLiteral("/proc/%1/comm").arg(pid))});
    }
}

// The tty's driver and, for a USB adapter, its IDs: the tty's device in sysfs is the USB
// interface (or a port below it); the USB device with idVendor and idProduct is above.
void findAdapter(const QString &device, PortFacts &facts)
{
    const QString name = QFileInfo(device).fileName();
    const QString ttyDevice = QStringLiteral("/sys/class/tty/%1/device").arg(name);
    if (!QFileInfo::exists(ttyDevice))
        return;
    facts.driver = QFileInfo(QFileInfo(ttyDevice + QStringLiteral("/driver")).canonicalFilePath())
                       .fileName();
    QDir dir(QFileInfo(ttyDevice).canonicalFilePath());
    for (int up = 0; up < 6 && !dir.isRoot(); ++up) {
        if (QFileInfo::exists(dir.filePath(QStringLiteral("idVendor")))) {
            facts.usb = UsbAdapter{firstLine(dir.filePath(QStringLiteral("idVendor"))),
                                   firstLine(dir.filePath(QStringLiteral("idProduct"))),
                                   firstLine(dir.filePath(QStringLiteral("manufacturer"))),
                                   firstLine(dir.filePath(QStringLiteral("product")))};
            return;
        }
        if (!dir.cdUp())
            return;
    }
}

#endif

} // namespace

PortFacts inspectPort(const QString &portName)
{
    PortFacts facts;
    const QString named =
        portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
    const QString resolved = QFileInfo(named).canonicalFilePath();
    facts.devicePath = resolved.isEmpty() ? named : resolved;
#ifdef Q_OS_UNIX
    facts.known = true;
    struct stat status {};
    if (stat(facts.devicePath.toLocal8Bit().constData(), &status) != 0)
        return facts;
    facts.exists = true;
    facts.characterDevice = S_ISCHR(status.st_mode);
    facts.permissions = permissionText(status.st_mode);
    facts.mayOpen = access(facts.devicePath.toLocal8Bit().constData(), R_OK | W_OK) == 0;
    if (const group *owner = getgrgid(status.st_gid))
        facts.group = QString::fromLocal8Bit(owner->gr_name);
    const passwd *account = getpwuid(getuid());
    if (account)
        facts.userName = QString::fromLocal8Bit(account->pw_name);
    facts.userInGroup = accountInGroup(account, status.st_gid);
    facts.groupInSession = sessionHasGroup(status.st_gid);
    facts.pseudoTerminal = facts.devicePath.startsWith(QLatin1String("/dev/pts/"));
    findHolders(facts.devicePath, facts.pseudoTerminal, facts);
    findAdapter(facts.devicePath, facts);
#endif
    return facts;
}
