#include "serial_state_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A number as the file holds it: a JSON integer, or (above what a signed 64-bit integer holds,
// which JSON readers would round) its decimal digits as a string.
[[nodiscard]] QJsonValue numberValue(std::uint64_t number)
{
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
        return static_cast<qint64>(number);
    return QString::number(static_cast<qulonglong>(number));
}

// A non-negative integer written either way; nothing for anything else (1.5, 1e30, "a", null,
// -1).
[[nodiscard]] std::optional<std::uint64_t> numberOf(const QJsonValue &value)
{
    if (value.isString()) {
        const QString text = value.toString();
        bool ok = false;
        const qulonglong number = text.toULongLong(&ok, 10);
        if (!ok || text.isEmpty() || !text.at(0).isDigit())
            return std::nullopt;
        return number;
    }
    // Qt keeps an integer that a signed 64-bit value holds as such; anything else is a double.
    const QVariant variant = value.toVariant();
    if (!value.isDouble() || variant.typeId() != QMetaType::LongLong || variant.toLongLong() < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(variant.toLongLong());
}

[[nodiscard]] QString numberText(std::uint64_t number)
{
    return QString::number(static_cast<qulonglong>(number));
}

} // namespace

SerialStateFile::SerialStateFile(QString fileName, std::uint64_t start, std::uint64_t step,
                                 std::uint64_t largest, QString station)
    : m_fileName(std::move(fileName))
    , m_next(start)
    , m_step(step)
    , m_largest(largest)
    , m_station(std::move(station))
{ }

SerialStateFile::~SerialStateFile() = default;

bool SerialStateFile::open(QString &error)
{
    const std::lock_guard guard(m_mutex);
    if (!m_fileName.isEmpty() && (!lock(error) || !load(error) || !save(error)))
        return false;
    if (m_free.empty() && (!m_next || !fits(*m_next))) {
        error = QStringLiteral("no serial number left that the field can hold (the largest is "
                               "%1)")
                    .arg(numberText(m_largest));
        if (!m_fileName.isEmpty())
            error += QStringLiteral(" in the serial state %1").arg(m_fileName);
        return false;
    }
    return true;
}

bool SerialStateFile::lock(QString &error)
{
    // The lock is a file of its own beside the state: the state itself is replaced by a rename
    // at every change, which a lock on it would not survive. A run that was killed leaves its
    // lock behind; Qt sees that its process is gone and takes the lock over.
    m_lock = std::make_unique<QLockFile>(m_fileName + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    qint64 pid = 0;
    QString host;
    QString application;
    if (m_lock->error() == QLockFile::LockFailedError
        && m_lock->getLockInfo(&pid, &host, &application)) {
        error = QStringLiteral("the serial state %1 is in use by another run (%2, process %3 on "
                               "%4); one run at a time uses a state file")
                    .arg(m_fileName, application.isEmpty() ? QStringLiteral("?") : application)
                    .arg(pid)
                    .arg(host);
    } else {
        error = QStringLiteral("cannot lock the serial state %1 (%2.lock cannot be created)")
                    .arg(m_fileName, m_fileName);
    }
    m_lock.reset();
    return false;
}

bool SerialStateFile::load(QString &error)
{
    if (!QFile::exists(m_fileName))
        return true;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the serial state %1: %2")
                    .arg(m_fileName, file.errorString());
        return false;
    }
    const auto refuse = [&](const QString &why) {
        error = QStringLiteral("%1 is not a serial state file: %2").arg(m_fileName, why);
        return false;
    };
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return refuse(QStringLiteral("not a JSON object with \"next\" and \"free\""));
    const QJsonObject state = document.object();
    const QJsonValue next = state.value(QLatin1String("next"));
    if (next.isNull()) {
        m_next.reset();
    } else if (const std::optional<std::uint64_t> number = numberOf(next)) {
        m_next = number;
    } else {
        return refuse(QStringLiteral("\"next\" is not a non-negative whole number"));
    }
    // Every number below the next one: a number at or past it would be handed out again by the
    // counter.
    std::set<std::uint64_t> seen;
    const auto accept = [&](const QJsonValue &value, const char *where,
                            std::uint64_t &number) -> bool {
        const std::optional<std::uint64_t> read = numberOf(value);
        if (!read)
            return refuse(QStringLiteral("a number in \"%1\" is not a non-negative whole number")
                              .arg(QLatin1String(where)));
        number = *read;
        if (!fits(number))
            return refuse(
                QStringLiteral("%1 in \"%2\" does not fit the field (the largest is %3)")
                    .arg(numberText(number), QLatin1String(where), numberText(m_largest)));
        if (m_next && number >= *m_next)
            return refuse(QStringLiteral("%1 in \"%2\" is not below \"next\" (%3)")
                              .arg(numberText(number), QLatin1String(where), numberText(*m_next)));
        if (!seen.insert(number).second)
            return refuse(QStringLiteral("%1 is listed twice").arg(numberText(number)));
        return true;
    };
    m_free.clear();
    for (const QJsonValue &value : state.value(QLatin1String("free")).toArray()) {
        std::uint64_t number = 0;
        if (!accept(value, "free", number))
            return false;
        m_free.insert(number);
    }
    m_reserved.clear();
    for (const QJsonValue &value : state.value(QLatin1String("reserved")).toArray()) {
        const QJsonObject entry = value.toObject();
        std::uint64_t number = 0;
        if (!accept(entry.value(QLatin1String("number")), "reserved", number))
            return false;
        const std::optional<RomCode> rom =
            parseRomText(entry.value(QLatin1String("rom")).toString());
        if (!rom)
            return refuse(
                QStringLiteral("the reservation of %1 names no ROM code").arg(numberText(number)));
        if (m_reserved.contains(romDigits(*rom)))
            return refuse(QStringLiteral("ROM %1 holds two reservations").arg(romDigits(*rom)));
        m_reserved[romDigits(*rom)] = {number, entry.value(QLatin1String("station")).toString(),
                                       entry.value(QLatin1String("since")).toString()};
    }
    return true;
}

