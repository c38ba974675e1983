// The window paints inside the protocol's pauses: FramePacer on a virtual clock, with paints
// that take a known time.
#include "frame_pacer.h"
#include "recording_pauser.h"

#include <QTest>

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Time = std::chrono::nanoseconds;

// A chain of equal pauses, each asked for right after the one before ended, as an operation's
// steps do; every paint costs paintCost of the virtual clock.
struct PausedRun {
    std::vector<Time> paints; // when each paint started
    std::vector<Time> pauseEnds; // when each sleepUntil returned
    std::vector<Time> deadlines;
};

PausedRun runPauses(int count, Time pause, Time paintCost, bool painting)
{
    RecordingPauser clock;
    PausedRun run;
    FramePacer pacer(clock, [&] {
        run.paints.push_back(clock.now());
        clock.advance(paintCost);
    });
    std::unique_ptr<FramePacer::Painting> scope;
    if (painting)
        scope = std::make_unique<FramePacer::Painting>(pacer);
    for (int i = 0; i < count; ++i) {
        const Time deadline = pacer.now() + pause;
        run.deadlines.push_back(deadline);
        pacer.sleepUntil(deadline);
        run.pauseEnds.push_back(pacer.now());
    }
    return run;
}

} // namespace

class PacingTest : public QObject {
    Q_OBJECT

private slots:
    void paintsInsideThePauses_data()
    {
        QTest::addColumn<int>("pauseUs");
        QTest::addColumn<int>("paintUs");
        QTest::addColumn<int>("overrunningPaints"); // paints allowed to end after their pause
        // 1 ms pauses with a paint that fits: a paint every frame, never a pause longer.
        QTest::newRow("paint fits a 1 ms pause") << 1000 << 400 << 0;
        // 10 ms pauses (after a command byte): room for any reasonable paint.
        QTest::newRow("paint fits a 10 ms pause") << 10'000 << 6000 << 0;
        // A paint longer than every pause: only the first (its cost still unknown) and one per
        // LongestWithoutPaint stretch a pause.
        QTest::newRow("paint longer than the pauses") << 1000 << 3000 << 1 + 2000 / 100;
    }
    void paintsInsideThePauses()
    {
        QFETCH(int, pauseUs);
        QFETCH(int, paintUs);
        QFETCH(int, overrunningPaints);
        const Time pause = std::chrono::microseconds(pauseUs);
        const int count = static_cast<int>(2s / pause);
        const PausedRun run = runPauses(count, pause, std::chrono::microseconds(paintUs), true);

        // Never early: each pause ends at its deadline, or later only because a paint ran over.
        int overruns = 0;
        for (std::size_t i = 0; i < run.pauseEnds.size(); ++i) {
            QVERIFY(run.pauseEnds[i] >= run.deadlines[i]);
            if (run.pauseEnds[i] > run.deadlines[i])
                ++overruns;
        }
        QVERIFY2(overruns <= overrunningPaints, qPrintable(QString::number(overruns)));

        // About once per frame when the paints fit, never more often; never a long gap.
        QVERIFY(!run.paints.empty());
        for (std::size_t i = 1; i < run.paints.size(); ++i) {
            const Time gap = run.paints[i] - run.paints[i - 1];
            QVERIFY(gap >= FramePacer::FrameInterval);
            QVERIFY(gap <= FramePacer::LongestWithoutPaint + pause
                        + std::chrono::microseconds(paintUs));
        }
        if (overrunningPaints == 0) {
            const Time slowestFrame =
                FramePacer::FrameInterval + 2 * pause + std::chrono::microseconds(paintUs);
            QVERIFY(run.paints.size() >= static_cast<std::size_t>(2s / slowestFrame));
        }
    }

    void noPaintingOutsideAnOperation()
    {
        const PausedRun run = runPauses(100, 1ms, 100us, false);
        QVERIFY(run.paints.empty());
        QCOMPARE(run.pauseEnds.back(), run.deadlines.back());
    }

    void paintIfDueKeepsToTheFrame()
    {
        RecordingPauser clock;
        int paints = 0;
        FramePacer pacer(clock, [&paints] { ++paints; });
        const int frameMs = static_cast<int>(FramePacer::FrameInterval.count());
        for (int i = 0; i < 10 * frameMs; ++i) { // ten frames of work in 1 ms pieces, no pauses
            pacer.paintIfDue();
            clock.advance(1ms);
        }
        QVERIFY2(paints >= 9 && paints <= 11, qPrintable(QString::number(paints)));
    }
};

std::unique_ptr<QObject> makePacingTest()
{
    return std::make_unique<PacingTest>();
}

#include "tst_app_pacing.moc"
