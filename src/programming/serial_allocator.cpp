/*
 * Moves serial numbers between a counter, a set of free numbers and a set in use, all under one
 * mutex. take() puts a number in use, and commit() or giveBack() must later be called with that
 * same number. Each of the three changes memory first and then rewrites the state file, so after a
 * false return the change in memory still stands. load() belongs before the first take(): it
 * replaces the counter and the free numbers but leaves those in use.
 */
#include "serial_allocator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <utility>

SerialAllocator::SerialAllocator(std::uint64_t start, std::uint64_t step, QString stateFile)
    : m_next(start)
    , m_step(step)
    , m_stateFile(std::move(stateFile))
{ }

bool SerialAllocator::load(QString &error)
{
    const std::lock_guard lock(m_mutex);
    // No file yet is a normal first run: the start given to the constructor stands.
    if (m_stateFile.isEmpty() || !QFile::exists(m_stateFile))
        return true;
    QFile file(m_stateFile);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the serial state %1: %2")
                    .arg(m_stateFile, file.errorString());
        return false;
    }
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    const QJsonObject state = document.object();
    const QJsonValue next = state.value(QStringLiteral("next"));
    // A missing key is caught too, since an undefined value is not a double. The numbers in memory
    // are still untouched here.
    if (parse.error != QJsonParseError::NoError || !next.isDouble() || next.toDouble() < 0) {
        error = QStringLiteral("%1 is not a serial state file (JSON with \"next\" and \"free\")")
                    .arg(m_stateFile);
        return false;
    }
    m_next = static_cast<std::uint64_t>(next.toInteger());
    m_free.clear();
    for (const QJsonValue &number : state.value(QStringLiteral("free")).toArray())
        m_free.insert(static_cast<std::uint64_t>(number.toInteger()));
    return true;
}

bool SerialAllocator::take(std::uint64_t &number, QString &error)
{
    const std::lock_guard lock(m_mutex);
    if (!m_free.empty()) {
        number = *m_free.begin();
        m_free.erase(m_free.begin());
    } else {
        number = m_next;
        m_next += m_step;
    }
    m_inUse.insert(number);
    return save(error);
}

bool SerialAllocator::commit(std::uint64_t number, QString &error)
{
    const std::lock_guard lock(m_mutex);
    m_inUse.erase(number);
    return save(error);
}

bool SerialAllocator::giveBack(std::uint64_t number, QString &error)
{
    const std::lock_guard lock(m_mutex);
    m_inUse.erase(number);
    m_free.insert(number);
    return save(error);
}

std::uint64_t SerialAllocator::nextFresh() const
{
    const std::lock_guard lock(m_mutex);
    return m_next;
}

std::set<std::uint64_t> SerialAllocator::givenBack() const
{
    const std::lock_guard lock(m_mutex);
    return m_free;
}

bool SerialAllocator::save(QString &error) const
{
    // Callers already hold m_mutex; it must not be locked here again, as std::mutex is not
    // recursive.
    if (m_stateFile.isEmpty())
        return true;
    QJsonArray free;
    // A number still in use counts as free in the file: if the run dies now, the next run
    // hands it out again rather than skipping it.
    std::set<std::uint64_t> unused = m_free;
    // Starting at 100 with step 1, two takes and commit(100) leave next 102 and free [101] in the
    // file, whether 101 is still in use or was given back.
    unused.insert(m_inUse.begin(), m_inUse.end());
    for (std::uint64_t number : unused)
        free.append(static_cast<qint64>(number));
    const QJsonObject state{{QStringLiteral("next"), static_cast<qint64>(m_next)},
                            {QStringLiteral("free"), free}};
    // The old file stays in place until commit() succeeds, so a failed open or write keeps the
    // earlier state.
    QSaveFile file(m_stateFile);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(state).toJson(QJsonDocument::Compact) + '\n') < 0
        || !file.commit()) {
        error = QStringLiteral("cannot write the serial state %1: %2")
                    .arg(m_stateFile, file.errorString());
        return false;
    }
    return true;
}
