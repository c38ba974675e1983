// Undo and redo of every kind of edit a dump view takes: keystrokes (a run merged into one
// step), a paste, a fill, a file load and a device read. Each is undone back to the text it
// started from, digits' case included, and redone to the text it made.
#include "data_file.h"
#include "data_memory.h"
#include "dump_byte_target.h"
#include "dump_bytes.h"
#include "dump_invariants.h"
#include "dump_keys.h"
#include "dump_text.h"
#include "dump_undo.h"
#include "dump_view.h"
#include "gateway_simulator.h"
#include "link_fixture.h"
#include "operation_fields.h"
#include "simulator_port.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

enum class Script {
    TypingRun,
    TypingClickTyping,
    EraseRun,
    TypingOverLowerCase,
    PasteAcrossLineEnd,
    PastePastTheEnd,
    Fill,
    Load,
    Read,
};

// Every byte that is not 0xFF, as "byte=value" in hexadecimal, in byte order.
QString changedBytes(const DumpText &view)
{
    QStringList changed;
    const QByteArray bytes = bytesOf(view, {0, view.byteCount()});
    for (int byte = 0; byte < bytes.size(); ++byte) {
        if (static_cast<std::uint8_t>(bytes[byte]) != 0xFF)
            changed += QStringLiteral("%1=%2")
                           .arg(byte, 0, 16)
                           .arg(static_cast<std::uint8_t>(bytes[byte]), 2, 16, QLatin1Char('0'));
    }
    return changed.join(u' ').toUpper();
}

} // namespace

Q_DECLARE_METATYPE(Script)

class DumpUndoTest : public QObject {
    Q_OBJECT

private slots:
    void editsUndoAndRedo_data();
    void editsUndoAndRedo();
    void undoneTypingDoesNotMergeWithTheStepBefore();

private:
    void run(Script script, DumpView &view);
};

void DumpUndoTest::editsUndoAndRedo_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("steps"); // the undo stack's texts, oldest first
    QTest::addColumn<QString>("bytes"); // the bytes after all the steps

    QTest::newRow("a run of typing is one step")
        << Script::TypingRun << QStringList{"Typing"} << "0=12 1=34 2=56";
    QTest::newRow("a click ends the run")
        << Script::TypingClickTyping << QStringList{"Typing", "Typing"} << "0=71 10=2F";
    // The first Backspace lands on a separator and erases nothing; the run goes on.
    QTest::newRow("a run of Backspace is one step")
        << Script::EraseRun << QStringList{"Erase"} << "";
    QTest::newRow("typing over lower-case digits")
        << Script::TypingOverLowerCase << QStringList{"Typing"} << "0=7B";
    QTest::newRow("paste across a line end")
        << Script::PasteAcrossLineEnd << QStringList{"Paste"} << "0=11 6=01 7=02 8=03 9=04";
    QTest::newRow("paste past the end")
        << Script::PastePastTheEnd << QStringList{"Paste"} << "0=11 1FE=11 1FF=22";
    QTest::newRow("fill") << Script::Fill << QStringList{"Fill"} << "0=11 8=00 9=00 A=00";
    QTest::newRow("file load") << Script::Load << QStringList{"Open image.bin"} << "0=44 1=53";
    QTest::newRow("device read") << Script::Read << QStringList{"Read Data Memory"}
                                 << "0=23 1=24 1FF=22";
}

