#include "chip_write.h"

#include "chip_write_text.h"
#include "ds24b33_commands.h"
#include "hex_text.h"
#include "serial_source.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>

#include <limits>

namespace {

// The chip's own values as its log line lists them.
[[nodiscard]] std::optional<QJsonObject>
loggedFields(const ChipFieldLayout &layout, const ChipFieldValues &values, const QByteArray &meant)
{
    if (!layout.any())
        return std::nullopt;
    QJsonObject fields;
    if (layout.serial && values.serial) {
        // Above what a signed 64-bit integer holds, JSON readers would round the number: its
        // digits go in a string there.
        const std::uint64_t number = *values.serial;
        fields.insert(QStringLiteral("serial"),
                      number <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                          ? QJsonValue(static_cast<qint64>(number))
                          : QJsonValue(QString::number(number)));
    }
    if (layout.romAt)
        fields.insert(QStringLiteral("rom"), romDigits(values.rom));
    if (layout.dateAt)
        fields.insert(QStringLiteral("date"), values.date.toString(Qt::ISODate));
    if (layout.crc16 && !meant.isEmpty())
        fields.insert(QStringLiteral("crc16"), hexBytesText(meant.mid(layout.crc16->address, 2)));
    return fields;
}

} // namespace

ChipWriteOutcome writeChip(GatewayLink &link, const RomCode &rom, const ChipWriteJob &job,
                           const ChipKeeping &keeping, const JobObserver &observer)
{
    ChipWriteOutcome outcome;
    const QDateTime started = QDateTime::currentDateTimeUtc();
    QElapsedTimer clock;
    clock.start();
    outcome.values = {std::nullopt, rom, started.date()};
    ProductionRecords *records = keeping.records;
    std::optional<SerialReservation> reserved;
    bool serialMayBeInChip = false;
    int deviceRetries = 0;
    if (rom[0] != Ds24b33FamilyCode) {
        // Another family's memory commands mean something else: a write could harm it.
        outcome.foreignFamily = true;
    } else if (job.fields.serial && records && records->takesSerials()) {
        SerialReservation reservation;
        if (!records->reserve(rom, false, reservation, outcome.serialError)) {
            outcome.serialProblem = SerialProblem::NotTaken;
        } else if (!encodeSerial(reservation.number, *job.fields.serial)) {
            outcome.values.serial = reservation.number;
            outcome.serialProblem = SerialProblem::DoesNotFit;
            // Settled with the record below: a fresh number goes back to the run.
            reserved = reservation;
        } else {
            outcome.values.serial = reservation.number;
            reserved = reservation;
        }
    }
    if (!outcome.foreignFamily && outcome.serialProblem == SerialProblem::None) {
        const MemoryImage image =
            job.fields.any() ? withChipFields(job.image, job.fields, outcome.values) : job.image;
        outcome.ran = true;
        // The record counts the device operations' own retries too, as every record does.
        JobObserver counting = observer;
        counting.retried = [&deviceRetries, &observer](const RetryEvent &event) {
            ++deviceRetries;
            if (observer.retried)
                observer.retried(event);
        };
        outcome.result = ChipProgrammer(link, rom, job.settings, counting).write(image);
        if (reserved)
            serialMayBeInChip = ::serialMayBeInChip(outcome.result, *job.fields.serial);
    }

    LogEntry entry;
    entry.started = started;
    entry.port = job.record.port;
    entry.station = job.record.station;
    entry.operatorName = job.record.operatorName;
    entry.lot = job.record.lot;
    entry.rom = rom;
    entry.command = job.record.command;
    entry.file = job.imageFile;
    if (!outcome.result.meant.isEmpty())
        entry.sha256 =
            QCryptographicHash::hash(outcome.result.meant, QCryptographicHash::Sha256).toHex();
    entry.pagesWritten = outcome.result.pagesWritten();
    entry.retries = outcome.result.retries + deviceRetries;
    entry.result = chipResult(outcome, records && records->hasDatabase());
    entry.message = chipMessage(outcome, rom, job.settings);
    if (outcome.ran)
        entry.chipFields = loggedFields(job.fields, outcome.values, outcome.result.meant);
    entry.durationMs = clock.elapsed();
    outcome.kept = keepChip(entry, records, keeping.log, reserved, serialMayBeInChip,
                            outcome.result.readBack ? outcome.result.chip : QByteArray());
    // The number stays bound to this chip when it passed with it, had it before, or may hold
    // it now; otherwise it went back to the run for the next chip.
    outcome.serialKept = reserved && outcome.ran
        && (entry.result == RunResult::Ok || !reserved->fresh || serialMayBeInChip);
    outcome.recorded = entry.result;
    outcome.message = entry.message;
    return outcome;
}
