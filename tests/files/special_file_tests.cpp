// Saving to and loading from things that are not regular files: device nodes, FIFOs, sockets,
// links, and streams that never end. Each case that could hang runs under a watchdog, so that a
// regression ends the test run instead of stalling it.
#include "files_test.h"
#include "files_test_support.h"

#include "data_file.h"
#include "intel_hex.h"
#include "raw_binary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

enum class Target {
    NullDevice, // a copy of /dev/null made with mknod
    FullDevice, // a copy of /dev/full: every write fails with ENOSPC
    LinkToFullDevice, // a symbolic link to that copy
    FifoWithReader,
    FifoWithoutReader,
    Socket,
    ReadOnlyFile,
};

enum class Source {
    FifoOnce, // a FIFO fed the content once, then closed
    FifoForever, // a FIFO fed the content over and over
    DevZero, // a symbolic link to /dev/zero
};

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Source)
Q_DECLARE_METATYPE(SaveStatus)

#ifdef Q_OS_UNIX
namespace {

using namespace std::chrono_literals;

QByteArray fileBytes(DataFileKind kind, DumpText &dump)
{
    return kind == DataFileKind::RawBinary ? writeRawBinary(resolverFor(dump))
                                           : writeIntelHex(resolverFor(dump));
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ends the whole test run when a step does not finish in time: a save or load that hangs would
// otherwise hang the suite, and a hung thread cannot be stopped from outside.
class Watchdog {
public:
    Watchdog(const char *what, std::chrono::seconds limit)
        : m_thread([this, what, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                std::fprintf(stderr, "FAIL! %s did not end within %lld s\n", what,
                             static_cast<long long>(limit.count()));
                std::_Exit(EXIT_FAILURE);
            }
        })
    { }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread; // last: it starts once everything it uses exists
};

// Feeds a FIFO from a thread: the content once, or (endless) over and over until the reader closes
// its end. An endless feeder gives up after 1 GiB, far more than any reader should take, so the
// test ends either way, however slow the machine; readerLeft() then tells which of the two
// stopped it.
class FifoFeeder {
public:
    FifoFeeder(const QString &path, const QByteArray &content, bool endless)
        : m_savedHandler(std::signal(SIGPIPE, SIG_IGN))
        , m_thread([this, path, content, endless] { feed(path, content, endless); })
    { }
    ~FifoFeeder()
    {
        if (m_thread.joinable())
            m_thread.join();
        std::signal(SIGPIPE, m_savedHandler);
    }
    FifoFeeder(const FifoFeeder &) = delete;
    FifoFeeder &operator=(const FifoFeeder &) = delete;

    // Waits for the feeder to stop; true when the reader closed the FIFO while it was fed.
    [[nodiscard]] bool readerLeft()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_readerLeft;
    }

private:
    void feed(const QString &path, const QByteArray &content, bool endless)
    {
        // Blocks until the reader opens its end.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        QByteArray block = content;
        while (endless && block.size() < (1 << 16))
            block += content;
        qint64 fed = 0;
        do {
            for (qsizetype done = 0; done < block.size();) {
                const ssize_t n =
                    ::write(fd, block.constData() + done, static_cast<size_t>(block.size() - done));
                if (n < 0) {
                    m_readerLeft = errno == EPIPE;
                    ::close(fd);
                    return;
                }
                done += n;
            }
            fed += block.size();
        } while (endless && fed < (qint64{1} << 30));
        ::close(fd);
    }

    void (*m_savedHandler)(int) = nullptr;
    bool m_readerLeft = false;
    std::thread m_thread;
};

// A socket file, bound for the life of the object.
class BoundSocket {
public:
    explicit BoundSocket(const QString &path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (m_fd < 0 || name.size() >= static_cast<qsizetype>(sizeof address.sun_path))
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    }
    ~BoundSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket &operator=(const BoundSocket &) = delete;

