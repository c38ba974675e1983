#include "chip_keeping.h"

KeptChip keepChip(LogEntry &entry, ProductionRecords *records, RunLog *log,
                  const std::optional<SerialReservation> &serial, bool serialMayBeInChip,
                  const QByteArray &readBack)
{
    KeptChip kept;
    if (records && entry.rom) {
        kept.record =
            records->settle(recordOf(entry, readBack), *entry.rom, entry.result == RunResult::Ok,
                            serial, serialMayBeInChip, kept.recordError);
        if (kept.record == ProductionRecords::Kept::Refused) {
            if (entry.result == RunResult::Ok)
                entry.result = RunResult::Database;
            entry.message = entry.message.isEmpty()
                ? kept.recordError
                : entry.message + QStringLiteral("; ") + kept.recordError;
        }
    }
    if (log && log->isOpen() && !log->append(entry)) {
        kept.logWritten = false;
        kept.logError = log->errorString();
    }
    return kept;
}
