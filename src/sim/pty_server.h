#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>
#include <functional>
#include <optional>

class GatewaySimulator;

// Serves a GatewaySimulator on a pseudo-terminal: the program opens the terminal's slave side
// like a serial adapter, the simulator reads and writes the master side. Both sides are raw, so
// no byte is translated or echoed.
class PtyServer {
public:
    enum class StopReason {
        Stopped, // the stop descriptor became readable (a signal came)
        LineGone, // the line-gone fault: the terminal has been hung up
        Failed, // the terminal failed
    };

    explicit PtyServer(GatewaySimulator &simulator);
    ~PtyServer(); // closes the terminal and removes the link
    PtyServer(const PtyServer &) = delete;
    PtyServer &operator=(const PtyServer &) = delete;

    // Creates the terminal; false with the reason in error.
    [[nodiscard]] bool open(QString &error);
    [[nodiscard]] const QString &slavePath() const { return m_slavePath; }
    // Makes a symbolic link to the slave side, replacing an older symbolic link at that path
    // (but never anything else).
    [[nodiscard]] bool createLink(const QString &path, QString &error);

    // Serves packets until stopFd becomes readable or the line goes away. When stopFd is a
    // signal descriptor, a signal the handler takes (it returns true) does not stop the run.
    [[nodiscard]] StopReason run(int stopFd, QString &error);
    void setSignalHandler(std::function<bool(int signal)> handler)
    {
        m_signalHandler = std::move(handler);
    }

private:
    void readPackets();
    [[nodiscard]] bool writeReplies(QString &error);
    // How long to wait for packets before the next reply is due; none: no reply is pending.
    [[nodiscard]] std::optional<timespec> pollTimeout() const;
    void waitUntilRepliesTaken() const;
    void hangUp();
    void removeLink();

    GatewaySimulator &m_simulator;
    int m_master = -1;
    // Our own descriptor of the slave side. While no program has the terminal open, reading the
    // master fails; holding the slave open keeps the terminal alive between the program's
    // connects.
    int m_slave = -1;
    QString m_slavePath;
    QString m_linkPath;
    QByteArray m_outgoing; // replies the terminal has not yet taken
    std::function<bool(int signal)> m_signalHandler;
};
