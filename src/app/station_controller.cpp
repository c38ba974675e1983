#include "station_controller.h"

#include <QMetaObject>
#include <QPointer>
#include <QSysInfo>

StationController::StationController(PortFactory portFactory, QObject *parent)
    : QObject(parent)
    , m_portFactory(std::move(portFactory))
{ }

StationController::~StationController()
{
    // The window is going: whatever is in progress is cut short, and the workers waited for.
    if (m_run) {
        m_run->stop();
        m_run->stop();
        m_run->wait();
    }
}

QString StationController::start(const StationSetup &setup, ChipWriteJob job,
                                 const QString &operatorName)
{
    if (m_run) {
        m_run->wait();
        m_run.reset();
    }
    m_log.reset();
    job.imageFile = setup.imageFile;
    job.record.command = QStringLiteral("station");
    // Empty: each gateway's worker names its station by the host and its port.
    job.record.station = setup.station;
    job.record.operatorName = operatorName;
    job.record.lot = setup.lot;
    StationKeeping keeping;
    if (!setup.logFile.isEmpty()) {
        m_log = std::make_unique<RunLog>();
        if (!m_log->open(setup.logFile))
            return tr("Cannot open the log %1: %2").arg(setup.logFile, m_log->errorString());
        keeping.log = m_log.get();
    }
    ProductionRecords::Settings records;
    if (!setup.database.isEmpty()) {
        QString error;
        records.database = parseDatabaseLocation(setup.database, error);
        if (!records.database)
            return tr("The database: %1").arg(error);
    }
    records.stateFile = setup.serialStateFile;
    records.writesSerials = job.fields.serial.has_value();
    records.serialStart = setup.serialStart;
    records.serialStep = setup.serialStep;
    records.largestSerial = job.fields.serial ? largestSerial(*job.fields.serial) : 0;
    records.station = setup.station.isEmpty() ? QSysInfo::machineHostName() : setup.station;
    // A station waits for a database that went away, and writes what it held once it is back.
    records.waitsForDatabase = true;
    if (records.database || records.writesSerials) {
        // Opened here first, before any gateway: a database that cannot be reached, is not
        // ours or has no number left, or a state file another run holds, stops the start with
        // its reason. Each worker then opens its own connection; all share the state file.
        ProductionRecords first(records, {});
        QString error;
        if (first.open(error) != ProductionRecords::Opened::Ready)
            return tr("The station cannot start: %1").arg(error);
        keeping.stateFile = first.stateFile();
        keeping.records = records;
    }
    m_running = static_cast<int>(setup.ports.size());
    m_chipsInProgress = 0;
    QPointer<StationController> self(this);
    m_run = std::make_unique<StationRun>(
        setup.ports, m_portFactory, job, std::move(keeping),
        [self](const StationEvent &event) {
            // On a worker's thread: the window hears of it on its own.
            QMetaObject::invokeMethod(
                self.data(),
                [self, event] {
                    if (self)
                        self->receive(event);
                },
                Qt::QueuedConnection);
        },
        m_pausers);
    m_run->start();
    return {};
}

void StationController::stop()
{
    if (m_run)
        m_run->stop();
}

void StationController::receive(const StationEvent &event)
{
    if (event.kind == StationEvent::Kind::Appeared)
        ++m_chipsInProgress;
    if (event.kind == StationEvent::Kind::Verdict)
        m_chipsInProgress = std::max(0, m_chipsInProgress - 1);
    emit reported(event);
    if (event.kind == StationEvent::Kind::Finished && --m_running == 0) {
        m_run->wait();
        emit finished();
    }
}
