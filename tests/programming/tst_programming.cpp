#include "network_scan.h"
#include "programming_bench.h"
#include "test_classes.h"

#include <QCoreApplication>

#include <QTest>

#include <random>
#include <utility>

namespace {

using ds24b33::DataMemorySize;

// A chip that has been used: every byte different from its neighbours, some pages erased.
[[nodiscard]] QByteArray usedChip(std::mt19937 &random)
{
    QByteArray memory(DataMemorySize, '\xFF');
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (random() % 4 == 0)
            continue;
        for (int a = ds24b33::pageAddress(page); a < ds24b33::pageAddress(page + 1); ++a)
            memory[a] = static_cast<char>(random());
    }
    return memory;
}

// What a file may say: the whole memory, a raw prefix, or a few Intel HEX records anywhere.
[[nodiscard]] MemoryImage someImage(std::mt19937 &random)
{
    MemoryImage image{QByteArray(DataMemorySize, '\xFF'), QBitArray(DataMemorySize)};
    const auto cover = [&](int from, int count) {
        for (int a = from; a < from + count && a < DataMemorySize; ++a) {
            image.bytes[a] = static_cast<char>(random());
            image.covered.setBit(a);
        }
    };
    switch (random() % 3) {
    case 0:
        cover(0, DataMemorySize);
        break;
    case 1:
        cover(0, 1 + static_cast<int>(random() % DataMemorySize));
        break;
    default:
        for (int records = 1 + static_cast<int>(random() % 4); records > 0; --records)
            cover(static_cast<int>(random() % DataMemorySize), 1 + static_cast<int>(random() % 40));
    }
    return image;
}

// A checksum at a random place over a random range that leaves it out, as --crc16-at puts it.
void addChecksum(MemoryImage &image, std::mt19937 &random)
{
    for (;;) {
        const int address = static_cast<int>(random() % (DataMemorySize - 1));
        int from = static_cast<int>(random() % DataMemorySize);
        int to = static_cast<int>(random() % DataMemorySize);
        if (from > to)
            std::swap(from, to);
        if (address <= to && from <= address + 1)
            continue;
        image.crc16 = Crc16Field{address, from, to};
        image.covered.setBit(address);
        image.covered.setBit(address + 1);
        return;
    }
}

// A file of `count` bytes from address 0, each the chip's byte with bit 1 flipped.
[[nodiscard]] MemoryImage prefixImage(const QByteArray &chip, int count)
{
    MemoryImage image{QByteArray(DataMemorySize, '\xFF'), QBitArray(DataMemorySize)};
    for (int a = 0; a < count; ++a) {
        image.bytes[a] = static_cast<char>(chip[a] ^ 0x02);
        image.covered.setBit(a);
    }
    return image;
}

[[nodiscard]] QByteArray countingChip()
{
    QByteArray memory(DataMemorySize, '\0');
    for (int a = 0; a < DataMemorySize; ++a)
        memory[a] = static_cast<char>(a * 7 + 3);
    return memory;
}

enum class Job {
    Write,
    Read,
    Verify,
};

} // namespace

Q_DECLARE_METATYPE(Job)
Q_DECLARE_METATYPE(JobVerdict)
Q_DECLARE_METATYPE(OperationStatus)

