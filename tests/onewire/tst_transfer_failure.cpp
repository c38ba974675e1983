/*
 * Breaks one packet or one reply of a 1-Wire operation at a chosen point and checks how the
 * operation ends. A table row names the operation and the position, counted from 1, of the send or
 * reply that fails; answerWell() scripts the bench so that the rest goes through, and run() then
 * performs the operation on it. One test counts the packets and reads the tail of the event log,
 * the other looks at what reached the dump and the text fields. The positions are sums of phase
 * lengths, so an operation that sends one packet more or less shifts the numbers in the tables.
 */
#include "network_scan.h"
#include "onewire_tests.h"
#include "scratchpad.h"
#include "search_bus.h"

#include <QTest>

namespace {

enum class Operation {
    Scan,
    ReadDataMemory,
    WriteDataMemory,
    ReadScratchpad,
    WriteScratchpad,
    CopyScratchpad,
};

OperationResult run(Operation operation, OperationBench &bench)
{
    // There is no default label, so a compiler can warn about an enumerator without a case; the
    // empty result at the end is for a value outside the enumeration.
    switch (operation) {
    case Operation::Scan:
        return ::scanNetwork(bench.gateway.link, {});
    case Operation::ReadDataMemory:
        return ::readDataMemory(bench.device(), bench.memoryView());
    case Operation::WriteDataMemory:
        return ::writeDataMemory(bench.device(), bench.memoryView());
    case Operation::ReadScratchpad:
        return ::readScratchpad(bench.device(), bench.scratchpadView());
    case Operation::WriteScratchpad:
        return ::writeScratchpad(bench.device(), bench.scratchpadView());
    case Operation::CopyScratchpad:
        return ::copyScratchpad(bench.device());
    }
    return {};
}

// Replies that let every operation run to its end: a one-device bus for the scan, a chip that
// reads back every page of the (blank) memory for the write, the copy pattern for a copy.
void answerWell(Operation operation, OperationBench &bench)
{
    if (operation == Operation::Scan) {
        bench.gateway.script.setResponder(SearchBus({RomA}));
    } else if (operation == Operation::WriteDataMemory) {
        // Sixteen pages of 32 bytes make up the 512 bytes that the write goes through, so a
        // failure in the last page still finds good replies before it.
        for (int page = 0; page < 16; ++page)
            queueGoodPage(bench.gateway.script, page, QByteArray(32, '\xFF'));
    } else if (operation == Operation::CopyScratchpad) {
        bench.gateway.script.setDefaultReply(0xAA);
    } else {
        // Distinct bytes that never read like a blank cell.
        for (int n = 0; n < 600; ++n)
            bench.gateway.script.queueReplies({static_cast<std::uint8_t>(n % 200)});
    }
}

// Every transfer failure ends the operation at once: the failed packet (or the read command
// whose reply never came) is the last thing sent, and the window is told to disconnect.
class TransferFailureTest : public QObject {
    Q_OBJECT

private slots:
    void failureStopsAtOnce_data()
    {
        // The columns are filled by position and fetched by name: a new column needs a value at
        // the same place in each row and a QFETCH with the same name.
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("failSend"); // the n-th packet fails (0: none)
        QTest::addColumn<int>("failReceive"); // the n-th reply never comes (0: none)
        QTest::addColumn<OperationStatus>("status");
        QTest::addColumn<int>("packets"); // sent, the failing one included
        const auto send = OperationStatus::SendFailed;
        const auto receive = OperationStatus::ReceiveFailed;
        QTest::newRow("scan: first packet") << Operation::Scan << 1 << 0 << send << 1;
        QTest::newRow("scan: first read slot") << Operation::Scan << 0 << 1 << receive << 3;
        QTest::newRow("scan: a write slot") << Operation::Scan << 8 << 0 << send << 8;
        QTest::newRow("read memory: first packet")
            << Operation::ReadDataMemory << 1 << 0 << send << 1;
        // Thirteen packets go out before the first reply is due, then one packet per reply, so
        // reply 100 belongs to packet 13 + 100 = 113. The 512 memory bytes and one byte past the
        // end make 513 replies, which puts the closing reset at 13 + 513 + 1 = 527.
        QTest::newRow("read memory: byte 100")
            << Operation::ReadDataMemory << 0 << 100 << receive << 13 + 100;
        QTest::newRow("read memory: byte past the end")
            << Operation::ReadDataMemory << 0 << 513 << receive << 526;
        QTest::newRow("read memory: closing reset")
            << Operation::ReadDataMemory << 527 << 0 << send << 527;
        QTest::newRow("write memory: first packet")
            << Operation::WriteDataMemory << 1 << 0 << send << 1;
        QTest::newRow("write memory: a data byte")
            << Operation::WriteDataMemory << 20 << 0 << send << 20;
        // A page costs 49 packets to write the scratchpad, 48 to read it back and 16 to copy it,
        // 113 together. Packet 97 is therefore the reset that closes the read-back.
        QTest::newRow("write memory: reset after the read-back")
            << Operation::WriteDataMemory << 49 + 48 << 0 << send << 97;
        // Page 0 uses up 40 replies: 3 after the data, 36 in the read-back and 1 for the copy.
        // Reply 80 is thus the copy reply of page 1, asked for by packet 225.
        QTest::newRow("write memory: copy reply of page 1")
            << Operation::WriteDataMemory << 0 << 80 << receive << 113 + 49 + 48 + 15;
        QTest::newRow("write memory: last closing reset")
            << Operation::WriteDataMemory << 16 * 113 << 0 << send << 16 * 113;
        // Eleven packets come before the first reply, so the third reply is asked for by packet
        // 14.
        QTest::newRow("read scratchpad: E/S")
            << Operation::ReadScratchpad << 0 << 3 << receive << 14;
        QTest::newRow("read scratchpad: closing reset")
            << Operation::ReadScratchpad << 48 << 0 << send << 48;
        QTest::newRow("write scratchpad: TA2")
            << Operation::WriteScratchpad << 13 << 0 << send << 13;
        // TA2 is packet 13 and the 32 data bytes end at packet 45, so the third reply after them
        // belongs to packet 48.
        QTest::newRow("write scratchpad: third byte after the data")
            << Operation::WriteScratchpad << 0 << 3 << receive << 48;
        QTest::newRow("copy: E/S byte") << Operation::CopyScratchpad << 14 << 0 << send << 14;
        QTest::newRow("copy: its reply") << Operation::CopyScratchpad << 0 << 1 << receive << 15;
        QTest::newRow("copy: closing reset") << Operation::CopyScratchpad << 16 << 0 << send << 16;
    }
    void failureStopsAtOnce()
    {
        QFETCH(Operation, operation);
        QFETCH(int, failSend);
        QFETCH(int, failReceive);
        QFETCH(OperationStatus, status);
        QFETCH(int, packets);
        OperationBench bench;
        answerWell(operation, bench);
        bench.gateway.script.failSend(failSend);
        bench.gateway.script.failReceive(failReceive);

        const OperationResult result = run(operation, bench);
        QCOMPARE(result.status, status);
        QVERIFY(result.disconnects());
        QCOMPARE(bench.gateway.log.count(EventLog::Kind::Sent), packets);

        // Nothing after the failure: no pause after a failed send; after a missing reply only
        // the link's own polling.
        const auto &events = bench.gateway.log.events();
        if (status == OperationStatus::SendFailed) {
            // The script logs a packet as sent even when it makes the send fail, so the failed
            // packet itself must be the last event.
            QCOMPARE(events.back().kind, EventLog::Kind::Sent);
        } else {
            // Polling for the missing reply leaves pauses at the end of the log. They are skipped
            // backwards to reach the last packet, which must be a single byte with one of the two
            // accepted read command values.
            auto last = events.rbegin();
            while (last != events.rend() && last->kind == EventLog::Kind::Paused)
                ++last;
            QVERIFY(last != events.rend());
            QCOMPARE(last->kind, EventLog::Kind::Sent);
            QVERIFY(last->bytes == QByteArray(1, 0x62) || last->bytes == QByteArray(1, 0x64));
        }
    }

