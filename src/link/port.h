#pragma once

#include "adapter_latency.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// Why opening or configuring a port failed, in terms a user can act on.
enum class PortFailure {
    None,
    NotFound,
    PermissionDenied,
    Busy,
    Other,
};

struct PortOpenResult {
    PortFailure failure = PortFailure::None;
    QString systemMessage; // the system's own words, empty when it said nothing

    [[nodiscard]] bool ok() const { return failure == PortFailure::None; }
};

enum class PortConfigureResult {
    Configured,
    ReadSettingsFailed,
    WriteSettingsFailed,
};

// The serial line to the gateway, as the link needs it. One implementation drives real
// adapters and pseudo-terminals, another is wired to the in-process simulator (the DEMO port),
// and tests record what goes over the line.
class Port {
public:
    virtual ~Port() = default;

    // Opens the device for exclusive use; no other program may hold it meanwhile.
    [[nodiscard]] virtual PortOpenResult open(const QString &name) = 0;
    // 115200 baud, 8 data bits, no parity, 2 stop bits, no flow control, DTR and RTS off.
    [[nodiscard]] virtual PortConfigureResult configure() = 0;
    // Discards whatever waits in the transmit and receive queues.
    virtual void clearQueues() = 0;
    // Writes the bytes and returns once the system has taken them all; false on failure or
    // when the write has not completed within timeoutMs.
    [[nodiscard]] virtual bool write(const QByteArray &bytes, int timeoutMs) = 0;
    // Bytes received and waiting to be read; -1 once the line has gone away.
    [[nodiscard]] virtual qint64 bytesWaiting() = 0;
    // Returns as soon as received bytes are waiting (at once if some already are), the line has
    // gone, or timeoutMs has passed: a reply is taken the moment it arrives, without polling.
    virtual void waitForBytes(int timeoutMs) = 0;
    // Reads up to maxBytes of the waiting bytes.
    [[nodiscard]] virtual QByteArray read(qint64 maxBytes) = 0;
    virtual void close() = 0;
    [[nodiscard]] virtual bool isOpen() const = 0;
    // What the open port learnt of the adapter's latency; a port without an adapter has none.
    [[nodiscard]] virtual AdapterLatency adapterLatency() const { return {}; }
};

// Makes the Port for a port name: a real serial line, or the simulator behind the DEMO entry.
using PortFactory = std::function<std::unique_ptr<Port>(const QString &name)>;
