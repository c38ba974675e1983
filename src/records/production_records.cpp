#include "production_records.h"

#include <QThread>

#include <utility>

ProductionRecords::ProductionRecords(Settings settings, Observer observer,
                                     std::shared_ptr<SerialStateFile> shared)
    : m_settings(std::move(settings))
    , m_observer(std::move(observer))
    , m_stateFile(std::move(shared))
{ }

QString ProductionRecords::databaseName() const
{
    return m_database ? m_database->location().displayName() : QString();
}

ProductionRecords::Opened ProductionRecords::open(QString &error)
{
    if (m_settings.database) {
        m_database = std::make_unique<RecordDatabase>(*m_settings.database);
        if (m_database->open(error) != DatabaseRefusal::None)
            return Opened::DatabaseRefused;
        m_database->setNumbering(m_settings.serialStart, m_settings.serialStep,
                                 m_settings.largestSerial, m_settings.station);
        if (m_settings.writesSerials && !m_database->numberLeft(error))
            return Opened::DatabaseRefused;
        return Opened::Ready;
    }
    if (!m_settings.writesSerials || m_stateFile)
        return Opened::Ready;
    m_stateFile = std::make_shared<SerialStateFile>(m_settings.stateFile, m_settings.serialStart,
                                                    m_settings.serialStep, m_settings.largestSerial,
                                                    m_settings.station);
    if (m_stateFile->open(error))
        return Opened::Ready;
    m_stateFile.reset();
    return Opened::StateFileRefused;
}

bool ProductionRecords::reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                                QString &error)
{
    if (!m_database)
        return m_stateFile && m_stateFile->reserve(rom, renew, reservation, error);
    for (;;) {
        // Records left over from a loss of the database go first: a station never runs ahead
        // of its record by more than the chips it could not write.
        if (writePending() && m_database->reserve(rom, renew, reservation, error))
            return true;
        // A database that answers refused for a reason of its own (no number left): that
        // stands. One that is gone is waited for by a station; a single write fails.
        if (m_pending.isEmpty() && m_database->reconnect())
            return false;
        if (!m_settings.waitsForDatabase || !waitForDatabase()) {
            if (error.isEmpty())
                error = m_lastFailure;
            return false;
        }
    }
}

bool ProductionRecords::commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                               QString &error)
{
    if (m_database)
        return m_database->commit(rom, number, record, error);
    return !m_stateFile || m_stateFile->commit(rom, number, record, error);
}

bool ProductionRecords::release(const RomCode &rom, std::uint64_t number, QString &error)
{
    if (m_database)
        return m_database->release(rom, number, error);
    return !m_stateFile || m_stateFile->release(rom, number, error);
}

bool ProductionRecords::waitForDatabase()
{
    const QString name = databaseName();
    if (m_observer.waiting)
        m_observer.waiting(name);
    constexpr int StepMs = 100;
    while (!stopAsked()) {
        for (int slept = 0; slept < DatabaseRetryMs && !stopAsked(); slept += StepMs) {
            if (m_observer.sleep)
                m_observer.sleep(StepMs);
            else
                QThread::msleep(StepMs);
        }
        if (!stopAsked() && m_database->reconnect()) {
            if (m_observer.back)
                m_observer.back(name);
            return true;
        }
    }
    return false;
}

ProductionRecords::Kept ProductionRecords::settle(ChipRecord record, const RomCode &rom,
                                                  bool passed,
                                                  const std::optional<SerialReservation> &serial,
                                                  bool serialMayBeInChip, QString &error)
{
    if (!m_database && !serial)
        return Kept::Written;
    Pending pending;
    pending.rom = rom;
    pending.record = std::move(record);
    if (pending.record.id.isEmpty())
        pending.record.id = newRecordId();
    if (serial)
        pending.record.serial = serial->number;
    if (serial && passed) {
        pending.serial = serial; // used, in the transaction that keeps the record
    } else if (serial && serial->fresh && !serialMayBeInChip) {
        // Taken for this chip and never reached it: the next chip gets it. A number the chip
        // had before this run, or one it may hold now, stays reserved for it.
        QString releaseError;
        if (!release(pending.rom, serial->number, releaseError) && m_observer.releaseFailed)
            m_observer.releaseFailed(releaseError);
        pending.record.serial.reset();
    }
    if (!m_database && !pending.serial)
        return Kept::Written;
    const QString id = pending.record.id;
    m_pending.append(std::move(pending));
    m_refusal.reset();
    const bool written = writePending(id);
    if (m_refusal && m_refusal->recordId == id) {
        error = m_refusal->error;
        return Kept::Refused;
    }
    if (written)
        return Kept::Written;
    for (const Pending &held : std::as_const(m_pending)) {
        if (held.record.id == id)
            return Kept::Held;
    }
    return Kept::Written;
}

bool ProductionRecords::stillAnswers()
{
    return !m_database || m_database->answers();
}

bool ProductionRecords::write(const Pending &pending, QString &error)
{
    if (pending.serial)
        return commit(pending.rom, pending.serial->number, pending.record, error);
    return !m_database || m_database->append(pending.record, error);
}

bool ProductionRecords::writePending(const QString &settling)
{
    while (!m_pending.isEmpty()) {
        QString error;
        if (write(m_pending.first(), error)) {
            m_pending.removeFirst();
            continue;
        }
        if (stillAnswers()) {
            // Refused by a database that is there (a constraint, a value too long for it) or by
            // the state file: asking again gives the same answer, and the records behind it
            // must not wait for it.
            const Pending refused = m_pending.takeFirst();
            m_refusal = Refusal{refused.record.id, error};
            // The record being settled has its refusal told by settle(); one held from before
            // is told here.
            if (m_observer.recordRefused && refused.record.id != settling)
                m_observer.recordRefused(refused.record, error);
            continue;
        }
        if (error != m_lastFailure && m_observer.recordWaits)
            m_observer.recordWaits(error);
        m_lastFailure = error;
        return false;
    }
    m_lastFailure.clear();
    return true;
}

int ProductionRecords::finish()
{
    if (m_pending.isEmpty())
        return 0;
    if (m_database)
        (void)m_database->reconnect();
    if (writePending())
        return 0;
    return static_cast<int>(m_pending.size());
}
