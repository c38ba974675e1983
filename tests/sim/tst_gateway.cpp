// The gateway's command set on top of the bus, the search bit by bit, the faults as the link
// sees them, and the DEMO bench.

#include "crc8.h"
#include "demo_bench.h"
#include "gateway_commands.h"
#include "gateway_link.h"
#include "gateway_simulator.h"
#include "rom_device.h"
#include "sim_test_support.h"
#include "simulator_port.h"

#include <QTest>

#include <bit>
#include <memory>
#include <optional>

using namespace gateway;

namespace {

// The first bytes all differ, so a reply that is lost, repeated or out of step shows as a wrong
// value.
const RomCode RomA = romOf({0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B});

// No time passes between the two calls, so a reply that the simulator still holds back is not in
// the result.
QByteArray exchange(GatewaySimulator &simulator, const QByteArray &packets)
{
    simulator.receive(packets);
    return simulator.takeReplies();
}

// A reply other than ReadBitZero counts as 1: the bits 1, 1, 0 arrive as FF FF 0F. No reply, or
// more than one byte, gives false like a 0 bit, so this suits a simulator that answers each read
// with one byte.
bool exchangeBit(GatewaySimulator &simulator, const QByteArray &packets)
{
    const QByteArray reply = exchange(simulator, packets);
    return reply.size() == 1 && static_cast<std::uint8_t>(reply[0]) != ReadBitZero;
}

struct SearchResult {
    QByteArray found; // the ROM codes one after the other
    // The bit position, 0 to 63, at which bit and complement both read 1, or -1 if that never
    // happened.
    int bothOnesAt = -1;
};

// Search ROM through the gateway, taking 0 first at every discrepancy.
SearchResult searchBus(GatewaySimulator &simulator)
{
    SearchResult result;
    // Kept from pass to pass: ahead of the current bit it still holds the previous code, from
    // which the path up to the last discrepancy is repeated.
    RomCode rom{};
    // Where the previous pass took 0 last although 1 was possible too. With -1 every discrepancy
    // of the first pass lies beyond it and takes 0.
    int lastDiscrepancy = -1;
    do {
        int lastZero = -1;
        (void)exchange(simulator, QByteArray::fromHex("6061F0"));
        for (int j = 0; j < 64; ++j) {
            // The order on the bus is fixed: the devices still taking part send their bit, then
            // its complement, and then wait for the direction. Leaving out one of the three would
            // put the rest of the pass out of step.
            const bool bit = exchangeBit(simulator, QByteArray::fromHex("64"));
            const bool complement = exchangeBit(simulator, QByteArray::fromHex("64"));
            // A device pulls the line low for one of the two reads, so two ones mean that nobody
            // is left to answer. The codes found up to then are kept, the unfinished one is not.
            if (bit && complement) {
                result.bothOnesAt = j;
                return result;
            }
            // If the two reads differ, the remaining devices agree on this bit and there is
            // nothing to choose.
            bool direction = bit;
            // Two zeros: devices with 0 and with 1 are both present. At the last discrepancy it is
            // the turn of 1, beyond it 0 comes first, and before it the previous path is repeated.
            if (bit == complement) {
                if (j == lastDiscrepancy)
                    direction = true;
                else if (j > lastDiscrepancy)
                    direction = false;
                else
                    direction = ((rom[j / 8] >> (j % 8)) & 1) != 0;
                // A 0 taken here leaves the 1 branch for a later pass; the highest such position
                // is dealt with first.
                if (!direction)
                    lastZero = j;
            }
            if (direction)
                rom[j / 8] |= static_cast<std::uint8_t>(1 << (j % 8));
            else
                rom[j / 8] &= static_cast<std::uint8_t>(~(1 << (j % 8)));
            (void)exchange(simulator, QByteArray::fromHex("63") + char(direction ? 1 : 0));
        }
        result.found += bytesOf(rom);
        // Two codes that differ in bit 63 alone: the first pass takes 0 there and leaves 63, the
        // second takes 1 there and leaves -1, which ends the loop with both codes found.
        lastDiscrepancy = lastZero;
    } while (lastDiscrepancy >= 0);
    return result;
}

// The link as the program uses it, wired to a simulator on virtual time.
struct LinkToSimulator {
    // The factory ignores the port's name and leads to the same simulator at every open, so chips
    // and packet count outlast a reconnect. It captures this, so the object has to stay where it
    // was built.
    explicit LinkToSimulator(SimulatorFaults faults = {})
        : simulator(time.clock(), faults)
        , link([this](const QString &) { return std::make_unique<SimulatorPort>(simulator); }, time)
    { }

