// The gateway's physical timing model: how long each packet keeps it busy, when its reply
// arrives, and what becomes of a packet that arrives too early.

#include "gateway_commands.h"
#include "gateway_simulator.h"
#include "sim_test_support.h"

#include <QTest>

#include <memory>

using namespace gateway;

namespace {

const RomCode RomA = romOf({0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B});

// A gateway with one chip on virtual time, with the physical timing model.
struct PhysicalGateway {
    explicit PhysicalGateway(TimingModel model = TimingModel::Physical, SimulatorFaults faults = {})
        : simulator(time.clock(), faults)
    {
        simulator.setTimingModel(model);
        (void)simulator.addChip(RomA);
        simulator.setTrace([this](const QString &line) { traceLines << line; });
    }

    // Sends the packets as one write, then lets the clock run until the gateway is idle again.
    void sendAndWait(const QByteArray &packets)
    {
        simulator.receive(packets);
        time.setNowUs(std::max(time.nowUs(), simulator.busyUntilUs()));
    }

    RecordingPauser time;
    GatewaySimulator simulator;
    QStringList traceLines;
};

} // namespace

class TimingModelTest : public QObject {
    Q_OBJECT

private slots:
    void busyTime_data();
    void busyTime();
    void overrun_data();
    void overrun();
    void copyProgramsAfterTheEsByte_data();
    void copyProgramsAfterTheEsByte();
};

void TimingModelTest::busyTime_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<std::int64_t>("busyUs"); // serial time of the packet + its 1-Wire time
    QTest::addColumn<bool>("replies");

    QTest::newRow("set-up") << QByteArray::fromHex("0A0803") << std::int64_t{3 * 96} << false;
    QTest::newRow("bus reset") << QByteArray::fromHex("60") << std::int64_t{96 + 960} << false;
    QTest::newRow("write byte") << QByteArray::fromHex("6133") << std::int64_t{2 * 96 + 560}
                                << false;
    QTest::newRow("read byte") << QByteArray::fromHex("62") << std::int64_t{96 + 560} << true;
    QTest::newRow("write bit") << QByteArray::fromHex("6301") << std::int64_t{2 * 96 + 70} << false;
    QTest::newRow("read bit") << QByteArray::fromHex("64") << std::int64_t{96 + 70} << true;
}

void TimingModelTest::busyTime()
{
    QFETCH(QByteArray, packet);
    QFETCH(std::int64_t, busyUs);
    QFETCH(bool, replies);

    PhysicalGateway gateway;
    const std::int64_t sentUs = gateway.time.nowUs();
    gateway.simulator.receive(packet);
    QCOMPARE(gateway.simulator.busyUntilUs() - sentUs, busyUs);
    if (!replies) {
        QCOMPARE(gateway.simulator.nextReplyDueUs(), std::nullopt);
        return;
    }
    // The reply leaves when the bus work is done and takes a byte's serial time on the line.
    QCOMPARE(gateway.simulator.nextReplyDueUs(), std::optional<std::int64_t>(sentUs + busyUs + 96));
    gateway.time.setNowUs(sentUs + busyUs + 95);
    QCOMPARE(gateway.simulator.repliesWaiting(), 0);
    gateway.time.advance(std::chrono::microseconds(1));
    QCOMPARE(gateway.simulator.repliesWaiting(), 1);
    QCOMPARE(gateway.simulator.overrunCount(), 0);
}

void TimingModelTest::overrun_data()
{
    QTest::addColumn<bool>("strict");
    QTest::addColumn<std::int64_t>("nextAfterUs"); // when the write byte follows the reset
    QTest::addColumn<int>("overruns");
    QTest::addColumn<int>("packetsWorked");

    // The reset keeps the gateway busy for 1056 us; the write byte takes 192 us on the line.
    QTest::newRow("after the reset") << false << std::int64_t{1056} << 0 << 2;
    QTest::newRow("still arriving as the reset ends") << true << std::int64_t{960} << 0 << 2;
    QTest::newRow("complete before the reset ends") << false << std::int64_t{800} << 1 << 2;
    QTest::newRow("complete before the reset ends, strict") << true << std::int64_t{800} << 1 << 1;
    QTest::newRow("right behind it on the line, strict") << true << std::int64_t{0} << 1 << 1;
}

