// A job asked to stop: at a page boundary, never inside a page, with the chip and the result
// telling the same story, and the bus left ready for the next job.
#include "programming_bench.h"

#include <QTest>

namespace {

using ds24b33::DataMemorySize;
using ds24b33::pageAddress;
using ds24b33::PageCount;
using ds24b33::PageSize;

enum class CancelledJob {
    Read,
    Write,
};

// When the job is asked to stop.
enum class StopWhen {
    AtOnce, // before anything
    PageWritten, // once the page `at` has begun to be written
    ReadPercent, // once the first read has reached `at` percent
};

[[nodiscard]] QByteArray chipBytes(int seed)
{
    QByteArray memory(DataMemorySize, '\0');
    for (int a = 0; a < DataMemorySize; ++a)
        memory[a] = static_cast<char>(a * seed + 3);
    return memory;
}

[[nodiscard]] QByteArray page(const QByteArray &memory, int index)
{
    return memory.mid(pageAddress(index), PageSize);
}

} // namespace

Q_DECLARE_METATYPE(CancelledJob)
Q_DECLARE_METATYPE(StopWhen)
Q_DECLARE_METATYPE(JobPhase)

class JobCancelTest : public QObject {
    Q_OBJECT

private slots:
    void stopsAtAPageBoundary_data()
    {
        QTest::addColumn<CancelledJob>("job");
        QTest::addColumn<StopWhen>("when");
        QTest::addColumn<int>("at");
        QTest::addColumn<JobPhase>("phase");
        QTest::addColumn<int>("pagesWritten"); // write: the pages the chip took

        QTest::newRow("write, before the first page")
            << CancelledJob::Write << StopWhen::AtOnce << 0 << JobPhase::Writing << 0;
        // Page 5 has begun: it is written, checked and copied to its end, and no page after.
        QTest::newRow("write, in the middle")
            << CancelledJob::Write << StopWhen::PageWritten << 5 << JobPhase::Writing << 6;
        // Every page copied: what is left is the read back.
        QTest::newRow("write, after the last page")
            << CancelledJob::Write << StopWhen::PageWritten << 15 << JobPhase::Verifying << 16;
        QTest::newRow("read, before the first page")
            << CancelledJob::Read << StopWhen::AtOnce << 0 << JobPhase::Reading << 0;
        QTest::newRow("read, in the middle")
            << CancelledJob::Read << StopWhen::ReadPercent << 40 << JobPhase::Reading << 0;
        // The whole chip read once: the confirming read is what is cancelled.
        QTest::newRow("read, after the last page")
            << CancelledJob::Read << StopWhen::ReadPercent << 100 << JobPhase::Confirming << 0;
    }
    void stopsAtAPageBoundary()
    {
        QFETCH(CancelledJob, job);
        QFETCH(StopWhen, when);
        QFETCH(int, at);
        QFETCH(JobPhase, phase);
        QFETCH(int, pagesWritten);

        const QByteArray before = chipBytes(7);
        const QByteArray image = chipBytes(11);
        ProgrammingBench bench(before);
        bool stop = when == StopWhen::AtOnce;
        JobObserver observer;
        observer.cancelled = [&stop] { return stop; };
        observer.event = [&](const JobEvent &event) {
            if (when == StopWhen::PageWritten && event.kind == JobEvent::Kind::WritingPage
                && event.address == pageAddress(at))
                stop = true;
        };
        observer.progress = [&](JobPhase progressPhase, int percent) {
            if (when == StopWhen::ReadPercent && progressPhase == JobPhase::Reading
                && percent >= at)
                stop = true;
        };
        JobSettings settings;
        settings.allPages = true; // as the window writes: every page, in order
        ChipProgrammer programmer(bench.link(), ProgrammingBench::romWithCrc(ProgrammingBench::Rom),
                                  settings, observer);
        const JobResult result = job == CancelledJob::Write
            ? programmer.write(MemoryImage::whole(image))
            : programmer.read();

        QCOMPARE(result.verdict, JobVerdict::Cancelled);
        QCOMPARE(result.phase, phase);
        QCOMPARE(result.pagesWritten(), pagesWritten);
        // The pages the result names as written hold the image, every other page its old bytes.
        const QByteArray chip = bench.memory();
        for (int p = 0; p < PageCount; ++p) {
            const bool written = result.written.test(static_cast<std::size_t>(p));
            QCOMPARE(written, p < pagesWritten);
            QCOMPARE(page(chip, p), page(written ? image : before, p));
        }
        if (job == CancelledJob::Read) {
            // What a cancelled read holds is whole pages of the chip, and nothing beyond them.
            int read = 0;
            while (read < PageCount && page(result.chip, read) == page(before, read))
                ++read;
            for (int p = read; p < PageCount; ++p)
                QCOMPARE(page(result.chip, p), QByteArray(PageSize, '\xFF'));
            if (when == StopWhen::ReadPercent)
                QVERIFY(read * 100 / PageCount >= at && read > 0);
            else
                QCOMPARE(read, 0);
        }
        // The bus is left idle between commands: the next job reads the chip as it is.
        const JobResult next = bench.programmer().read();
        QVERIFY(next.succeeded());
        QCOMPARE(next.chip, chip);
    }
};

std::unique_ptr<QObject> makeJobCancelTest()
{
    return std::make_unique<JobCancelTest>();
}

#include "tst_job_cancel.moc"