void DumpUndoTest::run(Script script, DumpView &view)
{
    DumpText &model = view.model();
    QUndoStack &stack = view.undoStack();
    switch (script) {
    case Script::TypingRun:
        model.setCaret(6);
        QTest::keyClicks(&view, "12 34 56");
        break;
    case Script::TypingClickTyping:
        model.setCaret(6);
        QTest::keyClicks(&view, "7");
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          view.characterRect(DumpLayout().pairPosition(16)).center());
        QTest::keyClicks(&view, "2");
        break;
    case Script::EraseRun:
        model.setCaret(DumpLayout().pairPosition(1));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&view, Qt::Key_Backspace);
        break;
    case Script::TypingOverLowerCase:
        model.setCaret(6);
        QTest::keyClicks(&view, "7");
        break;
    case Script::PasteAcrossLineEnd:
        recordDumpEdit(stack, model, QStringLiteral("Paste"), [&] {
            (void)pasteBytes(model, 6, QByteArray("\x01\x02\x03\x04"), DumpArea::Pairs);
        });
        break;
    case Script::PastePastTheEnd:
        recordDumpEdit(stack, model, QStringLiteral("Paste"), [&] {
            (void)pasteBytes(model, 510, QByteArray("\x11\x22\x33"), DumpArea::Pairs);
        });
        break;
    case Script::Fill:
        model.setSelection(DumpLayout().cellPosition(8), 3);
        recordDumpEdit(stack, model, QStringLiteral("Fill"),
                       [&] { fillBytes(model, selectedBytes(model), 0x00); });
        break;
    case Script::Load: {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("image.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("DS");
        file.close();
        recordDumpEdit(stack, model, QStringLiteral("Open image.bin"), [&] {
            (void)loadDataMemoryFile(file.fileName(), DataFileKind::RawBinary,
                                     [&]() -> DumpText & { return model; });
        });
        break;
    }
    case Script::Read: {
        RecordingPauser pauser;
        GatewaySimulator simulator([&pauser] { return pauser.nowUs(); });
        Ds24b33Model &chip = simulator.addChip(RomCode{0x23, 0x5A, 0x3C, 0x11, 0, 0, 0, 0x5B});
        std::array<std::uint8_t, 512> memory{};
        memory.fill(0xFF);
        memory[0] = 0x23;
        memory[1] = 0x24;
        memory[511] = 0x22;
        chip.setMemory(memory);
        LinkFixture fixture(std::make_unique<SimulatorPort>(simulator));
        PlainOperationFields fields;
        const DeviceContext device{fixture.link, chip.rom(), fields, {}};
        recordDumpEdit(stack, model, QStringLiteral("Read Data Memory"), [&] {
            DumpByteTarget target(model);
            QVERIFY(::readDataMemory(device, target).completed());
        });
        break;
    }
    }
}

void DumpUndoTest::editsUndoAndRedo()
{
    QFETCH(Script, script);
    QFETCH(QStringList, steps);
    QFETCH(QString, bytes);

    DumpText model(512);
    DumpKeyHandler keys;
    DumpView view(model, keys);
    view.resize(393, 113);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    // Bytes the edits start from, put there before anything is recorded: an erase has digits to
    // erase, and a pair in lower case (as an Intel HEX file writes it) must come back as it was.
    model.putDumpByte(0, 0x11);
    model.putDumpByte(1, 0x22);
    if (script == Script::TypingOverLowerCase)
        model.putPairDigits(0, 'a', 'b');
    model.putDumpByte(1, 0xFF);
    model.setCaret(100);
    const QByteArray before = model.text();

    run(script, view);
    QStringList texts;
    for (int index = 0; index < view.undoStack().count(); ++index)
        texts += view.undoStack().text(index);
    QCOMPARE(texts, steps);
    QCOMPARE(changedBytes(model), bytes);
    const QByteArray after = model.text();
    const int caretAfter = model.caret();

    while (view.undoStack().canUndo())
        view.undoStack().undo();
    QCOMPARE(model.text(), before);
    QVERIFY(dumpInvariantFault(model, 512).isEmpty());

    while (view.undoStack().canRedo())
        view.undoStack().redo();
    QCOMPARE(model.text(), after);
    QCOMPARE(model.caret(), caretAfter);
}

void DumpUndoTest::undoneTypingDoesNotMergeWithTheStepBefore()
{
    DumpText model(32);
    DumpKeyHandler keys;
    DumpView view(model, keys);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    model.setCaret(6);

    QTest::keyClicks(&view, "12");
    // Another edit that leaves the caret where typing stopped, then undone: the caret is back
    // there and the typing step on top again, but the run has ended.
    recordDumpEdit(view.undoStack(), model, QStringLiteral("Paste"), [&] {
        (void)pasteBytes(model, 20, QByteArray("\x55"), DumpArea::Pairs);
        model.setCaret(8);
    });
    view.undoStack().undo();
    QCOMPARE(model.caret(), 8);
    QTest::keyClicks(&view, " 3");

    QCOMPARE(view.undoStack().count(), 2);
    view.undoStack().undo();
    QCOMPARE(changedBytes(model), QStringLiteral("0=12"));
    view.undoStack().undo();
    QCOMPARE(changedBytes(model), QString());
}

std::unique_ptr<QObject> makeDumpUndoTest()
{
    return std::make_unique<DumpUndoTest>();
}

#include "tst_dump_undo.moc"
