#pragma once

#include <QString>

#include <optional>

// Many USB serial adapters hold the bytes they receive until a latency timer runs out (16 ms by
// default on the most common family), so that every one-byte reply of the gateway reaches us
// that much late. Where the system lets us, the port asks the serial driver for its low-latency
// mode when it opens, and reads the adapter's latency timer where the system exposes it.

// What the serial driver made of the request for low latency.
enum class LowLatencyAnswer {
    Granted, // the mode is on (it may have been on already)
    Refused, // a serial driver that does not let us set it (not all do, nor for every user)
    NotSerial, // no serial driver to ask: a pseudo-terminal, the simulator, another system
};

struct AdapterLatency {
    LowLatencyAnswer lowLatency = LowLatencyAnswer::NotSerial;
    // The adapter's latency timer in milliseconds, where the system tells it.
    std::optional<int> latencyTimerMs;
    // The file that holds the timer, where the system has one (a user may write 1 into it).
    QString latencyTimerFile;
};
