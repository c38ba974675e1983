#include "expected_steps.h"
#include "network_scan.h"
#include "onewire_tests.h"
#include "search_bus.h"

#include <QTest>

namespace {

QStringList romTexts(const RomList &roms)
{
    QStringList texts;
    for (const RomCode &rom : roms)
        texts.append(romText(rom));
    return texts;
}

// The network scan over a scripted bus: the packets of a pass, the order of the devices and
// the ways a scan ends early.
class ScanTest : public QObject {
    Q_OBJECT

private slots:
    void onePassIsTheSearchRomSequence()
    {
        ScriptedLinkFixture gateway;
        gateway.script.setResponder(SearchBus({RomA}));
        RomList found;
        const OperationResult result =
            ::scanNetwork(gateway.link, [&](const RomCode &rom) { found.push_back(rom); });
        QCOMPARE(result.status, OperationStatus::Completed);

        ExpectedSteps expected;
        expected.reset(1).packet({0x61, 0xF0}).pause(1);
        for (int j = 0; j < 64; ++j) {
            const bool bit = ((RomA[static_cast<std::size_t>(j / 8)] >> (j % 8)) & 1) != 0;
            expected.packet({0x64}).pause(1).reply(bit ? 0xFF : 0x0F);
            expected.packet({0x64}).pause(1).reply(bit ? 0x0F : 0xFF);
            expected.packet({0x63, static_cast<std::uint8_t>(bit)}).pause(1);
        }
        QCOMPARE(gateway.log.lines(), expected.lines);
        QCOMPARE(gateway.log.count(EventLog::Kind::Sent), 194);
        QCOMPARE(gateway.log.count(EventLog::Kind::Received), 128);
        QCOMPARE(romTexts(found), romTexts({RomA}));
    }

    void devicesComeInBusBitOrder_data()
    {
        QTest::addColumn<RomList>("bus");
        QTest::addColumn<RomList>("order");
        QTest::addColumn<int>("oneReply");
        QTest::newRow("one device") << RomList{RomC} << RomList{RomC} << 0xFF;
        QTest::newRow("two devices") << RomList{RomB, RomA} << RomList{RomA, RomB} << 0xFF;
        // 0x02 is numerically the smallest, but its bit 0 is 0 only after the family codes
        // 0x10 have taken 0 at bit 0 too; bit 1 decides, and 0x10 has 0 there.
        QTest::newRow("three devices")
            << RomList{RomC, RomB, RomA} << RomList{RomA, RomB, RomC} << 0xFF;
        QTest::newRow("any reply but 0F reads 1")
            << RomList{RomA, RomC} << RomList{RomA, RomC} << 0x01;
    }
    void devicesComeInBusBitOrder()
    {
        QFETCH(RomList, bus);
        QFETCH(RomList, order);
        QFETCH(int, oneReply);
        ScriptedLinkFixture gateway;
        gateway.script.setResponder(SearchBus(bus, static_cast<std::uint8_t>(oneReply)));
        RomList found;
        std::vector<int> progress;
        int packetsWhenFound = 0;
        const OperationResult result = ::scanNetwork(
            gateway.link,
            [&](const RomCode &rom) {
                found.push_back(rom);
                // A device is reported as soon as its pass has ended.
                packetsWhenFound = gateway.log.count(EventLog::Kind::Sent);
                QCOMPARE(packetsWhenFound, 194 * static_cast<int>(found.size()));
            },
            [&](int percent) { progress.push_back(percent); });

        QCOMPARE(result.status, OperationStatus::Completed);
        QCOMPARE(romTexts(found), romTexts(order));
        const int passes = static_cast<int>(order.size());
        QCOMPARE(gateway.log.count(EventLog::Kind::Sent), 194 * passes);
        // No closing reset: the last packet is the last write slot.
        QCOMPARE(gateway.log.packets().last().at(0), char(0x63));

        QCOMPARE(progress.size(), std::size_t(64 * passes));
        for (int pass = 0; pass < passes; ++pass) {
            const auto first = progress.begin() + 64 * pass;
            QCOMPARE(*first, 1);
            QCOMPARE(*(first + 63), 100);
            QVERIFY(std::is_sorted(first, first + 64));
        }
    }

