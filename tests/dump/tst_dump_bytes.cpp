// Selections as whole bytes, runs of bytes in and out of a view, and the hexadecimal text that
// the clipboard and the Edit menu's questions carry.
#include "dump_bytes.h"
#include "dump_invariants.h"
#include "dump_selection.h"
#include "dump_text.h"

#include <QTest>

Q_DECLARE_METATYPE(DumpArea)

class DumpBytesTest : public QObject {
    Q_OBJECT

private slots:
    void selectionCoversWholeBytes_data();
    void selectionCoversWholeBytes();
    void selectingBytesShowsThemInOneArea();
    void readingHexText_data();
    void readingHexText();
    void hexTextRoundTripsEveryValue();
    void readingHexNumbers_data();
    void readingHexNumbers();
    void pasteOverwritesAndStopsAtTheEnd_data();
    void pasteOverwritesAndStopsAtTheEnd();
    void fillKeepsTheSelection();
};

// Positions count characters of the dump text, and anchor and caret stand between characters. With
// eight bytes to a line, a line takes 46 positions: the pair of byte 0 is at 6, that of byte 1 at
// 9, and the character cells run from 36 to 43. From 6 to 7 is thus just the first digit of byte
// 0.
void DumpBytesTest::selectionCoversWholeBytes_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<DumpArea>("area");

    QTest::newRow("nothing selected") << 6 << 6 << 0 << 0 << DumpArea::Pairs;
    QTest::newRow("one Shift+Right from a pair takes its byte")
        << 6 << 7 << 0 << 1 << DumpArea::Pairs;
    // Covers positions 6 to 9: both digits of byte 0, the separator and the first digit of byte 1.
    // Half a pair counts as a whole byte.
    QTest::newRow("ending on a second digit takes that byte")
        << 6 << 10 << 0 << 2 << DumpArea::Pairs;
    // Position 8 is the separator after byte 0, so the range holds the digits of byte 1 at 9 and
    // 10 and the separator at 11.
    QTest::newRow("starting on a separator begins with the next byte")
        << 8 << 12 << 1 << 1 << DumpArea::Pairs;
    // 55 is 46 + 9, the pair of byte 9. The caret stands before it, so bytes 1 to 8 are taken.
    QTest::newRow("down one line from a pair: eight bytes") << 9 << 55 << 1 << 8 << DumpArea::Pairs;
    QTest::newRow("character cells") << 36 << 40 << 0 << 4 << DumpArea::Characters;
    QTest::newRow("character cells, dragged backwards")
        << 40 << 36 << 0 << 4 << DumpArea::Characters;
    // Bytes 2 to 7 come from the cells of the first line, 8 and 9 from the pairs before position
    // 58 in the second. The area is the one the anchor is in.
    QTest::newRow("begun in the characters, ended in the next line's pairs")
        << 38 << 46 + 12 << 2 << 8 << DumpArea::Characters;
    QTest::newRow("the address only") << 0 << 4 << 0 << 0 << DumpArea::Pairs;
    QTest::newRow("the whole data memory")
        << 6 << DumpLayout().pairPosition(511) + 2 << 0 << 512 << DumpArea::Pairs;
    // The text of 512 bytes has 64 lines and ends at 63 * 46 + 44 = 2942, right after the cell of
    // byte 511.
    QTest::newRow("to the end of the text")
        << DumpLayout().cellPosition(510) << 2942 << 510 << 2 << DumpArea::Characters;
}

void DumpBytesTest::selectionCoversWholeBytes()
{
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(DumpArea, area);

    DumpText view(512);
    // The length is signed: a drag from 40 back to 36 gives -4 and leaves the caret before the
    // anchor.
    view.setSelection(anchor, caret - anchor);
    const ByteRange selected = selectedBytes(view);
    QCOMPARE(selected.count, count);
    // A range of no bytes may start anywhere, so its first byte is not compared.
    if (count > 0)
        QCOMPARE(selected.first, first);
    QCOMPARE(selectionArea(view), area);
}

void DumpBytesTest::selectingBytesShowsThemInOneArea()
{
    DumpText view(32);
    selectBytes(view, {3, 10}, DumpArea::Characters);
    // Bytes 3 to 12: the anchor is at 39, the caret one past the cell of byte 12, at 86 + 1 = 87.
    QCOMPARE(view.anchor(), DumpLayout().cellPosition(3));
    QCOMPARE(view.caret(), DumpLayout().cellPosition(12) + 1);
    QCOMPARE(selectedBytes(view), (ByteRange{3, 10}));

    selectBytes(view, {0, 32}, DumpArea::Pairs);
    QCOMPARE(view.anchor(), 6);
    QCOMPARE(selectedBytes(view), (ByteRange{0, 32}));
    QCOMPARE(selectionArea(view), DumpArea::Pairs);
}

void DumpBytesTest::readingHexText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("offending");

    QTest::newRow("pairs") << "12 34 AB" << true << QByteArray("\x12\x34\xAB") << "";
    QTest::newRow("lower case, lines") << "ab cd\r\n0f\n"
                                       << true << QByteArray("\xAB\xCD\x0F") << "";
    QTest::newRow("C array") << "0x12, 0x34,0xab" << true << QByteArray("\x12\x34\xAB") << "";
    // After 0x a single digit makes a byte. Without the prefix, as in the row "odd digit", a
    // single digit is refused.
    QTest::newRow("0x with one digit") << "0x5 0X0A" << true << QByteArray("\x05\x0A") << "";
    QTest::newRow("run of pairs") << "1234AB" << true << QByteArray("\x12\x34\xAB") << "";
    QTest::newRow("odd digit") << "12 3" << false << QByteArray() << "3";
    // A refusal gives no bytes, not even the 12 read before the fault, and names the piece that
    // did not fit.
    QTest::newRow("not hexadecimal") << "12 G4 56" << false << QByteArray() << "G4";
    QTest::newRow("a dump line") << "0000: 12 34" << false << QByteArray() << "0000:";
    QTest::newRow("prefix alone") << "0x" << false << QByteArray() << "0x";
    QTest::newRow("Cyrillic") << QStringLiteral("12 АВ") << false << QByteArray()
                              << QStringLiteral("АВ");
    // Text without any byte is refused as well, but there is no piece to name.
    QTest::newRow("empty") << "" << false << QByteArray() << "";
    QTest::newRow("separators only") << " ,\n, " << false << QByteArray() << "";
}

