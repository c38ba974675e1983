#pragma once

#include "chip_fields.h"
#include "chip_programmer.h"
#include "chip_record.h"
#include "memory_image.h"
#include "programming_job.h"
#include "rom_code.h"

#include <QString>

#include <cstdint>
#include <optional>

class GatewayLink;
class SerialSource;

// What every chip of a run gets: the image, the fields of its own, and how the engine rides out
// the line.
struct ChipWriteJob {
    MemoryImage image;
    ChipFieldLayout fields;
    JobSettings settings;
    // What every chip's record says of the run (the station, the operator, the lot, the port);
    // the chip's own values are added to it.
    ChipRecord record;
};

// Why a chip's serial number stood in the way, apart from the engine's own verdict.
enum class SerialProblem {
    None,
    NotTaken, // no number could be reserved (the state file, the database): see `serialError`
    DoesNotFit, // the number reserved does not fit its field; nothing was written
    NotSettled, // the chip's outcome could not be recorded: see `serialError`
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

// The one place where a chip of the station window's run gets its serial number around the
// engine's write: the number is reserved for the chip's ROM code before any page is written,
// used with the chip's record when it passed, given back when it failed before the number could
// reach it, and kept reserved for that chip when it may hold it. `serials` is null when the run
// writes no serial.
[[nodiscard]] ChipWriteOutcome writeChip(GatewayLink &link, const RomCode &rom,
                                         const ChipWriteJob &job, SerialSource *serials,
                                         const JobObserver &observer);
