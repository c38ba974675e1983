// The DS24B33 model against the chip's documented behaviour, driven bit by bit on a bus.

#include "ds24b33_model.h"
#include "one_wire_bus.h"
#include "sim_test_support.h"

#include <QTest>

#include <memory>

namespace {

constexpr std::uint8_t SkipRom = 0xCC;
constexpr std::uint8_t WriteScratchpad = 0x0F;
constexpr std::uint8_t ReadScratchpad = 0xAA;
constexpr std::uint8_t CopyScratchpad = 0x55;
constexpr std::uint8_t ReadMemory = 0xF0;

// Two codes of the same family. Where both chips answer at once, the bus carries the AND of the
// two, which romCommandsOnTwoChips relies on.
const RomCode ChipA = romOf({0x23, 0x5A, 0x3C, 0x11, 0x00, 0x00, 0x00, 0x5B});
const RomCode ChipB = romOf({0x23, 0x30, 0xB3, 0x24, 0x00, 0x00, 0x00, 0x3A});

// One chip on a bus that runs on virtual time.
struct ChipOnBus {
    explicit ChipOnBus(Ds24b33Options options = {})
        : chip(bus.attach(std::make_unique<Ds24b33Model>(ChipA, time.clock(), options)))
    { }

    // The reset takes the chip out of whatever it was doing, and Skip ROM is enough to address it
    // as it is alone on the bus. While the chip is programming it ignores all of this.
    void select(std::uint8_t command)
    {
        bus.reset();
        writeBytes(bus, {SkipRom, command});
    }

    // Write Scratchpad with the data and then extraBits single 0 bits (an unfinished byte).
    void writeScratchpad(std::uint16_t address, const QByteArray &data, int extraBits = 0)
    {
        select(WriteScratchpad);
        // The address goes out low byte first: 0x0150 as 50 01.
        writeBytes(bus,
                   {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8)});
        // No reset follows, so the caller can go on in the same transaction and read the CRC that
        // comes after a filled scratchpad.
        writeBytes(bus, data);
        for (int i = 0; i < extraBits; ++i)
            bus.writeBit(false);
    }

    // Copy Scratchpad with the authorization, a pause, then the byte read.
    std::uint8_t copy(const QByteArray &authorization, int pauseMs = 10)
    {
        // A result of AA means the copy was made. FF means that it was refused or that programming
        // is not over; the default pause of 10 ms is longer than the 5 ms this takes, so then only
        // the refusal remains.
        select(CopyScratchpad);
        writeBytes(bus, authorization);
        time.pause(pauseMs);
        return bus.readByte();
    }

    QByteArray readMemory(std::uint16_t address, int count)
    {
        select(ReadMemory);
        writeBytes(bus,
                   {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8)});
        return readBytes(bus, count);
    }

    RecordingPauser time;
    OneWireBus bus;
    Ds24b33Model &chip;
};

QByteArray filled(int count, char value)
{
    return QByteArray(count, value);
}

} // namespace

// Time is virtual and moves only when a test moves it; bus slots take none. A wait can therefore
// be set to the microsecond, and the results do not depend on the speed of the machine.
class ModelTest : public QObject {
    Q_OBJECT

private slots:
    void powerUpState();
    void writeScratchpadRegisters_data();
    void writeScratchpadRegisters();
    void writeScratchpadCrc_data();
    void writeScratchpadCrc();
    void readScratchpad_data();
    void readScratchpad();
    void copy_data();
    void copy();
    void secondCopyNeedsAaInItsAuthorization();
    void programmingTime_data();
    void programmingTime();
    void busMustStayIdleWhileProgramming();
    void readMemory_data();
    void readMemory();
    void unknownCommandWaitsForReset_data();
    void unknownCommandWaitsForReset();
    void romCommandsOnTwoChips_data();
    void romCommandsOnTwoChips();
    void corruptScratchpadCell();
};

