/*
 * Drives readScratchpad, writeScratchpad and copyScratchpad over a link whose replies are
 * scripted, and checks the logged packets and pauses against lists of expected steps. A test
 * queues the chip's replies, fills the fields or the scratchpad view of an OperationBench, calls
 * one operation and then looks at the log, the fields, the view and the progress values. Replies
 * are taken in the order they were queued, so the queue has to follow the operation's read steps.
 * A test with a _data function runs once per row of that table.
 */
#include "expected_steps.h"
#include "onewire_tests.h"
#include "scratchpad.h"

#include <QTest>

namespace {

// Records when each field was set: how many events the log held at that moment.
class WatchedFields : public PlainOperationFields {
public:
    explicit WatchedFields(const EventLog &log)
        : m_log(log)
    { }
    // The base class stores the text as usual; the event count taken right after it places the
    // call between two entries of the log.
    void setByte(Field field, std::uint8_t value) override
    {
        PlainOperationFields::setByte(field, value);
        setAt[static_cast<std::size_t>(field)] = static_cast<int>(m_log.events().size());
    }
    // Indexed by the numeric value of Field, so its enumerators must stay within 0 to 3. A field
    // that was never set keeps -1.
    std::array<int, 4> setAt{-1, -1, -1, -1};

private:
    // A reference, so the log has to outlive this object; the test below declares its bench before
    // the fields for that reason.
    const EventLog &m_log;
};

// Lets one table of bad fields drive both operations. Reading has no entry because it sends
// nothing that the user typed.
enum class Operation {
    WriteScratchpad,
    CopyScratchpad,
};

// Read Scratchpad, Write Scratchpad and Copy Scratchpad against a scripted chip.
class ScratchpadTest : public QObject {
    Q_OBJECT

private slots:
    void readScratchpadFollowsTheStepTable()
    {
        OperationBench bench;
        WatchedFields fields(bench.gateway.log);
        // One reply per read step, in the order TA1, TA2, E/S, 32 data bytes, test byte. The data
        // runs from 0x40 to 0x5F without repeating a value, so a shifted or swapped byte shows up.
        bench.gateway.script.queueReplies({0x20, 0x00, 0x1F});
        for (int j = 0; j < 32; ++j)
            bench.gateway.script.queueReplies({static_cast<std::uint8_t>(0x40 + j)});
        bench.gateway.script.queueReplies({0xFF});

        DeviceContext device = bench.device();
        // Takes over the bench's link, ROM and progress callback and swaps just the fields, so the
        // checks on bench.progress below still see the calls.
        const DeviceContext watched{device.link, device.rom, fields, device.progress};
        const OperationResult result = ::readScratchpad(watched, bench.scratchpadView());
        QCOMPARE(result.status, OperationStatus::Completed);

        ExpectedSteps expected;
        expected.matchRom(RomB).writeByte(0xAA, 10).readByte(0x20).readByte(0x00).readByte(0x1F);
        for (int j = 0; j < 32; ++j)
            expected.readByte(static_cast<std::uint8_t>(0x40 + j));
        // The step table has one more pause between the last data byte and the test byte, on top
        // of the pause that ends a read step.
        expected.pause(1).readByte(0xFF).reset(1);
        QCOMPARE(bench.gateway.log.lines(), expected.lines);

        QCOMPARE(fields.text(Field::Ta1), QStringLiteral("20"));
        QCOMPARE(fields.text(Field::Ta2), QStringLiteral("00"));
        QCOMPARE(fields.text(Field::Es), QStringLiteral("1F"));
        QCOMPARE(fields.text(Field::Test), QStringLiteral("FF"));
        // Each field is set as soon as its byte has arrived, inside the pause that follows it.
        const int beforeReads = 20 + 2;
        // The 20 events are the ten packets of Match ROM with their pauses, the other 2 the
        // command with its own. A read step logs four events: packet, pause, reply, pause. TA1 is
        // therefore set at 22 + 3 = 25 events, TA2 at 29 and E/S at 33.
        QCOMPARE(fields.setAt[0], beforeReads + 3);
        QCOMPARE(fields.setAt[1], beforeReads + 7);
        QCOMPARE(fields.setAt[2], beforeReads + 11);
        for (int j = 0; j < 32; ++j)
            QCOMPARE(bench.scratchpad.getDumpByte(j), std::uint8_t(0x40 + j));
        // Reading the scratchpad must leave the memory view as it was created.
        QCOMPARE(bench.memory.text(), DumpText(512).text());
        QCOMPARE(bench.progress.size(), std::size_t(32));
        // Progress is reported once per data byte, so the first value is 100 / 32 cut down to 3.
        QCOMPARE(bench.progress.front(), 3);
        QCOMPARE(bench.progress.back(), 100);
    }

