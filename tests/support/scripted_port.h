#pragma once

#include "port.h"

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>

// A gateway that answers from a script instead of a bus. Without a responder only CmdReadByte
// and CmdReadBit are answered, like the real gateway: by the next queued reply, else by the
// default reply (0xFF, what an idle bus reads). A responder sees every packet instead and
// returns the bytes to answer with (none for most). It can fail the n-th send or leave out the
// reply to the n-th read command, counting from the first packet after opening.
class ScriptedPort : public Port {
public:
    using Responder = std::function<QByteArray(const QByteArray &packet)>;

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
    void waitForBytes(int) override { }
    [[nodiscard]] QByteArray read(qint64 maxBytes) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override { return m_open; }

private:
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
