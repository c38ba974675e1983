#include "data_memory.h"
#include "gateway_simulator.h"
#include "network_scan.h"
#include "onewire_tests.h"
#include "recording_pauser.h"
#include "scratchpad.h"
#include "scripted_port.h"
#include "simulator_port.h"

#include <QTest>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

using Time = std::chrono::nanoseconds;

// What the simulator's serial line saw, on the virtual clock: every write takes SendTime (the
// system taking the bytes), and the moments a packet started and ended and a reply was taken
// are noted.
struct WireTimes {
    static constexpr Time SendTime = 200us;

    struct Send {
        QByteArray bytes;
        Time started;
        Time ended;
    };
    std::vector<Send> sends;
    std::vector<Time> polls; // every look at the input queue
    Time lastTaken{-1};
};

// A chip image that never reads 0xFF, so that no read ends with a search for the chip.
std::span<const std::uint8_t> chipImage()
{
    static const std::array<std::uint8_t, 512> image = [] {
        std::array<std::uint8_t, 512> bytes{};
        for (std::size_t n = 0; n < bytes.size(); ++n)
            bytes[n] = static_cast<std::uint8_t>(n % 251);
        return bytes;
    }();
    return image;
}

// A DS24B33 behind a link whose port runs on a recording pauser's virtual clock.
struct TimedBus {
    explicit TimedBus(SimulatorFaults faults = {})
        : simulator([this] { return pauser.nowUs(); }, faults)
        , link(
              [this](const QString &) {
                  wire = {};
                  auto made =
                      std::make_unique<ScriptedPort>(std::make_unique<SimulatorPort>(simulator));
                  made->hooks.write = [this](const QByteArray &bytes) {
                      wire.sends.push_back({bytes, pauser.now(), {}});
                      return ScriptedPort::Delivery::Send;
                  };
                  made->hooks.written = [this](const QByteArray &) {
                      pauser.advance(WireTimes::SendTime);
                      wire.sends.back().ended = pauser.now();
                  };
                  made->hooks.polled = [this] { wire.polls.push_back(pauser.now()); };
                  made->hooks.received = [this](const QByteArray &) {
                      wire.lastTaken = pauser.now();
                  };
                  return made;
              },
              pauser)
    { }
    [[nodiscard]] bool open()
    {
        return link.openPort(QStringLiteral("TIMED")).result
            == GatewayLink::ConnectResult::Connected;
    }

    RecordingPauser pauser;
    GatewaySimulator simulator;
    WireTimes wire; // anew each time the link opens the port
    GatewayLink link;
};

enum class Step {
    Write,
    Read,
};

} // namespace

Q_DECLARE_METATYPE(Step)

namespace {

// The pauses are deadlines: the work a program does between two packets runs inside the pause
// before them, and the pause still never ends before the step table allows.
class PaceTest : public QObject {
    Q_OBJECT

private slots:
    void aPauseCountsFromItsStart_data()
    {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("replyDelayMs");
        QTest::addColumn<int>("workUs");
        QTest::newRow("write step, no work") << Step::Write << 1 << 0 << 0;
        QTest::newRow("write step, work inside") << Step::Write << 1 << 0 << 400;
        QTest::newRow("write step, 10 ms") << Step::Write << 10 << 0 << 3000;
        QTest::newRow("write step, work longer than the pause") << Step::Write << 1 << 0 << 3000;
        QTest::newRow("read step, work inside") << Step::Read << 1 << 0 << 400;
        QTest::newRow("read step, late reply") << Step::Read << 1 << 2 << 400;
        QTest::newRow("read step, 10 ms") << Step::Read << 10 << 0 << 3000;
        QTest::newRow("read step, work longer than the pause") << Step::Read << 1 << 2 << 1500;
    }
    void aPauseCountsFromItsStart()
    {
        QFETCH(Step, step);
        QFETCH(int, pauseMs);
        QFETCH(int, replyDelayMs);
        QFETCH(int, workUs);
        SimulatorFaults faults;
        faults.replyDelayMs = replyDelayMs;
        TimedBus bus(faults);
        bus.pauser.advance(5s); // not at zero, so that a deadline counted from zero would show
        bus.simulator.addChip(RomB);
        QVERIFY(bus.open());
        RecordingPauser &pauser = bus.pauser;
        WireTimes *port = &bus.wire;

        {
            DeviceSteps steps(bus.link);
            Time start{};
            if (step == Step::Write) {
                QVERIFY(steps.writeByteStep(0xCC, pauseMs));
                // A write step's pause starts when the system has taken the packet.
                start = port->sends.back().ended;
            } else {
                QVERIFY(steps.readByteStep(pauseMs));
                // The reply is polled for 1 ms after the send (the look just before the send
                // only clears stale input), and the pause after it starts when it has been
                // taken.
                const Time sent = port->sends.back().ended;
                const auto firstPoll = std::find_if(port->polls.begin(), port->polls.end(),
                                                    [sent](Time poll) { return poll >= sent; });
                QVERIFY(firstPoll != port->polls.end());
                QCOMPARE(*firstPoll, sent + 1ms);
                start = port->lastTaken;
                QVERIFY(start
                        >= port->sends.back().started + std::chrono::milliseconds(replyDelayMs));
            }
            const std::size_t waitsBefore = pauser.waits().size();
            pauser.advance(std::chrono::microseconds(workUs)); // the caller's work
            QVERIFY(steps.writeByteStep(0x00));

            // One wait was asked for before the next packet: the pause, counted from its start,
            // whatever the work took.
            QCOMPARE(pauser.waits().size(), waitsBefore + 1);
            QCOMPARE(pauser.waits().back().deadline, start + std::chrono::milliseconds(pauseMs));
            const Time next = port->sends.back().started;
            QVERIFY(next >= start + std::chrono::milliseconds(pauseMs));
            // The work took no time of its own on the wire.
            QCOMPARE(next,
                     std::max(start + std::chrono::milliseconds(pauseMs),
                              start + std::chrono::microseconds(workUs)));
        }
        bus.link.closePort();
    }

