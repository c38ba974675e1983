#include "records_fixture.h"

#include "postgres_server.h"

#include <QAtomicInteger>
#include <QCoreApplication>

QString postgresDatabaseForTest(QString &error)
{
    static QAtomicInteger<int> counter;
    PostgresServer *server = sharedPostgresServer(error);
    if (!server)
        return {};
    return server->createDatabase(
        QStringLiteral("records_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter++),
        error);
}

RecordsFixture::RecordsFixture(Keeper keeper)
    : m_keeper(keeper)
{ }

bool RecordsFixture::prepare(QString &error)
{
    switch (m_keeper) {
    case Keeper::StateFile:
        m_address = m_dir.filePath(QStringLiteral("serials.json"));
        return true;
    case Keeper::Sqlite:
        m_address = m_dir.filePath(QStringLiteral("records.sqlite"));
        return true;
    case Keeper::Postgres:
        m_address = postgresDatabaseForTest(error);
        return !m_address.isEmpty();
    }
    return false;
}

std::unique_ptr<SerialSource> RecordsFixture::open(QString &error, std::uint64_t start,
                                                   std::uint64_t largest)
{
    if (m_keeper == Keeper::StateFile) {
        auto file = std::make_unique<SerialStateFile>(m_address, start, 1, largest,
                                                      QStringLiteral("bench"));
        if (!file->open(error))
            return nullptr;
        return file;
    }
    const std::optional<DatabaseLocation> location = parseDatabaseLocation(m_address, error);
    if (!location)
        return nullptr;
    auto database = std::make_unique<RecordDatabase>(*location);
    if (database->open(error) != DatabaseRefusal::None)
        return nullptr;
    database->setNumbering(start, 1, largest, QStringLiteral("bench"));
    return database;
}
