#include "chip_write.h"

#include "serial_allocator.h"

#include <QDateTime>

ChipWriteOutcome writeChip(GatewayLink &link, const RomCode &rom, const ChipWriteJob &job,
                           SerialAllocator *serials, const JobObserver &observer)
{
    ChipWriteOutcome outcome;
    outcome.values = {std::nullopt, rom, QDateTime::currentDateTimeUtc().date()};
    std::optional<std::uint64_t> taken;
    if (job.fields.serial && serials) {
        std::uint64_t number = 0;
        if (!serials->take(number, outcome.serialError)) {
            outcome.serialProblem = SerialProblem::NotTaken;
            return outcome;
        }
        outcome.values.serial = number;
        if (!encodeSerial(number, *job.fields.serial)) {
            outcome.serialProblem = SerialProblem::DoesNotFit;
            QString ignored;
            (void)serials->giveBack(number, ignored);
            return outcome;
        }
        taken = number;
    }
    const MemoryImage image = job.fields.any()
        ? withChipFields(job.image, job.fields, outcome.values)
        : job.image;
    outcome.ran = true;
    outcome.result = ChipProgrammer(link, rom, job.settings, observer).write(image);
    if (taken) {
        const bool saved = outcome.result.succeeded()
            ? serials->commit(*taken, outcome.serialError)
            : serials->giveBack(*taken, outcome.serialError);
        if (!saved)
            outcome.serialProblem = SerialProblem::NotSettled;
    }
    return outcome;
}
