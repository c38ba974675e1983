#pragma once

#include "chip_write.h"
#include "gateway_link.h"
#include "port.h"
#include "rom_code.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Pauser;
class QThread;
class SerialSource;

// Why a chip of the station did not pass.
enum class StationFailure {
    None,
    NotDs24b33, // its family code is another device's: left alone
    Serial, // its serial number: see the outcome's serialProblem
    Job, // the engine's verdict: see the outcome's result
};

// One chip's verdict: PASS only when the engine's write succeeded and its serial number was
// recorded.
struct StationVerdict {
    RomCode rom{};
    bool passed = false;
    StationFailure failure = StationFailure::None;
    ChipWriteOutcome outcome;

    [[nodiscard]] std::optional<std::uint64_t> serial() const { return outcome.values.serial; }
};

// What one gateway of a station reports as it happens, for a front end to word.
struct StationEvent {
    enum class Kind {
        Connected,
        ConnectFailed, // see `connect`; the gateway's worker ends
        Waiting, // nothing new on the probe
        Appeared, // a chip came onto the probe: its work begins
        WritingPage, // `page` (0 to 15) of the chip is being written
        Verdict,
        DamagedPart, // a part whose ROM code fails its CRC check, once per touch
        LineGone, // the line to the gateway is gone; the worker ends
        Finished, // the worker has ended
    };
    Kind kind = Kind::Waiting;
    int gateway = 0; // the port's index in the run
    RomCode rom{};
    int page = -1;
    StationVerdict verdict{};
    GatewayLink::ConnectOutcome connect{};
};

// A station on several gateways at once, one worker thread each, every gateway with its own link
// and the chips of all of them written with one job and one allocator of serial numbers. The
// events come on the workers' threads.
class StationRun {
public:
    using Report = std::function<void(const StationEvent &event)>;
    using PauserFactory = std::function<std::unique_ptr<Pauser>(int gateway)>;

    StationRun(QStringList ports, PortFactory portFactory, ChipWriteJob job,
               SerialSource *serials, Report report, PauserFactory pausers = {});
    ~StationRun();
    StationRun(const StationRun &) = delete;
    StationRun &operator=(const StationRun &) = delete;

    void start();
    // The first stop: every chip in progress is finished and gets its verdict, then the workers
    // end. The second: the chips in progress are cut short too.
    void stop();
    [[nodiscard]] bool stopping() const { return m_stops.load() > 0; }
    // Waits for every worker to end.
    void wait();
    [[nodiscard]] bool running() const;
    [[nodiscard]] const QStringList &ports() const { return m_ports; }

    // One chip on a connected link: the family check, then the write with its fields and
    // serial; `cutShort` ends the engine's job between device operations.
    [[nodiscard]] static StationVerdict programChip(GatewayLink &link, const RomCode &rom,
                                                    const ChipWriteJob &job,
                                                    SerialSource *serials,
                                                    const JobObserver &observer);

private:
    void work(int gateway);

    QStringList m_ports;
    PortFactory m_portFactory;
    ChipWriteJob m_job;
    SerialSource *m_serials;
    Report m_report;
    PauserFactory m_pausers;
    std::atomic<int> m_stops{0};
    std::vector<std::unique_ptr<QThread>> m_workers;
};
