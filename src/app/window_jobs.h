#pragma once

#include "device_steps.h"
#include "programming_job.h"

// A job of the programming engine as the window tells it: the outcome of the plain operation
// that would have failed in its place, so that the user meets the same messages.
[[nodiscard]] OperationResult jobOutcome(const JobResult &result);

// The job's progress on the operation's bar; each phase runs it from the start.
[[nodiscard]] JobObserver jobObserver(const DeviceContext &device);