    // The setup packet is the first packet the simulator counts, which matters to faults that are
    // set by packet number.
    bool connect()
    {
        return link.openPort(QStringLiteral("sim")).result == GatewayLink::ConnectResult::Connected
            && link.sendSetupPacket();
    }
    // One packet and the program's 1 ms pause after it.
    bool send(std::initializer_list<std::uint8_t> packet)
    {
        // The result is kept while the clock moves on, so time passes after a failed send too.
        const bool sent = link.sendPacket(packet);
        time.pause(1);
        return sent;
    }
    // RomA on the bus, connected, and Read ROM sent: the next eight reads are its code.
    bool startReadRom()
    {
        (void)simulator.addChip(RomA);
        return connect() && send({CmdBusReset}) && send({CmdWriteByte, 0x33});
    }
    // Empty both when the packet could not be sent and when no reply came; a test that must tell
    // the two apart calls the link itself.
    std::optional<std::uint8_t> readByte()
    {
        if (!send({CmdReadByte}) || !link.receiveReply())
            return std::nullopt;
        return link.reply();
    }

    // The order of these three matters: the simulator takes its clock from time, and the link is
    // built last and destroyed first, while the two it uses still exist.
    RecordingPauser time;
    GatewaySimulator simulator;
    GatewayLink link;
};

} // namespace

class GatewayTest : public QObject {
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void replies_data();
    void replies();
    void packetsInPieces_data();
    void packetsInPieces();
    void droppedReply();
    void junkAfterEveryReply();
    void flippedReply();
    void noisyLine();
    void replyDelay_data();
    void replyDelay();
    void usbLatencyHoldsBytesToTheTimer();
    void replyLatenessMeasured_data();
    void replyLatenessMeasured();
    void lineGone_data();
    void lineGone();
    void copyFinishesAfterThePause_data();
    void copyFinishesAfterThePause();
    void trace();
    void demoBenchChips();
    void demoBenchKeepsContentsAcrossConnects();
    void demoBenchPortFactory();
};

void GatewayTest::search_data()
{
    // Codes of eight bytes each, one after the other, in the order in which the devices are added.
    QTest::addColumn<QByteArray>("roms");
    QTest::addColumn<bool>("emptyBus");
    QTest::addColumn<bool>("badCrcDevice");
    QTest::addColumn<QByteArray>("found");
    QTest::addColumn<int>("bothOnesAt");

    // Worked out from the low bit up: 10 and 02 both have 0 in bit 0, but in bit 1 the 10 has 0
    // and the 02 has 1, so both codes with 10 come first. Of these, 21 and 67 differ in bit 1 as
    // well, with 0 in 21, which gives b, c, a.
    const QByteArray a = QByteArray::fromHex("021CB801000000A2");
    const QByteArray b = QByteArray::fromHex("1021F53503080055");
    const QByteArray c = QByteArray::fromHex("1067C6697351FF8D");
    // Bits in bus order decide, not the numeric value: 10 21 F5 ... comes before 02 1C B8 ...
    QTest::newRow("three public codes") << a + b + c << false << false << b + c + a << -1;
    QTest::newRow("one device") << c << false << false << c << -1;
    // The top bit of the last byte is bit 63, the last one searched. The code that has it set is
    // added first but must be found second, so the order of adding plays no part.
    QTest::newRow("differing in the last bit only")
        << QByteArray::fromHex("0100000000000080") + QByteArray::fromHex("0100000000000000")
        << false << false
        << QByteArray::fromHex("0100000000000000") + QByteArray::fromHex("0100000000000080") << -1;
    // Nobody pulls the line low, so the very first pair of reads is 1 and 1, at bit 0.
    QTest::newRow("no devices") << QByteArray() << false << false << QByteArray() << 0;
    QTest::newRow("empty-bus fault hides the devices")
        << a + b << true << false << QByteArray() << 0;
    // No code is passed in: this device comes from the fault setting itself.
    QTest::newRow("bad-CRC device")
        << QByteArray() << false << true << QByteArray::fromHex("23BADC0C000000F2") << -1;
}

