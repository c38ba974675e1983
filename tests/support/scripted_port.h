#pragma once

#include "event_log.h"
#include "port.h"

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>

// The one serial line of the tests. Behind it is either a script or a real Port (the
// simulator's, say). A script answers only CmdReadByte and CmdReadBit, like the real gateway:
// by the next queued reply, else by the default reply (0xFF, what an idle bus reads); a
// responder sees every packet instead and returns the bytes to answer with (none for most). It
// can fail the n-th send or leave out the reply to the n-th read command, counting from the
// first packet after opening.
//
// Whatever is behind it, each test fills only the hooks it needs (an empty hook changes
// nothing): to decide what opening or configuring answers, to lose or fail a packet, to garble
// a reply, to watch what is sent, looked for and received.
class ScriptedPort : public Port {
public:
    using Responder = std::function<QByteArray(const QByteArray &packet)>;

    // What becomes of a packet the program writes.
    enum class Delivery {
        Send, // it goes to what is behind the port
        Lose, // the write succeeds, but nothing behind the port ever sees the packet
        Fail, // the write fails
    };
    struct Hooks {
        std::function<PortOpenResult(const QString &name)> open; // instead of opening
        std::function<PortConfigureResult()> configure; // instead of configuring
        std::function<Delivery(const QByteArray &packet)> write; // before the packet goes
        std::function<void(const QByteArray &packet)> written; // once it has gone (or not)
        std::function<void()> polled; // each look at the input queue
        std::function<void(QByteArray &bytes)> reply; // may change what a read took, first
        std::function<void(const QByteArray &bytes)> received; // each read that took bytes
        std::function<void()> closed; // when the open port is closed
    };

    ScriptedPort() = default;
    // The port forwards to `behind` instead of answering from a script.
    explicit ScriptedPort(std::unique_ptr<Port> behind);

    Hooks hooks;

    void queueReplies(std::initializer_list<std::uint8_t> replies);
    // One reply of several bytes (the program must use the first).
    void queueReply(const QByteArray &reply);
    void setDefaultReply(std::uint8_t reply) { m_defaultReply = reply; }
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    void failSend(int n) { m_failSendAt = n; }
    void failReceive(int n) { m_failReceiveAt = n; }

    [[nodiscard]] int sendCount() const { return m_sendCount; }
    [[nodiscard]] int replyRequestCount() const { return m_replyRequests; }

    [[nodiscard]] PortOpenResult open(const QString &name) override;
    [[nodiscard]] PortConfigureResult configure() override;
    void clearQueues() override;
    [[nodiscard]] bool write(const QByteArray &bytes, int timeoutMs) override;
    [[nodiscard]] qint64 bytesWaiting() override;
    // A scripted reply is there the moment its command is written: nothing to wait for.
    void waitForBytes(int timeoutMs) override;
    [[nodiscard]] QByteArray read(qint64 maxBytes) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override;

private:
    [[nodiscard]] bool writeToScript(const QByteArray &bytes);

    std::unique_ptr<Port> m_behind;
    std::deque<QByteArray> m_replies;
    QByteArray m_waiting;
    Responder m_responder;
    std::uint8_t m_defaultReply = 0xFF;
    int m_failSendAt = 0;
    int m_failReceiveAt = 0;
    int m_sendCount = 0;
    int m_replyRequests = 0;
    bool m_open = false;
};

// A port in front of `behind` that writes every packet sent (failed sends too: the operation
// tried them, and nothing may follow) and every reply taken into the log, so that a script and
// the simulator's port are recorded alike.
[[nodiscard]] std::unique_ptr<ScriptedPort> recordingPort(std::unique_ptr<Port> behind,
                                                          EventLog &log);
