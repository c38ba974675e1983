#pragma once

#include "run_log.h"
#include "station_run.h"
#include "station_setup.h"

#include <QObject>

#include <memory>

// Runs the station loop of the station window on worker threads, one per gateway, and hands
// what they report to the window on its own thread: the window keeps painting whatever the
// gateways do.
class StationController : public QObject {
    Q_OBJECT

public:
    explicit StationController(PortFactory portFactory, QObject *parent = nullptr);
    ~StationController() override;

    // Why the run cannot start (the log, the database, the serial state file); empty when it
    // started. `job` gets the run's part of every chip's record.
    [[nodiscard]] QString start(const StationSetup &setup, ChipWriteJob job,
                                const QString &operatorName);
    // The first call lets the chips in progress finish; a second cuts them short.
    void stop();
    [[nodiscard]] bool running() const { return m_running > 0; }
    [[nodiscard]] bool chipsInProgress() const { return m_chipsInProgress > 0; }
    // For tests: the pauses of each gateway's link.
    void setPausers(StationRun::PauserFactory pausers) { m_pausers = std::move(pausers); }

signals:
    void reported(const StationEvent &event);
    // Every gateway's worker has ended.
    void finished();

private:
    void receive(const StationEvent &event);

    PortFactory m_portFactory;
    StationRun::PauserFactory m_pausers;
    std::unique_ptr<RunLog> m_log;
    std::unique_ptr<StationRun> m_run;
    int m_running = 0;
    int m_chipsInProgress = 0;
};
