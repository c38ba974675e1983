#pragma once

#include "gateway_link.h"

#include <QString>

#include <optional>

// What a link tells of the line beneath it, for each front end to word as its own.

// The gateway's replies come late on this port: a USB serial adapter holds them for its latency
// timer, which makes each byte read that much slower. Where that timer is set.
struct LateReplies {
    qint64 lateMs = 0; // how late, rounded to whole milliseconds
    // The file that holds the adapter's latency timer, where the system shows one, and what it
    // holds now (ms).
    QString timerFile;
    int timerMs = 0;
    // The adapter's device name (ttyUSB0): a stable link under /dev/serial/by-id/ points to it.
    QString adapterName;
};

// Nothing while the replies come on time, or nothing has been measured yet.
[[nodiscard]] std::optional<LateReplies> lateReplies(const GatewayLink &link,
                                                     const QString &portName);

// Whether the port hands back every byte it is sent instead of a gateway answering: an adapter
// with its TX joined to its RX (a loopback plug, a cable with no gateway on it). Each read slot
// then reads the echoed command byte, a 1, and the bus looks empty. One Read Byte tells the two
// apart: on an empty bus a gateway answers 0xFF, a loopback the command byte itself.
[[nodiscard]] bool portEchoes(GatewayLink &link);
