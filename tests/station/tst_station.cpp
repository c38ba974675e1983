#include "crc8.h"
#include "exclusive_ports.h"
#include "gateway_link.h"
#include "gateway_simulator.h"
#include "serial_state_file.h"
#include "simulator_port.h"
#include "station_loop.h"
#include "station_run.h"
#include "recording_pauser.h"

#include <QMutex>
#include <QTest>

#include <memory>

namespace {

[[nodiscard]] RomCode chipRom(std::uint8_t serial)
{
    RomCode rom{Ds24b33FamilyCode, serial, 0x10, 0x20, 0x00, 0x00, 0x00, 0x00};
    rom[7] = crc8(std::span(rom.data(), 7));
    return rom;
}

// A part on a bad contact: its ROM code fails its CRC.
[[nodiscard]] RomCode damagedRom()
{
    RomCode rom = chipRom(0x77);
    rom[7] ^= 0x5A;
    return rom;
}

// A port that, when told, loses the next packet it is given: the gateway never answers it, so
// the search it belongs to fails part-way.
class LossyPort : public SimulatorPort {
public:
    using SimulatorPort::SimulatorPort;
    [[nodiscard]] bool write(const QByteArray &bytes, int timeoutMs) override
    {
        if (loseNext) {
            loseNext = false;
            return true;
        }
        return SimulatorPort::write(bytes, timeoutMs);
    }
    bool loseNext = false;
};

[[nodiscard]] MemoryImage wholeImage()
{
    MemoryImage image{QByteArray(ds24b33::DataMemorySize, '\x5C'),
                      QBitArray(ds24b33::DataMemorySize, true)};
    return image;
}

[[nodiscard]] ChipWriteJob serialJob()
{
    ChipWriteJob job;
    job.image = wholeImage();
    job.fields.serial = SerialField{0x10, 4, SerialEncoding::BigEndian};
    return job;
}

struct Verdict {
    RomCode rom;
    bool passed;
    std::uint64_t serial;
};

// One gateway on a virtual clock with parts that come and go on its probe, driven by a script:
// one step per look at the bus that finds nothing new.
class ProbeBench {
public:
    explicit ProbeBench(const SimulatorFaults &faults)
        : simulator(time.clock(), faults)
        , link(
              [this](const QString &) {
                  auto port = std::make_unique<LossyPort>(
                      simulator, [this](std::int64_t us) { time.advance(std::chrono::microseconds(us)); });
                  lossy = port.get();
                  return port;
              },
              time)
    {
        parts = {&simulator.addChip(chipRom(1)), &simulator.addChip(chipRom(2)),
                 &simulator.addChip(damagedRom())};
        for (Ds24b33Model *part : parts)
            simulator.setChipConnected(*part, false);
        static_cast<void>(link.openPort(QStringLiteral("SIM")));
    }

    // Steps: "on N", "off N" (0 and 1 are chips, 2 the damaged part), "lose" (the next packet
    // is lost), "stop" (asked between chips), "stop-on-chip" (asked as the next chip appears);
    // several in one step apart by commas; "-" for nothing.
    void act(const QString &step)
    {
        for (const QString &action : step.split(QLatin1Char(','))) {
            const QStringList words = action.trimmed().split(QLatin1Char(' '));
            if (words[0] == QLatin1String("on") || words[0] == QLatin1String("off"))
                simulator.setChipConnected(*parts[words[1].toUInt()],
                                           words[0] == QLatin1String("on"));
            else if (words[0] == QLatin1String("lose"))
                lossy->loseNext = true;
            else if (words[0] == QLatin1String("stop"))
                stop = true;
            else if (words[0] == QLatin1String("stop-on-chip"))
                stopOnChip = true;
        }
    }

    RecordingPauser time;
    GatewaySimulator simulator;
    GatewayLink link;
    LossyPort *lossy = nullptr;
    std::vector<Ds24b33Model *> parts;
    bool stop = false;
    bool stopOnChip = false;
};

} // namespace

Q_DECLARE_METATYPE(SimulatorFaults)

class TestStation : public QObject {
    Q_OBJECT

private slots:
    void probe_data();
    void probe();
    void twoGateways();
    void portHeldByOneUser();
};

