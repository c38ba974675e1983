#include "cli_image.h"

#include "cp1251.h"
#include "data_file.h"
#include "dump_text.h"
#include "raw_binary.h"

#include <QFileInfo>

namespace {

constexpr int PageSize = ds24b33::ScratchpadSize;
// The window's placeholder glyph, a white bullet.
constexpr char16_t Placeholder = u'\u25E6';

[[nodiscard]] QString hexByte(std::uint8_t value)
{
    return QStringLiteral("0x") + hexByteText(value);
}

[[nodiscard]] QString hexAddress(int address)
{
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(4, u'0');
}

[[nodiscard]] QString whyNotReadable(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return QStringLiteral("no such file");
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (!info.isReadable())
        return QStringLiteral("permission denied");
    return QStringLiteral("read error");
}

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

[[nodiscard]] QString loadFailureText(const QString &fileName, const LoadResult &result)
{
    const QString where = QStringLiteral("%1 line %2: ").arg(fileName).arg(result.line);
    switch (result.status) {
    case LoadStatus::CannotOpen:
        return QStringLiteral("cannot open file %1: %2").arg(fileName, whyNotReadable(fileName));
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
        return QStringLiteral("%1: no end-of-file record; the file may be cut short").arg(fileName);
    case LoadStatus::Loaded:
        break;
    }
    return {};
}

} // namespace

QByteArray imageBytes(DumpText &image)
{
    return writeRawBinary([&image]() -> DumpText & { return image; });
}

ExitCode loadImageFile(const QString &fileName, DumpText &image, Console &console)
{
    const DataFileKind kind = kindForOpening(fileName);
    const LoadResult result =
        loadDataMemoryFile(fileName, kind, [&image]() -> DumpText & { return image; });
    if (result.status != LoadStatus::Loaded) {
        console.error(loadFailureText(fileName, result));
        return ExitCode::File;
    }
    // What the reader saw, not the reported size: a pipe reports 0 bytes.
    if (kind == DataFileKind::RawBinary) {
        if (result.longerThanMemory)
            console.warning(QStringLiteral("%1 is longer than %2 bytes; only the first %2 are used")
                                .arg(fileName)
                                .arg(image.byteCount()));
        else if (result.bytesUsed == 0)
            console.warning(QStringLiteral("%1 is empty: the image is all 0xFF").arg(fileName));
    }
    return ExitCode::Success;
}

ExitCode saveImageFile(const QString &fileName, DumpText &image, Console &console)
{
    if (fileName == QLatin1String("-")) {
        console.data(terminalDump(image));
        return ExitCode::Success;
    }
    const SaveStatus status = saveDataMemoryFile(fileName, kindForOpening(fileName),
                                                 [&image]() -> DumpText & { return image; });
    switch (status) {
    case SaveStatus::Saved:
        return ExitCode::Success;
    case SaveStatus::CannotCreate:
        console.error(QStringLiteral("cannot create file %1").arg(fileName));
        break;
    case SaveStatus::CannotWrite:
        console.error(
            QStringLiteral("cannot write file %1 (the disk or device may be full)").arg(fileName));
        break;
    }
    return ExitCode::File;
}

QString ImageMismatch::text() const
{
    return QStringLiteral("first difference at %1: expected %2, read %3; %4 %5 differ")
        .arg(hexAddress(firstAddress), hexByte(expected), hexByte(found))
        .arg(count)
        .arg(count == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"));
}

ImageMismatch compareImages(const QByteArray &expected, const QByteArray &found)
{
    ImageMismatch mismatch;
    const qsizetype size = std::max(expected.size(), found.size());
    for (qsizetype a = 0; a < size; ++a) {
        // A missing byte differs from anything; both images are 512 bytes in practice.
        const int want = a < expected.size() ? static_cast<std::uint8_t>(expected[a]) : -1;
        const int have = a < found.size() ? static_cast<std::uint8_t>(found[a]) : -1;
        if (want == have)
            continue;
        if (mismatch.count++ == 0) {
            mismatch.firstAddress = static_cast<int>(a);
            mismatch.expected = static_cast<std::uint8_t>(want);
            mismatch.found = static_cast<std::uint8_t>(have);
        }
    }
    return mismatch;
}

PageMask differingPages(const QByteArray &wanted, const QByteArray &present)
{
    PageMask pages;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        const qsizetype start = qsizetype{page} * PageSize;
        if (wanted.mid(start, PageSize) != present.mid(start, PageSize))
            pages.set(static_cast<std::size_t>(page));
    }
    return pages;
}

QByteArray terminalDump(const DumpText &dump)
{
    QString text;
    text.reserve(dump.length());
    for (const char code : dump.text()) {
        const auto byte = static_cast<std::uint8_t>(code);
        if (byte == '\r')
            continue;
        if (byte == '\n')
            text += QLatin1Char('\n');
        else if (byte == displayChar(0) || byte == 0x7F || byte == 0x98)
            text += QChar(Placeholder);
        else
            text += unicodeOfCp1251(byte);
    }
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    return text.toUtf8();
}
