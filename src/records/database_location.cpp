#include "database_location.h"

#include <QUrl>

QString DatabaseLocation::displayName() const
{
    if (engine == Engine::Sqlite)
        return path;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(databaseName);
}

std::optional<DatabaseLocation> parseDatabaseLocation(const QString &text, QString &error)
{
    DatabaseLocation location;
    if (!text.startsWith(QLatin1String("postgresql://"))
        && !text.startsWith(QLatin1String("postgres://"))) {
        if (text.isEmpty()) {
            error = QStringLiteral("no database given");
            return std::nullopt;
        }
        location.path = text;
        return location;
    }
    location.engine = DatabaseLocation::Engine::Postgres;
    const QUrl url(text, QUrl::StrictMode);
    // The message names the address without its password, as everything else does.
    const QString shown = url.toString(QUrl::RemovePassword);
    location.host = url.host();
    location.user = url.userName();
    location.password = url.password();
    location.port = url.port(5432);
    location.databaseName = url.path().mid(1);
    if (!url.isValid() || location.host.isEmpty() || location.user.isEmpty()
        || location.databaseName.isEmpty() || location.databaseName.contains(QLatin1Char('/'))
        || url.hasQuery() || url.hasFragment()) {
        error = QStringLiteral("%1 is not a database address of the form "
                               "postgresql://user@host[:port]/dbname")
                    .arg(url.isValid() ? shown : QStringLiteral("the address given"));
        return std::nullopt;
    }
    return location;
}
