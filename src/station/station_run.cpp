/*
 * Runs one worker thread per gateway port and turns what happens on each into events for a single
 * report callback. Each worker makes its own copy of the job, opens its records if the run keeps
 * any, then connects and hands the bus to a StationLoop, whose chip work is programChip. The
 * workers share the stop counter: from 1 on a worker ends between chips, at 2 the chip in progress
 * is cancelled too. The report callback is called on the worker threads, possibly by several at
 * once, so it must cope with that.
 */
#include "station_run.h"

#include "ds24b33_commands.h"
#include "pauser.h"
#include "station_loop.h"

#include <QSysInfo>
#include <QThread>

StationRun::StationRun(QStringList ports, PortFactory portFactory, ChipWriteJob job,
                       StationKeeping keeping, Report report, PauserFactory pausers)
    : m_ports(std::move(ports))
    , m_portFactory(std::move(portFactory))
    , m_job(std::move(job))
    , m_keeping(std::move(keeping))
    , m_report(std::move(report))
    , m_pausers(std::move(pausers))
{
    // Without a factory from the caller each worker sleeps in real time; a caller with a virtual
    // clock passes its own.
    if (!m_pausers)
        m_pausers = [](int) { return std::make_unique<PreciseSleepPauser>(); };
}

StationRun::~StationRun()
{
    // Goes straight to the second stage, so a chip in progress is cancelled. The workers use this
    // object's members, so they must have ended before those are destroyed.
    m_stops = 2;
    wait();
}

void StationRun::start()
{
    // QThreads: the serial port needs Qt's own threads for its notifiers.
    for (int i = 0; i < m_ports.size(); ++i) {
        m_workers.emplace_back(QThread::create([this, i] { work(i); }));
        m_workers.back()->start();
    }
}

void StationRun::stop()
{
    // The count goes 0, 1, 2 and further calls change nothing: the checks elsewhere are "above 0"
    // and "above 1".
    if (m_stops.load() < 2)
        ++m_stops;
}

void StationRun::wait()
{
    // A thread that has already ended returns from its wait at once, so the destructor may wait
    // again after a caller did.
    for (const std::unique_ptr<QThread> &worker : m_workers)
        worker->wait();
}

bool StationRun::running() const
{
    for (const std::unique_ptr<QThread> &worker : m_workers) {
        if (worker->isRunning())
            return true;
    }
    return false;
}

StationVerdict StationRun::programChip(GatewayLink &link, const RomCode &rom,
                                       const ChipWriteJob &job, const ChipKeeping &keeping,
                                       const JobObserver &observer)
{
    // The causes are tried in order and the first that fits is named. Record is what remains: the
    // chip did not pass, though its family, its serial number and the engine's result were all in
    // order.
    StationVerdict verdict;
    verdict.rom = rom;
    verdict.outcome = writeChip(link, rom, job, keeping, observer);
    verdict.passed = verdict.outcome.passed();
    if (verdict.passed)
        return verdict;
    if (verdict.outcome.foreignFamily)
        verdict.failure = StationFailure::NotDs24b33;
    else if (verdict.outcome.serialProblem != SerialProblem::None)
        verdict.failure = StationFailure::Serial;
    else if (!verdict.outcome.result.succeeded())
        verdict.failure = StationFailure::Job;
    else
        verdict.failure = StationFailure::Record;
    return verdict;
}

