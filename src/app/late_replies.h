#pragma once

#include "gateway_link.h"

#include <QString>

// What the window says after Connect when the gateway's replies come late on this port (a USB
// serial adapter holding them for its latency timer): a line short enough for the status line,
// and the whole advice with where to set the timer, for its tooltip. Both empty while replies
// come on time.
struct LateRepliesNotice {
    QString status;
    QString advice;
};

[[nodiscard]] LateRepliesNotice lateRepliesNotice(const GatewayLink &link, const QString &portName);
