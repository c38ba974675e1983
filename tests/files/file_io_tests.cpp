/*
 * Checks saving and loading of data memory files on a real file system, including what a failed
 * save leaves behind. Each test works in its own temporary folder, fills a DumpText view with
 * patternImage() where contents matter, and passes it to the load and save functions through a
 * resolver. The save tests compare folder listings or entry counts to catch stray files, and the
 * tests of failure also check that old contents or the view survive. Failures come from paths that
 * cannot hold a file and from a lowered process file size limit. The _data functions supply rows
 * to the test of the same name.
 */
#include "files_test.h"
#include "files_test_support.h"

#include "data_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// A file that cannot be opened and an empty one both give an empty array, so callers compare the
// result with contents that are not empty.
QByteArray readWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the whole array was accepted. The file is closed, and so flushed, when the function
// returns.
bool writeWhole(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything below a folder, with sizes, so that a leftover temporary file shows.
QStringList listing(const QString &folder)
{
    QStringList entries;
    // Hidden and System are needed to see dot files, broken links and special files, which a plain
    // listing leaves out.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << it.fileInfo().absoluteFilePath() + ' ' + QString::number(it.fileInfo().size());
    }
    // Directory order is not fixed, so sorting is what lets two listings be compared directly.
    entries.sort();
    return entries;
}

#ifdef Q_OS_UNIX
// Lowers this process's file size limit for the life of the object, with SIGXFSZ ignored so
// that an oversized write fails with EFBIG instead of killing the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // The signal is ignored before the limit drops, so no write can meet the limit while the
        // signal would still kill the process.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved values keeps the hard limit, so the destructor can raise the
        // soft limit again without privileges.
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Undoes the constructor in reverse order: the limit rises again before the old signal
    // handling returns.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    // A copy would restore the limit and handler a second time, perhaps while the original still
    // needs them lowered.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    [[nodiscard]] bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
    bool m_active = false;
};
#endif

} // namespace

void FilesTest::saveAndLoadFiles_data()
{
    QTest::addColumn<int>("filterEntry");
    QTest::addColumn<QString>("savedName");
    QTest::addColumn<int>("fileSize");

    QTest::newRow("*.bin") << BinFilterEntry << "image.bin" << 512;
    // The size fits 32 records of 16 bytes, each 43 characters plus a two-character line end, 32 *
    // 45 = 1440, and an 11-character end record with no line end.
    QTest::newRow("*.hex") << HexFilterEntry << "image.hex" << 1451;
}

void FilesTest::saveAndLoadFiles()
{
    QFETCH(int, filterEntry);
    QFETCH(QString, savedName);
    QFETCH(int, fileSize);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DumpText source(512);
    storeImage(source, patternImage());

    // The name is given without an extension, so the one in savedName has to come from the chosen
    // filter entry.
    const SaveTarget target = saveAsTarget(dir.filePath("image"), filterEntry);
    QCOMPARE(target.fileName, dir.filePath(savedName));
    QList<int> progress;
    QCOMPARE(saveDataMemoryFile(target.fileName, target.kind, resolverFor(source),
                                [&](int p) { progress << p; }),
             SaveStatus::Saved);
    QCOMPARE(QFileInfo(target.fileName).size(), fileSize);
    // The saved file must be the only entry, so a temporary file left beside it would fail here.
    QCOMPARE(listing(dir.path()).size(), 1);
    QVERIFY(!progress.isEmpty());
    // Equal neighbours pass, so progress may repeat a value but must not go back.
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));

    // Loading goes into a separate blank view, so a match can only come from the file. Comparing
    // the text covers addresses and characters as well as pairs.
    DumpText loaded(512);
    const LoadResult result =
        loadDataMemoryFile(target.fileName, kindForOpening(target.fileName), resolverFor(loaded));
    QCOMPARE(result.status, LoadStatus::Loaded);
    QCOMPARE(loaded.text(), source.text());
}

