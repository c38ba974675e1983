#include "chip_write.h"

#include "serial_source.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>

namespace {

[[nodiscard]] QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

ChipWriteOutcome writeChip(GatewayLink &link, const RomCode &rom, const ChipWriteJob &job,
                           SerialSource *serials, const JobObserver &observer)
{
    ChipWriteOutcome outcome;
    const QDateTime started = QDateTime::currentDateTimeUtc();
    QElapsedTimer clock;
    clock.start();
    outcome.values = {std::nullopt, rom, started.date()};
    std::optional<SerialReservation> reserved;
    if (job.fields.serial && serials) {
        SerialReservation reservation;
        if (!serials->reserve(rom, false, reservation, outcome.serialError)) {
            outcome.serialProblem = SerialProblem::NotTaken;
            return outcome;
        }
        outcome.values.serial = reservation.number;
        if (!encodeSerial(reservation.number, *job.fields.serial)) {
            outcome.serialProblem = SerialProblem::DoesNotFit;
            QString ignored;
            if (reservation.fresh)
                (void)serials->release(rom, reservation.number, ignored);
            return outcome;
        }
        reserved = reservation;
    }
    const MemoryImage image = job.fields.any()
        ? withChipFields(job.image, job.fields, outcome.values)
        : job.image;
    outcome.ran = true;
    outcome.result = ChipProgrammer(link, rom, job.settings, observer).write(image);
    if (!reserved)
        return outcome;
    bool settled = true;
    if (outcome.result.succeeded()) {
        ChipRecord record = job.record;
        record.time = started;
        record.rom = rom;
        record.serial = reserved->number;
        record.pagesWritten = outcome.result.pagesWritten();
        record.retries = outcome.result.retries;
        record.durationMs = clock.elapsed();
        record.sha256 = sha256(outcome.result.meant);
        if (outcome.result.readBack)
            record.readBackSha256 = sha256(outcome.result.chip);
        record.id = newRecordId();
        settled = serials->commit(rom, reserved->number, record, outcome.serialError);
    } else if (reserved->fresh && !serialMayBeInChip(outcome.result, *job.fields.serial)) {
        settled = serials->release(rom, reserved->number, outcome.serialError);
    }
    // Otherwise the chip may hold its number: it stays reserved for this ROM code, and the chip
    // gets it again when it is written again.
    if (!settled)
        outcome.serialProblem = SerialProblem::NotSettled;
    return outcome;
}
