#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A throw-away PostgreSQL server for the tests: initdb and pg_ctl from Debian's postgresql
// package, a cluster in a temporary folder, listening on 127.0.0.1 at a port of its own, trust
// authentication, stopped and removed with the object. Run as root (as the tests are here and in
// CI), the server runs as the unprivileged user "postgres", which PostgreSQL insists on.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // Starts the server; false, with the reason, when it cannot be.
    [[nodiscard]] bool start(QString &error);
    // A new, empty database on it, and its address (postgresql://postgres@127.0.0.1:PORT/NAME).
    [[nodiscard]] QString createDatabase(const QString &name, QString &error);
    // Stops the server at once (as a crash would) and starts it again on the same port.
    [[nodiscard]] bool stop();
    [[nodiscard]] bool restart(QString &error);
    [[nodiscard]] int port() const { return m_port; }

    // Whether a test that needs the server must fail (CI: DS24B33_REQUIRE_POSTGRES=1) rather
    // than be skipped when it cannot start.
    [[nodiscard]] static bool required();

private:
    [[nodiscard]] bool run(const QString &program, const QStringList &arguments, QString &error,
                           bool asServerUser) const;
    [[nodiscard]] QString tool(const QString &name) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_binaries;
    int m_port = 0;
    bool m_running = false;
};

// The server shared by a test executable, started on first use; null (with the reason) when it
// cannot start.
[[nodiscard]] PostgresServer *sharedPostgresServer(QString &error);
