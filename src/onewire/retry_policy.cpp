/*
 * Decides after a failure whether a unit of work gets another try, and counts the tries.
 */
#include "retry_policy.h"

#include "device_steps.h"

RetryBudget::RetryBudget(const RetryPolicy &policy, DeviceSteps &steps)
    : m_policy(policy)
    , m_steps(steps)
{ }

bool RetryBudget::retry(RetryUnit unit, int where, const OperationResult &failure)
{
    // recover() comes last because it acts on the link; when it fails, no retry is counted.
    if (!mayBeNoise(failure.status) || m_used >= m_policy.retries || !m_steps.recover())
        return false;
    ++m_used;
    if (m_policy.onRetry)
        m_policy.onRetry({unit, where, failure.status, m_used, m_policy.retries});
    return true;
}