class ProgrammingTest : public QObject {
    Q_OBJECT

private slots:
    // Whatever the noise, a write never reports success for a chip that differs from the file
    // merged onto its old bytes (a checksum over them included), never changes a byte the file
    // leaves alone, and succeeds on a line that is noisy but usable. A read never reports bytes the
    // chip does not hold; a verify never passes a wrong chip nor fails a right one.
    void noisyLineNeverGivesAWrongVerdict()
    {
#ifdef DS24B33_PROPERTY_SEEDS
        constexpr int Seeds = DS24B33_PROPERTY_SEEDS;
#else
        constexpr int Seeds = 3000;
#endif
        int writesDone = 0;
        for (int seed = 1; seed <= Seeds; ++seed) {
            std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
            const QByteArray before = usedChip(random);
            MemoryImage image = someImage(random);
            if (random() % 3 == 0)
                addChecksum(image, random);
            SimulatorFaults faults;
            faults.faultRate = static_cast<double>(random() % 1000) / 100'000.0; // up to 1 in 100
            faults.faultSeed = static_cast<std::uint64_t>(seed);
            ProgrammingBench bench(before, faults);
            const QByteArray intended = image.mergedOnto(before);
            bench.onCopy = [&](const QByteArray &memory) {
                for (int a = 0; a < DataMemorySize; ++a) {
                    if (!image.covered.testBit(a) && memory[a] != before[a])
                        QFAIL(qPrintable(QStringLiteral("seed %1: byte %2 outside the file changed")
                                             .arg(seed)
                                             .arg(a)));
                }
            };
            JobSettings settings;
            settings.pace = random() % 2 ? Pace::Fast : Pace::Standard;
            settings.allPages = random() % 5 == 0;

            const JobResult written = bench.programmer(settings).write(image);
            if (QTest::currentTestFailed())
                return;
            const QString context =
                QStringLiteral("seed %1, rate %2").arg(seed).arg(faults.faultRate);
            if (written.succeeded()) {
                ++writesDone;
                QVERIFY2(bench.memory() == intended, qPrintable(context));
            }

            const JobResult read = bench.programmer(settings).read();
            if (read.succeeded())
                QVERIFY2(read.chip == bench.memory(), qPrintable(context));

            const JobResult verified = bench.programmer(settings).verify(image);
            const bool holdsImage = bench.memory() == image.mergedOnto(bench.memory());
            if (verified.succeeded())
                QVERIFY2(holdsImage, qPrintable(context));
            if (verified.verdict == JobVerdict::Mismatch)
                QVERIFY2(!holdsImage, qPrintable(context));
        }
        // Noise up to one reply in a hundred is what retries are for: most writes get through.
        QVERIFY2(writesDone > Seeds * 3 / 4, qPrintable(QString::number(writesDone)));
    }

