#pragma once

#include "pauser.h"
#include "port.h"

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The serial link to the gateway: owns the open port, the outgoing packet and the last reply.
// One packet at a time, on the calling thread.
class GatewayLink {
public:
    static constexpr int BufferSize = 1024;
    // A reply is given up after this many empty polls, 1 ms apart.
    static constexpr int ReplyPolls = 1000;
    // A write that the system has not completed by then counts as failed.
    static constexpr int SendTimeoutMs = 1000;
    // Connect's probe: the wait after the set-up packet, and how many read-bit commands are
    // sent before a port is taken to have no gateway.
    static constexpr int SetupSettleMs = 50;
    static constexpr int ProbeAttempts = 2;

    enum class ConnectResult {
        Connected,
        OpenFailed,
        ReadSettingsFailed,
        WriteSettingsFailed,
        // The set-up packet or a probe could not be sent.
        SetupFailed,
        // The port took the packets, but no probe was answered: no gateway is there.
        NoReply,
    };
    struct ConnectOutcome {
        ConnectResult result = ConnectResult::Connected;
        PortFailure failure = PortFailure::None;
        QString systemMessage;
        // How late the probe's reply came (see replyLateness); empty unless connected.
        std::optional<std::chrono::microseconds> replyLateness;

        [[nodiscard]] bool connected() const { return result == ConnectResult::Connected; }
    };

    GatewayLink(PortFactory portFactory, Pauser &pauser);
    ~GatewayLink();
    GatewayLink(const GatewayLink &) = delete;
    GatewayLink &operator=(const GatewayLink &) = delete;

    // The whole connect: opens and configures the port (openPort), sends the set-up packet and
    // makes sure a gateway answers (the probe), measuring how late its reply comes. A serial
    // port opens and takes bytes whatever is attached to it; only a reply tells that the gateway
    // is there. Unless the result is Connected, the port is closed again.
    [[nodiscard]] ConnectOutcome connect(const QString &portName);

    // The first step of connect on its own: opens and configures the port, forgets the last
    // packet and empties both queues. No packet is sent.
    [[nodiscard]] ConnectOutcome openPort(const QString &portName);
    // Sends CmdSetup 0x08 0x03; no reply is read and no pause follows.
    [[nodiscard]] bool sendSetupPacket();
    void closePort();
    [[nodiscard]] bool isConnected() const;

    // Sends one packet, a command byte and its parameters (at most BufferSize bytes; the rest is
    // cut), and waits until the write has completed. Before a command that has a reply, whatever
    // already waits in the input queue is thrown away, so that a late or extra byte is never
    // taken for the reply.
    [[nodiscard]] bool sendPacket(std::span<const std::uint8_t> packet);
    [[nodiscard]] bool sendPacket(std::initializer_list<std::uint8_t> packet);
    // Polls for reply bytes every 1 ms and takes whatever has arrived at the first poll that
    // finds anything; false after ReplyPolls empty polls or when the line has gone.
    [[nodiscard]] bool receiveReply();
    // Waits for the reply without polling and takes it the moment its first byte arrives; false
    // after the same second as receiveReply, or when the line has gone.
    [[nodiscard]] bool awaitReply();

    // Reads away whatever already waits in the input queue, so that a reply that came late (or
    // twice) is never taken for the reply of a later command: before every command that has a
    // reply, and before a failed step is tried again.
    void discardInput();
    // True when the port is closed or the line has gone (the adapter unplugged, the far end of
    // a pseudo-terminal closed): nothing sent will ever be answered, so nothing is retried.
    [[nodiscard]] bool lineGone();

    // The packet last sent; empty after a connect.
    [[nodiscard]] std::span<const std::uint8_t> packet() const;
    // The bytes the last receive took (at most BufferSize); empty after a failed receive.
    [[nodiscard]] std::span<const std::uint8_t> replyBytes() const;
    // The reply itself: the first byte the last successful receive took. A gateway answers with
    // one byte; anything after it is noise on the line.
    [[nodiscard]] std::uint8_t reply() const { return m_reply[0]; }

    [[nodiscard]] Pauser &pauser() { return m_pauser; }

    // How late replies come on this line. A gateway answers within a millisecond or two; a USB
    // adapter with a long latency timer holds every reply back, and each read of a byte then
    // costs that long. Measured on the first replies after a connect (the probe's, the first
    // scan's): the time from the end of a read command's write until its reply was taken.
    static constexpr int MeasuredReplies = 16;
    static constexpr std::chrono::milliseconds LateReplyThreshold{4};
    // The median of the replies measured so far, empty before the first one.
    [[nodiscard]] std::optional<std::chrono::microseconds> replyLateness() const;
    // True once the measured replies come later than LateReplyThreshold.
    [[nodiscard]] bool repliesComeLate() const;
    // What the port learnt of the adapter's latency when it opened.
    [[nodiscard]] const AdapterLatency &adapterLatency() const { return m_adapterLatency; }

private:
    // Whether a gateway answers on the port: SetupSettleMs after the set-up packet, a CmdReadBit
    // and its reply within the usual limit, tried ProbeAttempts times. Reading one time slot
    // leaves the 1-Wire bus as it was.
    enum class ProbeResult {
        Answered,
        SendFailed,
        NoReply,
    };
    [[nodiscard]] ProbeResult probeGateway();
    // Takes up to BufferSize of the waiting bytes as the reply; false when there were none.
    // waited: whether the reply was not yet there at the first look.
    [[nodiscard]] bool takeReply(qint64 waiting, bool waited);
    void measureReply(bool waited);

    PortFactory m_portFactory;
    Pauser &m_pauser;
    std::unique_ptr<Port> m_port; // null while not connected
    std::array<std::uint8_t, BufferSize> m_packet{};
    std::size_t m_packetLength = 0;
    std::array<std::uint8_t, BufferSize> m_reply{};
    std::size_t m_replyLength = 0;
    AdapterLatency m_adapterLatency;
    // When the last read command's write ended; empty after its reply was measured.
    std::optional<std::chrono::nanoseconds> m_replyAwaitedSince;
    std::vector<std::chrono::microseconds> m_replyTimes; // at most MeasuredReplies
};