void TimingModelTest::overrun()
{
    QFETCH(bool, strict);
    QFETCH(std::int64_t, nextAfterUs);
    QFETCH(int, overruns);
    QFETCH(int, packetsWorked);

    PhysicalGateway gateway(strict ? TimingModel::PhysicalStrict : TimingModel::Physical);
    const std::int64_t sentUs = gateway.time.nowUs();
    gateway.simulator.receive(QByteArray::fromHex("60"));
    gateway.time.setNowUs(sentUs + nextAfterUs);
    gateway.simulator.receive(QByteArray::fromHex("61CC"));

    QCOMPARE(gateway.simulator.overrunCount(), overruns);
    QCOMPARE(gateway.simulator.packetCount(), packetsWorked);
    const bool dropped = packetsWorked == 1;
    QCOMPARE(gateway.simulator.droppedPacketCount(), dropped ? 1 : 0);
    // A late packet is worked on once the gateway is free; a dropped one never.
    const std::int64_t freeUs =
        dropped ? sentUs + 1056 : std::max(sentUs + 1056, sentUs + nextAfterUs + 192) + 560;
    QCOMPARE(gateway.simulator.busyUntilUs(), freeUs);
    const bool traced = gateway.traceLines.filter(QStringLiteral("overrun 1")).size() == 1;
    QCOMPARE(traced, overruns == 1);
    QCOMPARE(gateway.traceLines.filter(QStringLiteral("dropped")).size(), dropped ? 1 : 0);
}

void TimingModelTest::copyProgramsAfterTheEsByte_data()
{
    QTest::addColumn<int>("slowFirstCopyMs");
    QTest::addColumn<std::int64_t>(
        "readAfterUs"); // from the end of the E/S byte to the check's read
    QTest::addColumn<std::uint8_t>("firstReply");
    QTest::addColumn<std::uint8_t>("secondReply"); // a second copy, read as early

    QTest::newRow("read after 5 ms")
        << 0 << std::int64_t{5000} << std::uint8_t{0xAA} << std::uint8_t{0xAA};
    QTest::newRow("read while programming")
        << 0 << std::int64_t{4000} << std::uint8_t{0xFF} << std::uint8_t{0xFF};
    QTest::newRow("slow first copy")
        << 8 << std::int64_t{5000} << std::uint8_t{0xFF} << std::uint8_t{0xAA};
}

void TimingModelTest::copyProgramsAfterTheEsByte()
{
    QFETCH(int, slowFirstCopyMs);
    QFETCH(std::int64_t, readAfterUs);
    QFETCH(std::uint8_t, firstReply);
    QFETCH(std::uint8_t, secondReply);

    SimulatorFaults faults;
    faults.slowFirstCopyMs = slowFirstCopyMs;
    PhysicalGateway gateway(TimingModel::PhysicalStrict, faults);
    const auto paced = [&gateway](std::initializer_list<const char *> packets) {
        for (const char *packet : packets)
            gateway.sendAndWait(QByteArray::fromHex(packet));
    };
    // Write Scratchpad of page 1, then its copy; the reply of the read that follows the E/S
    // byte after readAfterUs.
    const auto copyPage = [&] {
        gateway.time.advance(std::chrono::microseconds(20'000)); // a copy still programming is over
        paced({"60", "61CC", "610F", "6120", "6100"});
        for (int i = 0; i < 32; ++i)
            gateway.sendAndWait(QByteArray::fromHex("61") + char(i));
        paced({"60", "60", "61CC", "6155", "6120", "6100", "611F"});
        gateway.time.advance(std::chrono::microseconds(
            readAfterUs - 96)); // the read's packet is complete readAfterUs later
        gateway.sendAndWait(QByteArray::fromHex("62"));
        gateway.time.advance(std::chrono::microseconds(96));
        const QByteArray reply = gateway.simulator.takeReplies();
        return reply.size() == 1 ? static_cast<std::uint8_t>(reply[0]) : std::uint8_t{0};
    };
    QCOMPARE(copyPage(), firstReply);
    QCOMPARE(copyPage(), secondReply);
    QCOMPARE(gateway.simulator.chips()[0]->memory()[0x20 + 31], std::uint8_t{31});
    QCOMPARE(gateway.simulator.overrunCount(), 0);
}

std::unique_ptr<QObject> makeTimingModelTest()
{
    return std::make_unique<TimingModelTest>();
}

#include "tst_timing.moc"
