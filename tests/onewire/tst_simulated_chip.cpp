#include "data_memory.h"
#include "gateway_simulator.h"
#include "network_scan.h"
#include "onewire_tests.h"
#include "scratchpad.h"
#include "simulated_bus.h"

#include <QTest>

namespace {

// The two chips of the DEMO port: their codes first differ at bit 9, the low one's a 0.
const RomCode DemoLow{0x23, 0x30, 0xB3, 0x24, 0x00, 0x00, 0x00, 0x3A};
const RomCode DemoHigh{0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B};

// The simulated bus with what the operations' tests look at: device contexts on its link, the
// dump views the operations read into and write from, and the retries they made.
class OperationsBus : public SimulatedBus {
public:
    explicit OperationsBus(const SimulatorFaults &faults = {})
        : SimulatedBus(faults)
    { }

    // Retries default to 0, so a test that does not ask for them sees the first failure as the
    // result. The empty braces leave out the progress callback.
    [[nodiscard]] DeviceContext device(const RomCode &rom, int retries = 0)
    {
        return {fixture->link, rom, fields, {}, Pace::Standard, retryPolicy(retries)};
    }
    // Retries that are recorded as they are made.
    [[nodiscard]] RetryPolicy retryPolicy(int retries)
    {
        // The callback writes into this bus, so a policy or device context must not be used after
        // the bus is gone.
        return {retries, [this](const RetryEvent &event) { retryEvents.push_back(event); }};
    }
    [[nodiscard]] DumpByteTarget &memoryView() { return m_memoryBytes; }
    [[nodiscard]] DumpByteTarget &scratchpadView() { return m_scratchpadBytes; }

