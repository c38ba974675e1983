/*
 * Brings a memory image in from a file or the standard input, and puts one out to a file or the
 * standard output. On the way in, loadImage opens the source, looks at its start, parses it into a
 * DumpText as large as the chip's memory, refuses what cannot be an image, and only then lays the
 * filler and the --set values over the bytes. ImageOutput goes the other way, and its open() has
 * to come before write(), which for a named file uses the save object open() made. Both directions
 * hand the DumpText to the format code through a small resolver.
 */
#include "cli_image.h"

#include "cli_layout.h"

#include "dump_glyph.h"
#include "dump_text.h"
#include "file_access.h"
#include "intel_hex.h"
#include "raw_binary.h"

#include <QFile>

#include <cstdio>

namespace {

// Enough of a file's start to hold its first Intel HEX record (at most 523 characters with
// the line end) after a few empty lines.
constexpr qint64 StartBytes = 1024;

[[nodiscard]] QString hexByte(std::uint8_t value)
{
    return QStringLiteral("0x") + hexByteText(value);
}

[[nodiscard]] QString hexAddress(int address)
{
    return QStringLiteral("0x") + hexAddressText(address);
}

// The comparison is exact, so a file really called "-" can still be reached as "./-".
[[nodiscard]] bool isStandardStream(const QString &fileName)
{
    return fileName == QLatin1String("-");
}

[[nodiscard]] QString shownName(const QString &fileName)
{
    return isStandardStream(fileName) ? QStringLiteral("the standard input") : fileName;
}

// --format wins over the name: image.hex with --format raw is read as raw bytes. The name is asked
// only when no form was given.
[[nodiscard]] DataFileKind kindOf(const CliOptions &options)
{
    switch (options.format) {
    case FileFormat::IntelHex:
        return DataFileKind::IntelHex;
    case FileFormat::RawBinary:
        return DataFileKind::RawBinary;
    case FileFormat::ByName:
        break;
    }
    return kindForOpening(options.file);
}

// Returns the end of a sentence that loadFailureText starts with the name and the line. Malformed
// and None share the general text, so it is never empty.
[[nodiscard]] QString formatFaultText(FormatFault fault)
{
    switch (fault) {
    case FormatFault::BadChecksum:
        return QStringLiteral("wrong checksum: the record is corrupted");
    case FormatFault::UnknownType:
        return QStringLiteral("unknown record type");
    case FormatFault::LineTooLong:
        return QStringLiteral("longer than any Intel HEX record");
    case FormatFault::StreamTooLong:
        return QStringLiteral("the stream goes on far beyond any memory image");
    case FormatFault::Malformed:
    case FormatFault::None:
        break;
    }
    return QStringLiteral("not a valid Intel HEX record");
}

// Asked only when the status is not Loaded, for which the text would be empty. The line number
// goes into the messages about one record, not into those about the whole file.
[[nodiscard]] QString loadFailureText(const QString &name, const LoadResult &result)
{
    const QString where = QStringLiteral("%1 line %2: ").arg(name).arg(result.line);
    switch (result.status) {
    case LoadStatus::CannotOpen:
        return QStringLiteral("cannot read %1").arg(name);
    case LoadStatus::WrongFormat:
        return where + formatFaultText(result.fault);
    case LoadStatus::Segment8086:
        return where
            + QStringLiteral("start segment address record: an Intel HEX file for the "
                             "8086/80186, not a memory image");
    case LoadStatus::Linear80386:
        return where
            + QStringLiteral("start linear address record: an Intel HEX file for the "
                             "80386, not a memory image");
    case LoadStatus::NoEndRecord:
        return QStringLiteral("%1: no end-of-file record; the file may be cut short").arg(name);
    case LoadStatus::Loaded:
        break;
    }
    return {};
}

// Why a file that loaded cannot be what the user meant, or nothing when it can.
[[nodiscard]] QString refusalText(const QString &name, DataFileKind kind, const LoadResult &result,
                                  const QByteArray &start)
{
    // One covered byte is enough for Intel HEX. The tests below are for raw images, so this branch
    // returns in either case.
    if (kind == DataFileKind::IntelHex) {
        if (result.covered.count(true) == 0)
            return QStringLiteral("%1: no data byte lies inside the chip's memory (addresses "
                                  "0000 to 01FF)")
                .arg(name);
        return {};
    }
    // Has to come before the length test: a full 512-byte image written as Intel HEX takes at
    // least 1024 digits, and would otherwise be refused as too long with no hint of the real
    // cause.
    if (looksLikeIntelHex(start))
        return QStringLiteral("%1 is Intel HEX text, not a raw image: give it a name that "
                              "ends in hex, or --format ihex")
            .arg(name);
    if (result.longerThanMemory)
        return QStringLiteral("%1 is longer than the chip's %2 bytes: not an image of its "
                              "memory")
            .arg(name)
            .arg(ds24b33::DataMemorySize);
    if (result.bytesUsed == 0)
        return QStringLiteral("%1 is empty").arg(name);
    return {};
}

// Opens FILE, or the standard input for "-"; false with the reason in `error`.
[[nodiscard]] bool openSource(QFile &file, const QString &fileName, QString &error)
{
    if (isStandardStream(fileName)) {
        // DontCloseHandle leaves the process's own standard input open when the QFile goes away.
        if (file.open(::fileno(stdin), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return true;
        error = QStringLiteral("cannot read the standard input");
        return false;
    }
    if (openForReading(file, fileName, error) == ReadOpen::Opened)
        return true;
    // `error` comes in as the system's reason and goes out wrapped in the full message.
    error = QStringLiteral("cannot open file %1: %2").arg(fileName, error);
    return false;
}

// The resolver holds a reference, so it must not outlive the dump it was made from.
[[nodiscard]] DumpResolver resolverOf(DumpText &dump)
{
    return [&dump]() -> DumpText & { return dump; };
}

[[nodiscard]] QByteArray valuesOf(DumpText &dump)
{
    return writeRawBinary(resolverOf(dump));
}

} // namespace

// `image` stays untouched when ExitCode::File is returned. A --set that fails comes later, when
// the file's bytes are already in it.
ExitCode loadImage(const CliOptions &options, MemoryImage &image, Console &console)
{
    const QString name = shownName(options.file);
    const DataFileKind kind = kindOf(options);
    QFile file;
    if (QString error; !openSource(file, options.file, error)) {
        console.error(error);
        return ExitCode::File;
    }
    // peek() leaves the bytes to be read again, also on a pipe.
    const QByteArray start = file.peek(StartBytes);

    DumpText dump(ds24b33::DataMemorySize);
    const LoadResult result = loadDataMemory(file, kind, resolverOf(dump));
    if (result.status != LoadStatus::Loaded) {
        QString text = loadFailureText(name, result);
        if (kind == DataFileKind::IntelHex && result.line == 1 && !start.startsWith(':'))
            text += QStringLiteral(" (it does not start like Intel HEX: a raw image? "
                                   "--format raw reads it as one)");
        console.error(text);
        return ExitCode::File;
    }
    if (const QString refusal = refusalText(name, kind, result, start); !refusal.isEmpty()) {
        console.error(refusal);
        return ExitCode::File;
    }

    image.bytes = valuesOf(dump);
    image.covered = result.covered;
    // The filler goes in before the --set values, so a field that is set keeps its value. With a
    // file that covers 0000 to 000F and --fill 00, the other 496 bytes become 00 and all 512 then
    // count as covered.
    if (options.fill) {
        for (qsizetype a = 0; a < image.bytes.size(); ++a) {
            if (!image.covered.testBit(a))
                image.bytes[a] = static_cast<char>(*options.fill);
        }
        image.covered.fill(true);
    }
    if (options.layout)
        return applySettings(options, image, console);
    return ExitCode::Success;
}

ImageOutput::ImageOutput(const CliOptions &options, Console &console)
    : m_options(options)
    , m_console(console)
{ }

ImageOutput::~ImageOutput() = default;

// For the standard output nothing is opened and m_save stays null; write() makes the same test
// first and so does not touch it.
ExitCode ImageOutput::open()
{
    if (isStandardStream(m_options.file))
        return ExitCode::Success;
    m_save = std::make_unique<DataFileSave>(m_options.file);
    if (m_save->open() == SaveStatus::Saved)
        return ExitCode::Success;
    m_console.error(
        QStringLiteral("cannot create file %1: %2").arg(m_options.file, m_save->errorString()));
    return ExitCode::File;
}

ExitCode ImageOutput::write(const QByteArray &memory)
{
    DumpText dump(ds24b33::DataMemorySize);
    readRawBinary(memory, resolverOf(dump));
    if (isStandardStream(m_options.file)) {
        switch (m_options.format) {
        // Without --format the standard output gets the readable dump, not the raw bytes a file of
        // that name would get.
        case FileFormat::ByName:
            m_console.data(terminalDump(memory));
            break;
        case FileFormat::IntelHex:
            m_console.data(writeIntelHex(resolverOf(dump)));
            break;
        case FileFormat::RawBinary:
            m_console.data(memory);
            break;
        }
        return m_console.outputFailed() ? m_console.outputFailure() : ExitCode::Success;
    }
    if (m_save->write(kindOf(m_options), resolverOf(dump)) == SaveStatus::Saved)
        return ExitCode::Success;
    m_console.error(
        QStringLiteral("cannot write file %1: %2").arg(m_options.file, m_save->errorString()));
    return ExitCode::File;
}

// "First" means first in the list, so the caller's order decides which address is named.
QString mismatchText(const QList<ByteDifference> &differing)
{
    if (differing.isEmpty())
        return {};
    const ByteDifference &first = differing.first();
    const int count = static_cast<int>(differing.size());
    return QStringLiteral("first difference at %1: expected %2, read %3; %4")
        .arg(hexAddress(first.address), hexByte(first.expected), hexByte(first.found),
             count == 1 ? QStringLiteral("1 byte differs")
                        : QStringLiteral("%1 bytes differ").arg(count));
}

QByteArray terminalDump(const QByteArray &memory)
{
    // Sized by the bytes given, not by the chip.
    DumpText dump(static_cast<int>(memory.size()));
    readRawBinary(memory, resolverOf(dump));
    QString text;
    text.reserve(dump.length());
    for (const char code : dump.text()) {
        const auto byte = static_cast<std::uint8_t>(code);
        // Dropping CR and keeping LF turns a CR LF pair into one line end.
        if (byte == '\r')
            continue;
        if (byte == '\n')
            text += QLatin1Char('\n');
        else
            text += terminalGlyph(byte);
    }
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    return text.toUtf8();
}
