#include "data_memory.h"
#include "gateway_simulator.h"
#include "onewire_tests.h"
#include "simulator_port.h"

#include <QTest>

#include <algorithm>
#include <span>

namespace {

// A gateway that takes as long as a real one and loses a packet that arrives while it is still
// busy, with its chip, on the link's virtual clock: a reply waited for lets that clock run on to
// the moment the reply is due, as a real wait would.
class PhysicalBus {
public:
    explicit PhysicalBus(const SimulatorFaults &faults = {})
        : simulator([this] { return fixture ? fixture->pauser.nowUs() : 0; }, faults)
    {
        simulator.setTimingModel(TimingModel::PhysicalStrict);
        fixture = std::make_unique<LinkFixture>(
            std::make_unique<SimulatorPort>(simulator, [this](std::int64_t microseconds) {
                fixture->pauser.advance(std::chrono::microseconds(microseconds));
            }));
        chip = &simulator.addChip(RomB);
    }
    ~PhysicalBus() { fixture.reset(); } // the port goes before the simulator it leads to

    [[nodiscard]] DeviceContext device(Pace pace)
    {
        return {fixture->link, RomB, fields, {}, pace};
    }
    [[nodiscard]] DumpByteTarget &memoryView() { return memoryBytes; }
    [[nodiscard]] QByteArray chipMemory() const
    {
        return {reinterpret_cast<const char *>(chip->memory().data()), ds24b33::DataMemorySize};
    }
    [[nodiscard]] QByteArray viewBytes()
    {
        QByteArray bytes;
        for (int n = 0; n < ds24b33::DataMemorySize; ++n)
            bytes += static_cast<char>(memory.getDumpByte(n));
        return bytes;
    }
    void putImage(const QByteArray &image)
    {
        for (int n = 0; n < image.size(); ++n)
            memory.putDumpByte(n, static_cast<std::uint8_t>(image[n]));
    }

    std::unique_ptr<LinkFixture> fixture; // made first, filled in once the simulator exists
    GatewaySimulator simulator;
    Ds24b33Model *chip = nullptr;
    DumpText memory{ds24b33::DataMemorySize};
    DumpByteTarget memoryBytes{memory};
    PlainOperationFields fields;
};

QByteArray image(int seed)
{
    QByteArray bytes;
    for (int n = 0; n < ds24b33::DataMemorySize; ++n)
        bytes += static_cast<char>((n * 13 + seed) % 251);
    return bytes;
}

void setChipMemory(Ds24b33Model &chip, const QByteArray &bytes)
{
    chip.setMemory(std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size())));
}

// The fast pace against a gateway modelled to the microsecond: it never sends a packet while
// the gateway is still busy, sends exactly the packets of the standard pace, and falls back to
// the standard pace when a page's check fails.
class FastPaceTest : public QObject {
    Q_OBJECT

private slots:
    void keepsUpWithAPhysicalGateway_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("chipHolds");
        QTest::newRow("Read Data Memory") << false << image(1);
        QTest::newRow("Read Data Memory of an erased chip (the search confirms it)")
            << false << QByteArray(ds24b33::DataMemorySize, '\xFF');
        QTest::newRow("Write Data Memory") << true << QByteArray(ds24b33::DataMemorySize, '\xFF');
    }
    void keepsUpWithAPhysicalGateway()
    {
        QFETCH(bool, write);
        QFETCH(QByteArray, chipHolds);
        const QByteArray written = image(7);
        QList<QByteArray> packets[2];
        for (Pace pace : {Pace::Standard, Pace::Fast}) {
            PhysicalBus bus;
            setChipMemory(*bus.chip, chipHolds);
            if (write)
                bus.putImage(written);
            const OperationResult result = write
                ? ::writeDataMemory(bus.device(pace), bus.memoryView())
                : ::readDataMemory(bus.device(pace), bus.memoryView());
            QCOMPARE(result.status, OperationStatus::Completed);
            QCOMPARE(result.fellBackAtPage, -1);
            // Not one packet reached the gateway while it was still busy with the one before.
            QCOMPARE(bus.simulator.overrunCount(), 0);
            QCOMPARE(write ? bus.chipMemory() : bus.viewBytes(), write ? written : chipHolds);
            packets[pace == Pace::Fast ? 1 : 0] = bus.fixture->log.packets();
        }
        QCOMPARE(packets[1], packets[0]);
    }

    // A page whose check fails at the fast pace is written once more at the standard pace, which
    // the rest of the run keeps.
    void fallsBackToTheStandardPace_data()
    {
        QTest::addColumn<int>("slowFirstCopyMs");
        QTest::addColumn<bool>("writeProtected");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<int>("fellBackAtPage");
        // 20 ms: beyond the 10 ms either pace waits after the E/S byte. Only the chip's first
        // copy is slow, so the page written again at the standard pace passes.
        QTest::newRow("slow first copy, all pages")
            << 20 << false << QList<int>{} << OperationStatus::Completed << 0;
        QTest::newRow("slow first copy, pages 3, 4 and 9")
            << 20 << false << QList<int>{3, 4, 9} << OperationStatus::Completed << 3;
        QTest::newRow("a copy refused at both paces")
            << 0 << true << QList<int>{5} << OperationStatus::VerifyFailed << 5;
    }
    void fallsBackToTheStandardPace()
    {
        QFETCH(int, slowFirstCopyMs);
        QFETCH(bool, writeProtected);
        QFETCH(QList<int>, pages);
        QFETCH(OperationStatus, status);
        QFETCH(int, fellBackAtPage);
        SimulatorFaults faults;
        faults.slowFirstCopyMs = slowFirstCopyMs;
        faults.writeProtected = writeProtected;
        PhysicalBus bus(faults);
        const QByteArray erased(ds24b33::DataMemorySize, '\xFF');
        const QByteArray written = image(3);
        bus.putImage(written);
        PageMask mask = pages.isEmpty() ? AllPages : PageMask();
        for (int page : pages)
            mask.set(static_cast<std::size_t>(page));

        const OperationResult result =
            ::writeDataMemory(bus.device(Pace::Fast), bus.memoryView(), mask);
        QCOMPARE(result.status, status);
        QCOMPARE(result.fellBackAtPage, fellBackAtPage);
        QCOMPARE(bus.simulator.overrunCount(), 0);
        QByteArray expected = erased;
        for (int page = 0; page < ds24b33::PageCount; ++page) {
            if (status == OperationStatus::Completed && mask.test(static_cast<std::size_t>(page)))
                expected.replace(page * 32, 32, written.mid(page * 32, 32));
        }
        QCOMPARE(bus.chipMemory(), expected);
        if (status != OperationStatus::Completed)
            QCOMPARE(result.address, fellBackAtPage * 32);

        // From the failed page on the step tables' pauses are back: the 200 ms after each
        // page's closing resets, which the fast pace never waits.
        const int standardPages = static_cast<int>(std::count_if(
            pages.begin(), pages.end(), [&](int page) { return page >= fellBackAtPage; }));
        const int expectedLongPauses =
            3 * (pages.isEmpty() ? ds24b33::PageCount - fellBackAtPage : standardPages);
        int longPauses = 0;
        for (const EventLog::Event &event : bus.fixture->log.events())
            longPauses += event.kind == EventLog::Kind::Paused && event.milliseconds >= 199 ? 1 : 0;
        // The retry starts after one more such pause.
        QCOMPARE(longPauses, expectedLongPauses + 1);
    }
};

} // namespace

std::unique_ptr<QObject> makeFastPaceTest()
{
    return std::make_unique<FastPaceTest>();
}

#include "tst_fast_pace.moc"