// The body of one worker thread. It has no early return, so Finished is the last event of each
// worker, also when its records were refused or the connection failed.
void StationRun::work(int gateway)
{
    // Stamps the gateway's index on each event, so the code below can leave that field alone. It
    // is declared before `records`, whose callbacks refer to it, and so outlives them.
    const auto report = [this, gateway](StationEvent event) {
        event.gateway = gateway;
        m_report(event);
    };
    // A copy for each worker, since port and station differ between them: on host pc1 the gateway
    // on COM3 becomes pc1:COM3 unless the job names a station.
    ChipWriteJob job = m_job;
    job.record.port = m_ports[gateway];
    // A station without a name of its own is named by its host and the gateway's port, as
    // each of a line's PCs and each of their gateways is told apart in the records.
    if (job.record.station.isEmpty())
        job.record.station = QSysInfo::machineHostName() + QLatin1Char(':') + m_ports[gateway];
    ChipKeeping keeping;
    keeping.log = m_keeping.log;
    std::optional<ProductionRecords> records;
    if (m_keeping.records) {
        ProductionRecords::Settings settings = *m_keeping.records;
        settings.station = job.record.station;
        ProductionRecords::Observer watch;
        const auto tell = [&report](StationEvent::Kind kind, const QString &detail) {
            StationEvent event;
            event.kind = kind;
            event.detail = detail;
            report(event);
        };
        watch.waiting = [tell](const QString &database) {
            tell(StationEvent::Kind::DatabaseWaiting, database);
        };
        watch.back = [tell](const QString &database) {
            tell(StationEvent::Kind::DatabaseBack, database);
        };
        watch.recordRefused = [tell](const ChipRecord &, const QString &error) {
            tell(StationEvent::Kind::RecordRefused, error);
        };
        // The first stop already counts here, so that waiting for a database need not hold up the
        // end of the run.
        watch.stopAsked = [this] { return m_stops.load() > 0; };
        records.emplace(std::move(settings), std::move(watch), m_keeping.stateFile);
        QString error;
        if (records->open(error) != ProductionRecords::Opened::Ready) {
            tell(StationEvent::Kind::RecordsRefused, error);
            // `keeping.records` stays null, and that is how the check below knows that records
            // were asked for but refused.
            records.reset();
        } else {
            keeping.records = &*records;
        }
    }
    // Work starts when no records were asked for or when they opened; with refused records no chip
    // is touched.
    if (!m_keeping.records || keeping.records)
        workOn(gateway, job, report, keeping);
    // Only after workOn has returned, when no further chip can add a record.
    if (records) {
        StationEvent left;
        left.kind = StationEvent::Kind::RecordsLeft;
        left.count = records->finish();
        left.detail = records->databaseName();
        if (left.count > 0)
            report(left);
    }
    StationEvent finished;
    finished.kind = StationEvent::Kind::Finished;
    report(finished);
}

void StationRun::workOn(int gateway, const ChipWriteJob &job, const Report &report,
                        const ChipKeeping &keeping)
{
    // The link keeps using the pauser, so the pauser is declared first and destroyed last.
    std::unique_ptr<Pauser> pauser = m_pausers(gateway);
    GatewayLink link(m_portFactory, *pauser);
    StationEvent connected;
    connected.connect = link.connect(m_ports[gateway]);
    connected.kind = connected.connect.connected() ? StationEvent::Kind::Connected
                                                   : StationEvent::Kind::ConnectFailed;
    report(connected);
    if (!connected.connect.connected())
        return;
    JobObserver observer;
    observer.event = [&report](const JobEvent &event) {
        if (event.kind != JobEvent::Kind::WritingPage)
            return;
        StationEvent page;
        page.kind = StationEvent::Kind::WritingPage;
        // The event carries an address, the front end wants a page: with 32-byte pages 0x0040 lies
        // in page 2.
        page.page = ds24b33::pageContaining(event.address);
        report(page);
    };
    observer.cancelled = [this] { return m_stops.load() > 1; };
    StationLoop::Observer seen;
    // A default StationEvent is already of kind Waiting.
    seen.waiting = [&report] { report({}); };
    seen.appeared = [&report](const RomCode &rom) {
        StationEvent event;
        event.kind = StationEvent::Kind::Appeared;
        event.rom = rom;
        report(event);
    };
    seen.damagedPart = [&report](const RomCode &rom) {
        StationEvent event;
        event.kind = StationEvent::Kind::DamagedPart;
        event.rom = rom;
        report(event);
    };
    StationLoop loop(
        link,
        [&](const RomCode &rom) {
            StationEvent event;
            event.kind = StationEvent::Kind::Verdict;
            event.rom = rom;
            event.verdict = programChip(link, rom, job, keeping, observer);
            report(event);
            // Nothing more can be done right without serial numbers or a log.
            const ChipWriteOutcome &outcome = event.verdict.outcome;
            // Other failures, a refused record among them, fail this chip only, and the loop goes
            // on to the next one.
            const bool endsStation =
                outcome.serialProblem == SerialProblem::NotTaken || !outcome.kept.logWritten;
            return StationLoop::ChipDone{event.verdict.passed, endsStation};
        },
        seen);
    loop.setStopAsked([this] { return m_stops.load() > 0; });
    // The other two ends need no event here: a stop was asked for, and chip work that ends the
    // station has already reported its verdict.
    if (loop.run() == StationLoop::End::LineGone) {
        StationEvent gone;
        gone.kind = StationEvent::Kind::LineGone;
        report(gone);
    }
    link.closePort();
}
