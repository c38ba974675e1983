/*
 * Checks how a serial number, the ROM code, a date and a CRC-16 are laid over a memory image,
 * which layouts are refused, and when a failed write may have left its serial number in the chip.
 * It works on plain byte arrays and hand-filled results, with no simulated bus. A slot with a
 * `_data` partner runs once per row of that partner's table, and a row must stream its values in
 * the order and with the types of the columns. The slots share no state, so each can run alone.
 */
#include "chip_fields.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

// Qt Test carries table values as QVariant, so these types must be known to the meta-type system
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(SerialEncoding)
Q_DECLARE_METATYPE(ChipFieldFault::Kind)

class ChipFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void serialEncodings_data()
    {
        QTest::addColumn<SerialEncoding>("encoding");
        QTest::addColumn<int>("length");
        QTest::addColumn<qulonglong>("number");
        QTest::addColumn<QByteArray>("bytes"); // empty: the field cannot hold the number

        QTest::newRow("le") << SerialEncoding::LittleEndian << 4 << 0x12345678ULL
                            << QByteArray::fromHex("78563412");
        QTest::newRow("be") << SerialEncoding::BigEndian << 4 << 0x12345678ULL
                            << QByteArray::fromHex("12345678");
        // Two bytes end at 0xFFFF, so 0x10000 is the first number that does not fit.
        QTest::newRow("le, too long for 2 bytes")
            << SerialEncoding::LittleEndian << 2 << 0x10000ULL << QByteArray();
        // The width at which a limit worked out as 1 << (8 * length) would shift a 64-bit number
        // by 64, which C++ leaves undefined.
        QTest::newRow("be, 8 bytes hold any number")
            << SerialEncoding::BigEndian << 8 << 0xFFFFFFFFFFFFFFFFULL
            << QByteArray::fromHex("FFFFFFFFFFFFFFFF");
        // Two digits a byte, high digits first: 12345 is padded to 012345 and gives 01 23 45.
        QTest::newRow("bcd") << SerialEncoding::Bcd << 3 << 12345ULL
                             << QByteArray::fromHex("012345");
        // Two bytes hold four digits, and 12345 has five: it is refused, not cut to 2345.
        QTest::newRow("bcd, too many digits")
            << SerialEncoding::Bcd << 2 << 12345ULL << QByteArray();
        QTest::newRow("ascii") << SerialEncoding::Ascii << 6 << 4711ULL << QByteArray("004711");
        QTest::newRow("ascii, too many digits")
            << SerialEncoding::Ascii << 3 << 4711ULL << QByteArray();
    }
    void serialEncodings()
    {
        QFETCH(SerialEncoding, encoding);
        QFETCH(int, length);
        QFETCH(qulonglong, number);
        QFETCH(QByteArray, bytes);
        // A refusal becomes an empty array here, which is what the refused rows expect.
        const std::optional<QByteArray> encoded = encodeSerial(number, {0, length, encoding});
        QCOMPARE(encoded.value_or(QByteArray()), bytes);
    }

    // The chip's own example: a Write Scratchpad of 0x00 to 0x1F at address 0 is answered with
    // the inverted CRC-16 3E 3D of the command byte, TA1, TA2 and the data.
    void crc16MatchesTheChips()
    {
        QByteArray memory(512, '\xFF');
        memory[0] = 0x0F;
        memory[1] = 0x00;
        memory[2] = 0x00;
        for (int i = 0; i < 32; ++i)
            memory[3 + i] = static_cast<char>(i);
        // The range includes both ends: 0 to 34 is 35 bytes, the command, two address bytes and 32
        // of data. The outer parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE((Crc16Field{0x1FE, 0, 34}.valueOver(memory)), QByteArray::fromHex("3E3D"));
    }

    // The fields are written over the image; the CRC-16 is computed last, over the merged
    // memory, the chip's own bytes included.
    void fieldsGoIntoTheImage()
    {
        // The new bit array is all zeros, so the file covers nothing and the count below comes
        // from the fields alone.
        MemoryImage file{QByteArray(512, '\xFF'), QBitArray(512)};
        ChipFieldLayout layout;
        layout.serial = SerialField{0x100, 2, SerialEncoding::BigEndian};
        layout.romAt = 0x108;
        layout.dateAt = 0x110;
        layout.crc16 = Crc16Field{0x1FE, 0x100, 0x1FD};
        const RomCode rom{0x23, 1, 2, 3, 4, 5, 6, 7};
        const MemoryImage image = withChipFields(file, layout, {0xABCD, rom, QDate(2026, 12, 16)});
        QCOMPARE(image.coveredCount(), 2 + 8 + 4 + 2);
        const QByteArray chip(512, '\x11');
        const QByteArray merged = image.mergedOnto(chip);
        QCOMPARE(merged.mid(0x100, 2), QByteArray::fromHex("ABCD"));
        QCOMPARE(merged.mid(0x108, 8), QByteArray::fromHex("2301020304050607"));
        QCOMPARE(merged.mid(0x110, 4), QByteArray::fromHex("20261216"));
        // The range ends at 0x1FD, just before the checksum, so summing the finished memory again
        // must give the stored bytes.
        QCOMPARE(merged.mid(0x1FE, 2), (Crc16Field{0x1FE, 0x100, 0x1FD}.valueOver(merged)));
        QCOMPARE(merged.at(0x1FD), '\x11'); // the chip's own byte, summed
    }

    void refusedFields_data()
    {
        QTest::addColumn<int>("serialAt");
        QTest::addColumn<int>("serialLength");
        QTest::addColumn<int>("romAt");
        QTest::addColumn<int>("crcAt");
        QTest::addColumn<int>("crcTo");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<ChipFieldFault::Kind>("kind");

        using Kind = ChipFieldFault::Kind;
        // The CRC's range runs from 0 over the serial and the ROM: fields may lie inside it, only
        // the checksum itself may not. The kind is not compared when nothing is refused.
        QTest::newRow("all apart") << 0x1F0 << 4 << 0x1E0 << 0x1FE << 0x1FD << false << Kind{};
        QTest::newRow("past the end")
            << 0x1FE << 4 << 0x1E0 << 0x1D0 << 0x1CF << true << Kind::OutsideMemory;
        // The ROM takes 0x1E0 to 0x1E7, so a serial from 0x1E6 shares its last two bytes.
        QTest::newRow("serial and ROM overlap")
            << 0x1E6 << 4 << 0x1E0 << 0x1FE << 0x1FD << true << Kind::Overlap;
        QTest::newRow("the CRC inside its range")
            << 0x1F0 << 4 << 0x1E0 << 0x1FE << 0x1FF << true << Kind::ChecksumInsideRange;
        // This range also takes in the checksum at 0x1D0, so the row fixes which of the two faults
        // is reported.
        QTest::newRow("the CRC's range past the end")
            << 0x1F0 << 4 << 0x1E0 << 0x1D0 << 0x200 << true << Kind::RangeOutsideMemory;
        // The lengths at their limits: to the last byte exactly, and as long as a number of
        // the command line can be, which must not wrap round to a small last address.
        constexpr int Longest = std::numeric_limits<int>::max();
        // 0x1F8 + 8 - 1 = 0x1FF, the last of the 512 bytes.
        QTest::newRow("a serial up to the last byte")
            << 0x1F8 << 8 << 0x1E0 << 0x1F0 << 0x1EF << false << Kind{};
        QTest::newRow("a serial one byte past the end")
            << 0x1F9 << 8 << 0x1E0 << 0x1F0 << 0x1EF << true << Kind::OutsideMemory;
        // 0x1FF plus the longest length does not fit an int, so the end cannot be found by adding
        // the two as ints.
        QTest::newRow("a serial of the longest length at the last byte")
            << 0x1FF << Longest << 0x1E0 << 0x1F0 << 0x1EF << true << Kind::OutsideMemory;
        // This field would run over the ROM and the checksum too, but must be reported as outside
        // the memory.
        QTest::newRow("a serial of the longest length at the first byte")
            << 0x000 << Longest << 0x1E0 << 0x1F0 << 0x1EF << true << Kind::OutsideMemory;
        QTest::newRow("a serial of the longest length at the last address")
            << 0xFFFF << Longest << 0x1E0 << 0x1F0 << 0x1EF << true << Kind::OutsideMemory;
    }
    void refusedFields()
    {
        QFETCH(int, serialAt);
        QFETCH(int, serialLength);
        QFETCH(int, romAt);
        QFETCH(int, crcAt);
        QFETCH(int, crcTo);
        QFETCH(bool, refused);
        QFETCH(ChipFieldFault::Kind, kind);
        ChipFieldLayout layout;
        layout.serial = SerialField{serialAt, serialLength, SerialEncoding::LittleEndian};
        layout.romAt = romAt;
        layout.crc16 = Crc16Field{crcAt, 0, crcTo};
        const std::optional<ChipFieldFault> fault = layout.fault();
        QCOMPARE(fault.has_value(), refused);
        if (fault)
            QCOMPARE(fault->kind, kind);
    }

    // Whether a failed write may have left its serial number in the chip, from what the
    // engine reports: the serial's field at 0x3E, 4 bytes, across pages 1 and 2.
    void serialMayBeInChip_data()
    {
        QTest::addColumn<QString>("planned"); // pages, e.g. "0 1 2"
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<bool>("mayHold");

        const int reading = static_cast<int>(JobPhase::Reading);
        const int writing = static_cast<int>(JobPhase::Writing);
        const int verifying = static_cast<int>(JobPhase::Verifying);
        const int failed = static_cast<int>(JobVerdict::OperationFailed);
        const int cancelled = static_cast<int>(JobVerdict::Cancelled);
        const int mismatch = static_cast<int>(JobVerdict::Mismatch);
        // Page 1 ends at 0x3F and page 2 begins at 0x40, so the serial has two bytes in each.
        QTest::newRow("failed reading, nothing written") << ""
                                                         << "" << reading << failed << false;
        QTest::newRow("failed writing page 0, before the serial's")
            << "0 1 2"
            << "" << writing << failed << false;
        QTest::newRow("failed writing page 1, the serial's: its copy may have taken")
            << "0 1 2"
            << "0" << writing << failed << true;
        QTest::newRow("the second page of the field written") << "1 2 5"
                                                              << "1 2" << writing << failed << true;
        // The same pages as in the failed row for page 1, but a cancelled job stops between pages,
        // so page 1 was never begun.
        QTest::newRow("cut short before the serial's page") << "0 1 2"
                                                            << "0" << writing << cancelled << false;
        QTest::newRow("wrong after the read-back") << "1 2"
                                                   << "1 2" << verifying << mismatch << true;
        // Pages 1 and 2 are missing from the plan because they needed no change: the serial is
        // already there.
        QTest::newRow("the serial's pages already right, another failed")
            << "5"
            << "" << writing << failed << true;
    }
    void serialMayBeInChip()
    {
        QFETCH(QString, planned);
        QFETCH(QString, written);
        QFETCH(int, phase);
        QFETCH(int, verdict);
        QFETCH(bool, mayHold);
        JobResult result;
        result.phase = static_cast<JobPhase>(phase);
        result.verdict = static_cast<JobVerdict>(verdict);
        // Without SkipEmptyParts an empty string would give one empty part, which toUInt reads as
        // 0, and page 0 would be marked.
        for (const QString &page : planned.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            result.planned.set(page.toUInt());
        for (const QString &page : written.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            result.written.set(page.toUInt());
        // The leading :: is needed because the slot of the same name hides the free function.
        QCOMPARE(::serialMayBeInChip(result, {0x3E, 4, SerialEncoding::LittleEndian}), mayHold);
    }
};

// Lets the main function in another source file create the test without seeing its class.
std::unique_ptr<QObject> makeChipFieldsTest()
{
    return std::make_unique<ChipFieldsTest>();
}

#include "tst_chip_fields.moc"