void GatewayTest::search()
{
    QFETCH(QByteArray, roms);
    QFETCH(bool, emptyBus);
    QFETCH(bool, badCrcDevice);
    QFETCH(QByteArray, found);
    QFETCH(int, bothOnesAt);

    RecordingPauser time;
    SimulatorFaults faults;
    faults.emptyBus = emptyBus;
    faults.badCrcDevice = badCrcDevice;
    GatewaySimulator simulator(time.clock(), faults);
    for (qsizetype i = 0; i < roms.size(); i += 8) {
        RomCode rom{};
        std::copy_n(roms.constData() + i, 8, reinterpret_cast<char *>(rom.data()));
        (void)simulator.addDevice(std::make_unique<RomDevice>(rom));
    }

    const SearchResult result = searchBus(simulator);
    // Compared as hex text so that a failure shows readable bytes.
    QCOMPARE(result.found.toHex(' '), found.toHex(' '));
    QCOMPARE(result.bothOnesAt, bothOnesAt);
    // The comparison above has ended the test unless exactly the expected eight bytes were found,
    // so the copy below stays within the data.
    if (badCrcDevice) {
        RomCode rom{};
        std::copy_n(result.found.constData(), 8, reinterpret_cast<char *>(rom.data()));
        QVERIFY(!romCrcValid(rom));
    }
}

void GatewayTest::replies_data()
{
    QTest::addColumn<bool>("withChip");
    QTest::addColumn<QByteArray>("packets");
    QTest::addColumn<QByteArray>("replies");
    // How many of the bytes sent the simulator skipped because they begin no packet.
    QTest::addColumn<int>("unknownBytes");

    // These packets give no reply. A stray byte from one of them would be taken for the answer to
    // the next read.
    QTest::newRow("setup, reset, write byte, write bit: silent") << true
                                                                 << QByteArray::fromHex("0A0803"
                                                                                        "60"
                                                                                        "61CC"
                                                                                        "6301"
                                                                                        "6300")
                                                                 << QByteArray() << 0;
    // Nothing pulls the idle line low, so a byte reads as all ones.
    QTest::newRow("read byte, empty bus")
        << false << QByteArray::fromHex("62") << QByteArray::fromHex("FF") << 0;
    QTest::newRow("read bit, empty bus")
        << false << QByteArray::fromHex("64") << QByteArray::fromHex("FF") << 0;
    // 0x23 = 0010 0011, least significant bit first: 1, 1, 0.
    QTest::newRow("read bits of the family code") << true
                                                  << QByteArray::fromHex("606133"
                                                                         "64"
                                                                         "64"
                                                                         "64")
                                                  << QByteArray::fromHex("FFFF0F") << 0;
    QTest::newRow("Read ROM, several packets in one write")
        << true
        << QByteArray::fromHex("606133"
                               "6262626262626262")
        << bytesOf(RomA) << 0;
    // 00, 99 and FF are skipped one by one. The 33 is not counted, as it is the data byte of 61,
    // and the read after the last skipped byte still gets the first ROM byte.
    QTest::newRow("unknown bytes skipped") << true
                                           << QByteArray::fromHex("00"
                                                                  "99"
                                                                  "606133"
                                                                  "FF"
                                                                  "62")
                                           << QByteArray::fromHex("23") << 3;
    QTest::newRow("a reply byte sent back is no command")
        << false << QByteArray::fromHex("0F62") << QByteArray::fromHex("FF") << 1;
}

void GatewayTest::replies()
{
    QFETCH(bool, withChip);
    QFETCH(QByteArray, packets);
    QFETCH(QByteArray, replies);
    QFETCH(int, unknownBytes);

    RecordingPauser time;
    GatewaySimulator simulator(time.clock());
    if (withChip)
        (void)simulator.addChip(RomA);
    QCOMPARE(exchange(simulator, packets).toHex(' '), replies.toHex(' '));
    QCOMPARE(simulator.unknownCommandCount(), unknownBytes);
    // Taking the replies must have left none behind.
    QCOMPARE(simulator.repliesWaiting(), qint64{0});
}

void GatewayTest::packetsInPieces_data()
{
    QTest::addColumn<int>("pieceSize");

    // Size 1 cuts every longer packet. Size 2 cuts the setup packet after its second byte, then
    // keeps to the two-byte packets until the second reset shifts them by one. The odd sizes fall
    // now between, now inside the packets.
    for (int size : {1, 2, 3, 5, 7})
        QTest::addRow("%d bytes at a time", size) << size;
}

