#include "station_run.h"

#include "ds24b33_commands.h"
#include "pauser.h"
#include "station_loop.h"

#include <QThread>

StationRun::StationRun(QStringList ports, PortFactory portFactory, ChipWriteJob job,
                       SerialSource *serials, Report report, PauserFactory pausers)
    : m_ports(std::move(ports))
    , m_portFactory(std::move(portFactory))
    , m_job(std::move(job))
    , m_serials(serials)
    , m_report(std::move(report))
    , m_pausers(std::move(pausers))
{
    if (!m_pausers)
        m_pausers = [](int) { return std::make_unique<PreciseSleepPauser>(); };
}

StationRun::~StationRun()
{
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
    if (m_stops.load() < 2)
        ++m_stops;
}

void StationRun::wait()
{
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
                                       const ChipWriteJob &job, SerialSource *serials,
                                       const JobObserver &observer)
{
    StationVerdict verdict;
    verdict.rom = rom;
    verdict.outcome.values.rom = rom;
    // Another family's memory commands mean something else: a write could harm it.
    if (rom[0] != Ds24b33FamilyCode) {
        verdict.failure = StationFailure::NotDs24b33;
        return verdict;
    }
    verdict.outcome = writeChip(link, rom, job, serials, observer);
    verdict.passed = verdict.outcome.passed();
    if (!verdict.passed)
        verdict.failure = verdict.outcome.serialProblem != SerialProblem::None
            ? StationFailure::Serial
            : StationFailure::Job;
    return verdict;
}

void StationRun::work(int gateway)
{
    const auto report = [this, gateway](StationEvent event) {
        event.gateway = gateway;
        m_report(event);
    };
    ChipWriteJob job = m_job;
    job.record.port = m_ports[gateway];
    std::unique_ptr<Pauser> pauser = m_pausers(gateway);
    GatewayLink link(m_portFactory, *pauser);
    StationEvent connected;
    connected.connect = link.connect(m_ports[gateway]);
    connected.kind = connected.connect.connected() ? StationEvent::Kind::Connected
                                                   : StationEvent::Kind::ConnectFailed;
    report(connected);
    if (connected.connect.connected()) {
        JobObserver observer;
        observer.event = [&report](const JobEvent &event) {
            if (event.kind != JobEvent::Kind::WritingPage)
                return;
            StationEvent page;
            page.kind = StationEvent::Kind::WritingPage;
            page.page = ds24b33::pageContaining(event.address);
            report(page);
        };
        observer.cancelled = [this] { return m_stops.load() > 1; };
        StationLoop::Observer seen;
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
                event.verdict = programChip(link, rom, job, m_serials, observer);
                report(event);
                const bool unrecorded = event.verdict.outcome.serialProblem
                        == SerialProblem::NotTaken
                    || event.verdict.outcome.serialProblem == SerialProblem::NotSettled;
                return StationLoop::ChipDone{event.verdict.passed, unrecorded};
            },
            seen);
        loop.setStopAsked([this] { return m_stops.load() > 0; });
        if (loop.run() == StationLoop::End::LineGone) {
            StationEvent gone;
            gone.kind = StationEvent::Kind::LineGone;
            report(gone);
        }
        link.closePort();
    }
    StationEvent finished;
    finished.kind = StationEvent::Kind::Finished;
    report(finished);
}