void ModelTest::powerUpState()
{
    ChipOnBus bench;
    QCOMPARE(bytesOf(bench.chip.memory()), filled(512, char(0xFF)));
    QCOMPARE(bench.chip.targetAddress(), std::uint16_t{0});
    QCOMPARE(bench.chip.es(), std::uint8_t{0x20}); // PF set: the scratchpad is not valid yet

    // Before the first reset the chip listens to nothing.
    QCOMPARE(readBytes(bench.bus, 1), filled(1, char(0xFF)));
    // The reset returns true because the chip answers it with a presence pulse.
    QVERIFY(bench.bus.reset());

    bench.select(ReadScratchpad);
    QCOMPARE(readBytes(bench.bus, 3), QByteArray::fromHex("000020"));
    // PF refuses a copy even with the registers' own pattern.
    QCOMPARE(bench.copy(QByteArray::fromHex("000020")), std::uint8_t{0xFF});
    // The same pattern without the PF bit is refused as well, as it does not match the E/S
    // register.
    QCOMPARE(bench.copy(QByteArray::fromHex("000000")), std::uint8_t{0xFF});
    QCOMPARE(bytesOf(bench.chip.memory()), filled(512, char(0xFF)));
}

// The low five bits of E/S are the offset of the last byte written, and PF adds 0x20. Five bytes
// from 0045 fill offsets 5 to 9, so E/S is 09.
void ModelTest::writeScratchpadRegisters_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("extraBits");
    QTest::addColumn<QByteArray>("registers"); // TA1, TA2, E/S
    QTest::addColumn<int>("stored"); // bytes that reach the scratchpad

    QTest::newRow("32 bytes at a page start")
        << 0x0000 << 32 << 0 << QByteArray::fromHex("00001F") << 32;
    QTest::newRow("32 bytes at page 2") << 0x0040 << 32 << 0 << QByteArray::fromHex("40001F") << 32;
    QTest::newRow("last page, from the middle")
        << 0x01F0 << 16 << 0 << QByteArray::fromHex("F0011F") << 16;
    // From offset 10 only 16 of the 20 bytes fit. The last four are dropped without setting PF, so
    // E/S is a plain 1F.
    QTest::newRow("stops at offset 1F") << 0x0150 << 20 << 0 << QByteArray::fromHex("50011F") << 16;
    QTest::newRow("five bytes") << 0x0045 << 5 << 0 << QByteArray::fromHex("450009") << 5;
    QTest::newRow("one byte") << 0x0000 << 1 << 0 << QByteArray::fromHex("000000") << 1;
    // Three whole bytes end at offset 2, and the four bits of the fourth set PF: 02 + 20 = 22.
    QTest::newRow("an unfinished byte sets PF")
        << 0x0040 << 3 << 4 << QByteArray::fromHex("400022") << 3;
    QTest::newRow("a single stray bit sets PF")
        << 0x0040 << 31 << 1 << QByteArray::fromHex("40003E") << 31;
    // With no byte written, E stays at the start offset 10 and PF remains set, which gives 30.
    QTest::newRow("no data") << 0x0010 << 0 << 0 << QByteArray::fromHex("100030") << 0;
    // Only bit 0 of TA2 is kept, as 512 bytes need nine address bits: FE becomes 00 here, and 03
    // becomes 01 in the next row.
    QTest::newRow("upper address bits cleared")
        << 0xFE45 << 5 << 0 << QByteArray::fromHex("450009") << 5;
    QTest::newRow("address bit 8 kept") << 0x0345 << 5 << 0 << QByteArray::fromHex("450109") << 5;
}

void ModelTest::writeScratchpadRegisters()
{
    QFETCH(int, address);
    QFETCH(int, count);
    QFETCH(int, extraBits);
    QFETCH(QByteArray, registers);
    QFETCH(int, stored);

    ChipOnBus bench;
    // Values from 80 to 9F cannot be mistaken for the FF of cells never written.
    const QByteArray data = countingBytes(0x80, count);
    bench.writeScratchpad(static_cast<std::uint16_t>(address), data, extraBits);

    QCOMPARE(bench.chip.ta1(), std::uint8_t(registers[0]));
    QCOMPARE(bench.chip.ta2(), std::uint8_t(registers[1]));
    QCOMPARE(bench.chip.es(), std::uint8_t(registers[2]));
    QVERIFY(!bench.chip.authorizationAccepted());

    QByteArray scratchpad = filled(32, char(0xFF));
    // The place in the scratchpad is the address within its 32-byte page: 0x0150 & 0x1F = 0x10.
    // The replaced part and the new one have the same length, so the array stays at 32 bytes.
    scratchpad.replace(address & 0x1F, stored, data.left(stored));
    QCOMPARE(bytesOf(bench.chip.scratchpad()), scratchpad);

    // The master sees the same registers through Read Scratchpad.
    bench.select(ReadScratchpad);
    QCOMPARE(readBytes(bench.bus, 3), registers);
}

