#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// onewire-gateway-sim as a child process, serving its gateway on a pseudo-terminal; stopped
// with SIGTERM (as a user would end it) when the test is done with it.
class SimProcess {
public:
    SimProcess() = default;
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;
    ~SimProcess();

    // Starts the simulator and waits for the terminal's path on its first line. Its standard
    // error goes to the test's, or is kept for process().readAllStandardError().
    [[nodiscard]] bool start(const QStringList &arguments,
                             QProcess::ProcessChannelMode errors = QProcess::ForwardedErrorChannel);
    // Ends it with SIGTERM; true when it then exited cleanly.
    [[nodiscard]] bool stop();

    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] QProcess &process() { return m_process; }

private:
    QProcess m_process;
    QString m_path;
};
