// A dump view as the device operations see it: bytes in, bytes out, the dump showing them.
#include "dump_byte_target.h"
#include "dump_invariants.h"
#include "dump_layout.h"

#include <QTest>

#include <memory>

namespace {

class DumpByteTargetTest : public QObject {
    Q_OBJECT

private slots:
    void storedByteShowsInPairAndCell()
    {
        DumpText dump(512);
        DumpByteTarget bytes(dump);
        QCOMPARE(bytes.size(), 512);
        bytes.setByte(9, 0x41);
        QCOMPARE(dump.text().mid(DumpLayout().pairPosition(9), 2), QByteArray("41"));
        QCOMPARE(dump.at(DumpLayout().cellPosition(9)), std::uint8_t{'A'});
        QCOMPARE(bytes.byteAt(9), std::uint8_t{0x41});
        QCOMPARE(bytes.byteAt(10), std::uint8_t{0xFF});
        QVERIFY2(dumpInvariantFault(dump, 512).isEmpty(),
                 qPrintable(dumpInvariantFault(dump, 512)));
    }

    void readsPairsTypedInEitherCase()
    {
        DumpText dump(32);
        dump.putPairDigits(3, 'a', 'B');
        QCOMPARE(DumpByteTarget(dump).byteAt(3), std::uint8_t{0xAB});
    }

    void viewIsLookedUpForEveryByte()
    {
        // The window hands over "the current tab's view": whichever view the resolver gives at
        // the moment of each access is the one that is read or written.
        DumpText first(32);
        DumpText second(32);
        DumpText *current = &first;
        DumpByteTarget bytes([&current]() -> DumpText & { return *current; });
        bytes.setByte(0, 0x11);
        current = &second;
        bytes.setByte(1, 0x22);
        QCOMPARE(first.getDumpByte(0), std::uint8_t{0x11});
        QCOMPARE(first.getDumpByte(1), std::uint8_t{0xFF});
        QCOMPARE(second.getDumpByte(0), std::uint8_t{0xFF});
        QCOMPARE(second.getDumpByte(1), std::uint8_t{0x22});
        QCOMPARE(bytes.byteAt(1), std::uint8_t{0x22});
    }
};

} // namespace

std::unique_ptr<QObject> makeDumpByteTargetTest()
{
    return std::make_unique<DumpByteTargetTest>();
}

#include "tst_dump_byte_target.moc"