    [[nodiscard]] bool bound() const { return m_bound; }

private:
    int m_fd = -1;
    bool m_bound = false;
};

} // namespace
#endif

void FilesTest::saveKeepsWhatTheTargetIs_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<SaveStatus>("status");

    const auto raw = DataFileKind::RawBinary;
    const auto hex = DataFileKind::IntelHex;
    QTest::newRow("copy of /dev/null") << Target::NullDevice << hex << SaveStatus::Saved;
    QTest::newRow("copy of /dev/full") << Target::FullDevice << raw << SaveStatus::CannotWrite;
    QTest::newRow("link to a copy of /dev/full")
        << Target::LinkToFullDevice << hex << SaveStatus::CannotWrite;
    QTest::newRow("FIFO being read") << Target::FifoWithReader << hex << SaveStatus::Saved;
    // Waiting for a reader would freeze the program for as long as none comes.
    QTest::newRow("FIFO nobody reads")
        << Target::FifoWithoutReader << raw << SaveStatus::CannotCreate;
    QTest::newRow("socket") << Target::Socket << raw << SaveStatus::CannotCreate;
    // Refused unless this process may write it (root may); then it stays read-only.
    QTest::newRow("read-only file") << Target::ReadOnlyFile << raw << SaveStatus::Saved;
}

void FilesTest::saveKeepsWhatTheTargetIs()
{
    QFETCH(Target, target);
    QFETCH(DataFileKind, kind);
    QFETCH(SaveStatus, status);
#ifndef Q_OS_UNIX
    Q_UNUSED(target);
    Q_UNUSED(kind);
    Q_UNUSED(status);
    QSKIP("device nodes, FIFOs and sockets are made with POSIX calls");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString node = dir.filePath("node");
    const QByteArray nodeName = QFile::encodeName(node);
    const QString link = dir.filePath("link.hex");
    const QByteArray old = "the previous image";
    std::unique_ptr<BoundSocket> socket;
    switch (target) {
    case Target::NullDevice:
    case Target::FullDevice:
    case Target::LinkToFullDevice:
        if (::mknod(nodeName.constData(), S_IFCHR | 0666,
                    makedev(1, target == Target::NullDevice ? 3 : 7))
            != 0)
            QSKIP("mknod is not permitted here (it needs root)");
        if (target == Target::LinkToFullDevice)
            QVERIFY(QFile::link(node, link));
        break;
    case Target::FifoWithReader:
    case Target::FifoWithoutReader:
        QVERIFY(::mkfifo(nodeName.constData(), 0666) == 0);
        break;
    case Target::Socket:
        socket = std::make_unique<BoundSocket>(node);
        QVERIFY(socket->bound());
        break;
    case Target::ReadOnlyFile: {
        QFile file(node);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        QVERIFY(::chmod(nodeName.constData(), 0444) == 0);
        if (::access(nodeName.constData(), W_OK) != 0)
            status = SaveStatus::CannotCreate;
        break;
    }
    }
    // The reading end is opened first, without waiting for a writer; the image fits the pipe.
    const int reader = target == Target::FifoWithReader
        ? ::open(nodeName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)
        : -1;
    struct stat before { };
    QCOMPARE(::lstat(nodeName.constData(), &before), 0);
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);

    DumpText dump(512);
    storeImage(dump, patternImage());
    SaveStatus saved = SaveStatus::Saved;
    {
        const Watchdog watchdog("the save", 300s);
        saved = saveDataMemoryFile(target == Target::LinkToFullDevice ? link : node, kind,
                                   resolverFor(dump));
    }
    QCOMPARE(saved, status);

    // Nothing was renamed over the target or left beside it, and a link is still a link.
    struct stat after { };
    QCOMPARE(::lstat(nodeName.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System), entries);
    if (target == Target::LinkToFullDevice)
        QVERIFY(QFileInfo(link).isSymLink());
    if (target == Target::ReadOnlyFile) {
        QCOMPARE(contentsOf(node), status == SaveStatus::Saved ? fileBytes(kind, dump) : old);
        return;
    }
    // A special file is the very same node.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_rdev, before.st_rdev);
    if (reader >= 0) {
        QByteArray received(4096, '\0');
        const ssize_t n = ::read(reader, received.data(), static_cast<size_t>(received.size()));
        ::close(reader);
        QCOMPARE(received.left(std::max<ssize_t>(n, 0)), fileBytes(kind, dump));
    }
