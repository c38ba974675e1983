#include "run_log.h"

#include "file_access.h"
#include "file_sync.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <utility>
#include <vector>

namespace {

// The line is built from QJsonValues and Qt's writer encodes each of them: the escapes of a
// string, UTF-8, the numbers, null, the chip's own object. It also writes a lone surrogate, which
// UTF-8 cannot carry, as its \u escape, so that a file name's byte that is no UTF-8
// (U+DC80..U+DCFF, see file_name_bytes.h) stays recoverable from the log; tst_run_log holds it to
// that. Two things Qt does not do the line's way, and only those are ours:
// - the record: a QJsonObject sorts its keys and a document is either packed or indented, while
//   the line names when, where and what first and spaces itself {"key": value, "key": value}; so
//   the record is a list of keys and values in order, and each value is written on its own;
// - backspace and form feed: Qt writes \b and \f, the line has always had \u0008 and \u000c, and
//   scripts that match its bytes must not see that change.
[[nodiscard]] QByteArray jsonText(const QJsonValue &value)
{
    // A document holds an array or an object: the value is written as the only element of one.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    const QByteArray json = array.sliced(1, array.size() - 2);
    QByteArray out;
    out.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        out += json[i];
        // Outside a string JSON has no backslash, inside one each starts an escape: the pair is
        // taken whole, so that the "b" of an escaped backslash followed by a "b" stays a "b".
        if (json[i] != '\\' || i + 1 == json.size())
            continue;
        const char escaped = json[++i];
        if (escaped == 'b')
            out += "u0008";
        else if (escaped == 'f')
            out += "u000c";
        else
            out += escaped;
    }
    return out;
}

} // namespace

QLatin1String resultName(RunResult result)
{
    switch (result) {
    case RunResult::Ok:
        return QLatin1String("ok");
    case RunResult::Usage:
        return QLatin1String("usage");
    case RunResult::Bus:
        return QLatin1String("bus");
    case RunResult::Mismatch:
        return QLatin1String("mismatch");
    case RunResult::File:
        return QLatin1String("file");
    case RunResult::Database:
        return QLatin1String("database");
    case RunResult::Interrupted:
        return QLatin1String("interrupted");
    }
    return QLatin1String("unknown");
}

QByteArray logLine(const LogEntry &entry)
{
    const auto textOrNull = [](const QString &text) {
        return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
    };
    // In this order, so that a person reading the file finds when, where and what first.
    std::vector<std::pair<const char *, QJsonValue>> fields{
        {"time", entry.started.toUTC().toString(Qt::ISODateWithMs)},
        {"port", entry.port},
        {"station", entry.station},
        {"operator", textOrNull(entry.operatorName)},
        {"lot", textOrNull(entry.lot)},
        {"rom", entry.rom ? QJsonValue(romDigits(*entry.rom)) : QJsonValue(QJsonValue::Null)},
        {"command", entry.command},
        {"file", textOrNull(entry.file)},
        {"sha256", textOrNull(QString::fromLatin1(entry.sha256))},
        {"pages_written", entry.pagesWritten},
        {"retries", entry.retries},
        {"result", resultName(entry.result)},
        {"exit_code", static_cast<int>(entry.result)},
        {"message", entry.message},
        {"duration_ms", entry.durationMs},
    };
    if (entry.chipFields)
        fields.insert(fields.end() - 2, {"chip_fields", *entry.chipFields});
    QByteArray line = "{";
    for (const auto &[key, value] : fields) {
        if (line.size() > 1)
            line += ", ";
        line += '"' + QByteArray(key) + "\": " + jsonText(value);
    }
    return line + '}';
}

ChipRecord recordOf(const LogEntry &entry, const QByteArray &readBack)
{
    ChipRecord record;
    record.id = newRecordId();
    record.time = entry.started.toUTC();
    record.command = entry.command;
    record.station = entry.station;
    record.operatorName = entry.operatorName;
    record.lot = entry.lot;
    record.port = entry.port;
    record.rom = entry.rom;
    record.result = resultName(entry.result);
    record.exitCode = static_cast<int>(entry.result);
    record.message = entry.message;
    record.pagesWritten = entry.pagesWritten;
    record.retries = entry.retries;
    record.durationMs = entry.durationMs;
    record.sha256 = QString::fromLatin1(entry.sha256);
    if (!readBack.isEmpty())
        record.readBackSha256 = QString::fromLatin1(
            QCryptographicHash::hash(readBack, QCryptographicHash::Sha256).toHex());
    record.line = logLine(entry);
    return record;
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