    // Whole operations: with work between the packets that fits into the pauses, every packet
    // goes at the same moment as without it.
    void theWorkAddsNoTimeOnTheWire_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("Read Data Memory") << "readDataMemory";
        QTest::newRow("Write Scratchpad") << "writeScratchpad";
        QTest::newRow("Read Scratchpad") << "readScratchpad";
        QTest::newRow("scan") << "scan";
    }
    void theWorkAddsNoTimeOnTheWire()
    {
        QFETCH(QString, operation);
        const std::vector<Time> without = packetTimes(operation, 0us);
        const std::vector<Time> with = packetTimes(operation, 400us);
        QVERIFY(without.size() > 30);
        QCOMPARE(with.size(), without.size());
        for (std::size_t i = 0; i < with.size(); ++i) {
            if (with[i] != without[i])
                QFAIL(qPrintable(QStringLiteral("packet %1 went %2 us late")
                                     .arg(i)
                                     .arg((with[i] - without[i]).count() / 1000)));
        }
    }

private:
    // When each packet of the operation started, relative to the first, with `work` of the
    // virtual clock spent at every progress step and every time the view is asked for (each
    // byte taken from it or stored into it): twice per byte, well inside a 1 ms pause.
    static std::vector<Time> packetTimes(const QString &operation, Time work)
    {
        TimedBus bus;
        bus.simulator.addChip(RomB).setMemory(chipImage());
        static_cast<void>(bus.open());
        RecordingPauser &pauser = bus.pauser;
        GatewayLink &link = bus.link;

        PlainOperationFields fields;
        DumpText memory(ds24b33::DataMemorySize);
        DumpText scratchpad(ds24b33::ScratchpadSize);
        const auto spend = [&pauser, work] { pauser.advance(work); };
        const DeviceContext device{link, RomB, fields, [&](int) { spend(); }};
        DumpByteTarget memoryView([&]() -> DumpText & {
            spend();
            return memory;
        });
        DumpByteTarget scratchpadView([&]() -> DumpText & {
            spend();
            return scratchpad;
        });
        OperationResult result;
        if (operation == QLatin1String("readDataMemory"))
            result = readDataMemory(device, memoryView);
        else if (operation == QLatin1String("writeScratchpad"))
            result = writeScratchpad(device, scratchpadView);
        else if (operation == QLatin1String("readScratchpad"))
            result = readScratchpad(device, scratchpadView);
        else
            result = scanNetwork(link, {}, [&](int) { spend(); });
        std::vector<Time> times;
        if (result.completed()) {
            for (const WireTimes::Send &send : bus.wire.sends)
                times.push_back(send.started - bus.wire.sends.front().started);
        }
        link.closePort(); // the port goes with it
        return times;
    }
};

} // namespace

std::unique_ptr<QObject> makePaceTest()
{
    return std::make_unique<PaceTest>();
}

#include "tst_pace.moc"
