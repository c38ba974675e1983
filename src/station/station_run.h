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

// Why a chip of the station did not pass.
enum class StationFailure {
    None,
    NotDs24b33, // its family code is another device's: left alone
    Serial, // its serial number: see the outcome's serialProblem
    Job, // the engine's verdict: see the outcome's result
    Record, // the database refused its record, or its log line could not be written: see
            // the outcome's `kept`
};

// One chip's verdict: PASS only when the engine's write succeeded and its serial number and
// record were kept (or wait for a database that went away).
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
        RecordsRefused, // its records could not be opened: see `detail`; the worker ends
        DatabaseWaiting, // the database (`detail`) does not answer: the worker waits for it
        DatabaseBack, // the database answers again
        RecordRefused, // a record held while the database was away was refused: see `detail`
        RecordsLeft, // `count` records could not be written to the database before the end
        Finished, // the worker has ended
    };
    Kind kind = Kind::Waiting;
    int gateway = 0; // the port's index in the run
    RomCode rom{};
    int page = -1;
    StationVerdict verdict{};
    GatewayLink::ConnectOutcome connect{};
    QString detail;
    int count = 0;
};

// How the workers of a station keep their chips: each opens its own ProductionRecords with
// these settings on its own thread (a database connection belongs to the thread that opened
// it; the database keeps the serial numbers apart between them, as between two stations), all
// share the run's state file and its log.
struct StationKeeping {
    std::optional<ProductionRecords::Settings> records; // none: no serials and no records
    std::shared_ptr<SerialStateFile> stateFile;
    RunLog *log = nullptr;
};

// A station on several gateways at once, one worker thread each, every gateway with its own link
// and the chips of all of them written with one job and one allocator of serial numbers. The
// events come on the workers' threads.
class StationRun {
public:
    using Report = std::function<void(const StationEvent &event)>;
    using PauserFactory = std::function<std::unique_ptr<Pauser>(int gateway)>;

    StationRun(QStringList ports, PortFactory portFactory, ChipWriteJob job, StationKeeping keeping,
               Report report, PauserFactory pausers = {});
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

    // One chip on a connected link: the write with its fields and serial, and its record and
    // log line; the observer's `cancelled` ends the engine's job between device operations.
    [[nodiscard]] static StationVerdict programChip(GatewayLink &link, const RomCode &rom,
                                                    const ChipWriteJob &job,
                                                    const ChipKeeping &keeping,
                                                    const JobObserver &observer);

private:
    void work(int gateway);
    void workOn(int gateway, const ChipWriteJob &job, const Report &report,
                const ChipKeeping &keeping);

    // Read by every worker at once: const, so that a worker's m_ports[i] is the const access.
    // A non-const one detaches a list it shares (with the set-up it came from), and two workers
    // detaching at once count its reference down twice: the set-up's list is freed while in use.
    const QStringList m_ports;
    PortFactory m_portFactory;
    ChipWriteJob m_job;
    StationKeeping m_keeping;
    Report m_report;
    PauserFactory m_pausers;
    std::atomic<int> m_stops{0};
    std::vector<std::unique_ptr<QThread>> m_workers;
};
