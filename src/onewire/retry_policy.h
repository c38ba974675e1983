#pragma once

#include "operation_result.h"

#include <functional>

class DeviceSteps;

// The unit of work that is tried again after a failure: the smallest one that is safe to
// repeat from a fresh bus reset and Match ROM.
enum class RetryUnit {
    // A page of a write, all three of its transactions from Write Scratchpad on: the chip's
    // authorization rule makes a repeated page harmless, whatever step of it failed.
    Page,
    // A read of the memory, continued with a Read Memory at the first byte not yet received.
    Read,
    // One pass of the ROM search, from the path the previous pass left.
    SearchPass,
    // A whole search of the bus, when the searches before it did not find the same codes.
    Search,
};

struct RetryEvent {
    RetryUnit unit = RetryUnit::Page;
    // Page: the page's address; Read: the first byte not yet received; SearchPass, Search: the
    // pass or search, counted from 1.
    int where = 0;
    OperationStatus cause = OperationStatus::ReceiveFailed;
    int attempt = 1; // this retry's number, from 1
    int limit = 0; // the retries allowed
};

// How an operation rides out a noisy line (a long cable, a cheap adapter): a step that failed
// in a way noise can explain is tried again, up to `retries` times per unit of work, after the
// input queue has been drained. A line that is gone is never retried. 0 retries, the default:
// the first failure ends the operation.
struct RetryPolicy {
    int retries = 0;
    std::function<void(const RetryEvent &event)> onRetry;
};

// Whether noise on the line can explain the failure: a lost or garbled reply, a page that did
// not read back, a search slot misread. A field the user mistyped cannot.
[[nodiscard]] constexpr bool mayBeNoise(OperationStatus status)
{
    return status != OperationStatus::Completed && status != OperationStatus::InvalidField;
}

// The retries of one unit of work.
class RetryBudget {
public:
    RetryBudget(const RetryPolicy &policy, DeviceSteps &steps);

    // After a failure: true when the unit may be tried again. Then the retry has been
    // reported, the input drained and the steps made ready to go on; false when the failure
    // is no noise, the retries are used up, or the line has gone.
    [[nodiscard]] bool retry(RetryUnit unit, int where, const OperationResult &failure);
    // The unit got further than before (a read received more bytes): it starts afresh.
    void renew() { m_used = 0; }

private:
    const RetryPolicy &m_policy;
    DeviceSteps &m_steps;
    int m_used = 0;
};