void ModelTest::writeScratchpadCrc_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("crc"); // inverted, low byte first

    QTest::newRow("00..1F at 0000")
        << 0x0000 << countingBytes(0x00, 32) << QByteArray::fromHex("3E3D");
    QTest::newRow("erased page at 01E0")
        << 0x01E0 << filled(32, char(0xFF)) << QByteArray::fromHex("18FA");
    // Compare the row after the comment below: same data and the same address once the chip has
    // cleared the upper bits, yet 2D FA and not 0D AA. In all four rows the data reaches offset
    // 1F, after which the chip sends the CRC.
    QTest::newRow("half page at 0150")
        << 0x0150 << countingBytes(0xA0, 16) << QByteArray::fromHex("0DAA");
    // The CRC covers the address as it was sent, the bits the chip clears included.
    QTest::newRow("TA2 sent as FF")
        << 0xFF50 << countingBytes(0xA0, 16) << QByteArray::fromHex("2DFA");
}

void ModelTest::writeScratchpadCrc()
{
    QFETCH(int, address);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, crc);

    ChipOnBus bench;
    bench.writeScratchpad(static_cast<std::uint16_t>(address), data);
    // After the two CRC bytes the chip has nothing more to send, and the line reads FF.
    QCOMPARE(readBytes(bench.bus, 4), crc + filled(2, char(0xFF)));
}

void ModelTest::readScratchpad_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("withCrc");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray half = countingBytes(0xA0, 16);
    // Three register bytes, the 16 bytes from offset 10 to 1F, and then an idle line. The
    // scratchpad is not read again from its start.
    QTest::newRow("from the target offset to 1F, then FF")
        << 0x0150 << half << false << QByteArray::fromHex("50011F") + half + filled(3, char(0xFF));
    QTest::newRow("CRC variant") << 0x0150 << half << true
                                 << QByteArray::fromHex("50011F") + half
            + QByteArray::fromHex("A2EAFFFF");
    QTest::newRow("full page, CRC variant")
        << 0x0000 << countingBytes(0, 32) << true
        << QByteArray::fromHex("00001F") + countingBytes(0, 32) + QByteArray::fromHex("A2F5FF");
    // Read Scratchpad runs to offset 1F whatever E says; bytes never written read 0xFF.
    QTest::newRow("past E to the end")
        << 0x0045 << countingBytes(0x10, 5) << false
        << QByteArray::fromHex("450009") + countingBytes(0x10, 5) + filled(27 + 2, char(0xFF));
}

void ModelTest::readScratchpad()
{
    QFETCH(int, address);
    QFETCH(QByteArray, data);
    QFETCH(bool, withCrc);
    QFETCH(QByteArray, expected);

    Ds24b33Options options;
    // The options go in when the model is made, so they have to be set before the bench exists.
    options.readScratchpadCrc = withCrc;
    ChipOnBus bench(options);
    bench.writeScratchpad(static_cast<std::uint16_t>(address), data);
    bench.select(ReadScratchpad);
    // The length of expected decides how many bytes are read, so the FFs at its end check that
    // nothing follows the data or the CRC.
    QCOMPARE(readBytes(bench.bus, static_cast<int>(expected.size())), expected);
}

void ModelTest::copy_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("extraBits");
    QTest::addColumn<bool>("readMemoryBetween");
    QTest::addColumn<bool>("writeProtected");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<bool>("copied");

    // The last three arguments name the one condition that is out of the ordinary, so a row shows
    // only what sets it apart.
    const auto row = [](const char *name, int address, int count, const char *authorization,
                        bool copied, int extraBits = 0, bool readMemoryBetween = false,
                        bool writeProtected = false) {
        QTest::newRow(name) << address << count << extraBits << readMemoryBetween << writeProtected
                            << QByteArray::fromHex(authorization) << copied;
    };
    row("full page", 0x0040, 32, "40001F", true);
    row("part of a page", 0x0045, 5, "450009", true);
    // FFE0 is kept as 01E0, and the authorization must repeat what the chip kept. The row with E0
    // FF 1F repeats what was sent and is refused.
    row("last page, address sent with upper bits", 0xFFE0, 32, "E0011F", true);
    row("TA1 wrong", 0x0040, 32, "41001F", false);
    row("TA2 wrong", 0x0040, 32, "40011F", false);
    row("TA2 as sent, not as kept", 0xFFE0, 32, "E0FF1F", false);
    row("E wrong", 0x0040, 32, "40001E", false);
    // 9F is the right 1F with the AA flag, 0x80, which the chip sets only once a copy has been
    // accepted.
    row("AA set before any copy", 0x0040, 32, "40009F", false);
    // The pattern equals the registers, as three bytes and four stray bits give 22. It is PF alone
    // that refuses the copy.
    row("PF set", 0x0040, 3, "400022", false, 4);
    // Read Memory loads its own address, here 0000, into the target address, so TA1 no longer
    // matches the 40 of the pattern.
    row("Read Memory in between", 0x0040, 32, "40001F", false, 0, true);
    row("write-protected chip", 0x0040, 32, "40001F", false, 0, false, true);
}

