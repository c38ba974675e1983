/*
 * Runs the Data Memory read and write operations against a gateway that answers from a script,
 * then compares the recorded traffic, the dump, the fields and the progress with expected values.
 * A test queues the replies in the order the operation will ask for them, runs it once, and only
 * then inspects the log, because a missing or misplaced reply shifts every later one. A full write
 * is judged in transactions, three per page: fill the scratchpad, read it back, copy it. The
 * helpers build byte patterns, read pages out of the dump and cut the log at those transaction
 * boundaries.
 */
#include "expected_steps.h"
#include "onewire_tests.h"

#include <QTest>

#include <algorithm>

namespace {

// A byte pattern that never reads 0xFF, so that a byte left blank shows.
std::uint8_t patternByte(int n)
{
    // The remainder stays within 0 to 250, and the period of 251 does not line up with 32-byte
    // pages, so data landing in the wrong page shows up: byte 0 and byte 251 are both 0, while
    // byte 256 is 5.
    return static_cast<std::uint8_t>(n % 251);
}

// Returns the 32 bytes of one page by parsing the dump's hex digit pairs; page 1 covers bytes 32
// to 63. Parsing as base 16 accepts either letter case. A pair that is not hex would come out as
// 0, since the conversion's success flag is not requested.
QByteArray pageOf(const DumpText &memory, int page)
{
    QByteArray bytes;
    for (int j = 0; j < 32; ++j) {
        const auto digits = memory.pairText(page * 32 + j);
        // The length 2 is passed explicitly so that the conversion takes just the pair and needs
        // no terminating zero.
        bytes += static_cast<char>(QByteArray(digits.data(), 2).toInt(nullptr, 16));
    }
    return bytes;
}

// Fills the dump with the complement of the read pattern, running from 255 down to 5. No byte is
// 0x00, so a reply of 0x00 in place of a data byte is certain to be a mismatch.
void fillPattern(DumpText &memory)
{
    for (int n = 0; n < ds24b33::DataMemorySize; ++n)
        memory.putDumpByte(n, static_cast<std::uint8_t>(255 - patternByte(n)));
}

// The log cut into transactions: each ends with a bus reset followed by 200 ms.
QList<EventLog> transactions(const EventLog &log)
{
    // Starts with one empty part so that last() is valid from the first event on.
    QList<EventLog> parts(1);
    const auto &events = log.events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const EventLog::Event &event = events[i];
        switch (event.kind) {
        case EventLog::Kind::Sent:
            parts.last().sent(event.bytes);
            break;
        case EventLog::Kind::Paused:
            parts.last().paused(event.milliseconds);
            break;
        case EventLog::Kind::Received:
            parts.last().received(event.bytes);
            break;
        }
        // The cut comes after the pause has been copied, so the 200 ms count towards the
        // transaction they end. Shorter pauses, such as the 10 ms after a command, do not cut.
        if (event.kind == EventLog::Kind::Paused && event.milliseconds == 200)
            parts.append(EventLog());
    }
    // A log that ends with the 200 ms pause leaves an empty part behind, which would make 49 parts
    // of a full write instead of 48. An empty log gives an empty list.
    if (parts.last().events().empty())
        parts.removeLast();
    return parts;
}

