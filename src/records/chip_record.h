#pragma once

#include "rom_code.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// What one command did to one chip, as the production record keeps it: the fields of the log
// line that a report counts by, and the whole line beside them.
struct ChipRecord {
    QDateTime time; // when the work on the chip began, UTC
    QString command;
    QString station;
    QString operatorName;
    QString lot;
    QString port;
    std::optional<RomCode> rom;
    std::optional<std::uint64_t> serial;
    // "ok" when the chip passed; otherwise the cause ("bus", "mismatch", "file", …).
    QString result = QStringLiteral("ok");
    int exitCode = 0;
    QString message;
    int pagesWritten = 0;
    int retries = 0;
    qint64 durationMs = 0;
    QString sha256; // of the bytes meant for the chip
    QString readBackSha256; // of what the final read-back found; empty without one
    // Makes a record that is written again after a lost connection the same record.
    QString id;
    QByteArray line; // the record as one JSON line

    [[nodiscard]] bool passed() const { return result == QLatin1String("ok"); }
};

// A record read back from one JSON line of a log; nothing when the line is not one.
[[nodiscard]] std::optional<ChipRecord> recordFromLogLine(const QByteArray &line);

// A fresh record id (a UUID without braces).
[[nodiscard]] QString newRecordId();