void FilesTest::loadUnreadableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<DataFileKind>("kind");

    QTest::newRow("missing, raw binary") << "missing.bin" << DataFileKind::RawBinary;
    QTest::newRow("missing, Intel HEX") << "missing.hex" << DataFileKind::IntelHex;
    QTest::newRow("a folder, raw binary") << "folder.bin" << DataFileKind::RawBinary;
    QTest::newRow("a folder, Intel HEX") << "folder.hex" << DataFileKind::IntelHex;
}

void FilesTest::loadUnreadableFile()
{
    QFETCH(QString, name);
    QFETCH(DataFileKind, kind);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Both folders exist in every row, but only the folder rows use them: the path is there, yet
    // it cannot be opened as a file.
    QVERIFY(QDir(dir.path()).mkdir("folder.bin"));
    QVERIFY(QDir(dir.path()).mkdir("folder.hex"));
    DumpText dump(512);
    storeImage(dump, patternImage());
    // A load that fails at opening must leave the view as it was, so it is filled first to make
    // any change visible.
    const QByteArray before = dump.text();

    QCOMPARE(loadDataMemoryFile(dir.filePath(name), kind, resolverFor(dump)),
             (LoadResult{LoadStatus::CannotOpen, 0}));
    QCOMPARE(dump.text(), before);
}

void FilesTest::saveReplacesOldContents_data()
{
    QTest::addColumn<bool>("throughLink");

    QTest::newRow("the file itself") << false;
    QTest::newRow("through a symbolic link") << true;
}

void FilesTest::saveReplacesOldContents()
{
    QFETCH(bool, throughLink);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("image.bin");
    // The old file is longer than the new 512 bytes. Overwriting without truncating would leave
    // 4488 bytes of x at the end.
    QVERIFY(writeWhole(path, QByteArray(5000, 'x')));
    const QString link = dir.filePath("link.bin");
    if (throughLink)
        QVERIFY(QFile::link(path, link));
    const QStringList before = listing(dir.path());

    DumpText dump(512);
    storeImage(dump, patternImage());
    QCOMPARE(
        saveDataMemoryFile(throughLink ? link : path, DataFileKind::RawBinary, resolverFor(dump)),
        SaveStatus::Saved);
    // The old contents are gone, nothing else is left behind, and a link stays a link.
    QCOMPARE(readWhole(path), patternImage());
    // Only the counts are compared, because the entries include sizes and the file goes from 5000
    // to 512 bytes.
    QCOMPARE(listing(dir.path()).size(), before.size());
    // Without the link row nothing exists at this path, and isSymLink() is false for that too, so
    // one check serves both rows.
    QCOMPARE(QFileInfo(link).isSymLink(), throughLink);
}

void FilesTest::saveCannotCreate_data()
{
    QTest::addColumn<QString>("relativeName");

    // The tests may run as root, for whom permission bits do not stop a write, so the folders
    // here cannot hold a file for reasons that apply to everyone.
    QTest::newRow("missing folder") << "no-such-folder/image.bin";
    QTest::newRow("a file where the folder should be") << "plain/image.hex";
    QTest::newRow("the name is a folder") << "folder.hex";
    // QDir::filePath() returns an absolute name unchanged, so this row does not go through the
    // temporary folder.
    QTest::newRow("a folder of the kernel's") << "/proc/ds24b33-image.bin";
    QTest::newRow("no name at all") << "";
}

void FilesTest::saveCannotCreate()
{
    QFETCH(QString, relativeName);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeWhole(dir.filePath("plain"), "plain file"));
    QVERIFY(QDir(dir.path()).mkdir("folder.hex"));
    const QStringList before = listing(dir.path());
    // An empty name is passed on as it is, since filePath() would turn it into the folder's own
    // path and test another case.
    const QString path =
        relativeName.isEmpty() ? QString() : QDir(dir.path()).filePath(relativeName);
    // True for the folder.hex row, where the folder must survive the failed save; in the other
    // rows nothing may appear at the path.
    const bool existedBefore = QFileInfo::exists(path);

    // Work from inside the folder, so that anything a save leaves in the working folder shows.
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    DumpText dump(512);
    QList<SaveStatus> statuses;
    for (const DataFileKind kind : {DataFileKind::RawBinary, DataFileKind::IntelHex})
        statuses << saveDataMemoryFile(path, kind, resolverFor(dump));
    // The working folder is restored before the checks, because a failing check returns at once
    // and the temporary folder is then deleted.
    QVERIFY(QDir::setCurrent(workingFolder));

    QCOMPARE(statuses, (QList<SaveStatus>{SaveStatus::CannotCreate, SaveStatus::CannotCreate}));
    QCOMPARE(listing(dir.path()), before);
    QCOMPARE(QFileInfo::exists(path), existedBefore);
    QCOMPARE(readWhole(dir.filePath("plain")), QByteArray("plain file"));
}