void ModelTest::copy()
{
    QFETCH(int, address);
    QFETCH(int, count);
    QFETCH(int, extraBits);
    QFETCH(bool, readMemoryBetween);
    QFETCH(bool, writeProtected);
    QFETCH(QByteArray, authorization);
    QFETCH(bool, copied);

    Ds24b33Options options;
    options.writeProtected = writeProtected;
    ChipOnBus bench(options);
    // 5A differs from both the erased FF and the data, so a byte too many or too few in a partial
    // copy shows.
    const QByteArray before = filled(512, char(0x5A));
    bench.chip.setMemory(
        std::span(reinterpret_cast<const std::uint8_t *>(before.constData()), 512));
    const QByteArray data = countingBytes(0x80, count);
    bench.writeScratchpad(static_cast<std::uint16_t>(address), data, extraBits);
    if (readMemoryBetween)
        (void)bench.readMemory(0x0000, 2);

    const std::uint8_t reply = bench.copy(authorization);

    QByteArray expected = before;
    // Only count bytes change, not the whole page: for 0045 with five bytes, the rest of page 2
    // keeps its 5A. The mask maps FFE0 to 1E0, where the chip really writes.
    if (copied)
        expected.replace(address & 0x1FF, count, data);
    QCOMPARE(reply, copied ? std::uint8_t{0xAA} : std::uint8_t{0xFF});
    QCOMPARE(bytesOf(bench.chip.memory()), expected);
    QCOMPARE(bench.chip.authorizationAccepted(), copied);
    // The refusal or the copy holds until the next reset.
    QCOMPARE(readBytes(bench.bus, 2),
             copied ? QByteArray::fromHex("AAAA") : QByteArray::fromHex("FFFF"));
}

void ModelTest::secondCopyNeedsAaInItsAuthorization()
{
    ChipOnBus bench;
    bench.writeScratchpad(0x0020, countingBytes(1, 32));
    QCOMPARE(bench.copy(QByteArray::fromHex("20001F")), std::uint8_t{0xAA});
    // 1F with the AA flag, 0x80, added. The authorization has to match the whole register, so the
    // pattern that has just worked is out of date.
    QCOMPARE(bench.chip.es(), std::uint8_t{0x9F});

    // AA stays set until the next Write Scratchpad: the old pattern no longer matches.
    QCOMPARE(bench.copy(QByteArray::fromHex("20001F")), std::uint8_t{0xFF});
    QCOMPARE(bench.copy(QByteArray::fromHex("20009F")), std::uint8_t{0xAA});

    // The new write clears the flag, so the two patterns change places: 9F is now refused and 1F
    // accepted.
    bench.writeScratchpad(0x0020, countingBytes(2, 32));
    QCOMPARE(bench.chip.es(), std::uint8_t{0x1F});
    QCOMPARE(bench.copy(QByteArray::fromHex("20009F")), std::uint8_t{0xFF});
    QCOMPARE(bench.copy(QByteArray::fromHex("20001F")), std::uint8_t{0xAA});
    QCOMPARE(bench.readMemory(0x0020, 32), countingBytes(2, 32));
}

// Both bytes of a row are read at the same virtual moment, so a row tests one point in time and
// not a change during the read.
void ModelTest::programmingTime_data()
{
    QTest::addColumn<int>("waitUs");
    QTest::addColumn<int>("lateBits"); // read slots the master lets pass before its byte
    QTest::addColumn<QByteArray>("read");

    QTest::newRow("at once") << 0 << 0 << QByteArray::fromHex("FFFF");
    QTest::newRow("just before 5 ms") << 4999 << 0 << QByteArray::fromHex("FFFF");
    QTest::newRow("at 5 ms") << 5000 << 0 << QByteArray::fromHex("AAAA");
    QTest::newRow("after 10 ms") << 10'000 << 0 << QByteArray::fromHex("AAAA");
    // The chip sends AA as 0, 1, 0, 1 and so on, lowest bit first. A master that starts one slot
    // late gets 1, 0, 1, 0, which it puts together as 55; after two slots the pattern fits again.
    QTest::newRow("one slot late") << 10'000 << 1 << QByteArray::fromHex("5555");
    QTest::newRow("two slots late") << 10'000 << 2 << QByteArray::fromHex("AAAA");
}

