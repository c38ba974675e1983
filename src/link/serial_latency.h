#pragma once

#include "adapter_latency.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// Asking a serial driver for low latency, one file per system (serial_latency_posix.cpp,
// serial_latency_win.cpp). Only serial_port.cpp and the tests use it.

// The calls into the system the request is made of. The system's own on an open port; tests
// give one that accepts, one that refuses, one that is no serial device.
class SerialDriver {
public:
    virtual ~SerialDriver() = default;
    // Reads the driver's serial flags: 0, or the errno of the refusal.
    [[nodiscard]] virtual int readFlags(int &flags) = 0;
    // Writes them back: 0, or the errno of the refusal.
    [[nodiscard]] virtual int writeFlags(int flags) = 0;
    // The contents of a small system file, empty when there is no such file to read.
    [[nodiscard]] virtual std::optional<QByteArray> readFile(const QString &path) = 0;
};

// The flag among the driver's serial flags that asks for low latency (0 where there is none).
[[nodiscard]] int lowLatencyFlag();

// Asks the driver of the open device at devicePath for low latency and reads the adapter's
// latency timer. A refusal is no error: the port works as before, only slower.
[[nodiscard]] AdapterLatency requestLowLatency(SerialDriver &driver, const QString &devicePath);

// The system's calls on the open device with this handle.
[[nodiscard]] std::unique_ptr<SerialDriver> systemSerialDriver(qintptr handle);
