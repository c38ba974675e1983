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
    m_serials.reset();
    const QString station = QSysInfo::machineHostName();
    job.record.command = QStringLiteral("station");
    job.record.station = station;
    job.record.operatorName = operatorName;
    job.record.lot = setup.lot;
    if (job.fields.serial) {
        // Without a state file the numbers live as long as the run.
        m_serials = std::make_unique<SerialStateFile>(setup.serialStateFile, setup.serialStart,
                                                      setup.serialStep,
                                                      largestSerial(*job.fields.serial), station);
        if (QString error; !m_serials->open(error))
            return error;
    }
    m_running = static_cast<int>(setup.ports.size());
    m_chipsInProgress = 0;
    QPointer<StationController> self(this);
    m_run = std::make_unique<StationRun>(
        setup.ports, m_portFactory, job, m_serials.get(),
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
