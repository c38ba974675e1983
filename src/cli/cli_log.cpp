#include "cli_log.h"

#include "file_access.h"
#include "file_sync.h"

#include <QFileInfo>

#include <cerrno>
#include <utility>
#include <vector>

namespace {

// A JSON string. A lone surrogate, which UTF-8 cannot carry, is written as its \u escape: a
// file name's byte that is no UTF-8 (U+DC80..U+DCFF, see file_name_bytes.h) stays recoverable.
[[nodiscard]] QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += QStringView(text).sliced(i, 2).toUtf8();
            ++i;
            continue;
        }
        const char16_t code = unit.unicode();
        switch (code) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (unit.isSurrogate() || code < 0x20)
                out += "\\u" + QByteArray::number(code, 16).rightJustified(4, '0');
            else
                out += QStringView(text).sliced(i, 1).toUtf8();
        }
    }
    return out + '"';
}

[[nodiscard]] QByteArray resultName(ExitCode code)
{
    switch (code) {
    case ExitCode::Success:
        return "ok";
    case ExitCode::Usage:
        return "usage";
    case ExitCode::Link:
        return "bus";
    case ExitCode::Mismatch:
        return "mismatch";
    case ExitCode::File:
        return "file";
    case ExitCode::Interrupted:
        return "interrupted";
    }
    return "unknown";
}

} // namespace

QByteArray logLine(const LogEntry &entry)
{
    const QByteArray null = "null";
    // In this order, so that a person reading the file finds when, where and what first.
    const std::vector<std::pair<const char *, QByteArray>> fields{
        {"time", jsonString(entry.started.toUTC().toString(Qt::ISODateWithMs))},
        {"port", jsonString(entry.port)},
        {"rom", entry.rom ? jsonString(romDigits(*entry.rom)) : null},
        {"command", jsonString(entry.command)},
        {"file", entry.file.isEmpty() ? null : jsonString(entry.file)},
        {"sha256", entry.sha256.isEmpty() ? null : jsonString(QString::fromLatin1(entry.sha256))},
        {"pages_written", QByteArray::number(entry.pagesWritten)},
        {"retries", QByteArray::number(entry.retries)},
        {"result", jsonString(QString::fromLatin1(resultName(entry.exitCode)))},
        {"exit_code", QByteArray::number(static_cast<int>(entry.exitCode))},
        {"message", jsonString(entry.message)},
        {"duration_ms", QByteArray::number(entry.durationMs)},
    };
    std::vector<std::pair<const char *, QByteArray>> all = fields;
    if (!entry.chipFields.isEmpty())
        all.insert(all.end() - 2, {"chip_fields", entry.chipFields});
    QByteArray line = "{";
    for (const auto &[key, value] : all) {
        if (line.size() > 1)
            line += ", ";
        line += '"' + QByteArray(key) + "\": " + value;
    }
    return line + '}';
}

bool RunLog::open(const QString &fileName)
{
    m_fileName = fileName;
    // A FIFO, a terminal or a device is written where it stands, as a saved image is: a FIFO
    // that nothing reads fails at once instead of holding the run up before it starts, and a
    // device is never asked to seek to its end.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir())
        return openInPlace(m_file, fileName, m_error);
    m_file.setFileName(fileName);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return true;
    m_error = m_file.errorString();
    return false;
}

bool RunLog::append(const LogEntry &entry)
{
    const std::lock_guard lock(m_mutex);
    const QByteArray line = logLine(entry) + '\n';
    if (!writeAll(m_file, line, m_error))
        return false;
    errno = 0;
    if (!syncFileDescriptor(m_file.handle())) {
        m_error = systemReason(errno);
        return false;
    }
    return true;
}