void GatewayTest::packetsInPieces()
{
    QFETCH(int, pieceSize);

    // Write Scratchpad, then Read Scratchpad's registers, cut anywhere.
    QByteArray stream = QByteArray::fromHex("0A0803"
                                            "60"
                                            "61CC"
                                            "610F"
                                            "6140"
                                            "6100");
    for (int i = 0; i < 32; ++i)
        stream += QByteArray::fromHex("61") + char(i);
    stream += QByteArray::fromHex("62"
                                  "62"
                                  "60"
                                  "61CC"
                                  "61AA"
                                  "62"
                                  "62"
                                  "62");

    RecordingPauser time;
    GatewaySimulator simulator(time.clock());
    (void)simulator.addChip(RomA);
    QByteArray replies;
    // mid() gives a shorter last piece when the size does not divide the stream, so no byte is
    // left out.
    for (qsizetype i = 0; i < stream.size(); i += pieceSize)
        replies += exchange(simulator, stream.mid(i, pieceSize));

    // 24 FD are the two check bytes the chip sends after a full 32 bytes of data. Read Scratchpad
    // then gives the address 40 00 and 1F, the offset 31 of the last byte written.
    QCOMPARE(replies.toHex(' '),
             QByteArray::fromHex("24FD"
                                 "40001F")
                 .toHex(' '));
    // Not one byte may be lost or taken for a command at a cut; either would leave unknown bytes
    // here or change the replies.
    QCOMPARE(simulator.unknownCommandCount(), 0);
}

void GatewayTest::droppedReply()
{
    SimulatorFaults faults;
    // Replies are counted from 1, so the second one is lost and the first still arrives.
    faults.dropReply = 2;
    LinkToSimulator bench(faults);
    QVERIFY(bench.startReadRom());

    QCOMPARE(bench.readByte(), std::optional<std::uint8_t>(0x23));
    const std::int64_t before = bench.time.nowUs();
    QCOMPARE(bench.readByte(), std::nullopt);
    QVERIFY(bench.time.nowUs() - before >= 1'000'000); // the link gave up after its 1000 polls
    // The byte was read from the bus all the same: the next reply is the third ROM byte.
    QCOMPARE(bench.readByte(), std::optional<std::uint8_t>(0x3C));
}

// Reads the ROM code 250 times (2000 replies) through a line that loses or corrupts replies.
struct NoiseTally {
    int lost = 0;
    int flipped = 0; // one bit wrong, never more
    int other = 0; // anything else: must not happen
    QByteArray replies;
};
// Runs on the real clock, as no delay is set and each reply can be taken right after its packet.
// The seed alone decides which replies suffer.
NoiseTally readThroughNoise(double rate, std::uint64_t seed)
{
    SimulatorFaults faults;
    faults.faultRate = rate;
    faults.faultSeed = seed;
    GatewaySimulator simulator(monotonicClock(), faults);
    (void)simulator.addChip(RomA);
    NoiseTally tally;
    for (int round = 0; round < 250; ++round) {
        (void)exchange(simulator, QByteArray::fromHex("606133"));
        for (std::size_t i = 0; i < RomA.size(); ++i) {
            const QByteArray reply = exchange(simulator, QByteArray(1, char(CmdReadByte)));
            tally.replies += reply;
            if (reply.isEmpty()) {
                ++tally.lost;
                // The index still moves on: the chip has sent the byte although its reply was
                // lost, so the next reply belongs to the next ROM byte.
                continue;
            }
            // XOR leaves a 1 for each bit that differs: 5B against 5A gives 01, one wrong bit. The
            // cast to an unsigned byte comes first, because a negative char would bring in a row
            // of further ones.
            const int wrongBits =
                std::popcount(static_cast<unsigned>(static_cast<std::uint8_t>(reply[0]) ^ RomA[i]));
            if (wrongBits == 1)
                ++tally.flipped;
            else if (wrongBits != 0)
                ++tally.other;
        }
    }
    return tally;
}

void GatewayTest::flippedReply()
{
    SimulatorFaults faults;
    // Only the second reply is hit, and in its lowest bit: 5A arrives as 5B, and the third is
    // right again.
    faults.flipReply = 2;
    LinkToSimulator bench(faults);
    QVERIFY(bench.startReadRom());
    QCOMPARE(bench.readByte(), std::optional<std::uint8_t>(0x23));
    QCOMPARE(bench.readByte(), std::optional<std::uint8_t>(0x5A ^ 0x01));
    QCOMPARE(bench.readByte(), std::optional<std::uint8_t>(0x3C));
}