    void scanEndsEarly_data()
    {
        QTest::addColumn<RomList>("bus");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<RomList>("found");
        QTest::addColumn<int>("packets");
        // An idle line reads 1 in both slots: reset, Search ROM, two read slots, nothing more.
        QTest::newRow("empty bus") << RomList{} << OperationStatus::TwoOnes << RomList{} << 4;
        const RomCode badCrc{0x10, 0x67, 0xC6, 0x69, 0x73, 0x51, 0xFF, 0x00};
        QTest::newRow("bad CRC after a good device")
            << RomList{badCrc, RomA} << OperationStatus::CrcError << RomList{RomA} << 2 * 194;
        QTest::newRow("bad CRC first")
            << RomList{badCrc} << OperationStatus::CrcError << RomList{} << 194;
    }
    void scanEndsEarly()
    {
        QFETCH(RomList, bus);
        QFETCH(OperationStatus, status);
        QFETCH(RomList, found);
        QFETCH(int, packets);
        ScriptedLinkFixture gateway;
        gateway.script.setResponder(SearchBus(bus));
        RomList listed;
        const OperationResult result =
            ::scanNetwork(gateway.link, [&](const RomCode &rom) { listed.push_back(rom); });
        QCOMPARE(result.status, status);
        QVERIFY(result.disconnects());
        QCOMPARE(romTexts(listed), romTexts(found));
        QCOMPARE(gateway.log.count(EventLog::Kind::Sent), packets);
    }

    // The command-line tool's scan: a damaged device does not hide the others, a bus held low is
    // no device "00 00 … 00", and one bar covers the whole scan.
    void carefulScan_data()
    {
        QTest::addColumn<RomList>("bus"); // empty: a line held low, every slot reads 0
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<RomList>("found");
        QTest::addColumn<RomList>("damaged");
        const RomCode badCrc{0x10, 0x67, 0xC6, 0x69, 0x73, 0x51, 0xFF, 0x00};
        QTest::newRow("three good devices")
            << RomList{RomC, RomB, RomA} << OperationStatus::Completed << RomList{RomA, RomB, RomC}
            << RomList{};
        QTest::newRow("a bad code between good ones")
            << RomList{RomC, badCrc, RomA} << OperationStatus::Completed << RomList{RomA, RomC}
            << RomList{badCrc};
        QTest::newRow("a line held low")
            << RomList{} << OperationStatus::BusHeldLow << RomList{} << RomList{};
    }
    void carefulScan()
    {
        QFETCH(RomList, bus);
        QFETCH(OperationStatus, status);
        QFETCH(RomList, found);
        QFETCH(RomList, damaged);
        ScriptedLinkFixture gateway;
        if (bus.empty())
            gateway.script.setResponder([](const QByteArray &packet) {
                return packet.at(0) == char(0x64) ? QByteArray(1, char(0x0F)) : QByteArray();
            });
        else
            gateway.script.setResponder(SearchBus(bus));
        RomList listed;
        RomList bad;
        std::vector<int> progress;
        ScanOptions options;
        options.badCode = [&](const RomCode &rom) { bad.push_back(rom); };
        options.refuseHeldLowBus = true;
        options.wholeScanProgress = [&](int percent) { progress.push_back(percent); };
        const OperationResult result = ::scanNetwork(
            gateway.link, [&](const RomCode &rom) { listed.push_back(rom); }, {}, options);

        QCOMPARE(result.status, status);
        QCOMPARE(romTexts(listed), romTexts(found));
        QCOMPARE(romTexts(bad), romTexts(damaged));
        QVERIFY(std::adjacent_find(progress.begin(), progress.end(), std::greater_equal<>())
                == progress.end());
        if (status == OperationStatus::Completed) {
            QCOMPARE(progress.back(), 100);
            // The first pass knows of more devices than its own: it does not fill the bar.
            if (bus.size() > 1)
                QVERIFY(progress[63] < 100);
        }
    }
};

} // namespace

std::unique_ptr<QObject> makeScanTest()
{
    return std::make_unique<ScanTest>();
}

#include "tst_scan.moc"
