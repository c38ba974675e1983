#include "file_access.h"

#include "file_name_bytes.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[nodiscard]] bool isFifo(const QByteArray &name)
{
    struct stat info { };
    return ::stat(name.constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Waits, a bounded time, for a sign that some process writes to the FIFO: bytes to read, or a
// writer that came and went (the end of the data). A FIFO that no writer has opened since this
// reader did reports neither.
[[nodiscard]] bool writerAppears(int fd)
{
    pollfd watched{fd, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&watched, 1, FifoWriterWaitMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// The descriptor waits again on reads and writes: a reader gets everything a slow writer sends,
// and a writer everything a slow reader drains.
[[nodiscard]] bool adoptBlocking(QFile &file, int fd, QIODevice::OpenMode mode)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0
        && file.open(fd, mode, QFileDevice::AutoCloseHandle);
}

// A write into a FIFO or pipe whose reader has left raises SIGPIPE, which would end the whole
// program without a word. It is held back on this thread while writing; a write that failed
// with EPIPE takes the pending signal, so that it is never delivered.
class SigpipeHeld {
public:
    SigpipeHeld()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        // A SIGPIPE already pending before the write is not ours to take.
        m_wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~SigpipeHeld()
    {
        if (m_raised && !m_wasPending) {
            const timespec noWait{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &noWait) < 0 && errno == EINTR) { }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    SigpipeHeld(const SigpipeHeld &) = delete;
    SigpipeHeld &operator=(const SigpipeHeld &) = delete;

    void raised() { m_raised = true; }

private:
    sigset_t m_pipe{};
    sigset_t m_previous{};
    bool m_wasPending = false;
    bool m_raised = false;
};

} // namespace

ReadOpen openForReading(QFile &file, const QString &fileName, QString &error)
{
    // Without O_NONBLOCK, opening a FIFO for reading waits until a writer opens it; with it,
    // the open returns at once and the wait is ours to bound.
    const int fd =
        ::open(fileNameBytes(fileName).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = systemReason(errno);
        return ReadOpen::Failed;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0) {
        error = systemReason(errno);
        ::close(fd);
        return ReadOpen::Failed;
    }
    if (S_ISDIR(info.st_mode)) {
        error = systemReason(EISDIR);
        ::close(fd);
        return ReadOpen::Failed;
    }
    if (S_ISFIFO(info.st_mode) && !writerAppears(fd)) {
        error = QStringLiteral("nothing is writing to it");
        ::close(fd);
        return ReadOpen::NoWriter;
    }
    if (!adoptBlocking(file, fd, QIODevice::ReadOnly)) {
        error = systemReason(errno);
        ::close(fd);
        return ReadOpen::Failed;
    }
    return ReadOpen::Opened;
}

bool openInPlace(QFile &file, const QString &fileName, QString &error)
{
    // Without O_NONBLOCK, opening a FIFO for writing waits until some process opens it for
    // reading: the window would freeze for as long as nobody does. With it, that open fails
    // (ENXIO) and the save is reported as impossible.
    const QByteArray name = fileNameBytes(fileName);
    const int fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        error = reason == ENXIO && isFifo(name) ? QStringLiteral("nothing is reading from it")
                                                : systemReason(reason);
        return false;
    }
    if (!adoptBlocking(file, fd, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = systemReason(errno);
        ::close(fd);
        return false;
    }
    return true;
}

bool writeAll(QFile &file, QByteArrayView bytes, QString &error)
{
    const int fd = file.handle();
    SigpipeHeld sigpipe;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int reason = n < 0 ? errno : ENOSPC;
            if (reason == EPIPE)
                sigpipe.raised();
            error = systemReason(reason);
            return false;
        }
        done += n;
    }
    return true;
}

QString unfollowableLinkReason(const QString &fileName)
{
    const QByteArray name = fileNameBytes(fileName);
    struct stat info { };
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return {};
    // A link to a file not yet made is followed: the save creates that file.
    if (::stat(name.constData(), &info) == 0 || errno == ENOENT)
        return {};
    return systemReason(errno);
}
