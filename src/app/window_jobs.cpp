#include "window_jobs.h"

OperationResult jobOutcome(const JobResult &result)
{
    switch (result.verdict) {
    case JobVerdict::Success:
    case JobVerdict::Cancelled: // the window's jobs are never cancelled
        break;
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

JobObserver jobObserver(const DeviceContext &device)
{
    JobObserver observer;
    observer.progress = [&device](JobPhase, int percent) { device.setProgress(percent); };
    return observer;
}
