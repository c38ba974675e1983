#pragma once

#include "chip_fields.h"
#include "chip_programmer.h"
#include "memory_image.h"
#include "programming_job.h"
#include "rom_code.h"

#include <QString>

#include <cstdint>
#include <optional>

class GatewayLink;
class SerialAllocator;

// What every chip of a run gets: the image, the fields of its own, and how the engine rides out
// the line.
struct ChipWriteJob {
    MemoryImage image;
    ChipFieldLayout fields;
    JobSettings settings;
};

// Why a chip's serial number stood in the way, apart from the engine's own verdict.
enum class SerialProblem {
    None,
    NotTaken, // the numbers could not be handed out (the state file): see `serialError`
    DoesNotFit, // the number handed out does not fit its field; nothing was written
    NotSettled, // the chip's outcome could not be recorded in the state file
};

// What a write of one chip with its own fields did.
struct ChipWriteOutcome {
    // False when a serial number problem stopped it before the engine touched the chip.
    bool ran = false;
    JobResult result;
    // The values the chip got (or was to get): the serial, its ROM code, the date.
    ChipFieldValues values;
    SerialProblem serialProblem = SerialProblem::None;
    QString serialError;

    [[nodiscard]] bool passed() const
    {
        return ran && result.succeeded() && serialProblem == SerialProblem::None;
    }
};

// The one place where a chip of a run gets its serial number around the engine's write: the
// number is taken before any page is written, kept for good when the chip passed and given back
// when it did not. `serials` is null when the run writes no serial.
[[nodiscard]] ChipWriteOutcome writeChip(GatewayLink &link, const RomCode &rom,
                                         const ChipWriteJob &job, SerialAllocator *serials,
                                         const JobObserver &observer);