void GatewayTest::noisyLine()
{
    // At 10 % about 100 replies of 2000 are lost and 100 corrupted; the bounds allow for
    // chance many times over.
    const NoiseTally noisy = readThroughNoise(0.1, 7);
    QVERIFY2(noisy.lost > 50 && noisy.lost < 150, QByteArray::number(noisy.lost).constData());
    QVERIFY2(noisy.flipped > 50 && noisy.flipped < 150,
             QByteArray::number(noisy.flipped).constData());
    QCOMPARE(noisy.other, 0);
    // The same seed repeats the same noise; another seed gives other noise.
    QCOMPARE(readThroughNoise(0.1, 7).replies, noisy.replies);
    QVERIFY(readThroughNoise(0.1, 8).replies != noisy.replies);
    // A clean line at rate 0.
    const NoiseTally clean = readThroughNoise(0.0, 7);
    // Adding the three counts is enough, as none of them can be negative.
    QCOMPARE(clean.lost + clean.flipped + clean.other, 0);
}

void GatewayTest::junkAfterEveryReply()
{
    SimulatorFaults faults;
    faults.junkBytes = 3;
    LinkToSimulator bench(faults);
    QVERIFY(bench.startReadRom());
    // Two rounds, because the second shows that junk left over from the first is not taken for the
    // next reply.
    for (std::uint8_t expected : {std::uint8_t{0x23}, std::uint8_t{0x5A}}) {
        QVERIFY(bench.send({CmdReadByte}));
        QVERIFY(bench.link.receiveReply());
        // One real reply and three junk bytes. The real one comes first, and reply() gives that
        // one.
        QCOMPARE(int(bench.link.replyBytes().size()), 4);
        QCOMPARE(bench.link.reply(), expected);
        QCOMPARE(bench.link.replyBytes()[1], GatewaySimulator::JunkByte);
    }
}

void GatewayTest::replyDelay_data()
{
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("received");

    QTest::newRow("300 ms") << 300 << true;
    // The link gives up after its 1000 polls, about one second, so a reply due after 1.5 s comes
    // too late.
    QTest::newRow("longer than the link waits") << 1500 << false;
}

void GatewayTest::replyDelay()
{
    QFETCH(int, delayMs);
    QFETCH(bool, received);

    SimulatorFaults faults;
    faults.replyDelayMs = delayMs;
    LinkToSimulator bench(faults);
    QVERIFY(bench.connect());
    const std::int64_t sent = bench.time.nowUs();
    // Sent through the link itself, without the 1 ms pause of send(), so that the time measured is
    // the wait inside receiveReply() alone.
    QVERIFY(bench.link.sendPacket({CmdReadByte}));
    QCOMPARE(bench.link.receiveReply(), received);
    if (received) {
        QCOMPARE(bench.time.nowUs() - sent, std::int64_t{delayMs} * 1000);
        // There is no chip on this bus, so the byte read is all ones.
        QCOMPARE(bench.link.reply(), std::uint8_t{0xFF});
    }
}

