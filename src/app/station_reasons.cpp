// The words of a station chip's FAIL, as its tile and the list of failures say them.
#include "station_window.h"

#include "hex_text.h"
#include "station_run.h"

#include <QCoreApplication>

namespace {

[[nodiscard]] QString jobReason(const JobResult &result)
{
    switch (result.verdict) {
    case JobVerdict::Success:
        return {};
    case JobVerdict::Unstable:
        return QCoreApplication::translate(
            "StationWindow", "a page reads differently every time (a noisy line or a bad contact)");
    case JobVerdict::Mismatch:
        return QCoreApplication::translate("StationWindow",
                                           "the chip does not hold the image after writing");
    case JobVerdict::Cancelled:
        return QCoreApplication::translate("StationWindow", "stopped before the chip was finished");
    case JobVerdict::OperationFailed:
        break;
    }
    switch (result.failure.status) {
    case OperationStatus::ChipAbsent:
        return QCoreApplication::translate("StationWindow",
                                           "the chip stopped answering (lifted too early?)");
    case OperationStatus::VerifyFailed:
    case OperationStatus::CopyRefused:
        return QCoreApplication::translate(
                   "StationWindow",
                   "the page at 0x%1 did not read back from the scratchpad, or the chip refused "
                   "to store it (write-protected?)")
            .arg(result.failure.address, 4, 16, QLatin1Char('0'));
    case OperationStatus::SendFailed:
    case OperationStatus::ReceiveFailed:
        return QCoreApplication::translate("StationWindow", "the gateway stopped answering");
    default:
        return QCoreApplication::translate("StationWindow", "the 1-Wire bus failed");
    }
}

} // namespace

QString StationWindow::reasonText(const StationVerdict &verdict)
{
    switch (verdict.failure) {
    case StationFailure::None:
        return {};
    case StationFailure::NotDs24b33:
        return tr("not a DS24B33 (family code 0x%1): left alone").arg(hexByteText(verdict.rom[0]));
    case StationFailure::Serial:
        if (verdict.outcome.serialProblem == SerialProblem::DoesNotFit)
            return tr("the serial number %1 does not fit its field; nothing was written")
                .arg(verdict.serial().value_or(0));
        return tr("the serial numbers cannot be recorded: %1").arg(verdict.outcome.serialError);
    case StationFailure::Record:
        if (!verdict.outcome.kept.logWritten)
            return tr("cannot write the log: %1").arg(verdict.outcome.kept.logError);
        return tr("the database did not take the chip's record: %1")
            .arg(verdict.outcome.kept.recordError);
    case StationFailure::Job:
        return jobReason(verdict.outcome.result);
    }
    return {};
}
