#pragma once

#include "event_log.h"
#include "gateway_link.h"
#include "recording_pauser.h"
#include "scripted_port.h"

#include <memory>

// A connected GatewayLink on the port a test supplies, with every packet, pause and reply in
// one log and the pauses on a virtual clock. The set-up packet is not sent: the log starts
// with the operation under test.
class LinkFixture {
public:
    explicit LinkFixture(std::unique_ptr<Port> port);
    LinkFixture(const LinkFixture &) = delete;
    LinkFixture &operator=(const LinkFixture &) = delete;

    EventLog log;
    RecordingPauser pauser{&log};
    GatewayLink link;

protected:
    [[nodiscard]] Port &innerPort() { return *m_inner; }

private:
    std::unique_ptr<Port> m_pending;
    Port *m_inner = nullptr;
};

// The same on a ScriptedPort.
class ScriptedLinkFixture : public LinkFixture {
public:
    ScriptedLinkFixture();

    ScriptedPort &script;
};