void DumpBytesTest::readingHexText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, offending);

    const HexTextReading reading = readHexText(text);
    QCOMPARE(reading.ok, ok);
    QCOMPARE(reading.bytes, bytes);
    QCOMPARE(reading.offending, offending);
}

void DumpBytesTest::hexTextRoundTripsEveryValue()
{
    QByteArray all;
    for (int value = 0; value < 256; ++value)
        all.append(static_cast<char>(value));
    const QString text = hexTextOf(all);
    const QStringList lines = text.split(u'\n');
    // Sixteen bytes go to a line, with a newline between lines and none at the end; that is why
    // the 17 bytes below give one newline.
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines.first(), QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
    QCOMPARE(readHexText(text).bytes, all);
    QCOMPARE(hexTextOf(QByteArray(17, '\xFF')).count(u'\n'), 1);
}

void DumpBytesTest::readingHexNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value"); // -1: not a number

    QTest::newRow("digits") << "1F0" << qint64(0x1F0);
    QTest::newRow("0x and spaces") << " 0x1f0 " << qint64(0x1F0);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("large") << "FFFFFFFF" << qint64(0xFFFFFFFF);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("prefix alone") << "0x" << qint64(-1);
    // The text -1 has to give no number at all; the -1 in the column says so and is not the value
    // read.
    QTest::newRow("sign") << "-1" << qint64(-1);
    QTest::newRow("space inside") << "1 F" << qint64(-1);
    QTest::newRow("letter") << "1G" << qint64(-1);
}

void DumpBytesTest::readingHexNumbers()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);

    const std::optional<std::uint64_t> number = readHexNumber(text);
    QCOMPARE(number.has_value(), value >= 0);
    if (number)
        QCOMPARE(static_cast<qint64>(*number), value);
}

void DumpBytesTest::pasteOverwritesAndStopsAtTheEnd_data()
{
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<int>("first");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<DumpArea>("area");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("caret");

    // Bytes 6 and 7 end the first line, 8 and 9 begin the second. The caret lands on the pair of
    // byte 10, at 58.
    QTest::newRow("across a line end") << 512 << 6 << QByteArray("\x01\x02\x03\x04")
                                       << DumpArea::Pairs << 4 << DumpLayout().pairPosition(10);
    QTest::newRow("characters, a full stop is a byte")
        << 32 << 0 << QByteArray("a.b") << DumpArea::Characters << 3
        << DumpLayout().cellPosition(3);
    // From 510 there is room for two of the five values, so three are dropped. With no next pair
    // to go to, the caret stops behind the last digit.
    QTest::newRow("past the end") << 512 << 510 << QByteArray("\x11\x22\x33\x44\x55")
                                  << DumpArea::Pairs << 2 << DumpLayout().pairPosition(511) + 2;
    // Byte 32 is one past the last, so nothing is written and the caret goes to the end of the
    // text, 3 * 46 + 44 = 182.
    QTest::newRow("at the end") << 32 << 32 << QByteArray("\x11") << DumpArea::Characters << 0
                                << 182;
}

void DumpBytesTest::pasteOverwritesAndStopsAtTheEnd()
{
    QFETCH(int, byteCount);
    QFETCH(int, first);
    QFETCH(QByteArray, values);
    QFETCH(DumpArea, area);
    QFETCH(int, written);
    QFETCH(int, caret);

    DumpText view(byteCount);
    // Position 0 is not an expected caret in any row, so the check below shows that the paste
    // moved it.
    view.setCaret(0);
    const PasteOutcome outcome = pasteBytes(view, first, values, area);
    QCOMPARE(outcome.written, written);
    QCOMPARE(outcome.dropped, values.size() - written);
    QCOMPARE(bytesOf(view, {first, written}), values.left(written));
    // A new view holds 0xFF throughout, so this shows that the bytes in front of the paste are
    // untouched.
    QCOMPARE(bytesOf(view, {0, first}), QByteArray(first, '\xFF'));
    QCOMPARE(view.caret(), caret);
    QCOMPARE(view.selectionLength(), 0);
    QVERIFY(dumpInvariantFault(view, byteCount).isEmpty());
}

void DumpBytesTest::fillKeepsTheSelection()
{
    DumpText view(32);
    view.setSelection(40, -4); // anchor 40, caret 36: bytes 0 to 3 in the character area
    fillBytes(view, selectedBytes(view), 0x41);
    // Reads one byte more than was filled: byte 4 has to keep its 0xFF.
    QCOMPARE(bytesOf(view, {0, 5}), QByteArray("AAAA\xFF"));
    QCOMPARE(view.anchor(), 40);
    QCOMPARE(view.caret(), 36);
    QVERIFY(dumpInvariantFault(view, 32).isEmpty());
}

std::unique_ptr<QObject> makeDumpBytesTest()
{
    return std::make_unique<DumpBytesTest>();
}

#include "tst_dump_bytes.moc"
