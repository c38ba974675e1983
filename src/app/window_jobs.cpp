#include "window_jobs.h"

#include "hex_text.h"
#include "messages.h"

OperationResult jobOutcome(const JobResult &result)
{
    switch (result.verdict) {
    case JobVerdict::Success:
        break;
    case JobVerdict::Cancelled: {
        // Asked for in the detailed progress window: a write says how many pages the chip
        // took (the window's writes plan every page).
        OperationResult cancelled;
        cancelled.cancelled = true;
        if (result.planned.any())
            cancelled.pagesCopied = result.pagesWritten();
        return cancelled;
    }
    case JobVerdict::OperationFailed:
        return result.failure;
    case JobVerdict::Unstable:
        // A page that never read the same twice: after a write it could not be verified; in a
        // read, the replies could not be trusted.
        if (result.written.any())
            return {OperationStatus::VerifyFailed, result.unstableAddress};
        return {OperationStatus::ReceiveFailed};
    case JobVerdict::Mismatch: {
        const int first = result.differences.constFirst().address;
        return {OperationStatus::VerifyFailed,
                ds24b33::pageAddress(ds24b33::pageContaining(first))};
    }
    }
    return {};
}

QString jobFindingText(const JobResult &result)
{
    switch (result.verdict) {
    case JobVerdict::Unstable:
        return (result.written.any() ? messages::UnstableAfterWrite : messages::UnstableLine)
            .arg(hexAddressText(result.unstableAddress));
    case JobVerdict::Mismatch: {
        const ByteDifference &first = result.differences.constFirst();
        QString text = messages::VerifyMismatch.arg(
            hexAddressText(first.address), hexByteText(first.expected), hexByteText(first.found));
        if (result.differences.size() > 1)
            text += QLatin1Char('\n') + messages::BytesDiffering.arg(result.differences.size());
        return text;
    }
    case JobVerdict::Success:
    case JobVerdict::OperationFailed:
    case JobVerdict::Cancelled:
        break;
    }
    return {};
}

JobObserver jobObserver(const DeviceContext &device)
{
    JobObserver observer;
    observer.progress = [&device](JobPhase, int percent) { device.setProgress(percent); };
    observer.cancelled = device.cancelled;
    return observer;
}