#endif
}

void FilesTest::loadFromStreams_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Source>("source");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<LoadResult>("result"); // line -1: wherever the stream was cut
    QTest::addColumn<QByteArray>("image");

    DumpText dump(512);
    storeImage(dump, patternImage());
    const QByteArray erased(512, '\xFF');
    QByteArray stored0 = erased;
    stored0.replace(0, 4, "\x11\x22\x33\x44");
    LoadResult rawImage;
    rawImage.bytesUsed = 512;
    LoadResult endlessRaw = rawImage;
    endlessRaw.longerThanMemory = true;

    // A stream reports its size as 0; a sane one loads all the same.
    QTest::newRow("FIFO fed an Intel HEX image")
        << "fifo.hex" << Source::FifoOnce << writeIntelHex(resolverFor(dump))
        << LoadResult{LoadStatus::Loaded, 33} << patternImage();
    QTest::newRow("FIFO fed a raw image")
        << "fifo.bin" << Source::FifoOnce << patternImage() << rawImage << patternImage();
    // Endless: one line that never ends, records that never end, an endless device.
    QTest::newRow("FIFO fed one endless line")
        << "fifo.hex" << Source::FifoForever << QByteArray("0123456789ABCDEF")
        << LoadResult{LoadStatus::WrongFormat, 1, FormatFault::LineTooLong} << erased;
    QTest::newRow("FIFO fed records for ever")
        << "fifo.hex" << Source::FifoForever << hexRecord(0, 0, "11223344") + "\r\n"
        << LoadResult{LoadStatus::WrongFormat, -1, FormatFault::StreamTooLong} << stored0;
    QTest::newRow("/dev/zero named x.hex")
        << "x.hex" << Source::DevZero << QByteArray()
        << LoadResult{LoadStatus::WrongFormat, 1, FormatFault::LineTooLong} << erased;
    QTest::newRow("/dev/zero named x.bin")
        << "x.bin" << Source::DevZero << QByteArray() << endlessRaw << QByteArray(512, '\0');
}

void FilesTest::loadFromStreams()
{
    QFETCH(QString, name);
    QFETCH(Source, source);
    QFETCH(QByteArray, content);
    QFETCH(LoadResult, result);
    QFETCH(QByteArray, image);
#ifndef Q_OS_UNIX
    Q_UNUSED(name);
    Q_UNUSED(source);
    Q_UNUSED(content);
    Q_UNUSED(result);
    Q_UNUSED(image);
    QSKIP("FIFOs and /dev/zero are POSIX");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // Declared before the feeder, so that it also watches the feeder's end.
    const Watchdog watchdog("the load", 600s);
    std::unique_ptr<FifoFeeder> feeder;
    if (source == Source::DevZero) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0666) == 0);
        feeder = std::make_unique<FifoFeeder>(path, content, source == Source::FifoForever);
    }

    DumpText dump(512);
    LoadResult loaded = loadDataMemoryFile(path, kindForOpening(path), resolverFor(dump));
    if (result.line < 0)
        loaded.line = -1; // a pipe hands out its bytes in pieces of any size
    QCOMPARE(loaded, result);
    QCOMPARE(dumpValues(dump), image);
    QCOMPARE(layoutFault(dump), QString());
    // The reader stopped on its own, while it was still being fed.
    if (source == Source::FifoForever)
        QVERIFY(feeder->readerLeft());
#endif
}
