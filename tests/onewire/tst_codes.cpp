/*
 * Checks the checksum helpers and the two-digit hex parser on fixed inputs, with no link or chip
 * involved. Slots ending in _data fill a table, and Qt Test then runs the slot of the same stem
 * once per row, fetching the columns by name. The expected values are literals, so an error in a
 * helper can't cancel itself out.
 */
#include "crc16.h"
#include "crc8.h"
#include "device_steps.h"
#include "onewire_tests.h"

#include <QTest>

namespace {

// The CRCs and the small fields' bytes: the codes the operations read.
class CodesTest : public QObject {
    Q_OBJECT

private slots:
    void crcOfCheckString()
    {
        const QByteArray check("123456789");
        QCOMPARE(crc8({reinterpret_cast<const std::uint8_t *>(check.constData()),
                       static_cast<std::size_t>(check.size())}),
                 std::uint8_t{0xA1});
    }

    // The datasheet's example: Write Scratchpad 0x0F, TA 0x0000 and the data 0x00 to 0x1F; the
    // chip answers with its inverted CRC-16, low byte first: 0x3E, 0x3D.
    void crc16OfAWriteScratchpad()
    {
        // The running CRC starts at zero and covers the command, both address bytes and the data,
        // in the order they are sent.
        std::uint16_t crc = 0;
        for (std::uint8_t byte : {0x0F, 0x00, 0x00})
            crc = crc16Update(crc, byte);
        for (int n = 0; n < 32; ++n)
            crc = crc16Update(crc, static_cast<std::uint8_t>(n));
        // The inversion promotes to int, so the cast cuts it back to 16 bits; 0x3E then 0x3D, low
        // byte first, make 0x3D3E.
        QCOMPARE(static_cast<std::uint16_t>(~crc), std::uint16_t{0x3D3E});
    }

    void romCrc_data()
    {
        QTest::addColumn<RomCode>("rom");
        QTest::addColumn<bool>("valid");
        QTest::newRow("02 1C B8 ... A2") << RomC << true;
        QTest::newRow("10 21 F5 ... 55") << RomA << true;
        QTest::newRow("10 67 C6 ... 8D") << RomB << true;
        // Only the CRC byte differs from RomA here; in the next row the CRC stays and a serial
        // byte changes.
        QTest::newRow("byte 7 off by one")
            << RomCode{0x10, 0x21, 0xF5, 0x35, 0x03, 0x08, 0x00, 0x54} << false;
        QTest::newRow("a serial bit flipped")
            << RomCode{0x10, 0x21, 0xF5, 0x35, 0x03, 0x09, 0x00, 0x55} << false;
    }
    void romCrc()
    {
        QFETCH(RomCode, rom);
        QFETCH(bool, valid);
        QCOMPARE(romCrcValid(rom), valid);
    }

    void fieldByte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byte"); // -1: refused
        QTest::newRow("two digits") << "20" << 0x20;
        QTest::newRow("lower case") << "2a" << 0x2A;
        QTest::newRow("mixed case") << "fE" << 0xFE;
        QTest::newRow("rest ignored") << "2A3" << 0x2A;
        QTest::newRow("rest ignored, even text") << "1Fhello" << 0x1F;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("one digit") << "2" << -1;
        QTest::newRow("leading space") << " 20" << -1;
        QTest::newRow("second is no digit") << "2g" << -1;
        QTest::newRow("first is no digit") << "x0" << -1;
        QTest::newRow("prefix 0x") << "0x20" << -1;
        QTest::newRow("Cyrillic letter") << QStringLiteral("А0") << -1;
    }
    void fieldByte()
    {
        QFETCH(QString, text);
        QFETCH(int, byte);
        // The slot hides the free function of the same name, hence the leading colons.
        const auto value = ::fieldByte(text);
        QCOMPARE(value.has_value(), byte >= 0);
        if (value)
            QCOMPARE(int{*value}, byte);
    }
};

} // namespace

std::unique_ptr<QObject> makeCodesTest()
{
    return std::make_unique<CodesTest>();
}

#include "tst_codes.moc"