    // Whatever the noise, a confirmed scan of several chips never ends Completed with a list
    // other than the chips on the bus, in bus order; and up to one reply in 200 lost or
    // garbled, it gets through more often than not.
    void noisyLineNeverGivesAWrongList()
    {
        constexpr int Seeds = 1000;
        int usable = 0;
        int listed = 0;
        for (int seed = 1; seed <= Seeds; ++seed) {
            std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
            SimulatorFaults faults;
            faults.faultRate = static_cast<double>(random() % 2000) / 100'000.0; // up to 1 in 50
            faults.faultSeed = static_cast<std::uint64_t>(seed);
            ProgrammingBench bench(QByteArray(DataMemorySize, '\xFF'), faults);
            ProgrammingBench clean(QByteArray(DataMemorySize, '\xFF'));
            for (int chips = static_cast<int>(random() % 5); chips > 0; --chips) {
                RomCode rom{Ds24b33FamilyCode};
                for (std::size_t i = 1; i < 7; ++i)
                    rom[i] = static_cast<std::uint8_t>(random());
                rom = ProgrammingBench::romWithCrc(rom);
                bench.simulator.addChip(rom);
                clean.simulator.addChip(rom);
            }
            std::vector<RomCode> expected;
            QVERIFY(scanNetworkConfirmed(clean.link(), expected).completed());
            ScanOptions options;
            options.retry.retries = static_cast<int>(random() % 4);
            std::vector<RomCode> found;
            const bool lineUsable = faults.faultRate < 0.005;
            usable += lineUsable ? 1 : 0;
            if (scanNetworkConfirmed(bench.link(), found, options).completed()) {
                listed += lineUsable ? 1 : 0;
                QVERIFY2(
                    found == expected,
                    qPrintable(QStringLiteral("seed %1, rate %2").arg(seed).arg(faults.faultRate)));
            }
        }
        QVERIFY2(listed > usable / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(listed).arg(usable)));
    }

    // A reply with one bit flipped, at a byte the verdict depends on.
    void aSingleFlippedReplyIsCaught_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<int>("fileBytes"); // a prefix of the chip with bit 1 flipped; 0: the chip
        QTest::addColumn<int>("flippedByte"); // of the first read, counting from 0
        QTest::addColumn<int>("flippedBit");
        QTest::addColumn<JobVerdict>("verdict");

        // The bytes a file leaves alone come from a read: one misread must not go into the chip.
        QTest::newRow("write: a byte outside the file, in a page not written")
            << Job::Write << 32 << 0x86 << 0 << JobVerdict::Success;
        QTest::newRow("write: a byte outside the file, in a page written")
            << Job::Write << 40 << 50 << 0 << JobVerdict::Success;
        // The file's one differing byte made to look right: "nothing to write" is confirmed.
        QTest::newRow("write: a differing byte read as the file's")
            << Job::Write << 1 << 0 << 1 << JobVerdict::Success;
        QTest::newRow("read: a byte read wrong once")
            << Job::Read << 0 << 300 << 0 << JobVerdict::Success;
        QTest::newRow("verify: a right chip read wrong once")
            << Job::Verify << 0 << 20 << 0 << JobVerdict::Success;
        QTest::newRow("verify: a wrong byte read as the file's")
            << Job::Verify << 1 << 0 << 1 << JobVerdict::Mismatch;
    }
    void aSingleFlippedReplyIsCaught()
    {
        QFETCH(Job, job);
        QFETCH(int, fileBytes);
        QFETCH(int, flippedByte);
        QFETCH(int, flippedBit);
        QFETCH(JobVerdict, verdict);

        const QByteArray before = countingChip();
        MemoryImage image = prefixImage(before, fileBytes);
        if (job == Job::Verify && verdict == JobVerdict::Success)
            image = MemoryImage::whole(before);
        SimulatorFaults faults;
        // Reply n + 1 is byte n of the first read; the simulator flips bit 0 of it, so a flip
        // of bit 1 is a flip of the file's byte seen through the chip's.
        faults.flipReply = flippedByte + 1;
        QByteArray chip = before;
        if (flippedBit == 1) {
            // The chip holds the file's byte with bit 0 flipped too: the flip makes it look
            // like the file's.
            chip[flippedByte] = static_cast<char>(image.bytes[flippedByte] ^ 0x01);
        }
        ProgrammingBench bench(chip, faults);
        const QByteArray intended = image.mergedOnto(chip);

        JobResult result;
        switch (job) {
        case Job::Write:
            result = bench.programmer().write(image);
            QCOMPARE(bench.memory(), intended);
            break;
        case Job::Read:
            result = bench.programmer().read();
            QCOMPARE(result.chip, chip);
            break;
        case Job::Verify:
            result = bench.programmer().verify(image);
            break;
        }
        QCOMPARE(result.verdict, verdict);
    }

    // A checksum kept in the memory sums bytes of other pages: a page whose read-back is
    // wrong is rebuilt from sure bytes only, and never from one read of a page in its range.
    void aChecksumRestsOnConfirmedBytes_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<int>("filePage"); // the file covers this page with the chip's bytes
                                           // with bit 1 flipped
        QTest::addColumn<int>("checksumAt");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Write: counted from the copy, whose done pattern is reply 1, then the read-back of
        // byte a is reply a + 2 and the read again of its page follows it. Verify: counted
        // from the start, byte a of the read is reply a + 1.
        QTest::addColumn<QList<int>>("flipped");
        QTest::addColumn<bool>("singleReads"); // verify trusts a read that agrees with the file

        // The checksum's page reads back wrong twice, so it is rebuilt from agreeing reads,
        // while a page later in its range was misread once in the same read-back.
        QTest::newRow("write: the checksum before its range")
            << Job::Write << 0 << 0x000 << 0x002 << 0x1FF << QList<int>{2, 514, 2 + 0xA3} << false;
        QTest::newRow("write: the checksum in the middle, its range after it")
            << Job::Write << 8 << 0x100 << 0x102 << 0x1FF << QList<int>{2 + 0x100, 514, 2 + 0x1C7}
            << false;
        // A right chip fails nothing for a misread in the range its checksum sums.
        QTest::newRow("verify: a byte of the range read wrong once")
            << Job::Verify << 0 << 0x000 << 0x002 << 0x1FF << QList<int>{1 + 0xA3} << false;
        QTest::newRow("verify, single reads: a byte of the range read wrong once")
            << Job::Verify << 0 << 0x000 << 0x002 << 0x1FF << QList<int>{1 + 0xA3} << true;
    }
    void aChecksumRestsOnConfirmedBytes()
    {
        QFETCH(Job, job);
        QFETCH(int, filePage);
        QFETCH(int, checksumAt);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, flipped);
        QFETCH(bool, singleReads);

        const QByteArray before = countingChip();
        MemoryImage image{QByteArray(DataMemorySize, '\xFF'), QBitArray(DataMemorySize)};
        for (int a = ds24b33::pageAddress(filePage); a < ds24b33::pageAddress(filePage + 1); ++a) {
            image.bytes[a] = static_cast<char>(before[a] ^ 0x02);
            image.covered.setBit(a);
        }
        image.crc16 = Crc16Field{checksumAt, from, to};
        image.covered.setBit(checksumAt);
        image.covered.setBit(checksumAt + 1);
        const QByteArray intended = image.mergedOnto(before);

        JobSettings settings;
        settings.retries = 10;
        settings.confirmReads = !singleReads;
        if (job == Job::Write) {
            ProgrammingBench bench(before);
            bench.flips.replies = flipped;
            const JobResult written = bench.programmer(settings).write(image);
            QCOMPARE(written.verdict, JobVerdict::Success);
            QCOMPARE(bench.memory().toHex(), intended.toHex());
        } else {
            ProgrammingBench bench(intended);
            bench.flips.replies = flipped;
            bench.flips.fromStart = true;
            const JobResult verified = bench.programmer(settings).verify(image);
            QCOMPARE(verified.verdict, JobVerdict::Success);
        }
    }

    // A dry run reads the chip, whatever the file and the settings, and lists from agreeing
    // reads every byte a write would change; it writes nothing.
    void aDryRunReadsTheChip_data()
    {
        QTest::addColumn<int>("fileBytes"); // a prefix of the chip with bit 1 flipped
        QTest::addColumn<bool>("allPages");
        QTest::addColumn<int>("flippedByte"); // of the first read; -1: none

        QTest::newRow("a whole file, all pages") << DataMemorySize << true << -1;
        QTest::newRow("a whole file") << DataMemorySize << false << -1;
        QTest::newRow("a prefix, all pages") << 40 << true << -1;
        QTest::newRow("a whole file, all pages, a byte read wrong once")
            << DataMemorySize << true << 300;
        QTest::newRow("a prefix, a byte it covers whole read wrong once") << 40 << false << 5;
    }
    void aDryRunReadsTheChip()
    {
        QFETCH(int, fileBytes);
        QFETCH(bool, allPages);
        QFETCH(int, flippedByte);

        const QByteArray chip = countingChip();
        const MemoryImage image = prefixImage(chip, fileBytes);
        SimulatorFaults faults;
        faults.flipReply = flippedByte + 1;
        ProgrammingBench bench(chip, faults);
        JobSettings settings;
        settings.allPages = allPages;
        const JobResult planned = bench.programmer(settings).plan(image);
        QCOMPARE(planned.verdict, JobVerdict::Success);
        QCOMPARE(bench.memory(), chip);
        const QList<ByteDifference> changes = differences(image.mergedOnto(chip), chip);
        QCOMPARE(planned.differences.size(), changes.size());
        for (qsizetype i = 0; i < changes.size(); ++i) {
            QCOMPARE(planned.differences[i].address, changes[i].address);
            QCOMPARE(planned.differences[i].found, changes[i].found);
        }
        QCOMPARE(planned.planned.count(), allPages ? std::size_t{16} : (fileBytes + 31) / 32);
    }

    // A chip that leaves the bus reads 0xFF like an erased one; one that never took the Read
    // Memory command does too.
    void aChipThatIsNotThereIsNotTakenForErased_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<int>("unplugAfterPackets");
        QTest::addColumn<bool>("readMemoryLost");
        QTest::addColumn<JobVerdict>("verdict");
        QTest::addColumn<OperationStatus>("status");

        QTest::newRow("unplugged in the middle of a read")
            << Job::Read << 300 << false << JobVerdict::OperationFailed
            << OperationStatus::ChipAbsent;
        QTest::newRow("unplugged in the middle of a write")
            << Job::Write << 1500 << false << JobVerdict::OperationFailed
            << OperationStatus::ChipAbsent;
        QTest::newRow("a Read Memory command the chip never took")
            << Job::Read << 0 << true << JobVerdict::Success << OperationStatus::Completed;
    }
    void aChipThatIsNotThereIsNotTakenForErased()
    {
        QFETCH(Job, job);
        QFETCH(int, unplugAfterPackets);
        QFETCH(bool, readMemoryLost);
        QFETCH(JobVerdict, verdict);
        QFETCH(OperationStatus, status);

        SimulatorFaults faults;
        faults.unplugAfterPackets = unplugAfterPackets;
        const QByteArray lost =
            readMemoryLost ? QByteArray::fromRawData("\x61\xF0", 2) : QByteArray();
        const QByteArray chip = countingChip();
        ProgrammingBench bench(chip, faults, lost);
        for (const bool singleRead : {false, true}) {
            if (singleRead && unplugAfterPackets > 0)
                continue;
            JobSettings settings;
            settings.confirmReads = !singleRead;
            const JobResult result = job == Job::Read
                ? bench.programmer(settings).read()
                : bench.programmer(settings).write(prefixImage(chip, DataMemorySize));
            QCOMPARE(result.verdict, verdict);
            QCOMPARE(result.failure.status, status);
            if (verdict == JobVerdict::Success)
                QCOMPARE(result.chip, chip);
        }
    }
};

std::unique_ptr<QObject> makeChipFieldsTest();
std::unique_ptr<QObject> makeJobCancelTest();

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runTestClasses(argc, argv,
                          {makeTestClass<ProgrammingTest>, makeChipFieldsTest, makeJobCancelTest});
}
#include "tst_programming.moc"