// Read Data Memory and Write Data Memory against a scripted chip: every packet and pause of
// the step tables, what lands in the view and the fields, progress, and the page checks.
class DataMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void readDataMemoryFollowsTheStepTable()
    {
        OperationBench bench;
        for (int n = 0; n < 512; ++n)
            bench.gateway.script.queueReplies({patternByte(n)});
        // One more reply after the 512 data bytes: the read fetches a further byte, which belongs
        // in the Test field and not in the dump.
        bench.gateway.script.queueReplies({0x5A});
        // Values other than the default 00, so that a read which overwrote or cleared these fields
        // would be noticed below.
        bench.fields.setText(Field::Ta1, QStringLiteral("11"));
        bench.fields.setText(Field::Es, QStringLiteral("33"));

        const OperationResult result = ::readDataMemory(bench.device(), bench.memoryView());
        QCOMPARE(result.status, OperationStatus::Completed);

        ExpectedSteps expected;
        expected.matchRom(RomB).writeByte(0xF0, 10).writeByte(0x00).writeByte(0x00);
        for (int n = 0; n < 512; ++n)
            expected.readByte(patternByte(n));
        expected.pause(1).readByte(0x5A).reset(1);
        QCOMPARE(bench.gateway.log.lines(), expected.lines);

        for (int n = 0; n < 512; ++n)
            QCOMPARE(bench.memory.getDumpByte(n), patternByte(n));
        QCOMPARE(bench.fields.text(Field::Test), QStringLiteral("5A"));
        QCOMPARE(bench.fields.text(Field::Ta1), QStringLiteral("11"));
        QCOMPARE(bench.fields.text(Field::Es), QStringLiteral("33"));
        // The scratchpad view must still equal a newly made one.
        QCOMPARE(bench.scratchpad.text(), DumpText(32).text());
    }

    void readProgressRunsFromZeroToHundred()
    {
        OperationBench bench;
        bench.gateway.script.setDefaultReply(0x00); // not all 0xFF: no search for the chip
        QVERIFY(::readDataMemory(bench.device(), bench.memoryView()).completed());
        QCOMPARE(bench.progress.size(), std::size_t(512));
        // Progress is the count of bytes done times 100 over 512, rounded down: the fifth byte
        // gives 500 / 512 = 0 and the sixth 600 / 512 = 1.
        QCOMPARE(std::vector<int>(bench.progress.begin(), bench.progress.begin() + 6),
                 (std::vector<int>{0, 0, 0, 0, 0, 1}));
        QCOMPARE(bench.progress.back(), 100);
        QVERIFY(std::is_sorted(bench.progress.begin(), bench.progress.end()));
    }

    void readUsesTheFirstByteOfALongReply()
    {
        OperationBench bench;
        // Nine single-byte replies serve bytes 0 to 8, so the three-byte reply queued next answers
        // the read of byte 9.
        for (int n = 0; n < 9; ++n)
            bench.gateway.script.queueReplies({0x00});
        bench.gateway.script.queueReply(QByteArray("\x41\x05\x06", 3));
        bench.gateway.script.setDefaultReply(0x05); // not ending in 0xFF: no search for the chip
        QVERIFY(::readDataMemory(bench.device(), bench.memoryView()).completed());
        QCOMPARE(bench.memory.getDumpByte(9), std::uint8_t{0x41});
        // Byte 10 comes from the default reply. The extra bytes of the long reply must not be
        // carried over into it; 0x06, for instance, must not turn up here.
        QCOMPARE(bench.memory.getDumpByte(10), std::uint8_t{0x05});
        // The dump also shows each byte as a character, and that cell has to follow the stored
        // value: 0x41 is 'A'.
        QCOMPARE(bench.memory.at(DumpLayout().cellPosition(9)), std::uint8_t{'A'});
    }

    void writeOnePageFollowsTheStepTables()
    {
        OperationBench bench;
        fillPattern(bench.memory);
        // Replies are taken in sequence, so the pages are queued in ascending order, the order in
        // which the write visits them.
        for (int page = 0; page < 16; ++page)
            queueGoodPage(bench.gateway.script, page, pageOf(bench.memory, page));

        const OperationResult result = ::writeDataMemory(bench.device(), bench.memoryView());
        QCOMPARE(result.status, OperationStatus::Completed);

        const QByteArray page0 = pageOf(bench.memory, 0);
        ExpectedSteps expected;
        expected.matchRom(RomB).writeByte(0x0F, 10).writeByte(0x00).writeByte(0x00);
        for (char byte : page0)
            expected.writeByte(static_cast<std::uint8_t>(byte));
        expected.pause(1).readByte(0x5C).readByte(0x3A).readByte(0xFF).reset(200);
        expected.matchRom(RomB).writeByte(0xAA, 10).readByte(0x00).readByte(0x00).readByte(0x1F);
        for (char byte : page0)
            expected.readByte(static_cast<std::uint8_t>(byte), 10);
        expected.pause(1).readByte(0xFF).reset(200);
        expected.matchRom(RomB).writeByte(0x55, 10).writeByte(0x00).writeByte(0x00).writeByte(0x1F,
                                                                                              10);
        expected.readByte(0xAA).reset(200);
        // Only page 0 is compared line by line; the counts below cover the other fifteen pages.
        QCOMPARE(bench.gateway.log.lines().mid(0, expected.lines.size()), expected.lines);

        const QList<EventLog> parts = transactions(bench.gateway.log);
        QCOMPARE(parts.size(), 48);
        // Packets, replies and pauses of the three transactions of a page. Ten packets address the
        // chip, so the first has 10 + 3 + 32 data + 3 reads + 1 reset = 49, the second 10 + 1 + 36
        // reads + 1 = 48, and the third 10 + 4 + 1 read + 1 = 16.
        const int packets[] = {49, 48, 16};
        const int replies[] = {3, 36, 1};
        const int pauses[] = {261, 581, 234};
        for (int i = 0; i < parts.size(); ++i) {
            QCOMPARE(parts[i].count(EventLog::Kind::Sent), packets[i % 3]);
            QCOMPARE(parts[i].count(EventLog::Kind::Received), replies[i % 3]);
            QCOMPARE(parts[i].totalPauseMs(), pauses[i % 3]);
        }
        // Sixteen pages of 261 + 581 + 234 = 1076 ms each.
        QCOMPARE(bench.gateway.log.totalPauseMs(), 17216);
        QCOMPARE(bench.fields.text(Field::Test), QStringLiteral("AA"));
        // TA1, TA2 and E/S are not the write's business.
        QCOMPARE(bench.fields.text(Field::Ta1), QStringLiteral("00"));
        QCOMPARE(bench.fields.text(Field::Es), QStringLiteral("00"));
    }

    // The target address is the page number times 32, low byte first. Page 7 gives 0x00E0, the
    // last one that fits in the low byte, and page 8 gives 0x0100, where TA2 must take the carry.
    void writeTargetAddress_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("ta1");
        QTest::addColumn<int>("ta2");
        QTest::newRow("page 0") << 0 << 0x00 << 0x00;
        QTest::newRow("page 1") << 1 << 0x20 << 0x00;
        QTest::newRow("page 7") << 7 << 0xE0 << 0x00;
        QTest::newRow("page 8") << 8 << 0x00 << 0x01;
        QTest::newRow("page 15") << 15 << 0xE0 << 0x01;
    }
    void writeTargetAddress()
    {
        QFETCH(int, page);
        QFETCH(int, ta1);
        QFETCH(int, ta2);
        OperationBench bench;
        for (int p = 0; p < 16; ++p)
            queueGoodPage(bench.gateway.script, p, pageOf(bench.memory, p));
        QVERIFY(::writeDataMemory(bench.device(), bench.memoryView()).completed());

        // A page's transactions start at index 3 * page. In each, packets 0 to 9 address the chip,
        // so packet 10 is the command and 11 and 12 are TA1 and TA2.
        const QList<QByteArray> written = transactions(bench.gateway.log)[3 * page].packets();
        QCOMPARE(written[10], QByteArray("\x61\x0F", 2));
        QCOMPARE(written[11], QByteArray("\x61", 1) + char(ta1));
        QCOMPARE(written[12], QByteArray("\x61", 1) + char(ta2));
        // The copy sends back what the chip read back: the address and E/S 0x1F.
        const QList<QByteArray> copy = transactions(bench.gateway.log)[3 * page + 2].packets();
        QCOMPARE(copy.mid(10, 4),
                 (QList<QByteArray>{QByteArray("\x61\x55", 2), QByteArray("\x61", 1) + char(ta1),
                                    QByteArray("\x61", 1) + char(ta2), QByteArray("\x61\x1F", 2)}));
    }

    void writeProgressCountsTheBytesSent()
    {
        OperationBench bench;
        for (int p = 0; p < 16; ++p)
            queueGoodPage(bench.gateway.script, p, pageOf(bench.memory, p));
        QVERIFY(::writeDataMemory(bench.device(), bench.memoryView()).completed());
        QCOMPARE(bench.progress.size(), std::size_t(512));
        // After the first page, 32 * 100 / 512 = 6.25 is reported as 6.
        QCOMPARE(bench.progress[31], 6);
        QCOMPARE(bench.progress.back(), 100);
        QVERIFY(std::is_sorted(bench.progress.begin(), bench.progress.end()));
    }

    void lowerCaseDigitsAreSentLikeUpperCase()
    {
        OperationBench bench;
        bench.memory.putPairDigits(0, 'a', 'b');
        bench.memory.putPairDigits(1, 'c', 'D');
        bench.memory.putPairDigits(2, 'e', 'f');
        // The 29 bytes the test leaves alone are expected to go out as 0xFF.
        const QByteArray page0 = QByteArray("\xAB\xCD\xEF", 3) + QByteArray(29, '\xFF');
        for (int p = 0; p < 16; ++p)
            queueGoodPage(bench.gateway.script, p, p == 0 ? page0 : pageOf(bench.memory, p));
        QVERIFY(::writeDataMemory(bench.device(), bench.memoryView()).completed());
        const QList<QByteArray> written = bench.gateway.log.packets();
        // Ten addressing packets, the command and two address bytes come first, so the data starts
        // at packet 13.
        QCOMPARE(written.mid(13, 3),
                 (QList<QByteArray>{QByteArray("\x61\xAB", 2), QByteArray("\x61\xCD", 2),
                                    QByteArray("\x61\xEF", 2)}));
        // The dump keeps its text: the write only reads it.
        QCOMPARE(bench.memory.pairText(0)[0], 'a');
    }

    void writeChosenPagesOnly()
    {
        OperationBench bench;
        fillPattern(bench.memory);
        // Replies exist for the two chosen pages only; a write that visited another page would use
        // them up out of turn.
        queueGoodPage(bench.gateway.script, 1, pageOf(bench.memory, 1));
        queueGoodPage(bench.gateway.script, 5, pageOf(bench.memory, 5));
        PageMask pages;
        pages.set(1).set(5);
        QVERIFY(::writeDataMemory(bench.device(), bench.memoryView(), pages).completed());

        const QList<EventLog> parts = transactions(bench.gateway.log);
        QCOMPARE(parts.size(), 6);
        QCOMPARE(parts[0].packets().mid(11, 2),
                 (QList<QByteArray>{QByteArray("\x61\x20", 2), QByteArray("\x61\x00", 2)}));
        // Part 3 is the first transaction of the second chosen page: 5 * 32 = 160 = 0xA0.
        QCOMPARE(parts[3].packets().mid(11, 2),
                 (QList<QByteArray>{QByteArray("\x61\xA0", 2), QByteArray("\x61\x00", 2)}));
        QCOMPARE(parts[3].packets()[13], QByteArray("\x61", 1) + pageOf(bench.memory, 5).left(1));
        // Progress is scaled to the chosen pages, not to the whole memory: two pages make 64
        // steps, and the first page ends at 32 * 100 / 64 = 50.
        QCOMPARE(bench.progress.size(), std::size_t(64));
        QCOMPARE(bench.progress[31], 50);
        QCOMPARE(bench.progress.back(), 100);

        // An empty mask counts as a completed write and must put nothing on the line, not even a
        // reset.
        OperationBench none;
        QVERIFY(::writeDataMemory(none.device(), none.memoryView(), PageMask()).completed());
        QVERIFY(none.gateway.log.events().empty());
    }

    // Page 3 is answered wrongly; pages 0 to 2 go through.
    void writeStopsAtAPageThatFailsItsCheck_data()
    {
        // Replies 0 to 2 follow the data of transaction 1, 3 to 5 are TA1, TA2 and E/S, 6 to 37
        // the data read back, 38 the byte after it and 39 the answer to the copy. A fault in 3 to
        // 37 must stop the page after 49 + 48 packets, before the copy; one in 39 shows only after
        // all 113.
        QTest::addColumn<int>("replyIndex"); // among the 40 replies of page 3
        QTest::addColumn<int>("reply");
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<int>("packets"); // of page 3
        QTest::newRow("TA1 read back wrong")
            << 3 << 0x40 << OperationStatus::VerifyFailed << 49 + 48;
        QTest::newRow("TA2 read back wrong")
            << 4 << 0x01 << OperationStatus::VerifyFailed << 49 + 48;
        QTest::newRow("E/S with the partial flag")
            << 5 << 0x3F << OperationStatus::VerifyFailed << 49 + 48;
        QTest::newRow("E/S short of the page end")
            << 5 << 0x1E << OperationStatus::VerifyFailed << 49 + 48;
        QTest::newRow("first data byte differs")
            << 6 << 0x00 << OperationStatus::VerifyFailed << 49 + 48;
        QTest::newRow("last data byte differs")
            << 37 << 0x00 << OperationStatus::VerifyFailed << 49 + 48;
        QTest::newRow("copy refused, line reads FF")
            << 39 << 0xFF << OperationStatus::VerifyFailed << 113;
        // 0x55 is the same alternating bit pattern as 0xAA, displaced by one bit, and is accepted
        // as a finished copy.
        QTest::newRow("copy answered one slot late")
            << 39 << 0x55 << OperationStatus::Completed << 113;
        // The bytes read after the data in transaction 1 and after the scratchpad are not checked.
        QTest::newRow("CRC-16 bytes are not judged")
            << 0 << 0x00 << OperationStatus::Completed << 113;
        QTest::newRow("byte after the scratchpad")
            << 38 << 0x00 << OperationStatus::Completed << 113;
    }
    void writeStopsAtAPageThatFailsItsCheck()
    {
        QFETCH(int, replyIndex);
        QFETCH(int, reply);
        QFETCH(OperationStatus, status);
        QFETCH(int, packets);
        OperationBench bench;
        fillPattern(bench.memory);
        for (int p = 0; p < 16; ++p) {
            if (p != 3) {
                queueGoodPage(bench.gateway.script, p, pageOf(bench.memory, p));
                continue;
            }
            // Page 3's replies, one of them replaced.
            QByteArray replies =
                QByteArray("\x5C\x3A\xFF\x60\x00\x1F", 6) + pageOf(bench.memory, 3) + "\xFF\xAA";
            // Replacing a byte in place keeps the count at 40, so the replies for page 4 and later
            // stay aligned when the write goes on.
            replies[replyIndex] = static_cast<char>(reply);
            for (char byte : replies)
                bench.gateway.script.queueReplies({static_cast<std::uint8_t>(byte)});
        }

        const OperationResult result = ::writeDataMemory(bench.device(), bench.memoryView());
        QCOMPARE(result.status, status);
        // The checks from here on describe a write that stopped at page 3.
        if (status == OperationStatus::Completed)
            return;
        // The reported address is the start of the failing page, 3 * 32 = 0x60, whichever byte was
        // wrong.
        QCOMPARE(result.address, 0x60);
        QVERIFY(!result.disconnects());
        // Three good pages of 113 packets come before the failing one, so a bad read-back gives
        // 339 + 97 = 436 in total.
        QCOMPARE(bench.gateway.log.count(EventLog::Kind::Sent), 3 * 113 + packets);
        // The transaction under way ended cleanly with its reset and 200 ms; no copy followed a
        // bad read-back.
        const QStringList lines = bench.gateway.log.lines();
        QCOMPARE(lines.mid(lines.size() - 2),
                 (QStringList{QStringLiteral("> 60"), QStringLiteral("~ 200")}));
        // Page 3's bytes had been sent before its check failed, so four pages count: 128 * 100 /
        // 512 = 25.
        QCOMPARE(bench.progress.back(), 4 * 32 * 100 / 512);
    }
};

} // namespace

// The test class is local to this source file, so callers get it as a plain QObject, which they
// own.
std::unique_ptr<QObject> makeDataMemoryTest()
{
    return std::make_unique<DataMemoryTest>();
}

#include "tst_data_memory.moc"
