/*
 * Runs external programs on a 512-byte pattern image and compares the bytes, so that the Intel HEX
 * writer and reader are measured against other implementations and not just against each other.
 * resolveTool finds a program and fills in the file names, runTool executes it, and readWhole
 * fetches what was written. One test compares our text with objcopy's, one has tools turn our file
 * back into binary, and one loads the tools' files into a dump. Each test works in its own
 * temporary folder and is skipped when its program is not found.
 */
#include "files_test.h"
#include "files_test_support.h"

#include "data_file.h"
#include "intel_hex.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Files exchanged with tools we did not write: binutils objcopy, srecord's srec_cat and the
// Python intelhex package. The fixtures are made here, from the same 512-byte image.

namespace {

// A file that cannot be opened gives an empty array, so output that was not written shows up as a
// failed comparison.
QByteArray readWhole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A Python interpreter that has the intelhex package, or an empty string.
QString pythonWithIntelHex()
{
    // The interpreter on the search path can be a separate installation with its own packages, so
    // both are tried, this one first.
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty())
        candidates << onPath;
    for (const QString &python : candidates) {
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import intelhex")});
        // waitForFinished is false both when the program did not start and when it is still
        // running after 30 s; either way the next candidate gets its turn.
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit
            && probe.exitCode() == 0)
            return python;
    }
    return {};
}

// Writes the image as Intel HEX: python3 SCRIPT in.bin out.hex EOLSTYLE BYTES_PER_RECORD, with
// a few bytes above 64 KiB when asked, which makes the package add type 04 records.
const char *const PythonWriter = R"(
import sys
from intelhex import IntelHex
ih = IntelHex()
ih.loadbin(sys.argv[1])
if sys.argv[5] == 'high':
    ih.puts(0x10000, b'\x01\x02\x03\x04')
ih.write_hex_file(sys.argv[2], eolstyle=sys.argv[3], byte_count=int(sys.argv[4]))
)";

struct Tool {
    QString program;
    QStringList arguments;
};

// Resolves the tool ("objcopy", "srec_cat" or "python") and puts the file names in place of IN
// and OUT; an empty program means the tool is not installed.
Tool resolveTool(const QString &tool, QStringList arguments, const QString &in, const QString &out)
{
    QString program;
    if (tool == QLatin1String("python")) {
        program = pythonWithIntelHex();
        // The script goes in front first and -c in front of that, giving -c SCRIPT IN OUT and so
        // on. Python then sets sys.argv[0] to -c, so the script finds the input file at index 1.
        arguments.prepend(QString::fromLatin1(PythonWriter));
        arguments.prepend(QStringLiteral("-c"));
    } else {
        program = QStandardPaths::findExecutable(tool);
    }
    for (QString &argument : arguments) {
        // Only a whole argument is replaced, so an option that merely contains these letters is
        // left alone. No shell is involved, so blanks in a file name need no quoting.
        if (argument == QLatin1String("IN"))
            argument = in;
        else if (argument == QLatin1String("OUT"))
            argument = out;
    }
    return {program, arguments};
}

[[nodiscard]] QString runTool(const Tool &tool)
{
    QProcess process;
    process.start(tool.program, tool.arguments);
    // A program that could not be started also returns false here, and errorString then gives the
    // reason.
    if (!process.waitForFinished(60000))
        return QStringLiteral("did not finish: ") + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

} // namespace

// The same image must give the same text, digit for digit. That holds only while both sides write
// 16-byte records, upper-case digits and no type 04 record.
void FilesTest::ourHexMatchesObjcopy()
{
    const QString objcopy = QStandardPaths::findExecutable(QStringLiteral("objcopy"));
    if (objcopy.isEmpty())
        QSKIP("objcopy is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray image = patternImage();
    QFile bin(dir.filePath("image.bin"));
    QVERIFY(bin.open(QIODevice::WriteOnly) && bin.write(image) == image.size());
    // Closing writes out what QFile still buffers; objcopy could otherwise find a short file.
    bin.close();
    const QStringList arguments{"-I", "binary", "-O", "ihex", "IN", "OUT"};
    const QString error =
        runTool(resolveTool("objcopy", arguments, bin.fileName(), dir.filePath("objcopy.hex")));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    DumpText dump(512);
    storeImage(dump, image);
    // objcopy ends every line, the end record too, with CR LF; we leave the end record bare.
    QCOMPARE(writeIntelHex(resolverFor(dump)) + "\r\n", readWhole(dir.filePath("objcopy.hex")));
}

void FilesTest::toolsReadOurHex_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("lowerCase");

    const QStringList objcopy{"-I", "ihex", "-O", "binary", "IN", "OUT"};
    const QStringList srecCat{"IN", "-intel", "-o", "OUT", "-binary"};
    QTest::newRow("objcopy") << "objcopy" << objcopy << false;
    QTest::newRow("objcopy, lower-case pairs") << "objcopy" << objcopy << true;
    QTest::newRow("srec_cat") << "srec_cat" << srecCat << false;
    QTest::newRow("srec_cat, lower-case pairs") << "srec_cat" << srecCat << true;
}