    DumpText memory{ds24b33::DataMemorySize};
    DumpText scratchpad{ds24b33::ScratchpadSize};
    PlainOperationFields fields;
    std::vector<RetryEvent> retryEvents;

private:
    // Declared after the two dumps they wrap, so those are constructed first.
    DumpByteTarget m_memoryBytes{memory};
    DumpByteTarget m_scratchpadBytes{scratchpad};
};

// Selects the operation in a retry row. The reply counts matter because the rows place the lost
// reply by its number.
enum class Operation {
    WritePage2, // Write Data Memory of page 2 only (40 replies)
    Read, // all 512 bytes with readMemoryBytes
    Scan, // two chips: two passes of 128 replies
};

// Turns the events into text, one line each, so that a whole retry history fits in a table column
// and a mismatch prints readably. No events give an empty string, which equals the QString() of
// the rows without retries.
QString describe(const std::vector<RetryEvent> &events)
{
    QStringList lines;
    for (const RetryEvent &event : events)
        lines << QStringLiteral("unit %1 at %2: status %3, %4 of %5")
                     .arg(static_cast<int>(event.unit))
                     .arg(event.where)
                     .arg(static_cast<int>(event.cause))
                     .arg(event.attempt)
                     .arg(event.limit);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The macro specialises a template of the global namespace, so it cannot stand inside the
// anonymous one, which is closed here and opened again below. It must also come before the first
// addColumn<Operation>.
Q_DECLARE_METATYPE(Operation)

namespace {

// Neighbouring bytes differ by 7 modulo 256, and as 7 is odd no value repeats within 256 bytes.
// With seed 3 the data starts 3, 10, 17. Different seeds give images that differ at every address.
QByteArray pattern(int count, int seed)
{
    QByteArray bytes;
    for (int n = 0; n < count; ++n)
        bytes += static_cast<char>((n * 7 + seed) % 256);
    return bytes;
}

// Writes from position 0; the view must have room for all the bytes.
void putBytes(DumpText &view, const QByteArray &bytes)
{
    for (int n = 0; n < bytes.size(); ++n)
        view.putDumpByte(n, static_cast<std::uint8_t>(bytes[n]));
}

// Returns a copy, so later changes to the chip do not show in it. The range is not checked: from +
// count must stay within the memory.
QByteArray bytesOf(const Ds24b33Model::Memory &memory, int from = 0,
                   int count = ds24b33::DataMemorySize)
{
    return QByteArray(reinterpret_cast<const char *>(memory.data()) + from, count);
}

// The operations end to end against the simulated chips: scan order, writes that read back,
// and the chip faults the page checks must catch.
class SimulatedChipTest : public QObject {
    Q_OBJECT

private slots:
    // A read slot garbled from 0 to 1 where the two chips differ (the gateway's 0x0F with a bit
    // flipped) gives a list of valid codes that is wrong: a single search takes it for the
    // truth, a confirmed one does not. Replies 1 to 128 are the first pass of the first search,
    // 129 to 256 its second, 257 on the next search; bit j's slots are replies 2j + 1 and
    // 2j + 2 of a pass. The chips differ first at bit 9.
    void aGarbledSearchSlotIsCaught_data()
    {
        QTest::addColumn<int>("flippedReply");
        QTest::addColumn<QStringList>("singleSearch"); // what one search lists (exit 0)
        QTest::addColumn<int>("retries");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<bool>("found"); // the confirmed scan lists both chips

        const QString low = romText(DemoLow);
        const QString high = romText(DemoHigh);
        QTest::newRow("a chip lost: the first slot of the discrepancy")
            << 19 << QStringList{high} << 2 << OperationStatus::Completed << true;
        QTest::newRow("the other chip lost: its second slot")
            << 20 << QStringList{low} << 2 << OperationStatus::Completed << true;
        QTest::newRow("a chip listed twice: the second pass at the discrepancy")
            << 148 << QStringList{low, low} << 2 << OperationStatus::Completed << true;
        QTest::newRow("the confirming search loses a chip")
            << 256 + 19 << QStringList{low, high} << 2 << OperationStatus::Completed << true;
        QTest::newRow("no retries: two searches that disagree")
            << 19 << QStringList{high} << 0 << OperationStatus::SearchGarbled << false;
        // Both slots read 1 after chips answered at bit 0: not an empty bus.
        QTest::newRow("no retries: a slot garbled after chips answered")
            << 4 << QStringList{} << 0 << OperationStatus::SearchGarbled << false;
    }
    void aGarbledSearchSlotIsCaught()
    {
        QFETCH(int, flippedReply);
        QFETCH(QStringList, singleSearch);
        QFETCH(int, retries);
        QFETCH(OperationStatus, status);
        QFETCH(bool, found);
        SimulatorFaults faults;
        faults.flipReply = flippedReply;

        OperationsBus single(faults);
        single.simulator.addChip(DemoHigh);
        single.simulator.addChip(DemoLow);
        QStringList listed;
        static_cast<void>(::scanNetwork(single.link(),
                                        [&](const RomCode &rom) { listed.append(romText(rom)); }));
        QCOMPARE(listed, singleSearch);

        OperationsBus bus(faults);
        bus.simulator.addChip(DemoHigh);
        bus.simulator.addChip(DemoLow);
        RomList confirmed;
        ScanOptions options;
        options.retry = bus.retryPolicy(retries);
        const OperationResult result = scanNetworkConfirmed(bus.link(), confirmed, options);
        QCOMPARE(result.status, status);
        QCOMPARE(confirmed.size(), found ? std::size_t{2} : std::size_t{0});
        if (found) {
            QCOMPARE(romText(confirmed[0]), romText(DemoLow));
            QCOMPARE(romText(confirmed[1]), romText(DemoHigh));
        }
    }

    void scanFindsTheChipsInBusOrder_data()
    {
        QTest::addColumn<RomList>("chips");
        QTest::addColumn<bool>("badCrcDevice");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<RomList>("found");
        QTest::newRow("three chips") << RomList{RomC, RomA, RomB} << false
                                     << OperationStatus::Completed << RomList{RomA, RomB, RomC};
        QTest::newRow("bad CRC after a good chip")
            << RomList{RomA} << true << OperationStatus::CrcError << RomList{RomA};
        QTest::newRow("no chips") << RomList{} << false << OperationStatus::TwoOnes << RomList{};
    }
    void scanFindsTheChipsInBusOrder()
    {
        QFETCH(RomList, chips);
        QFETCH(bool, badCrcDevice);
        QFETCH(OperationStatus, status);
        QFETCH(RomList, found);
        SimulatorFaults faults;
        faults.badCrcDevice = badCrcDevice;
        OperationsBus bus(faults);
        for (const RomCode &rom : chips)
            bus.simulator.addChip(rom);
        QStringList listed;
        const OperationResult result = ::scanNetwork(
            bus.fixture->link, [&](const RomCode &rom) { listed.append(romText(rom)); });
        QCOMPARE(result.status, status);
        QStringList expected;
        for (const RomCode &rom : found)
            expected.append(romText(rom));
        QCOMPARE(listed, expected);
    }

    void writeThenReadBack()
    {
        OperationsBus bus;
        Ds24b33Model &target = bus.simulator.addChip(RomB);
        Ds24b33Model &other = bus.simulator.addChip(RomA);
        const QByteArray image = pattern(512, 3);
        putBytes(bus.memory, image);

        QCOMPARE(::writeDataMemory(bus.device(RomB), bus.memoryView()).status,
                 OperationStatus::Completed);
        QCOMPARE(bytesOf(target.memory()), image);
        QCOMPARE(bytesOf(other.memory()), QByteArray(512, '\xFF'));
        QCOMPARE(bus.copies.size(), std::size_t(16));
        QCOMPARE(bus.fields.text(Field::Test), QStringLiteral("AA"));

        bus.memory.fill(512);
        QCOMPARE(::readDataMemory(bus.device(RomB), bus.memoryView()).status,
                 OperationStatus::Completed);
        for (int n = 0; n < 512; ++n)
            QCOMPARE(bus.memory.getDumpByte(n), static_cast<std::uint8_t>(image[n]));
        // Past the end of the memory the chip reads 0xFF.
        QCOMPARE(bus.fields.text(Field::Test), QStringLiteral("FF"));
    }

    void lostReplyDuringTheReadBackOfPage9()
    {
        SimulatorFaults faults;
        // 40 replies per page; in page 9: three after the data, TA1, TA2, E/S, then the fifth
        // scratchpad byte read back.
        faults.dropReply = 9 * 40 + 3 + 3 + 5;
        OperationsBus bus(faults);
        Ds24b33Model &chip = bus.simulator.addChip(RomB);
        const QByteArray image = pattern(512, 11);
        putBytes(bus.memory, image);

        const OperationResult result = ::writeDataMemory(bus.device(RomB), bus.memoryView());
        QCOMPARE(result.status, OperationStatus::ReceiveFailed);
        QVERIFY(result.disconnects());
        QCOMPARE(bytesOf(chip.memory(), 0, 9 * 32), image.left(9 * 32));
        QCOMPARE(bytesOf(chip.memory(), 9 * 32, 7 * 32), QByteArray(7 * 32, '\xFF'));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(chip.scratchpad().data()), 32),
                 image.mid(9 * 32, 32));
        QCOMPARE(bus.copies.size(), std::size_t(9));
    }

    // A lost reply costs one retry of the smallest safe unit, wherever it falls, and the
    // operation still ends with the chip right; without retries it ends as it always did.
    void retriesRideOutALostReply_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("dropReply");
        QTest::addColumn<int>("retries");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<QString>("events");

        const auto event = [](RetryUnit unit, int where) {
            return describe({{unit, where, OperationStatus::ReceiveFailed, 1, 2}});
        };
        // A page's replies: 3 after the data (Write Scratchpad), 36 read back (Read Scratchpad),
        // 1 after the authorization (Copy Scratchpad).
        QTest::newRow("page, in Write Scratchpad")
            << Operation::WritePage2 << 2 << 2 << OperationStatus::Completed
            << event(RetryUnit::Page, 0x40);
        QTest::newRow("page, in Read Scratchpad")
            << Operation::WritePage2 << 20 << 2 << OperationStatus::Completed
            << event(RetryUnit::Page, 0x40);
        QTest::newRow("page, in Copy Scratchpad")
            << Operation::WritePage2 << 40 << 2 << OperationStatus::Completed
            << event(RetryUnit::Page, 0x40);
        QTest::newRow("read, continued at the byte lost")
            << Operation::Read << 300 << 2 << OperationStatus::Completed
            << event(RetryUnit::Read, 299);
        QTest::newRow("scan, second pass")
            << Operation::Scan << 128 + 77 << 2 << OperationStatus::Completed
            << event(RetryUnit::SearchPass, 2);
        QTest::newRow("page, no retries")
            << Operation::WritePage2 << 40 << 0 << OperationStatus::ReceiveFailed << QString();
        QTest::newRow("read, no retries")
            << Operation::Read << 300 << 0 << OperationStatus::ReceiveFailed << QString();
        QTest::newRow("scan, no retries")
            << Operation::Scan << 128 + 77 << 0 << OperationStatus::ReceiveFailed << QString();
    }
    void retriesRideOutALostReply()
    {
        QFETCH(Operation, operation);
        QFETCH(int, dropReply);
        QFETCH(int, retries);
        QFETCH(OperationStatus, status);
        QFETCH(QString, events);

        SimulatorFaults faults;
        faults.dropReply = dropReply;
        OperationsBus bus(faults);
        Ds24b33Model &chip = bus.simulator.addChip(RomB);
        (void)bus.simulator.addChip(RomA);
        const QByteArray image = pattern(512, 9);
        chip.setMemory(std::span(reinterpret_cast<const std::uint8_t *>(image.constData()), 512));

        OperationResult result;
        switch (operation) {
        case Operation::WritePage2: {
            const QByteArray wanted = pattern(512, 21);
            putBytes(bus.memory, wanted);
            PageMask page2;
            page2.set(2);
            result = ::writeDataMemory(bus.device(RomB, retries), bus.memoryView(), page2);
            if (result.completed()) {
                QCOMPARE(bytesOf(chip.memory(), 0x40, 32), wanted.mid(0x40, 32));
                QCOMPARE(bytesOf(chip.memory(), 0x60, 0x1A0), image.mid(0x60));
            }
            break;
        }
        case Operation::Read:
            result = ::readMemoryBytes(bus.device(RomB, retries), bus.memoryView(), 0, 512);
            for (int n = 0; result.completed() && n < 512; ++n)
                QCOMPARE(bus.memory.getDumpByte(n), static_cast<std::uint8_t>(image[n]));
            break;
        case Operation::Scan: {
            ScanOptions options;
            options.retry = bus.retryPolicy(retries);
            QStringList found;
            result = ::scanNetwork(
                bus.fixture->link, [&](const RomCode &rom) { found << romText(rom); }, {}, options);
            if (result.completed())
                QCOMPARE(found, (QStringList{romText(RomA), romText(RomB)}));
            break;
        }
        }
        QCOMPARE(result.status, status);
        QCOMPARE(describe(bus.retryEvents), events);
    }