    void writeScratchpad_data()
    {
        QTest::addColumn<QString>("ta1Text");
        QTest::addColumn<QString>("ta2Text");
        QTest::addColumn<int>("ta1");
        QTest::addColumn<int>("ta2");
        QTest::newRow("lower case") << "2a"
                                    << "00" << 0x2A << 0x00;
        QTest::newRow("only two characters count") << "2A3"
                                                   << "01xyz" << 0x2A << 0x01;
        QTest::newRow("offset within the page") << "25"
                                                << "00" << 0x25 << 0x00;
    }
    void writeScratchpad()
    {
        QFETCH(QString, ta1Text);
        QFETCH(QString, ta2Text);
        QFETCH(int, ta1);
        QFETCH(int, ta2);
        OperationBench bench;
        for (int j = 0; j < 32; ++j)
            bench.scratchpad.putDumpByte(j, static_cast<std::uint8_t>(0x80 + j));
        bench.fields.setText(Field::Ta1, ta1Text);
        bench.fields.setText(Field::Ta2, ta2Text);
        bench.fields.setText(Field::Es, QStringLiteral("9F"));
        // Two CRC bytes and the test byte. The same replies serve every row although the address
        // changes: 0x2A lies at offset 10 of its 32-byte page and 0x25 at offset 5, and the CRC is
        // compared only after a write from offset 0.
        bench.gateway.script.queueReplies({0x3E, 0x3D, 0xFF});
        bench.scratchpad.setCaret(60);
        const int caretBefore = bench.scratchpad.caret();

        // The leading :: is required, because the test slot of the same name hides the free
        // function inside this class.
        const OperationResult result = ::writeScratchpad(bench.device(), bench.scratchpadView());
        QCOMPARE(result.status, OperationStatus::Completed);

        // Bytes 0 to 31 of the view, whatever offset TA1 names.
        ExpectedSteps expected;
        expected.matchRom(RomB).writeByte(0x0F, 10).writeByte(static_cast<std::uint8_t>(ta1));
        expected.writeByte(static_cast<std::uint8_t>(ta2));
        for (int j = 0; j < 32; ++j)
            expected.writeByte(static_cast<std::uint8_t>(0x80 + j));
        expected.pause(1).readByte(0x3E).readByte(0x3D).readByte(0xFF).reset(1);
        QCOMPARE(bench.gateway.log.lines(), expected.lines);

        // The last reply ends up in the test field; the two before it are shown nowhere. The typed
        // texts stay as they are, so "2A3" is not cut down to the two characters that were sent.
        QCOMPARE(bench.fields.text(Field::Test), QStringLiteral("FF"));
        QCOMPARE(bench.fields.text(Field::Ta1), ta1Text);
        QCOMPARE(bench.fields.text(Field::Ta2), ta2Text);
        QCOMPARE(bench.fields.text(Field::Es), QStringLiteral("9F"));
        QCOMPARE(bench.progress.size(), std::size_t(32));
        QCOMPARE(bench.progress.front(), 3);
        QCOMPARE(bench.progress.back(), 100);
        // Sending reads the view without touching it: the caret stays where the user left it.
        QCOMPARE(bench.scratchpad.caret(), caretBefore);
    }

