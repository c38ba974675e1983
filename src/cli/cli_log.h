#pragma once

#include "cli_console.h"
#include "rom_code.h"

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QString>

#include <mutex>
#include <optional>

// One line of the --log record: what the tool did to one chip (or, when it failed before it
// got to a chip, to none) in one command.
struct LogEntry {
    QDateTime started; // when the work on the chip began
    QString port;
    // Who and what it was for: the station's name, and the operator and lot when given.
    QString station;
    QString operatorName;
    QString lot;
    std::optional<RomCode> rom; // the chip; before one was reached, the chip -r named, if any
    QString command;
    QString file; // empty for scan
    // The SHA-256 of the 512 bytes meant for the chip (write, verify) or read from it (read),
    // in lower-case hexadecimal; empty when the run did not get that far.
    QByteArray sha256;
    int pagesWritten = 0;
    int retries = 0;
    ExitCode exitCode = ExitCode::Success;
    QString message;
    qint64 durationMs = 0;
    // The values written into this chip of its own (serial number, ROM code, date, CRC-16);
    // none when the command wrote none.
    std::optional<QJsonObject> chipFields{};
};

// The entry as one line of JSON (no line end).
[[nodiscard]] QByteArray logLine(const LogEntry &entry);

// The --log file, opened for appending. Each line is written, flushed and synced to the disk
// before the tool goes on, so that a crash or a power cut loses nothing already logged.
class RunLog {
public:
    // Opens the file; false (with the system's reason in errorString) when it cannot be.
    [[nodiscard]] bool open(const QString &fileName);
    [[nodiscard]] bool isOpen() const { return m_file.isOpen(); }
    [[nodiscard]] bool append(const LogEntry &entry);
    // The system's reason for the last failure.
    [[nodiscard]] const QString &errorString() const { return m_error; }
    [[nodiscard]] const QString &fileName() const { return m_fileName; }

private:
    QString m_fileName;
    QFile m_file;
    QString m_error;
    // Gateways working at once share the log: one line at a time.
    std::mutex m_mutex;
};