    // A fault on every attempt ends in the usual error once the retries are used up, and a line
    // that has gone is not retried at all.
    void retriesEndInTheUsualError_data()
    {
        QTest::addColumn<bool>("writeProtected");
        QTest::addColumn<int>("lineGoneAfter");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<int>("retriesMade");
        QTest::newRow("a chip that refuses every copy")
            << true << 0 << OperationStatus::VerifyFailed << 2;
        QTest::newRow("the line gone during Read Scratchpad")
            << false << 60 << OperationStatus::SendFailed << 0;
    }
    void retriesEndInTheUsualError()
    {
        QFETCH(bool, writeProtected);
        QFETCH(int, lineGoneAfter);
        QFETCH(OperationStatus, status);
        QFETCH(int, retriesMade);

        SimulatorFaults faults;
        faults.lineGoneAfterPackets = lineGoneAfter;
        OperationsBus bus(faults);
        Ds24b33Options options;
        options.writeProtected = writeProtected;
        Ds24b33Model &chip = bus.simulator.addChip(RomB, options);
        putBytes(bus.memory, pattern(512, 5));
        PageMask page0;
        page0.set(0);

        const OperationResult result =
            ::writeDataMemory(bus.device(RomB, 2), bus.memoryView(), page0);
        QCOMPARE(result.status, status);
        QCOMPARE(static_cast<int>(bus.retryEvents.size()), retriesMade);
        for (int n = 0; n < retriesMade; ++n)
            QCOMPARE(bus.retryEvents[static_cast<std::size_t>(n)].attempt, n + 1);
        QCOMPARE(bytesOf(chip.memory()), QByteArray(512, '\xFF'));
    }

