/*
 * Wraps the supplied port in a recording one and opens the link on it, keeping a raw pointer to
 * the inner port.
 */
#include "link_fixture.h"

LinkFixture::LinkFixture(std::unique_ptr<Port> port)
    : link([this](const QString &) { return std::move(m_pending); }, pauser)
{
    m_inner = port.get();
    m_pending = recordingPort(std::move(port), log);
    static_cast<void>(link.openPort(QStringLiteral("TEST")));
}

ScriptedLinkFixture::ScriptedLinkFixture()
    : LinkFixture(std::make_unique<ScriptedPort>())
    , script(static_cast<ScriptedPort &>(innerPort()))
{ }
