#include "cli_log.h"

#include "file_sync.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace {

[[nodiscard]] QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (const char byte : text.toUtf8()) {
        const auto code = static_cast<unsigned char>(byte);
        switch (byte) {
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
            if (code < 0x20)
                out += "\\u00" + QByteArray::number(code, 16).rightJustified(2, '0');
            else
                out += byte;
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
    m_file.setFileName(fileName);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return true;
    m_error = m_file.errorString();
    return false;
}

bool RunLog::append(const LogEntry &entry)
{
    const QByteArray line = logLine(entry) + '\n';
    if (m_file.write(line) != line.size() || !m_file.flush()) {
        m_error = m_file.errorString();
        return false;
    }
    errno = 0;
    if (!syncFileDescriptor(m_file.handle())) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
