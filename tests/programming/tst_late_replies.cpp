// A write behind a USB serial adapter that holds every reply for its latency timer: the pace
// waits for each reply however late it comes, so nothing is sent while one is outstanding, no
// reply is taken for the next command's, and the fast pace needs no fall-back.
#include "programming_bench.h"

#include <QTest>

Q_DECLARE_METATYPE(Pace)

class LateRepliesTest : public QObject {
    Q_OBJECT

private slots:
    void writeVerifiesBehindALatencyTimer_data();
    void writeVerifiesBehindALatencyTimer();
};

void LateRepliesTest::writeVerifiesBehindALatencyTimer_data()
{
    QTest::addColumn<Pace>("pace");
    QTest::addColumn<int>("usbLatencyMs");

    QTest::newRow("fast pace, the common 16 ms") << Pace::Fast << 16;
    QTest::newRow("fast pace, 1 ms") << Pace::Fast << 1;
    QTest::newRow("fast pace, 255 ms, the longest timer") << Pace::Fast << 255;
    QTest::newRow("standard pace, 16 ms") << Pace::Standard << 16;
}

void LateRepliesTest::writeVerifiesBehindALatencyTimer()
{
    QFETCH(Pace, pace);
    QFETCH(int, usbLatencyMs);

    SimulatorFaults faults;
    faults.usbLatencyMs = usbLatencyMs;
    ProgrammingBench bench(QByteArray(512, '\xFF'), faults);
    // A gateway with a single receive buffer: a packet sent while it is busy is lost.
    bench.simulator.setTimingModel(TimingModel::PhysicalStrict);
    QByteArray image(512, '\0');
    for (int n = 0; n < image.size(); ++n)
        image[n] = static_cast<char>(n * 7 + 3);

    JobSettings settings;
    settings.pace = pace;
    settings.retries = 0; // a late reply taken for a lost one would show as a failure
    const JobResult result = bench.programmer(settings).write(MemoryImage::whole(image));
    QVERIFY(result.succeeded());
    QCOMPARE(result.fellBackAtPage, -1);
    QCOMPARE(bench.memory(), image);
    QCOMPARE(bench.simulator.overrunCount(), 0);
    QVERIFY(bench.link().repliesComeLate()
            == (usbLatencyMs > int(GatewayLink::LateReplyThreshold.count())));
}

QTEST_GUILESS_MAIN(LateRepliesTest)
#include "tst_late_replies.moc"
