#pragma once

#include "pauser.h"
#include "port.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// Makes the Port for a port name: a real serial line, or the simulator behind the DEMO entry.
using PortFactory = std::function<std::unique_ptr<Port>(const QString &name)>;

// The serial link to the gateway: owns the open port, the outgoing packet and the last reply.
// One packet at a time, on the calling thread.
class GatewayLink {
public:
    static constexpr int BufferSize = 1024;
    // A reply is given up after this many empty polls, 1 ms apart.
    static constexpr int ReplyPolls = 1000;
    // A write that the system has not completed by then counts as failed.
    static constexpr int SendTimeoutMs = 1000;

    enum class ConnectResult {
        Connected,
        OpenFailed,
        ReadSettingsFailed,
        WriteSettingsFailed,
    };
    struct ConnectOutcome {
        ConnectResult result = ConnectResult::Connected;
        PortFailure failure = PortFailure::None;
        QString systemMessage;
    };

    GatewayLink(PortFactory portFactory, Pauser &pauser);
    ~GatewayLink();
    GatewayLink(const GatewayLink &) = delete;
    GatewayLink &operator=(const GatewayLink &) = delete;

    // Opens and configures the port, zero-fills the packet and empties both queues.
    // The set-up packet is the caller's next step (sendSetupPacket).
    [[nodiscard]] ConnectOutcome openPort(const QString &portName);
    // Sends CmdSetup 0x08 0x03; no reply is read and no pause follows.
    [[nodiscard]] bool sendSetupPacket();
    // Whether a gateway answers on the port: one CmdReadBit and its reply, within the usual
    // limit. A serial port opens and takes bytes whatever is attached to it; only a reply tells
    // that the gateway is there. Reading one time slot leaves the 1-Wire bus as it was.
    enum class ProbeResult {
        Answered,
        SendFailed,
        NoReply,
    };
    [[nodiscard]] ProbeResult probeGateway();
    void closePort();
    [[nodiscard]] bool isConnected() const;

    // Sends the first TxLength bytes of TxPacket and waits until the write has completed. Before
    // a command that has a reply, whatever already waits in the input queue is thrown away, so
    // that a late or extra byte is never taken for the reply.
    [[nodiscard]] bool sendPacket();
    // Polls for reply bytes every 1 ms and takes whatever has arrived at the first poll that
    // finds anything; false after ReplyPolls empty polls or when the line has gone.
    [[nodiscard]] bool receiveReply();
    // Waits for the reply without polling and takes it the moment its first byte arrives; false
    // after the same second as receiveReply, or when the line has gone.
    [[nodiscard]] bool awaitReply();

    // Convenience: fill TxPacket with the given bytes and send them.
    [[nodiscard]] bool sendBytes(std::initializer_list<std::uint8_t> bytes);

    // Reads away whatever already waits in the input queue, so that a reply that came late (or
    // twice) is never taken for the reply of a later command: before every command that has a
    // reply, and before a failed step is tried again.
    void discardInput();
    // True when the port is closed or the line has gone (the adapter unplugged, the far end of
    // a pseudo-terminal closed): nothing sent will ever be answered, so nothing is retried.
    [[nodiscard]] bool lineGone();

    std::array<std::uint8_t, BufferSize> TxPacket{};
    std::int32_t TxLength = 0;
    std::array<std::uint8_t, BufferSize> RxBuffer{};
    std::int32_t RxCount = 0;

    [[nodiscard]] Pauser &pauser() { return m_pauser; }

private:
    // Takes up to BufferSize of the waiting bytes into RxBuffer; false when there were none.
    [[nodiscard]] bool takeReply(qint64 waiting);

    PortFactory m_portFactory;
    Pauser &m_pauser;
    std::unique_ptr<Port> m_port; // PortHandle: null while not connected
};