void ModelTest::programmingTime()
{
    QFETCH(int, waitUs);
    QFETCH(int, lateBits);
    QFETCH(QByteArray, read);

    ChipOnBus bench;
    bench.writeScratchpad(0x0000, countingBytes(0, 32));
    bench.select(CopyScratchpad);
    writeBytes(bench.bus, QByteArray::fromHex("00001F"));
    bench.time.advance(std::chrono::microseconds(waitUs));
    for (int i = 0; i < lateBits; ++i)
        (void)bench.bus.readBit();
    QCOMPARE(readBytes(bench.bus, 2), read);
}

void ModelTest::busMustStayIdleWhileProgramming()
{
    ChipOnBus bench;
    bench.writeScratchpad(0x0000, countingBytes(0, 32));
    // With no pause the read falls into the programming time.
    QCOMPARE(bench.copy(QByteArray::fromHex("00001F"), 0), std::uint8_t{0xFF});

    // A busy chip answers no reset and takes no command.
    QVERIFY(!bench.bus.reset());
    writeBytes(bench.bus, {SkipRom, WriteScratchpad, 0x00, 0x00, 0x77});
    // 00 is the first byte of the data written above. A chip that had listened would hold 77 here.
    QCOMPARE(bench.chip.scratchpad()[0], std::uint8_t{0x00});

    bench.time.pause(5);
    // No new command was sent: the chip is still in its copy and answers AA once the 5 ms are
    // over. The reset it ignored while busy has not ended the transaction.
    QCOMPARE(readBytes(bench.bus, 1), QByteArray::fromHex("AA"));
    QVERIFY(bench.bus.reset());
    QCOMPARE(bench.readMemory(0x0000, 32), countingBytes(0, 32));
}

void ModelTest::readMemory_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<int>("targetAddress");

    // Memory byte n holds 3n (mod 256).
    QTest::newRow("across a page boundary") << 0x001E << QByteArray::fromHex("5A5D6063") << 0x001E;
    QTest::newRow("page 8, TA2 1") << 0x0100 << QByteArray::fromHex("0003") << 0x0100;
    // 1FE is 510, and 3 × 510 = 1530 leaves FA. After 1FF the chip sends FF and does not go on at
    // address 0, whose byte would be 00.
    QTest::newRow("past the end") << 0x01FE << QByteArray::fromHex("FAFDFFFFFF") << 0x01FE;
    QTest::newRow("0200 is address 0") << 0x0200 << QByteArray::fromHex("000306") << 0x0000;
    QTest::newRow("FE10 is address 010") << 0xFE10 << QByteArray::fromHex("303336") << 0x0010;
}

void ModelTest::readMemory()
{
    QFETCH(int, address);
    QFETCH(QByteArray, read);
    QFETCH(int, targetAddress);

    ChipOnBus bench;
    QByteArray image;
    for (int n = 0; n < 512; ++n)
        image += static_cast<char>((3 * n) & 0xFF);
    bench.chip.setMemory(std::span(reinterpret_cast<const std::uint8_t *>(image.constData()), 512));

    QCOMPARE(bench.readMemory(static_cast<std::uint16_t>(address), static_cast<int>(read.size())),
             read);
    // The register keeps the address where the read began; it does not move with the bytes read.
    QCOMPARE(bench.chip.targetAddress(), std::uint16_t(targetAddress));
    QCOMPARE(bench.chip.es(), std::uint8_t{0x20}); // E/S is not touched
}

void ModelTest::unknownCommandWaitsForReset_data()
{
    QTest::addColumn<QByteArray>("command");

    QTest::newRow("unknown ROM command") << QByteArray::fromHex("99");
    QTest::newRow("Overdrive Skip ROM") << QByteArray::fromHex("3C");
    QTest::newRow("unknown memory function") << QByteArray::fromHex("CC99");
    // 0x55 here is Match ROM, as it comes first after the reset; the same value after a ROM
    // command is Copy Scratchpad. The chip has to drop out when the code turns out not to be its
    // own.
    QTest::newRow("Match ROM of another chip") << "\x55" + bytesOf(ChipB);
}

