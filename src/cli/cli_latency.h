#pragma once

#include "gateway_link.h"

#include <QString>

// The warning that replies come late on this line, with the fix; empty while they come on time
// (or nothing has been measured yet). A USB serial adapter that holds every reply for its latency
// timer makes each byte read that much slower.
[[nodiscard]] QString lateRepliesWarning(const GatewayLink &link, const QString &portName);