    // A retried read that sees nothing but 0xFF asks for the chip as well, and a search misread
    // by noise is asked again: only a chip that never answers is absent.
    void retriedReadOfOnlyOnesAsksWhetherTheChipIsThere_data()
    {
        QTest::addColumn<RomList>("chips");
        QTest::addColumn<int>("dropReply");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<QString>("events");
        const auto events = [](OperationStatus cause, int count) {
            std::vector<RetryEvent> list;
            for (int n = 1; n <= count; ++n)
                list.push_back({RetryUnit::Read, 0x40, cause, n, 2});
            return describe(list);
        };
        QTest::newRow("erased page")
            << RomList{RomB} << 0 << OperationStatus::Completed << QString();
        // 32 bytes read, then the search's fifth slot.
        QTest::newRow("erased page, a search reply lost")
            << RomList{RomB} << 32 + 5 << OperationStatus::Completed
            << events(OperationStatus::ReceiveFailed, 1);
        QTest::newRow("chip absent") << RomList{RomA} << 0 << OperationStatus::ChipAbsent
                                     << events(OperationStatus::ChipAbsent, 2);
    }
    void retriedReadOfOnlyOnesAsksWhetherTheChipIsThere()
    {
        QFETCH(RomList, chips);
        QFETCH(int, dropReply);
        QFETCH(OperationStatus, status);
        QFETCH(QString, events);
        SimulatorFaults faults;
        faults.dropReply = dropReply;
        OperationsBus bus(faults);
        for (const RomCode &rom : chips)
            (void)bus.simulator.addChip(rom);

        const OperationResult result =
            ::readMemoryBytes(bus.device(RomB, 2), bus.memoryView(), 0x40, 32);
        QCOMPARE(result.status, status);
        QCOMPARE(describe(bus.retryEvents), events);
    }