void GatewayTest::usbLatencyHoldsBytesToTheTimer()
{
    // An adapter with a 16 ms timer: the first reply starts it; a reply that reaches the adapter
    // before it runs out goes with the first, in order; one after it starts the timer again.
    SimulatorFaults faults;
    faults.usbLatencyMs = 16;
    // One junk byte, A5, after each reply makes it visible below that the replies stay whole and
    // in order.
    faults.junkBytes = 1;
    RecordingPauser time;
    GatewaySimulator simulator(time.clock(), faults);
    (void)simulator.addChip(RomA);
    const std::int64_t start = time.nowUs();
    simulator.receive(QByteArray::fromHex("606133")); // reset, Read ROM
    simulator.receive(QByteArray::fromHex("62")); // read byte: 0x23
    time.setNowUs(start + 10'000);
    simulator.receive(QByteArray::fromHex("62")); // read byte: 0x5A
    // The second reply does not extend the wait: due at 16 ms from the first, not at 26 ms.
    QCOMPARE(simulator.nextReplyDueUs(), std::optional(start + 16'000));

    // One microsecond early there is nothing to see, neither in the count nor in the data.
    time.setNowUs(start + 15'999);
    QCOMPARE(simulator.repliesWaiting(), qint64{0});
    QCOMPARE(simulator.takeReplies(), QByteArray());
    time.setNowUs(start + 16'000);
    QCOMPARE(simulator.takeReplies(), QByteArray::fromHex("23A55AA5"));

    // The adapter was emptied at 16 ms, so this reply starts a wait of its own, from 20 to 36 ms.
    time.setNowUs(start + 20'000);
    simulator.receive(QByteArray::fromHex("62")); // read byte: 0x3C
    time.setNowUs(start + 35'999);
    QCOMPARE(simulator.repliesWaiting(), qint64{0});
    time.setNowUs(start + 36'000);
    QCOMPARE(simulator.takeReplies(), QByteArray::fromHex("3CA5"));

    // A purge empties the adapter: the next reply waits its full time again.
    time.setNowUs(start + 40'000);
    simulator.receive(QByteArray::fromHex("62"));
    simulator.discardReplies();
    time.setNowUs(start + 50'000);
    simulator.receive(QByteArray::fromHex("62"));
    // Counted from the reply at 50 ms. Had the purge left the old timer running, it would be due
    // at 56 ms.
    QCOMPARE(simulator.nextReplyDueUs(), std::optional(start + 66'000));
}

void GatewayTest::replyLatenessMeasured_data()
{
    QTest::addColumn<int>("usbLatencyMs");
    QTest::addColumn<int>("pauseBeforeReadMs");
    // Empty where the link must not claim a measurement.
    QTest::addColumn<std::optional<std::int64_t>>("latenessUs");
    QTest::addColumn<bool>("late");

    // The probe looks for its reply 1 ms after the send, then every millisecond.
    QTest::newRow("a plain line") << 0 << 1 << std::optional<std::int64_t>(1000) << false;
    QTest::newRow("1 ms timer") << 1 << 1 << std::optional<std::int64_t>(1000) << false;
    // Exactly 4 ms does not count as late yet; the row after it, with 5 ms, does.
    QTest::newRow("4 ms: at the threshold") << 4 << 1 << std::optional<std::int64_t>(4000) << false;
    QTest::newRow("5 ms: above it") << 5 << 1 << std::optional<std::int64_t>(5000) << true;
    QTest::newRow("the common 16 ms") << 16 << 1 << std::optional<std::int64_t>(16'000) << true;
    // A reply already there after a 10 ms pause came at most that late: no measure at all.
    QTest::newRow("found after a long pause") << 0 << 10 << std::optional<std::int64_t>() << false;
    // The first look, after 10 ms, finds nothing, so the reply is seen to arrive at 16 ms and that
    // is a true measurement.
    QTest::newRow("held past a long pause")
        << 16 << 10 << std::optional<std::int64_t>(16'000) << true;
}

void GatewayTest::replyLatenessMeasured()
{
    QFETCH(int, usbLatencyMs);
    QFETCH(int, pauseBeforeReadMs);
    QFETCH(std::optional<std::int64_t>, latenessUs);
    QFETCH(bool, late);

    SimulatorFaults faults;
    faults.usbLatencyMs = usbLatencyMs;
    LinkToSimulator bench(faults);
    QVERIFY(bench.connect());
    // The setup packet has no reply, so connecting alone gives nothing to measure.
    QVERIFY(!bench.link.replyLateness());
    // Not send(), whose extra pause would add 1 ms to the time before the first look.
    QVERIFY(bench.link.sendPacket({CmdReadBit}));
    bench.time.pause(pauseBeforeReadMs);
    QVERIFY(bench.link.receiveReply());
    QCOMPARE(bench.link.replyBytes().size(), std::size_t{1});
    const std::optional<std::chrono::microseconds> lateness = bench.link.replyLateness();
    QCOMPARE(lateness.has_value(), latenessUs.has_value());
    // The comparison above has made sure that both are set or both are empty, so latenessUs may be
    // read here.
    if (lateness)
        QCOMPARE(lateness->count(), *latenessUs);
    QCOMPARE(bench.link.repliesComeLate(), late);

    // Measured again from nothing on the next connect.
    QVERIFY(bench.connect());
    QVERIFY(!bench.link.replyLateness());
    QVERIFY(!bench.link.repliesComeLate());
}

void GatewayTest::lineGone_data()
{
    QTest::addColumn<bool>("lastPacketReads");

    QTest::newRow("after a write") << false;
    QTest::newRow("after a read") << true;
}

void GatewayTest::lineGone()
{
    QFETCH(bool, lastPacketReads);

    SimulatorFaults faults;
    faults.lineGoneAfterPackets = 3; // setup, reset, and the last one
    LinkToSimulator bench(faults);
    (void)bench.simulator.addChip(RomA);
    QVERIFY(bench.connect());
    QVERIFY(bench.send({CmdBusReset}));
    if (lastPacketReads) {
        // The last packet's reply still arrives; then the line is gone, at once.
        QVERIFY(bench.send({CmdReadByte}));
        QVERIFY(bench.link.receiveReply());
        const std::int64_t before = bench.time.nowUs();
        QVERIFY(!bench.link.receiveReply());
        // The clock must not have moved: a line that is gone is reported at once and not after the
        // 1000 polls of a missing reply.
        QCOMPARE(bench.time.nowUs(), before);
    } else {
        QVERIFY(bench.send({CmdWriteByte, 0x33}));
    }
    // The fourth packet, one more than the line carries, must fail.
    QVERIFY(!bench.send({CmdReadByte}));
    QVERIFY(bench.simulator.lineGone());
    // The refused packet is not counted.
    QCOMPARE(bench.simulator.packetCount(), 3);
}

void GatewayTest::copyFinishesAfterThePause_data()
{
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<std::uint8_t>("reply");

    // Once the copy is finished the chip answers AA; while it is still programming, the read gives
    // FF.
    QTest::newRow("10 ms, as the program waits") << 10 << std::uint8_t{0xAA};
    QTest::newRow("1 ms: still programming") << 1 << std::uint8_t{0xFF};
}

void GatewayTest::copyFinishesAfterThePause()
{
    QFETCH(int, pauseMs);
    QFETCH(std::uint8_t, reply);

    LinkToSimulator bench;
    (void)bench.simulator.addChip(RomA);
    QVERIFY(bench.connect());
    QVERIFY(bench.send({CmdBusReset}));
    // Skip ROM, Write Scratchpad and the address 0x0020, low byte first. The 32 data bytes that
    // follow fill one whole page.
    for (std::uint8_t byte : {0xCC, 0x0F, 0x20, 0x00})
        QVERIFY(bench.send({CmdWriteByte, byte}));
    for (int i = 0; i < 32; ++i)
        QVERIFY(bench.send({CmdWriteByte, static_cast<std::uint8_t>(i)}));
    QVERIFY(bench.send({CmdBusReset}));
    // Copy Scratchpad repeats the address and gives 1F, the offset of the last byte written, as
    // its authorization. These packets go out without a pause, so that the time since the last one
    // is pauseMs alone.
    for (std::uint8_t byte : {0xCC, 0x55, 0x20, 0x00, 0x1F})
        QVERIFY(bench.link.sendPacket({CmdWriteByte, byte}));
    bench.time.pause(pauseMs);
    QCOMPARE(bench.readByte(), std::optional<std::uint8_t>(reply));
    // The last byte of the page, at 0x3F, is expected in both rows, so the early read must not
    // have spoiled the copy.
    QCOMPARE(bench.simulator.chips()[0]->memory()[0x20 + 31], std::uint8_t{31});
}

void GatewayTest::trace()
{
    RecordingPauser time;
    SimulatorFaults faults;
    faults.dropReply = 2;
    GatewaySimulator simulator(time.clock(), faults);
    (void)simulator.addChip(RomA);
    QStringList lines;
    simulator.setTrace([&lines](const QString &line) { lines << line; });

    // Moves the clock off zero so that the time at the start of the first line can be checked.
    time.pause(2);
    (void)exchange(simulator,
                   QByteArray::fromHex("60613362"
                                       "62"
                                       "99"));
    // In order: 60, 61 with 33, 62, the reply 23, 62, the reply 5A that is dropped, and the
    // unknown 99. A dropped reply is still listed, so the trace shows what the chip sent.
    QCOMPARE(lines.size(), 7);
    QVERIFY2(lines[0].startsWith(QStringLiteral("     2.000 ms  > 60")), qPrintable(lines[0]));
    QVERIFY(lines[3].endsWith(QStringLiteral("< 23")));
    QVERIFY(lines[5].contains(QStringLiteral("< 5A  dropped")));
    QVERIFY(lines[6].contains(QStringLiteral("99  unknown")));
}

void GatewayTest::demoBenchChips()
{
    DemoBench bench;
    const auto &chips = bench.simulator().chips();
    QCOMPARE(chips.size(), std::size_t{2});
    QVERIFY(chips[0]->rom() != chips[1]->rom());
    for (const Ds24b33Model *chip : chips) {
        QCOMPARE(chip->rom()[0], Ds24b33FamilyCode);
        QVERIFY(romCrcValid(chip->rom()));
    }
    QVERIFY(bytesOf(bench.imageChip().memory()).startsWith("DS24B33 demo chip"));
    QCOMPARE(bytesOf(bench.imageChip().memory()), DemoBench::demoImage());
    // 512 bytes, the whole memory, where an erased byte reads FF.
    QCOMPARE(bytesOf(bench.erasedChip().memory()), QByteArray(512, char(0xFF)));
}

void GatewayTest::demoBenchKeepsContentsAcrossConnects()
{
    RecordingPauser time;
    // Bench and link share one clock; otherwise the pause after the copy would not let the chip
    // finish programming.
    DemoBench bench(time.clock());
    const RomCode rom = bench.erasedChip().rom();
    // Reset, Match ROM and the eight bytes of the code. Both demo chips are on the same bus, and
    // only the one with this code listens to what follows. After a failed send the remaining bytes
    // are not sent.
    const auto matchRom = [&rom](GatewayLink &link) {
        bool ok = link.sendPacket({CmdBusReset}) && link.sendPacket({CmdWriteByte, 0x55});
        for (std::uint8_t byte : rom)
            ok = ok && link.sendPacket({CmdWriteByte, byte});
        return ok;
    };
    {
        // This link lives only to the end of the block, so the one below is a new connection,
        // while the bench and its chips stay.
        GatewayLink link(namedPortFactory({bench.namedPort()}, nullptr), time);
        QCOMPARE(link.openPort(QStringLiteral("DEMO")).result,
                 GatewayLink::ConnectResult::Connected);
        QVERIFY(matchRom(link));
        // Write Scratchpad at address 0 with two bytes only, 41 and 42, the letters A and B.
        for (std::uint8_t byte : {0x0F, 0x00, 0x00, 0x41, 0x42})
            QVERIFY(link.sendPacket({CmdWriteByte, byte}));
        QVERIFY(matchRom(link));
        // After the chip is selected, 55 means Copy Scratchpad and no longer Match ROM. The
        // address is 0, and 01 is the offset of the second and last byte written.
        for (std::uint8_t byte : {0x55, 0x00, 0x00, 0x01})
            QVERIFY(link.sendPacket({CmdWriteByte, byte}));
        // The 10 ms that copyFinishesAfterThePause() shows to be enough; the copy is done before
        // the link goes away.
        time.pause(10);
    }
    GatewayLink link(namedPortFactory({bench.namedPort()}, nullptr), time);
    QCOMPARE(link.openPort(QStringLiteral("DEMO")).result, GatewayLink::ConnectResult::Connected);
    QVERIFY(matchRom(link));
    // Read Memory from address 0.
    for (std::uint8_t byte : {0xF0, 0x00, 0x00})
        QVERIFY(link.sendPacket({CmdWriteByte, byte}));
    QByteArray read;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(link.sendPacket({CmdReadByte}));
        QVERIFY(link.receiveReply());
        read += static_cast<char>(link.reply());
    }
    // The third byte was never written and must still be erased, so the copy changed two bytes and
    // no more.
    QCOMPARE(read, QByteArray("AB\xFF"));
    // The other chip has seen all the traffic on the bus and must not have taken any of it.
    QCOMPARE(bytesOf(bench.imageChip().memory()), DemoBench::demoImage());
}

void GatewayTest::demoBenchPortFactory()
{
    DemoBench bench;
    QStringList askedFor;
    // The second argument is asked for names that are not in the list. It records each name and
    // returns no port, so the test needs no real device.
    PortFactory factory = namedPortFactory(
        {bench.namedPort()}, [&askedFor](const QString &name) -> std::unique_ptr<Port> {
            askedFor << name;
            return nullptr;
        });
    // The name is matched without regard to case, and each call gives a port that opens and starts
    // with nothing to read.
    for (const QString &name : {QStringLiteral("DEMO"), QStringLiteral("demo")}) {
        std::unique_ptr<Port> port = factory(name);
        QVERIFY(port);
        QVERIFY(port->open(name).ok());
        QCOMPARE(port->configure(), PortConfigureResult::Configured);
        QCOMPARE(port->bytesWaiting(), qint64{0});
    }
    // The null comes from the function passed in, whose answer is handed on as it is.
    QVERIFY(!factory(QStringLiteral("/dev/ttyUSB0")));
    // Exactly one entry: neither spelling of DEMO was passed on.
    QCOMPARE(askedFor, QStringList{QStringLiteral("/dev/ttyUSB0")});
}

// Hands the test to a runner as a QObject that the caller owns, so the class itself needs no
// header.
std::unique_ptr<QObject> makeGatewayTest()
{
    return std::make_unique<GatewayTest>();
}

#include "tst_gateway.moc"