void TestStation::probe_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<SimulatorFaults>("faults");
    // Each verdict as "ROM-byte-1 PASS|FAIL serial".
    QTest::addColumn<QStringList>("verdicts");
    QTest::addColumn<int>("damagedTold");

    const SimulatorFaults none;
    SimulatorFaults firstProtected;
    firstProtected.writeProtected = true;
    firstProtected.faultyChip = 1;

    QTest::newRow("a chip stays on the probe: written once")
        << QStringList{"on 0", "-", "-", "-", "stop"} << none << QStringList{"1 PASS 1"} << 0;
    QTest::newRow("chips one after the other, each its own serial")
        << QStringList{"on 0", "-", "off 0", "-", "-", "on 1", "-", "stop"} << none
        << QStringList{"1 PASS 1", "2 PASS 2"} << 0;
    QTest::newRow("a lost reply in a look is no lift")
        << QStringList{"on 0", "lose", "-", "lose", "-", "-", "stop"} << none
        << QStringList{"1 PASS 1"} << 0;
    QTest::newRow("lifted and put back: written again")
        << QStringList{"on 0", "-", "off 0", "-", "-", "on 0", "-", "stop"} << none
        << QStringList{"1 PASS 1", "1 PASS 2"} << 0;
    QTest::newRow("a lift seen by one look only is no lift")
        << QStringList{"on 0", "-", "off 0", "on 0", "-", "-", "stop"} << none
        << QStringList{"1 PASS 1"} << 0;
    // Its copy refused, the chip may hold its number: it stays reserved for that chip.
    QTest::newRow("a chip that fails keeps its serial reserved")
        << QStringList{"on 0", "-", "off 0", "-", "-", "on 1", "-", "stop"} << firstProtected
        << QStringList{"1 FAIL 1", "2 PASS 2"} << 0;
    QTest::newRow("a damaged part is told once per touch, never written")
        << QStringList{"on 2", "-", "-", "off 2", "-", "-", "on 2", "-", "stop"} << none
        << QStringList{} << 2;
    QTest::newRow("a stop during a chip lets it finish, and no other begins")
        << QStringList{"on 0, on 1, stop-on-chip"} << none << QStringList{"2 PASS 1"} << 0;
}

void TestStation::probe()
{
    QFETCH(QStringList, script);
    QFETCH(SimulatorFaults, faults);
    QFETCH(QStringList, verdicts);
    QFETCH(int, damagedTold);

    ProbeBench bench(faults);
    const ChipWriteJob job = serialJob();
    ProductionRecords::Settings numbers;
    numbers.writesSerials = true;
    numbers.largestSerial = largestSerial(*job.fields.serial);
    numbers.station = QStringLiteral("test");
    ProductionRecords serials(numbers, {});
    QString error;
    QVERIFY2(serials.open(error) == ProductionRecords::Opened::Ready, qPrintable(error));
    ChipKeeping keeping;
    keeping.records = &serials;
    QStringList seen;
    bool passedWithoutSuccess = false;
    int damaged = 0;
    int looks = 0;
    StationLoop::Observer observer;
    observer.waiting = [&] {
        bench.act(looks < script.size() ? script[looks] : QStringLiteral("stop"));
        ++looks;
    };
    observer.appeared = [&](const RomCode &) {
        if (bench.stopOnChip)
            bench.stop = true;
    };
    observer.damagedPart = [&](const RomCode &rom) { damaged += rom == damagedRom() ? 1 : 100; };
    StationLoop loop(
        bench.link,
        [&](const RomCode &rom) {
            const StationVerdict verdict =
                StationRun::programChip(bench.link, rom, job, keeping, {});
            seen << QStringLiteral("%1 %2 %3")
                        .arg(rom[1])
                        .arg(verdict.passed ? "PASS" : "FAIL")
                        .arg(verdict.serial().value_or(0));
            // A PASS is the engine's success and nothing else.
            passedWithoutSuccess |= verdict.passed && !verdict.outcome.result.succeeded();
            return StationLoop::ChipDone{verdict.passed, false};
        },
        observer);
    loop.setStopAsked([&] { return bench.stop; });
    QCOMPARE(loop.run(), StationLoop::End::Stopped);
    QCOMPARE(seen, verdicts);
    QVERIFY(!passedWithoutSuccess);
    QCOMPARE(damaged, damagedTold);
    QCOMPARE(loop.passed() + loop.failed(), verdicts.size());
}