    // The success byte alternates 1 and 0. Read one bit slot late, 0xAA becomes 0x55, so both
    // count as copied and other values are a refusal.
    void copyScratchpad_data()
    {
        QTest::addColumn<QString>("ta1Text");
        QTest::addColumn<int>("reply");
        QTest::addColumn<OperationStatus>("status");
        QTest::newRow("copied") << "20" << 0xAA << OperationStatus::Completed;
        QTest::newRow("copied, read one slot late") << "20" << 0x55 << OperationStatus::Completed;
        QTest::newRow("refused, line reads FF") << "20" << 0xFF << OperationStatus::CopyRefused;
        QTest::newRow("refused, other byte") << "20" << 0x00 << OperationStatus::CopyRefused;
        QTest::newRow("typed TA1 is sent") << "3c" << 0xAA << OperationStatus::Completed;
    }
    void copyScratchpad()
    {
        QFETCH(QString, ta1Text);
        QFETCH(int, reply);
        QFETCH(OperationStatus, status);
        OperationBench bench;
        bench.fields.setText(Field::Ta1, ta1Text);
        bench.fields.setText(Field::Ta2, QStringLiteral("00"));
        bench.fields.setText(Field::Es, QStringLiteral("1F"));
        bench.gateway.script.queueReplies({static_cast<std::uint8_t>(reply)});

        const OperationResult result = ::copyScratchpad(bench.device());
        QCOMPARE(result.status, status);
        // A refusal is the chip's answer, not a failure of the line, so the connection is kept.
        QVERIFY(!result.disconnects());

        ExpectedSteps expected;
        // Dereferencing fieldByte() needs a valid text, which each row supplies; "3c" gives 0x3C.
        // The pause of 10 after E/S gives the chip time to program before its status is read.
        expected.matchRom(RomB).writeByte(0x55, 10).writeByte(*fieldByte(ta1Text)).writeByte(0x00);
        expected.writeByte(0x1F, 10).readByte(static_cast<std::uint8_t>(reply)).reset(1);
        QCOMPARE(bench.gateway.log.lines(), expected.lines);
        QCOMPARE(bench.fields.text(Field::Test), hexByteText(static_cast<std::uint8_t>(reply)));
        QCOMPARE(bench.fields.text(Field::Ta1), ta1Text);
        QVERIFY(bench.progress.empty());
    }

    // The fields are left at their start-up texts. The result is dropped, as only the packets
    // matter here.
    void copyAfterStartUpSendsZeros()
    {
        OperationBench bench;
        static_cast<void>(::copyScratchpad(bench.device()));
        // Packets 0 to 9 are the reset, the Match ROM command and eight ROM bytes; the next four
        // are the copy command, TA1, TA2 and E/S. The explicit length 2 is needed because a zero
        // byte would otherwise end the string.
        QCOMPARE(bench.gateway.log.packets().mid(10, 4),
                 (QList<QByteArray>{QByteArray("\x61\x55", 2), QByteArray("\x61\x00", 2),
                                    QByteArray("\x61\x00", 2), QByteArray("\x61\x00", 2)}));
    }

    // The named field is the first bad one in the order TA1, TA2, E/S, which the row with two bad
    // texts pins down. A leading space is not skipped: " 2" is refused rather than read as 2.
    void invalidFieldSendsNothing_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("ta1");
        QTest::addColumn<QString>("ta2");
        QTest::addColumn<QString>("es");
        QTest::addColumn<Field>("field");
        QTest::newRow("write: TA1 empty") << Operation::WriteScratchpad << ""
                                          << "00"
                                          << "00" << Field::Ta1;
        QTest::newRow("write: TA2 one digit") << Operation::WriteScratchpad << "20"
                                              << "1"
                                              << "00" << Field::Ta2;
        QTest::newRow("write: both bad, TA1 named") << Operation::WriteScratchpad << "zz"
                                                    << "zz"
                                                    << "00" << Field::Ta1;
        QTest::newRow("copy: TA1 with a space") << Operation::CopyScratchpad << " 2"
                                                << "00"
                                                << "1F" << Field::Ta1;
        QTest::newRow("copy: E/S not hexadecimal") << Operation::CopyScratchpad << "20"
                                                   << "00"
                                                   << "1G" << Field::Es;
    }
    void invalidFieldSendsNothing()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, ta1);
        QFETCH(QString, ta2);
        QFETCH(QString, es);
        QFETCH(Field, field);
        OperationBench bench;
        bench.fields.setText(Field::Ta1, ta1);
        bench.fields.setText(Field::Ta2, ta2);
        bench.fields.setText(Field::Es, es);
        const OperationResult result = operation == Operation::WriteScratchpad
            ? ::writeScratchpad(bench.device(), bench.scratchpadView())
            : ::copyScratchpad(bench.device());
        QCOMPARE(result.status, OperationStatus::InvalidField);
        QCOMPARE(result.field, field);
        QVERIFY(!result.disconnects());
        // Validation comes before the first packet, so not even a reset is logged and the test
        // field keeps its start-up text.
        QVERIFY(bench.gateway.log.events().empty());
        QCOMPARE(bench.fields.text(Field::Test), QStringLiteral("00"));
    }
};

} // namespace

std::unique_ptr<QObject> makeScratchpadTest()
{
    return std::make_unique<ScratchpadTest>();
}

#include "tst_scratchpad.moc"
