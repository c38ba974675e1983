// How fast data memory files open and save. Not a test: it prints numbers (and fails only when
// the cost of reading an Intel HEX file stops growing in step with its size).
//
//   1. Intel HEX files of 10, 25 and 50 MB whose records mostly lie beyond the 512-byte memory
//      (an image for a bigger part, say): MB/s and nanoseconds per byte for each size.
//   2. A 512-byte image opened and saved as raw binary and as Intel HEX: milliseconds each.

#include "data_file.h"
#include "dump_text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int MemorySize = 512;

QByteArray hexRecord(int type, quint32 address, const QByteArray &data)
{
    QByteArray line = ':' + QByteArray::number(data.size(), 16).rightJustified(2, '0')
        + QByteArray::number(address, 16).rightJustified(4, '0')
        + QByteArray::number(type, 16).rightJustified(2, '0') + data.toHex();
    unsigned sum = static_cast<unsigned>(data.size() + (address >> 8) + (address & 0xFF) + type);
    for (char c : data)
        sum += static_cast<unsigned char>(c);
    line += QByteArray::number((0x100 - (sum & 0xFF)) & 0xFF, 16).rightJustified(2, '0');
    return line.toUpper() + "\r\n";
}

// The memory's 512 bytes first, then 16-byte records in successive 64 KiB blocks above it until
// the file reaches `bytes`, then the end record.
bool writeLargeHexFile(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray data(16, '\0');
    for (int a = 0; a < MemorySize; a += 16) {
        for (int j = 0; j < 16; ++j)
            data[j] = static_cast<char>(a + j);
        file.write(hexRecord(0, static_cast<quint32>(a), data));
    }
    quint32 block = 1;
    while (file.size() < bytes) {
        const QByteArray base = QByteArray::number(block, 16).rightJustified(4, '0');
        file.write(hexRecord(4, 0, QByteArray::fromHex(base)));
        QByteArray chunk;
        for (quint32 address = 0; address < 0x10000 && file.size() + chunk.size() < bytes;
             address += 16) {
            for (int j = 0; j < 16; ++j)
                data[j] = static_cast<char>(address + static_cast<quint32>(j) + block);
            chunk += hexRecord(0, address, data);
        }
        file.write(chunk);
        ++block;
    }
    file.write(":00000001FF\r\n");
    return file.flush();
}

// Best of `runs` timings in nanoseconds: the least disturbed by other work on the machine.
qint64 bestOf(int runs, const std::function<void()> &work)
{
    qint64 best = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const qint64 elapsed = timer.nsecsElapsed();
        best = best < 0 ? elapsed : std::min(best, elapsed);
    }
    return best;
}

// Mean time in milliseconds over `runs` repetitions.
double meanMs(int runs, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i)
        work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / runs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }

    DumpText dump(MemorySize);
    const DumpResolver view = [&dump]() -> DumpText & { return dump; };
    const ProgressCallback progress = [](int) {}; // the window would move its progress bar

    std::printf("Intel HEX files, records mostly beyond the memory (best of 3 runs):\n");
    std::vector<double> nsPerByte;
    bool loadedAll = true;
    for (const int megabytes : {10, 25, 50}) {
        const QString path = dir.filePath(QStringLiteral("large-%1.hex").arg(megabytes));
        if (!writeLargeHexFile(path, qint64{megabytes} * 1000 * 1000)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 2;
        }
        const qint64 size = QFile(path).size();
        LoadResult result;
        const qint64 ns = bestOf(
            3, [&] { result = loadDataMemoryFile(path, DataFileKind::IntelHex, view, progress); });
        loadedAll = loadedAll && result.status == LoadStatus::Loaded;
        nsPerByte.push_back(static_cast<double>(ns) / static_cast<double>(size));
        std::printf("  %2d MB: %8.1f ms  %7.1f MB/s  %5.2f ns/byte  (%s)\n", megabytes, ns / 1e6,
                    static_cast<double>(size) / 1e6 / (ns / 1e9), nsPerByte.back(),
                    result.status == LoadStatus::Loaded ? "loaded" : "NOT LOADED");
        QFile::remove(path);
    }
    // Cost per byte at 50 MB against 10 MB: 1.0 is perfectly linear.
    const double growth = nsPerByte.back() / nsPerByte.front();
    const bool linear = growth < 1.5;
    std::printf("  cost per byte, 50 MB vs 10 MB: %.2f -> %s\n", growth,
                linear ? "linear" : "NOT LINEAR");

    std::printf("512-byte image (mean of 200 runs):\n");
    const QString rawPath = dir.filePath(QStringLiteral("image.bin"));
    const QString hexPath = dir.filePath(QStringLiteral("image.hex"));
    const auto save = [&](const QString &path, DataFileKind kind) {
        if (saveDataMemoryFile(path, kind, view, progress) != SaveStatus::Saved)
            std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
    };
    const auto load = [&](const QString &path, DataFileKind kind) {
        if (loadDataMemoryFile(path, kind, view, progress).status != LoadStatus::Loaded)
            std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
    };
    const auto report = [](const char *what, double ms) {
        std::printf("  %s %.3f ms\n", what, ms);
    };
    // A save waits for the disk (the file is synced before it replaces the old one).
    report("save raw binary:", meanMs(200, [&] { save(rawPath, DataFileKind::RawBinary); }));
    report("save Intel HEX: ", meanMs(200, [&] { save(hexPath, DataFileKind::IntelHex); }));
    report("open raw binary:", meanMs(200, [&] { load(rawPath, DataFileKind::RawBinary); }));
    report("open Intel HEX: ", meanMs(200, [&] { load(hexPath, DataFileKind::IntelHex); }));

    return loadedAll && linear ? 0 : 1;
}