void FilesTest::saveCannotWriteKeepsOldFile_data()
{
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<int>("sizeLimit");

    // The kernel refuses to let a file grow past the process's size limit, the way a full
    // disk refuses: the file is created, then a write fails.
    QTest::newRow("Intel HEX past 1000 bytes") << DataFileKind::IntelHex << 1000;
    // Each limit is below the full size of its format, 512 bytes here and 1451 for Intel HEX, so
    // the save cannot finish.
    QTest::newRow("raw binary past 256 bytes") << DataFileKind::RawBinary << 256;
}

void FilesTest::saveCannotWriteKeepsOldFile()
{
    QFETCH(DataFileKind, kind);
    QFETCH(int, sizeLimit);
#ifndef Q_OS_UNIX
    Q_UNUSED(kind);
    Q_UNUSED(sizeLimit);
    QSKIP("a failing write is provoked through the POSIX file size limit");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The kind is passed explicitly, so the extension plays no part.
    const QString path = dir.filePath("image.dat");
    const QByteArray old = QByteArray("the previous image ").repeated(10);
    QVERIFY(writeWhole(path, old));
    const QStringList before = listing(dir.path());

    DumpText dump(512);
    storeImage(dump, patternImage());
    // Declared outside the block so that it can be checked after the limit is lifted.
    SaveStatus status = SaveStatus::Saved;
    {
        // The limit covers the whole process, including a test log written to a file, so the block
        // holds little more than the save.
        FileSizeLimit limit(static_cast<rlim_t>(sizeLimit));
        if (!limit.active())
            QSKIP("the file size limit cannot be lowered here");
        status = saveDataMemoryFile(path, kind, resolverFor(dump));
    }
    QCOMPARE(status, SaveStatus::CannotWrite);
    QCOMPARE(readWhole(path), old);
    // Entries carry sizes, so this rules out both a partial temporary file and a changed old one.
    QCOMPARE(listing(dir.path()), before);
#endif
}

// Uses DataFileSave directly to test open() and write() apart. Saved from open() means only that
// the target is ready; the old contents stay until write() succeeds.
void FilesTest::saveInTwoSteps()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("image.bin");
    const QByteArray old("the previous image");
    QVERIFY(writeWhole(path, old));
    const QStringList before = listing(dir.path());
    DumpText dump(512);
    storeImage(dump, patternImage());

    // A target that cannot be created says so at open(), with the system's reason.
    DataFileSave missing(dir.filePath("no-such-folder/image.bin"));
    QCOMPARE(missing.open(), SaveStatus::CannotCreate);
    QCOMPARE(missing.errorString(), QStringLiteral("No such file or directory"));

    // Opened and dropped without a write (the chip could not be read): nothing changes.
    {
        // The inner block ends the object's life before the checks, so they also cover what its
        // destructor does with an unwritten save.
        DataFileSave abandoned(path);
        QCOMPARE(abandoned.open(), SaveStatus::Saved);
    }
    QCOMPARE(readWhole(path), old);
    QCOMPARE(listing(dir.path()), before);

    // Opened, then written: the old file is replaced, nothing else is left.
    DataFileSave save(path);
    QCOMPARE(save.open(), SaveStatus::Saved);
    QCOMPARE(save.write(DataFileKind::RawBinary, resolverFor(dump)), SaveStatus::Saved);
    // The object is still alive here, so write() itself must have put the new file in place,
    // without waiting for the destructor.
    QCOMPARE(readWhole(path), patternImage());
    QCOMPARE(listing(dir.path()).size(), before.size());
}
