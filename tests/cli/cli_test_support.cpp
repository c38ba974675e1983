/*
 * Helpers for the end-to-end tests: they run the command line tool as a process with its streams
 * captured, make test images and files, and keep a temporary folder with a simulator. A test
 * usually fills a CliWorkspace, starts its simulator, hands its port to runCli() and compares the
 * CliRun it gets. Failures come back as values, a false, an empty array or exit code -1, and it is
 * the test that reports them.
 */
#include "cli_test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int RunLimitMs = 180'000;

} // namespace

QString durationsMarked(const QString &text)
{
    // The seconds after "min" stop at 59, so a wrongly formed " in 1 min 72 s" stays in the text
    // and fails the comparison.
    static const QRegularExpression duration(
        QStringLiteral(" in (?:\\d+\\.\\d s|\\d+ min [1-5]?\\d s)(?=\\n|$|;)"));
    return QString(text).replace(duration, Took);
}

QByteArray CliRun::describe() const
{
    return "exit code " + QByteArray::number(exitCode) + "\nstdout:\n" + out + "\nstderr:\n" + err;
}

CliRun runCli(const QStringList &arguments, const CliStreams &streams)
{
    QProcess process;
    if (!streams.outputFile.isEmpty())
        process.setStandardOutputFile(streams.outputFile);
    process.start(QStringLiteral(CLI_PATH), arguments);
    CliRun run;
    if (!process.waitForStarted(10'000))
        return run;
    process.write(streams.input);
    // Gives the tool the end of its standard input; a command reading from it would otherwise wait
    // until the time limit.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(RunLimitMs);
    if (!finished)
        process.kill();
    // Collects a process that was just killed; after a normal end it returns at once.
    process.waitForFinished(5000);
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    if (finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

QByteArray patternImage(int seed)
{
    QByteArray image;
    // The remainder by 251 keeps each byte at 250 or less, so 0xFF cannot occur; a / 32 adds the
    // page number. With seed 1, address 32 gives (224 + 31 + 1) % 251 = 5.
    for (int a = 0; a < 512; ++a)
        image += static_cast<char>((a * 7 + seed * 31 + a / 32) % 251);
    return image;
}

QByteArray withChangedBytes(QByteArray image, std::initializer_list<int> addresses)
{
    // An address listed twice would be flipped back to its old value.
    for (int address : addresses)
        image[address] = static_cast<char>(image[address] ^ 0x01);
    return image;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString savedChipFile(const QString &dir, const QString &rom16)
{
    return QDir(dir).filePath(rom16 + QStringLiteral(".bin"));
}

bool CliWorkspace::write(const QString &name, const QByteArray &bytes)
{
    if (!m_dir.isValid())
        return fail("no temporary folder: " + m_dir.errorString().toUtf8());
    if (!writeFile(filePath(name), bytes))
        return fail("could not write " + filePath(name).toUtf8());
    return true;
}

bool CliWorkspace::startSimulator(const QStringList &arguments)
{
    if (!m_dir.isValid())
        return fail("no temporary folder: " + m_dir.errorString().toUtf8());
    if (!m_simulator.start(arguments))
        return fail("the simulator did not start with " + arguments.join(' ').toUtf8());
    return true;
}

bool CliWorkspace::startOneChip(const QByteArray &chip, const QStringList &more)
{
    // The && keeps the order: the simulator loads chip.bin, so the file has to be written first.
    return write(QStringLiteral("chip.bin"), chip)
        && startSimulator(QStringList{"--devices", "1", "--image", filePath("chip.bin"),
                                      "--save-dir", saveDir()}
                          + more);
}

QByteArray CliWorkspace::savedChip(const QString &rom16) const
{
    return readFile(savedChipFile(saveDir(), rom16));
}

bool CliWorkspace::fail(const QByteArray &why)
{
    m_error = why;
    return false;
}