// Two gateways at once, each on its own worker and virtual clock: both chips written, with two
// serial numbers from the one allocator, and the stop ends both workers.
void TestStation::twoGateways()
{
    std::array<RecordingPauser, 2> times;
    std::array<std::unique_ptr<GatewaySimulator>, 2> simulators;
    for (int i = 0; i < 2; ++i) {
        simulators[i] = std::make_unique<GatewaySimulator>(times[i].clock());
        simulators[i]->addChip(chipRom(static_cast<std::uint8_t>(i + 1)));
    }
    const PortFactory ports = [&](const QString &name) -> std::unique_ptr<Port> {
        const int i = name == QLatin1String("B") ? 1 : 0;
        return std::make_unique<SimulatorPort>(
            *simulators[i], [&times, i](std::int64_t us) { times[i].advance(std::chrono::microseconds(us)); });
    };

    // The numbers of this run alone, one allocator for both workers.
    StationKeeping keeping;
    ProductionRecords::Settings counter;
    counter.writesSerials = true;
    counter.serialStart = 100;
    counter.largestSerial = 0xFFFFFFFF;
    ProductionRecords first(counter, {});
    QString error;
    QVERIFY2(first.open(error) == ProductionRecords::Opened::Ready, qPrintable(error));
    keeping.records = counter;
    keeping.stateFile = first.stateFile();
    QMutex mutex;
    std::vector<StationEvent> events;
    // The window's set-up keeps the list the run was given: the workers, all at once, only read
    // it (a worker that detached it could free it under the set-up).
    const QStringList gateways{QStringLiteral("A"), QStringLiteral("B")};
    StationRun run(
        gateways, ports, serialJob(), keeping,
        [&](const StationEvent &event) {
            QMutexLocker lock(&mutex);
            events.push_back(event);
        },
        [&times](int gateway) { return std::make_unique<ForwardingPauser>(times[gateway]); });
    run.start();
    const auto count = [&](StationEvent::Kind kind) {
        QMutexLocker lock(&mutex);
        return std::count_if(events.begin(), events.end(),
                             [kind](const StationEvent &e) { return e.kind == kind; });
    };
    QTRY_COMPARE_WITH_TIMEOUT(count(StationEvent::Kind::Verdict), 2, 20000);
    run.stop();
    run.wait();
    QCOMPARE(count(StationEvent::Kind::Finished), 2);
    QCOMPARE(count(StationEvent::Kind::Connected), 2);
    QVERIFY(run.ports().isSharedWith(gateways));
    std::set<std::uint64_t> numbers;
    std::set<int> pagesOfA;
    for (const StationEvent &event : events) {
        if (event.kind == StationEvent::Kind::Verdict) {
            QVERIFY(event.verdict.passed);
            QCOMPARE(event.rom, chipRom(static_cast<std::uint8_t>(event.gateway + 1)));
            numbers.insert(*event.verdict.serial());
        }
        if (event.kind == StationEvent::Kind::WritingPage && event.gateway == 0)
            pagesOfA.insert(event.page);
    }
    QCOMPARE(numbers, (std::set<std::uint64_t>{100, 101}));
    QCOMPARE(static_cast<int>(pagesOfA.size()), ds24b33::PageCount);
}

// The station's gateway is not the main window's meanwhile: a second open of the same name in
// the program is refused as busy until the first is closed, in any letter case.
void TestStation::portHeldByOneUser()
{
    GatewaySimulator simulator;
    const PortFactory ports = exclusivePortFactory(
        [&simulator](const QString &) { return std::make_unique<SimulatorPort>(simulator); });
    const std::unique_ptr<Port> station = ports(QStringLiteral("DEMO"));
    const std::unique_ptr<Port> window = ports(QStringLiteral("demo"));
    QVERIFY(station->open(QStringLiteral("DEMO")).ok());
    QCOMPARE(window->open(QStringLiteral("demo")).failure, PortFailure::Busy);
    QVERIFY(ports(QStringLiteral("OTHER"))->open(QStringLiteral("OTHER")).ok());
    station->close();
    QVERIFY(window->open(QStringLiteral("demo")).ok());
}

QTEST_GUILESS_MAIN(TestStation)
#include "tst_station.moc"
