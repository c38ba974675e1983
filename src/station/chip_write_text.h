#pragma once

#include "chip_write.h"

// The result and the message of a station chip's log line and record, in the words the records
// keep (English, whatever the front end's language: the records of a line are read by scripts
// and by people of every station alike).

// `database`: the serial numbers come from a database (else from the state file).
[[nodiscard]] RunResult chipResult(const ChipWriteOutcome &outcome, bool database);
[[nodiscard]] QString chipMessage(const ChipWriteOutcome &outcome, const RomCode &rom,
                                  const JobSettings &settings);