bool SerialStateFile::reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                              QString &error)
{
    const std::lock_guard guard(m_mutex);
    const QString key = romDigits(rom);
    if (const auto found = m_reserved.find(key); found != m_reserved.end()) {
        if (!renew) {
            reservation = {found->second.number, false};
            return true;
        }
        // The chip may hold its old number: it is never handed out again, to any chip.
        m_reserved.erase(found);
    }
    std::uint64_t number = 0;
    if (!m_free.empty()) {
        number = *m_free.begin();
        m_free.erase(m_free.begin());
    } else if (m_next && fits(*m_next)) {
        number = *m_next;
        // A counter that would wrap has run out: it never starts again from the bottom.
        if (*m_next > std::numeric_limits<std::uint64_t>::max() - m_step)
            m_next.reset();
        else
            *m_next += m_step;
    } else {
        error = QStringLiteral("no serial number left that the field can hold (the largest is %1)")
                    .arg(numberText(m_largest));
        return false;
    }
    m_reserved[key] = {number, m_station,
                       QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)};
    reservation = {number, true};
    return save(error);
}

bool SerialStateFile::commit(const RomCode &rom, std::uint64_t number, const ChipRecord &,
                             QString &error)
{
    const std::lock_guard guard(m_mutex);
    const auto found = m_reserved.find(romDigits(rom));
    if (found != m_reserved.end() && found->second.number == number)
        m_reserved.erase(found);
    return save(error);
}

bool SerialStateFile::release(const RomCode &rom, std::uint64_t number, QString &error)
{
    const std::lock_guard guard(m_mutex);
    const auto found = m_reserved.find(romDigits(rom));
    if (found == m_reserved.end() || found->second.number != number)
        return true;
    m_reserved.erase(found);
    m_free.insert(number);
    return save(error);
}

bool SerialStateFile::releaseReservation(std::uint64_t number, OpenReservation &released,
                                         QString &error)
{
    const std::lock_guard guard(m_mutex);
    const auto found =
        std::find_if(m_reserved.begin(), m_reserved.end(),
                     [number](const auto &entry) { return entry.second.number == number; });
    if (found == m_reserved.end()) {
        error = QStringLiteral("serial %1 is not reserved in %2 (only an open reservation can be "
                               "released)")
                    .arg(numberText(number), m_fileName);
        return false;
    }
    released = {number, found->first, found->second.station, found->second.since};
    m_reserved.erase(found);
    m_free.insert(number);
    return save(error);
}

SerialListing SerialStateFile::listing() const
{
    const std::lock_guard guard(m_mutex);
    SerialListing listing;
    listing.next = m_next;
    listing.pool = QList<std::uint64_t>(m_free.begin(), m_free.end());
    for (const auto &[rom, reserved] : m_reserved)
        listing.reservations.append({reserved.number, rom, reserved.station, reserved.since});
    return listing;
}

bool SerialStateFile::save(QString &error) const
{
    if (m_fileName.isEmpty())
        return true;
    QJsonArray free;
    for (std::uint64_t number : m_free)
        free.append(numberValue(number));
    QJsonArray reserved;
    for (const auto &[rom, entry] : m_reserved)
        reserved.append(QJsonObject{{QStringLiteral("number"), numberValue(entry.number)},
                                    {QStringLiteral("rom"), rom},
                                    {QStringLiteral("station"), entry.station},
                                    {QStringLiteral("since"), entry.since}});
    const QJsonObject state{
        {QStringLiteral("next"), m_next ? numberValue(*m_next) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("free"), free},
        {QStringLiteral("reserved"), reserved}};
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(QJsonDocument(state).toJson(QJsonDocument::Compact) + '\n') < 0
        || !file.commit()) {
        error = QStringLiteral("cannot write the serial state %1: %2")
                    .arg(m_fileName, file.errorString());
        return false;
    }
    return true;
}
