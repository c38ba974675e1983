#include "simulator_process.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

SimProcess::~SimProcess()
{
    (void)stop();
}

bool SimProcess::start(const QStringList &arguments, QProcess::ProcessChannelMode errors)
{
    m_process.setProcessChannelMode(errors);
#ifdef Q_OS_LINUX
    // A test that aborts (a sanitizer report) must not leave its simulator behind: the simulator
    // shares the test's error stream, and the test runner would wait for that stream to close.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    m_process.start(QStringLiteral(GATEWAY_SIM_PATH), arguments);
    if (!m_process.waitForStarted(10'000))
        return false;
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(10'000))
            return false;
    }
    m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return !m_path.isEmpty();
}

bool SimProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return true;
    m_process.terminate();
    if (m_process.waitForFinished(10'000))
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    m_process.kill();
    m_process.waitForFinished(5000);
    return false;
}
