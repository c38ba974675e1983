#pragma once

#include "device_steps.h"
#include "programming_job.h"

#include <QString>

// A job of the programming engine as the window handles it: the outcome of the plain operation
// that would have failed in its place, which decides whether the link can still be trusted;
// a job that failed on a device operation is told as that operation's failure.
[[nodiscard]] OperationResult jobOutcome(const JobResult &result);

// What the window says of a job that ended on the engine's own finding rather than on a failed
// device operation: a page that never read the same twice (a line too noisy to know the chip),
// or a chip that holds other bytes than were written, with the first of them. Empty for any
// other verdict.
[[nodiscard]] QString jobFindingText(const JobResult &result);

// The job's progress on the operation's bar (each phase runs it from the start), and the
// device's request to stop at a page boundary.
[[nodiscard]] JobObserver jobObserver(const DeviceContext &device);