void FilesTest::toolsReadOurHex()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(bool, lowerCase);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ours = dir.filePath("ours.hex");
    const QString out = dir.filePath("out.bin");
    const Tool resolved = resolveTool(tool, arguments, ours, out);
    // An empty program has to be caught before runTool, where it would fail the test instead of
    // skipping it.
    if (resolved.program.isEmpty())
        QSKIP(qPrintable(tool + " is not installed"));

    const QByteArray image = patternImage();
    DumpText dump(512);
    if (lowerCase) {
        // Loading lower-case digits keeps them, and the saved file carries them on.
        QByteArray text;
        // Makes 32 records of 16 bytes, with a as the address of each. toHex writes lower-case
        // digits.
        for (int a = 0; a < 512; a += 16)
            text += hexRecord(0, a, image.mid(a, 16).toHex()) + "\n";
        QCOMPARE(readIntelHex(text + ":00000001FF", resolverFor(dump)).status, LoadStatus::Loaded);
    } else {
        storeImage(dump, image);
    }
    QCOMPARE(saveDataMemoryFile(ours, DataFileKind::IntelHex, resolverFor(dump)),
             SaveStatus::Saved);
    // The saved text must hold ff in the lower-case rows and not in the others. Without this
    // check, both rows of a tool could pass on the same upper-case file.
    QCOMPARE(readWhole(ours).contains("ff"), lowerCase);

    const QString error = runTool(resolved);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readWhole(out), image);
}

// crlf, recordBytes and linearRecord describe the file the tool should write. Together the rows
// cover both line ends, records of 16 and 32 bytes, and files with and without a type 04 record.
void FilesTest::weReadToolsHex_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<int>("recordBytes");
    QTest::addColumn<bool>("linearRecord");

    QTest::newRow("objcopy") << "objcopy" << QStringList{"-I", "binary", "-O", "ihex", "IN", "OUT"}
                             << true << 16 << false;
    QTest::newRow("srec_cat") << "srec_cat" << QStringList{"IN", "-binary", "-o", "OUT", "-intel"}
                              << false << 32 << true;
    QTest::newRow("srec_cat, CR LF, 16 bytes")
        << "srec_cat"
        << QStringList{"IN", "-binary", "-o", "OUT", "-intel", "-Output_Block_Size", "16", "-CRLF"}
        << true << 16 << true;
    QTest::newRow("intelhex, LF, 16 bytes")
        << "python" << QStringList{"IN", "OUT", "native", "16", "low"} << false << 16 << false;
    QTest::newRow("intelhex, CR LF, 32 bytes")
        << "python" << QStringList{"IN", "OUT", "CRLF", "32", "low"} << true << 32 << false;
    // The four extra bytes lie at 10000 hex, outside the 512-byte memory, so the expected dump is
    // the same as in the other rows.
    QTest::newRow("intelhex, data above 64 KiB")
        << "python" << QStringList{"IN", "OUT", "CRLF", "16", "high"} << true << 16 << true;
}

void FilesTest::weReadToolsHex()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(bool, crlf);
    QFETCH(int, recordBytes);
    QFETCH(bool, linearRecord);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath("image.bin");
    const QString out = dir.filePath("tool.hex");
    const Tool resolved = resolveTool(tool, arguments, in, out);
    if (resolved.program.isEmpty())
        QSKIP(qPrintable(tool + " is not installed"));

    const QByteArray image = patternImage();
    QFile bin(in);
    QVERIFY(bin.open(QIODevice::WriteOnly) && bin.write(image) == image.size());
    bin.close();
    const QString error = runTool(resolved);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The fixture is what the row says it is.
    const QByteArray text = readWhole(out);
    QCOMPARE(text.contains("\r\n"), crlf);
    // Either every LF belongs to a CR LF or none does; a file with mixed line ends would get past
    // the check above.
    QCOMPARE(text.count("\r\n"), crlf ? text.count('\n') : 0);
    // This is the start of the data record at address 0000: a count of 16 gives :100000 and 32
    // gives :200000.
    QVERIFY(text.contains(':' + QByteArray::number(recordBytes, 16).toUpper() + "0000"));
    QCOMPARE(text.contains(":02000004"), linearRecord);

    DumpText dump(512);
    // The name tool.hex ends in hex, so kindForOpening picks the Intel HEX reader and the test
    // covers that choice as well.
    QCOMPARE(loadDataMemoryFile(out, kindForOpening(out), resolverFor(dump)).status,
             LoadStatus::Loaded);
    QCOMPARE(dumpValues(dump), image);
    QCOMPARE(layoutFault(dump), QString());
}