void ModelTest::unknownCommandWaitsForReset()
{
    QFETCH(QByteArray, command);

    ChipOnBus bench;
    // A bare reset and not select(), because the rows bring their own ROM command.
    bench.bus.reset();
    writeBytes(bench.bus, command);
    // What follows is ignored: no Write Scratchpad happens, and reads find the line idle.
    writeBytes(bench.bus, {WriteScratchpad, 0x00, 0x00, 0x12});
    QCOMPARE(readBytes(bench.bus, 2), QByteArray::fromHex("FFFF"));
    QCOMPARE(bytesOf(bench.chip.scratchpad()), filled(32, char(0xFF)));

    // Begins with a reset, which is what brings the chip back: the same write now gets through.
    bench.writeScratchpad(0x0000, QByteArray::fromHex("12"));
    QCOMPARE(bench.chip.scratchpad()[0], std::uint8_t{0x12});
}

// The line is low as soon as one chip pulls it low, so two chips sending together read as the AND
// of their bytes: 5A and 30 give 10, 3C and B3 give 30, 5B and 3A give 1A.
void ModelTest::romCommandsOnTwoChips_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("readCount");
    QTest::addColumn<QByteArray>("read");

    const QByteArray a = bytesOf(ChipA);
    const QByteArray b = bytesOf(ChipB);
    const QByteArray readMemory = QByteArray::fromHex("F00000");
    // Chip A holds 0x3C everywhere, chip B 0x0F.
    QTest::newRow("Read ROM: both answer at once")
        << QByteArray::fromHex("33") << 8 << QByteArray::fromHex("231030000000001A");
    QTest::newRow("Match ROM A") << "\x55" + a + readMemory << 2 << QByteArray::fromHex("3C3C");
    QTest::newRow("Match ROM B") << "\x55" + b + readMemory << 2 << QByteArray::fromHex("0F0F");
    // Differs from chip A's code in the last byte only, 5A for 5B, so a chip that did not compare
    // all eight bytes would answer.
    QTest::newRow("Match ROM, nobody") << "\x55" + QByteArray::fromHex("235A3C110000005A")
            + readMemory << 2 << QByteArray::fromHex("FFFF");
    QTest::newRow("Skip ROM: both answer at once")
        << QByteArray::fromHex("CCF00000") << 2 << QByteArray::fromHex("0C0C");
}

void ModelTest::romCommandsOnTwoChips()
{
    QFETCH(QByteArray, command);
    QFETCH(int, readCount);
    QFETCH(QByteArray, read);

    RecordingPauser time;
    OneWireBus bus;
    const QByteArray a = filled(512, 0x3C);
    const QByteArray b = filled(512, 0x0F);
    bus.attach(std::make_unique<Ds24b33Model>(ChipA, time.clock()))
        .setMemory(std::span(reinterpret_cast<const std::uint8_t *>(a.constData()), 512));
    bus.attach(std::make_unique<Ds24b33Model>(ChipB, time.clock()))
        .setMemory(std::span(reinterpret_cast<const std::uint8_t *>(b.constData()), 512));

    QVERIFY(bus.reset());
    writeBytes(bus, command);
    QCOMPARE(readBytes(bus, readCount), read);
}

void ModelTest::corruptScratchpadCell()
{
    Ds24b33Options options;
    // The cell at offset 5 keeps a wrong value: 05 is written and 04 is stored.
    options.corruptScratchpadOffset = 5;
    ChipOnBus bench(options);
    bench.writeScratchpad(0x0000, countingBytes(0, 32));
    // The CRC covers what the master sent; only the read-back shows the bad cell.
    QCOMPARE(readBytes(bench.bus, 2), QByteArray::fromHex("3E3D"));

    QByteArray expected = countingBytes(0, 32);
    expected[5] = 0x04;
    bench.select(ReadScratchpad);
    QCOMPARE(readBytes(bench.bus, 3 + 32), QByteArray::fromHex("00001F") + expected);
    // The authorization covers the address and E/S but not the data, so the chip accepts the copy
    // and the wrong byte ends up in the memory. The master can notice it only by comparing the
    // scratchpad it reads back with what it sent.
    QCOMPARE(bench.copy(QByteArray::fromHex("00001F")), std::uint8_t{0xAA});
    QCOMPARE(bench.readMemory(0x0000, 32), expected);
}

// The caller owns the test object and sees it only as a QObject, as ModelTest is declared in this
// source file.
std::unique_ptr<QObject> makeModelTest()
{
    return std::make_unique<ModelTest>();
}

#include "tst_model.moc"
