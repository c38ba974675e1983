#pragma once

#include "production_records.h"
#include "run_log.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What became of a chip's record and of its line in the run log.
struct KeptChip {
    ProductionRecords::Kept record = ProductionRecords::Kept::Written;
    QString recordError; // why the database (or the state file) refused the record
    bool logWritten = true;
    QString logError; // the system's reason when the line could not be written

    // The chip's outcome is kept as it is, or waits for the database only.
    [[nodiscard]] bool kept() const
    {
        return record != ProductionRecords::Kept::Refused && logWritten;
    }
};

// Keeps the outcome of one chip as every front end's station does: its serial settled and its
// production record written (or held while the database is away) first, then its line in the run
// log. A record the database refused changes the entry: the chip's result is then Database, with
// the refusal as its message, so that the log says what the records do not hold. `records` and
// `log` may be null (nothing is kept there).
[[nodiscard]] KeptChip keepChip(LogEntry &entry, ProductionRecords *records, RunLog *log,
                                const std::optional<SerialReservation> &serial,
                                bool serialMayBeInChip, const QByteArray &readBack);
