#include "pty_server.h"

#include "gateway_simulator.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace {

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

void sleepMs(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

PtyServer::PtyServer(GatewaySimulator &simulator)
    : m_simulator(simulator)
{ }

PtyServer::~PtyServer()
{
    hangUp();
    removeLink();
}

bool PtyServer::open(QString &error)
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) {
        error = systemError("posix_openpt");
        return false;
    }
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        error = systemError("grantpt/unlockpt");
        return false;
    }
    // Raw both ways: a CR must not become an LF, 0x03 must not be an interrupt, nothing echoes.
    termios settings{};
    if (tcgetattr(m_master, &settings) != 0) {
        error = systemError("tcgetattr");
        return false;
    }
    cfmakeraw(&settings);
    if (tcsetattr(m_master, TCSANOW, &settings) != 0) {
        error = systemError("tcsetattr");
        return false;
    }
    const char *name = ptsname(m_master);
    if (name == nullptr) {
        error = systemError("ptsname");
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        error = systemError("open slave");
        return false;
    }
    const int flags = fcntl(m_master, F_GETFL);
    if (flags < 0 || fcntl(m_master, F_SETFL, flags | O_NONBLOCK) != 0) {
        error = systemError("fcntl");
        return false;
    }
    return true;
}

bool PtyServer::createLink(const QString &path, QString &error)
{
    const QByteArray linkName = QFile::encodeName(path);
    struct stat status { };
    if (lstat(linkName.constData(), &status) == 0) {
        if (!S_ISLNK(status.st_mode)) {
            error = QStringLiteral("%1 exists and is not a symbolic link").arg(path);
            return false;
        }
        if (unlink(linkName.constData()) != 0) {
            error = systemError("unlink");
            return false;
        }
    }
    if (symlink(QFile::encodeName(m_slavePath).constData(), linkName.constData()) != 0) {
        error = systemError("symlink");
        return false;
    }
    m_linkPath = path;
    return true;
}

PtyServer::StopReason PtyServer::run(int stopFd, QString &error)
{
    // A timed wake-up may come up to the timer slack (50 µs by default) late; a reply should
    // leave when it is due.
    (void)prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    for (;;) {
        pollfd fds[2] = {
            {m_master, static_cast<short>(POLLIN | (m_outgoing.isEmpty() ? 0 : POLLOUT)), 0},
            {stopFd, POLLIN, 0},
        };
        const std::optional<timespec> timeout = pollTimeout();
        if (ppoll(fds, 2, timeout ? &*timeout : nullptr, nullptr) < 0) {
            if (errno == EINTR)
                continue;
            error = systemError("poll");
            return StopReason::Failed;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            signalfd_siginfo signal{};
            if (m_signalHandler && ::read(stopFd, &signal, sizeof signal) == sizeof signal
                && m_signalHandler(static_cast<int>(signal.ssi_signo)))
                continue;
            return StopReason::Stopped;
        }
        if ((fds[0].revents & POLLIN) != 0)
            readPackets();
        else if ((fds[0].revents & (POLLHUP | POLLERR)) != 0)
            sleepMs(10); // no slave side open for a moment: try again shortly
        if (!writeReplies(error))
            return StopReason::Failed;
        if (m_simulator.lineGone() && !m_simulator.nextReplyDueUs() && m_outgoing.isEmpty()) {
            waitUntilRepliesTaken();
            hangUp();
            return StopReason::LineGone;
        }
    }
}

void PtyServer::readPackets()
{
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count > 0) {
            m_simulator.receive(QByteArray(buffer, count));
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno == EIO)
            sleepMs(10); // no slave side open for a moment
        return;
    }
}

bool PtyServer::writeReplies(QString &error)
{
    // Replies go out as soon as they are due: at once, or after the reply delay.
    m_outgoing += m_simulator.takeReplies();
    while (!m_outgoing.isEmpty()) {
        const ssize_t written =
            ::write(m_master, m_outgoing.constData(), static_cast<size_t>(m_outgoing.size()));
        if (written > 0) {
            m_outgoing.remove(0, written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true; // the terminal is full: poll for room
        if (written < 0 && errno == EIO)
            return true;
        error = systemError("write");
        return false;
    }
    return true;
}

std::optional<timespec> PtyServer::pollTimeout() const
{
    // To the microsecond: with physical timing a reply is due a fraction of a millisecond after
    // its packet, and rounding up to whole milliseconds would more than double the wait.
    const std::optional<std::int64_t> due = m_simulator.nextReplyDueUs();
    if (!due)
        return std::nullopt;
    const std::int64_t waitUs =
        std::clamp<std::int64_t>(*due - m_simulator.nowUs(), 0, std::int64_t{60'000'000});
    return timespec{static_cast<time_t>(waitUs / 1'000'000),
                    static_cast<long>(waitUs % 1'000'000) * 1000};
}

void PtyServer::waitUntilRepliesTaken() const
{
    // The last replies should reach the program before the line drops. The terminal hands
    // written bytes to the slave side a moment later, so an empty input queue counts only once
    // it has stayed empty for a while; the program gets a second at most.
    int quietMs = 0;
    for (int elapsedMs = 0; elapsedMs < 1000 && quietMs < 20; ++elapsedMs) {
        int waiting = 0;
        if (ioctl(m_slave, FIONREAD, &waiting) != 0)
            return;
        quietMs = waiting == 0 ? quietMs + 1 : 0;
        sleepMs(1);
    }
}

void PtyServer::hangUp()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = -1;
    m_master = -1;
}

void PtyServer::removeLink()
{
    if (m_linkPath.isEmpty())
        return;
    // Only our own link: another simulator may have taken the path over meanwhile.
    const QByteArray linkName = QFile::encodeName(m_linkPath);
    char target[4096];
    const ssize_t length = readlink(linkName.constData(), target, sizeof target - 1);
    if (length > 0 && QString::fromLocal8Bit(target, length) == m_slavePath)
        unlink(linkName.constData());
    m_linkPath.clear();
}