    // What the operation got before a failure stays; what it did not reach keeps its old text.
    void bytesBeforeAFailureStay_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("failSend");
        QTest::addColumn<int>("failReceive");
        QTest::addColumn<int>("stored"); // leading bytes of the view that changed
        QTest::addColumn<bool>("testSet");
        QTest::addColumn<int>("fieldsSet"); // TA1, TA2, E/S in that order
        QTest::newRow("read memory: byte 100 missing")
            << Operation::ReadDataMemory << 0 << 100 << 99 << false << 0;
        QTest::newRow("read memory: closing reset fails")
            << Operation::ReadDataMemory << 527 << 0 << 512 << true << 0;
        QTest::newRow("read scratchpad: E/S missing")
            << Operation::ReadScratchpad << 0 << 3 << 0 << false << 2;
        // Three address and status replies come before the data, so reply 23 is data byte 20 and
        // 19 bytes are already stored.
        QTest::newRow("read scratchpad: byte 20 missing")
            << Operation::ReadScratchpad << 0 << 23 << 19 << false << 3;
        QTest::newRow("read scratchpad: closing reset fails")
            << Operation::ReadScratchpad << 48 << 0 << 32 << true << 3;
    }
    void bytesBeforeAFailureStay()
    {
        QFETCH(Operation, operation);
        QFETCH(int, failSend);
        QFETCH(int, failReceive);
        QFETCH(int, stored);
        QFETCH(bool, testSet);
        QFETCH(int, fieldsSet);
        OperationBench bench;
        answerWell(operation, bench);
        bench.gateway.script.failSend(failSend);
        bench.gateway.script.failReceive(failReceive);
        // A marker text makes a write visible: a field that still reads "--" was not touched by
        // the operation.
        for (Field field : {Field::Ta1, Field::Ta2, Field::Es, Field::Test})
            bench.fields.setText(field, QStringLiteral("--"));

        QVERIFY(run(operation, bench).disconnects());
        // The table holds only the two read operations, so whatever is not a memory read fills the
        // scratchpad dump.
        DumpText &view = operation == Operation::ReadDataMemory ? bench.memory : bench.scratchpad;
        // An untouched cell reads 0xFF, while the scripted replies stop at 199. Comparing with n <
        // stored checks both halves at once: the leading bytes changed and the rest did not.
        for (int n = 0; n < view.byteCount(); ++n)
            QCOMPARE(view.getDumpByte(n) != 0xFF, n < stored);
        QCOMPARE(bench.fields.text(Field::Test) != QStringLiteral("--"), testSet);
        const Field fields[] = {Field::Ta1, Field::Ta2, Field::Es};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(bench.fields.text(fields[i]) != QStringLiteral("--"), i < fieldsSet);
    }
};

} // namespace

// The caller owns the object and sees it as a plain QObject, because the class is local to this
// source file. For the same reason its moc output is included at the end, after the class
// definition.
std::unique_ptr<QObject> makeTransferFailureTest()
{
    return std::make_unique<TransferFailureTest>();
}

#include "tst_transfer_failure.moc"
