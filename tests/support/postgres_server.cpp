/*
 * Runs a throwaway PostgreSQL server for tests by driving the installed initdb, pg_ctl and
 * createdb as child processes. start() makes a new cluster in a temporary folder and ends in
 * restart(), which brings the server up; after a stop(), restart() serves the same data again.
 * Commands go through run(), which turns a failure into error text. sharedPostgresServer() keeps
 * one instance for the whole test program.
 */
#include "postgres_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

namespace {

constexpr const char *ServerUser = "postgres";

[[nodiscard]] QString newestBinaries()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, so 15 comes before 9, which text order would reverse; a name such as
    // 9.6 converts to 0 and goes last.
    std::sort(found.begin(), found.end(),
              [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

[[nodiscard]] int freePort()
{
    QTcpServer probe;
    // Port 0 lets the system pick an unused port; the probe gives it up on return, so the server
    // can bind it.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

PostgresServer::PostgresServer() = default;

// The body runs before the members go, so the server is told to stop while its data folder still
// exists.
PostgresServer::~PostgresServer()
{
    (void)stop();
}

bool PostgresServer::required()
{
    return qEnvironmentVariable("DS24B33_REQUIRE_POSTGRES") == QLatin1String("1");
}

QString PostgresServer::tool(const QString &name) const
{
    return m_binaries + QLatin1Char('/') + name;
}

bool PostgresServer::run(const QString &program, const QStringList &arguments, QString &error,
                         bool asServerUser) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // PostgreSQL refuses to run as root, so a root caller switches user. The -- keeps runuser from
    // taking the program's own options, such as -D, for its own.
    if (asServerUser && geteuid() == 0)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QLatin1String(ServerUser),
                                  QStringLiteral("--"), program}
                          + arguments);
    else
        process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        error =
            QStringLiteral("%1 failed: %2")
                .arg(QFileInfo(program).fileName(),
                     QString::fromLocal8Bit(process.readAll()).trimmed() + process.errorString());
        return false;
    }
    return true;
}

bool PostgresServer::start(QString &error)
{
    m_binaries = newestBinaries();
    if (m_binaries.isEmpty()) {
        error = QStringLiteral("no PostgreSQL server installed (Debian: postgresql)");
        return false;
    }
    m_folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ds24b33-pg-XXXXXX"));
    if (!m_folder->isValid()) {
        error = QStringLiteral("no temporary folder for the server");
        return false;
    }
    // The temporary folder is open to its owner alone, so under root it must pass to the server's
    // user before initdb writes there.
    if (geteuid() == 0) {
        const passwd *user = getpwnam(ServerUser);
        if (!user
            || chown(QFile::encodeName(m_folder->path()).constData(), user->pw_uid, user->pw_gid)
                != 0) {
            error = QStringLiteral("no user \"postgres\" to run the server as");
            return false;
        }
    }
    const QString data = m_folder->filePath(QStringLiteral("data"));
    if (!run(tool(QStringLiteral("initdb")),
             {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"),
              QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--no-sync"),
              QStringLiteral("-E"), QStringLiteral("UTF8")},
             error, true))
        return false;
    m_port = freePort();
    return restart(error);
}

bool PostgresServer::restart(QString &error)
{
    const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                           "-c max_connections=100")
                                .arg(m_folder->path())
                                .arg(m_port);
    // Port and data folder stay those start() chose, so connection strings given out earlier still
    // hold after a stop() and restart(). -w waits until the server accepts connections.
    m_running =
        run(tool(QStringLiteral("pg_ctl")),
            {QStringLiteral("-D"), m_folder->filePath(QStringLiteral("data")), QStringLiteral("-o"),
             options, QStringLiteral("-l"), m_folder->filePath(QStringLiteral("server.log")),
             QStringLiteral("-w"), QStringLiteral("start")},
            error, true);
    return m_running;
}

bool PostgresServer::stop()
{
    if (!m_running)
        return true;
    QString error;
    // Immediate mode skips the clean shutdown, so the next start first replays the server's log. A
    // failed stop leaves m_running true, and a later call tries again.
    m_running = !run(tool(QStringLiteral("pg_ctl")),
                     {QStringLiteral("-D"), m_folder->filePath(QStringLiteral("data")),
                      QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                      QStringLiteral("stop")},
                     error, true);
    return !m_running;
}

QString PostgresServer::createDatabase(const QString &name, QString &error)
{
    // Needs no change of user: it connects over TCP, where trust authentication accepts the
    // postgres role without a password.
    if (!run(tool(QStringLiteral("createdb")),
             {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
              QString::number(m_port), QStringLiteral("-U"), QStringLiteral("postgres"), name},
             error, false))
        return {};
    return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2").arg(m_port).arg(name);
}

PostgresServer *sharedPostgresServer(QString &error)
{
    static std::unique_ptr<PostgresServer> server;
    static QString failure;
    static bool tried = false;
    // One attempt per program: a failed start is remembered, and later calls return null with the
    // same error.
    if (!tried) {
        tried = true;
        server = std::make_unique<PostgresServer>();
        if (!server->start(failure))
            server.reset();
        // Stopped before the statics go: a server left running would outlive the test.
        qAddPostRoutine([] { server.reset(); });
    }
    error = failure;
    return server.get();
}
