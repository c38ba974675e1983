#pragma once

#include "chip_record.h"
#include "rom_code.h"

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QString>

#include <mutex>
#include <optional>

// How the work on one chip ended, as its log line and its record name it. The numbers are the
// lines' "exit_code": fixed, since scripts on a line match them.
enum class RunResult {
    Ok = 0,
    Usage = 1, // a request the run may not carry out, or a chip it may not touch
    Bus = 2, // the port could not be opened, the gateway or the bus failed
    Mismatch = 3, // the chip does not hold what it should
    File = 4, // an image, a state file or the log could not be read or written
    Database = 5, // the production database cannot be reached or did not take the record
    Interrupted = 130, // cut short by the one who runs it
};

// The result's word in the log line and the record: "ok", "bus", "mismatch", …
[[nodiscard]] QLatin1String resultName(RunResult result);

// One line of the run log: what the run did to one chip (or, when it failed before it got to a
// chip, to none).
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
    RunResult result = RunResult::Ok;
    QString message;
    qint64 durationMs = 0;
    // The values written into this chip of its own (serial number, ROM code, date, CRC-16);
    // none when the command wrote none.
    std::optional<QJsonObject> chipFields{};
};

// The entry as one line of JSON (no line end).
[[nodiscard]] QByteArray logLine(const LogEntry &entry);

// The production record of the entry's chip: its fields, the hash of what the final read-back
// found (none when empty), and the whole line.
[[nodiscard]] ChipRecord recordOf(const LogEntry &entry, const QByteArray &readBack);

// The run log, opened for appending. Each line is written, flushed and synced to the disk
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
