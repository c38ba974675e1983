#pragma once

#include "chip_fields.h"
#include "chip_keeping.h"
#include "chip_programmer.h"
#include "chip_record.h"
#include "memory_image.h"
#include "programming_job.h"
#include "rom_code.h"

#include <QString>

#include <cstdint>
#include <optional>

class GatewayLink;

// What every chip of a run gets: the image, the fields of its own, and how the engine rides out
// the line.
struct ChipWriteJob {
    MemoryImage image;
    QString imageFile; // the image's name, as each chip's log line names it
    ChipFieldLayout fields;
    JobSettings settings;
    // What every chip's record says of the run (the station, the operator, the lot, the port);
    // the chip's own values are added to it.
    ChipRecord record;
};

// Where a station keeps what it did to each chip: the serial numbers and production records of
// its worker (its own database connection, or the run's state file), and the run log that all
// workers share. Either may be null: nothing is kept there.
struct ChipKeeping {
    ProductionRecords *records = nullptr;
    RunLog *log = nullptr;
};

// Why a chip's serial number stood in the way, apart from the engine's own verdict.
enum class SerialProblem {
    None,
    NotTaken, // no number could be reserved (the state file, the database): see `serialError`
    DoesNotFit, // the number reserved does not fit its field; nothing was written
};

// What a write of one chip with its own fields did.
struct ChipWriteOutcome {
    // False when its family or its serial number stopped it before the engine touched the chip.
    bool ran = false;
    bool foreignFamily = false; // its family code is another device's: left alone
    JobResult result;
    // The values the chip got (or was to get): the serial, its ROM code, the date.
    ChipFieldValues values;
    SerialProblem serialProblem = SerialProblem::None;
    QString serialError;
    // The serial number in `values` stays this chip's: it passed with it, had it before, or
    // may hold it now (a failed chip's page with it was copied, or may have been).
    bool serialKept = false;
    // What became of its record and its log line, and the result and message they give.
    KeptChip kept;
    RunResult recorded = RunResult::Ok;
    QString message;

    [[nodiscard]] bool passed() const
    {
        return ran && result.succeeded() && serialProblem == SerialProblem::None && kept.kept();
    }
};

// The one place where a station's chip is written: another family's chip is left alone; the
// serial number is reserved for the chip's ROM code before any page is written; the engine
// writes the image with the chip's own fields; then the chip's outcome is kept as keepChip()
// keeps it (the number used with the record when it passed, given back when it failed before
// the number could reach it, kept reserved when it may hold it; the record; the log line).
[[nodiscard]] ChipWriteOutcome writeChip(GatewayLink &link, const RomCode &rom,
                                         const ChipWriteJob &job, const ChipKeeping &keeping,
                                         const JobObserver &observer);