    void faultyChipStopsTheWrite_data()
    {
        QTest::addColumn<int>("corruptOffset");
        QTest::addColumn<bool>("writeProtected");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("refusedCopies");
        QTest::newRow("weak scratchpad cell") << 7 << false << QList<int>{} << 0x0000 << 0;
        QTest::newRow("weak cell, pages 5 and 6 only")
            << 7 << false << QList<int>{5, 6} << 0x00A0 << 0;
        QTest::newRow("write-protected") << -1 << true << QList<int>{} << 0x0000 << 1;
        QTest::newRow("write-protected, page 15 only")
            << -1 << true << QList<int>{15} << 0x01E0 << 1;
    }
    void faultyChipStopsTheWrite()
    {
        QFETCH(int, corruptOffset);
        QFETCH(bool, writeProtected);
        QFETCH(QList<int>, pages);
        QFETCH(int, address);
        QFETCH(int, refusedCopies);
        OperationsBus bus;
        Ds24b33Options options;
        options.corruptScratchpadOffset = corruptOffset;
        options.writeProtected = writeProtected;
        Ds24b33Model &chip = bus.simulator.addChip(RomB, options);
        putBytes(bus.memory, pattern(512, 5));
        PageMask mask = pages.isEmpty() ? AllPages : PageMask();
        for (int page : pages)
            mask.set(static_cast<std::size_t>(page));

        const OperationResult result = ::writeDataMemory(bus.device(RomB), bus.memoryView(), mask);
        QCOMPARE(result.status, OperationStatus::VerifyFailed);
        QCOMPARE(result.address, address);
        QVERIFY(!result.disconnects());
        // Nothing reached the memory, and a page that read back wrong was never offered for copy.
        QCOMPARE(bytesOf(chip.memory()), QByteArray(512, '\xFF'));
        QCOMPARE(static_cast<int>(bus.copies.size()), refusedCopies);
        const QStringList lines = bus.fixture->log.lines();
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{QStringLiteral("> 60"), QStringLiteral("~ 200")}));
    }

    void handDrivenWriteSequence()
    {
        OperationsBus bus;
        Ds24b33Model &chip = bus.simulator.addChip(RomB);
        const QByteArray data = pattern(32, 40);
        putBytes(bus.scratchpad, data);
        bus.fields.setText(Field::Ta1, QStringLiteral("40"));
        bus.fields.setText(Field::Ta2, QStringLiteral("00"));

        QVERIFY(::writeScratchpad(bus.device(RomB), bus.scratchpadView()).completed());
        bus.scratchpad.fill(32);
        QVERIFY(::readScratchpad(bus.device(RomB), bus.scratchpadView()).completed());
        QCOMPARE(bus.fields.text(Field::Ta1), QStringLiteral("40"));
        QCOMPARE(bus.fields.text(Field::Ta2), QStringLiteral("00"));
        QCOMPARE(bus.fields.text(Field::Es), QStringLiteral("1F"));
        for (int j = 0; j < 32; ++j)
            QCOMPARE(bus.scratchpad.getDumpByte(j), static_cast<std::uint8_t>(data[j]));

        QCOMPARE(::copyScratchpad(bus.device(RomB)).status, OperationStatus::Completed);
        QCOMPARE(bus.fields.text(Field::Test), QStringLiteral("AA"));
        QCOMPARE(bytesOf(chip.memory(), 0x40, 32), data);
    }

    // The gateway reports no presence: an empty bus, a wrong ROM and an erased chip all read
    // 0xFF. Only a read that saw nothing else asks the bus whether the chip is there.
    void readOfOnlyOnesAsksWhetherTheChipIsThere_data()
    {
        QTest::addColumn<bool>("scratchpad");
        QTest::addColumn<RomList>("chips");
        QTest::addColumn<bool>("erased");
        QTest::addColumn<RomCode>("selected");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<bool>("searched");
        RomCode lastBitDiffers = RomB;
        lastBitDiffers[7] ^= 0x80;
        QTest::newRow("erased chip")
            << false << RomList{RomB} << true << RomB << OperationStatus::Completed << true;
        QTest::newRow("chip with data: the read as ever")
            << false << RomList{RomB} << false << RomB << OperationStatus::Completed << false;
        QTest::newRow("another chip on the bus")
            << false << RomList{RomA} << true << RomB << OperationStatus::ChipAbsent << true;
        QTest::newRow("nothing selected since start-up")
            << false << RomList{RomA, RomB} << true << RomCode{} << OperationStatus::ChipAbsent
            << true;
        QTest::newRow("a chip whose code differs in the last bit only")
            << false << RomList{lastBitDiffers} << true << RomB << OperationStatus::ChipAbsent
            << true;
        QTest::newRow("empty bus")
            << false << RomList{} << true << RomB << OperationStatus::ChipAbsent << true;
        QTest::newRow("scratchpad of a chip that is there")
            << true << RomList{RomB} << true << RomB << OperationStatus::Completed << false;
        QTest::newRow("scratchpad, chip absent")
            << true << RomList{RomA} << true << RomB << OperationStatus::ChipAbsent << true;
    }
    void readOfOnlyOnesAsksWhetherTheChipIsThere()
    {
        QFETCH(bool, scratchpad);
        QFETCH(RomList, chips);
        QFETCH(bool, erased);
        QFETCH(RomCode, selected);
        QFETCH(OperationStatus, status);
        QFETCH(bool, searched);
        OperationsBus bus;
        for (const RomCode &rom : chips) {
            Ds24b33Model &chip = bus.simulator.addChip(rom);
            if (!erased) {
                const QByteArray image = pattern(512, 1);
                chip.setMemory(std::span(reinterpret_cast<const std::uint8_t *>(image.data()),
                                         static_cast<std::size_t>(image.size())));
            }
        }

        const OperationResult result = scratchpad
            ? ::readScratchpad(bus.device(selected), bus.scratchpadView())
            : ::readDataMemory(bus.device(selected), bus.memoryView());
        QCOMPARE(result.status, status);
        QVERIFY(!result.disconnects());

        // The check is one search pass after the read's closing reset, along the selected code.
        const QList<QByteArray> packets = bus.fixture->log.packets();
        const auto readBits = packets.count(QByteArray(1, '\x64'));
        if (!searched) {
            QCOMPARE(readBits, 0);
            return;
        }
        const qsizetype readEnd = scratchpad ? 10 + 1 + 3 + 32 + 1 + 1 : 10 + 3 + 512 + 1 + 1;
        QCOMPARE(packets.mid(readEnd - 1, 3),
                 (QList<QByteArray>{QByteArray(1, '\x60'), QByteArray(1, '\x60'),
                                    QByteArray("\x61\xF0", 2)}));
        QVERIFY(readBits >= 2 && readBits <= 128);
        if (status == OperationStatus::Completed) {
            QCOMPARE(readBits, 128);
            QCOMPARE(packets.size(), readEnd + 2 + 64 * 3);
        }
    }

    // After a Write Scratchpad that filled the scratchpad from offset 0 the chip sends the
    // inverted CRC-16 of what it received; an absent chip sends nothing, and the line reads
    // 0xFF FF.
    void writeScratchpadChecksTheChipsCrc_data()
    {
        QTest::addColumn<RomList>("chips");
        QTest::addColumn<QString>("ta1");
        QTest::addColumn<QString>("ta2");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<int>("address");
        QTest::newRow("page start, chip there") << RomList{RomB} << "40"
                                                << "00" << OperationStatus::Completed << -1;
        QTest::newRow("page start, chip absent") << RomList{RomA} << "40"
                                                 << "00" << OperationStatus::VerifyFailed << 0x0040;
        QTest::newRow("last page, empty bus") << RomList{} << "E0"
                                              << "01" << OperationStatus::VerifyFailed << 0x01E0;
        QTest::newRow("offset within the page: no CRC to check")
            << RomList{} << "25"
            << "00" << OperationStatus::Completed << -1;
    }
    void writeScratchpadChecksTheChipsCrc()
    {
        QFETCH(RomList, chips);
        QFETCH(QString, ta1);
        QFETCH(QString, ta2);
        QFETCH(OperationStatus, status);
        QFETCH(int, address);
        OperationsBus bus;
        for (const RomCode &rom : chips)
            bus.simulator.addChip(rom);
        putBytes(bus.scratchpad, pattern(32, 9));
        bus.fields.setText(Field::Ta1, ta1);
        bus.fields.setText(Field::Ta2, ta2);

        const OperationResult result = ::writeScratchpad(bus.device(RomB), bus.scratchpadView());
        QCOMPARE(result.status, status);
        QCOMPARE(result.address, address);
        QVERIFY(!result.disconnects());
        // The transaction ends with its reset either way.
        const QStringList lines = bus.fixture->log.lines();
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{QStringLiteral("> 60"), QStringLiteral("~ 1")}));
    }

    // A byte that arrives after its reply was taken waits in the input queue; it is thrown away
    // before the next read command instead of being taken as that command's reply, which would
    // shift every later byte.
    void aLateExtraByteIsNotTakenForAReply()
    {
        SimulatorFaults faults;
        faults.lateExtraByte = 20; // the Match ROM and the command have no replies: byte 19
        OperationsBus bus(faults);
        const QByteArray image = pattern(512, 2);
        bus.simulator.addChip(RomB).setMemory(
            std::span(reinterpret_cast<const std::uint8_t *>(image.data()), 512));

        QCOMPARE(::readDataMemory(bus.device(RomB), bus.memoryView()).status,
                 OperationStatus::Completed);
        for (int n = 0; n < 512; ++n)
            QCOMPARE(bus.memory.getDumpByte(n), static_cast<std::uint8_t>(image[n]));
        // The stray byte was read away on its own, just before a read command.
        const QStringList lines = bus.fixture->log.lines();
        const qsizetype stray = lines.indexOf(QStringLiteral("< A5"));
        QVERIFY(stray > 0);
        QCOMPARE(lines.at(stray + 1), QStringLiteral("> 62"));
    }

    void refusedManualCopy_data()
    {
        QTest::addColumn<bool>("writeProtected");
        QTest::addColumn<QString>("es");
        // Straight after power-up the scratchpad is invalid: the start-up pattern 00 00 00 is
        // refused.
        QTest::newRow("nothing written yet") << false << "00";
        QTest::newRow("write-protected chip") << true << "1F";
    }
    void refusedManualCopy()
    {
        QFETCH(bool, writeProtected);
        QFETCH(QString, es);
        OperationsBus bus;
        Ds24b33Options options;
        options.writeProtected = writeProtected;
        Ds24b33Model &chip = bus.simulator.addChip(RomB, options);
        if (writeProtected) {
            bus.fields.setText(Field::Ta1, QStringLiteral("00"));
            bus.fields.setText(Field::Ta2, QStringLiteral("00"));
            QVERIFY(::writeScratchpad(bus.device(RomB), bus.scratchpadView()).completed());
        }
        bus.fields.setText(Field::Es, es);

        const OperationResult result = ::copyScratchpad(bus.device(RomB));
        QCOMPARE(result.status, OperationStatus::CopyRefused);
        QVERIFY(!result.disconnects());
        QCOMPARE(bus.fields.text(Field::Test), QStringLiteral("FF"));
        QCOMPARE(bytesOf(chip.memory()), QByteArray(512, '\xFF'));
        // The closing reset was still sent.
        QCOMPARE(bus.fixture->log.lines().mid(bus.fixture->log.lines().size() - 2),
                 (QStringList{QStringLiteral("> 60"), QStringLiteral("~ 1")}));
    }
};

} // namespace

std::unique_ptr<QObject> makeSimulatedChipTest()
{
    return std::make_unique<SimulatedChipTest>();
}

#include "tst_simulated_chip.moc"
