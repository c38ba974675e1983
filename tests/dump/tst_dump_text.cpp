/*
 * Tests the text behind a dump view: lines made of an address, eight hexadecimal pairs and eight
 * character cells, joined by CR LF. The tests write through putDumpByte, putPairDigits or the fill
 * functions, then compare text, caret and selection with positions worked out by hand. Others
 * check the cp1251 conversions in both directions and the glyph chosen for a cell's code. A slot
 * ending in _data fills the table for the slot of the same name, which Qt Test runs once per row,
 * and no test relies on another having run.
 */
#include "cp1251.h"
#include "dump_fill.h"
#include "dump_glyph.h"
#include "dump_text.h"

#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <memory>

namespace {

// Spells the line out without DumpLayout, so the layout is checked against an independent model.
// The columns add up to 6 for the address, 23 for the pairs, 7 for the divider and 8 cells, 44 in
// all. The line break is left to the caller because the last line has none.
QByteArray blankLine(int address)
{
    // The address is padded to four digits: 0x1F8 becomes "1F8", then "01F8". The cells hold the
    // raw code 0xFF, one byte each, not the letter F.
    return QByteArray::number(address, 16).toUpper().rightJustified(4, '0')
        + ": FF FF FF FF FF FF FF FF   |   " + QByteArray(8, '\xFF');
}

} // namespace

class DumpTextTest : public QObject {
    Q_OBJECT

private slots:
    void fillBuildsTheBlankLayout_data();
    void fillBuildsTheBlankLayout();
    void fillOperationsFillAllThreeViews();
    void byteLivesAtItsPositions_data();
    void byteLivesAtItsPositions();
    void putDumpByteWritesPairAndCharacter_data();
    void putDumpByteWritesPairAndCharacter();
    void getDumpByteReadsEitherCase_data();
    void getDumpByteReadsEitherCase();
    void cp1251RoundTripsEveryAssignedCode();
    void cp1251KnownCharacters_data();
    void cp1251KnownCharacters();
    void cp1251HasNoCodeForForeignCharacters_data();
    void cp1251HasNoCodeForForeignCharacters();
    void cp1251AgreesWithTheSystemCodec();
    void glyphOfACharacterCell_data();
    void glyphOfACharacterCell();
    void onlyUndrawableCodesShowThePlaceholder();
};

void DumpTextTest::fillBuildsTheBlankLayout_data()
{
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("lines");
    // The length is 44 characters a line plus two for each break between lines: 64 * 44 + 63 * 2 =
    // 2942, and for the scratchpad 4 * 44 + 3 * 2 = 182.
    QTest::newRow("data memory") << 512 << 2942 << 64;
    QTest::newRow("scratchpad") << 32 << 182 << 4;
}

void DumpTextTest::fillBuildsTheBlankLayout()
{
    QFETCH(int, byteCount);
    QFETCH(int, length);
    QFETCH(int, lines);

    DumpText view(byteCount);
    QCOMPARE(view.length(), length);
    QCOMPARE(view.lineCount(), lines);
    QByteArray expected;
    for (int line = 0; line < lines; ++line)
        expected += blankLine(line * 8) + (line + 1 < lines ? "\r\n" : "");
    QCOMPARE(view.text(), expected);
    QVERIFY(!view.text().endsWith('\n'));
    // A new view has its caret behind the last character, not at 0, and nothing selected.
    QCOMPARE(view.caret(), length);
    QCOMPARE(view.selectionLength(), 0);
}

void DumpTextTest::fillOperationsFillAllThreeViews()
{
    DumpText first(0);
    DumpText second(0);
    DumpText third(0);
    // The second view starts with a different size and a changed byte while the other two are
    // empty, so the fill has to both grow a view and wipe what it held.
    second.fill(32);
    second.putDumpByte(3, 0x12);
    fillDataMemoryViews(first, second, third, 512);
    for (const DumpText *view : {&first, &second, &third}) {
        QCOMPARE(view->length(), 2942);
        QVERIFY(view->text().startsWith(blankLine(0)));
        // 0x1F8 is 504, or 63 * 8, the address of the last of 64 lines. Ending with exactly this
        // line also rules out a trailing line break.
        QVERIFY(view->text().endsWith(blankLine(0x1F8)));
        QCOMPARE(view->caret(), 2942);
    }
    // The same views now shrink from 512 bytes to 32, and nothing of the longer text may remain.
    fillScratchpadViews(first, second, third, 32);
    for (const DumpText *view : {&first, &second, &third}) {
        QCOMPARE(view->text(), DumpText(32).text());
        QCOMPARE(view->caret(), 182);
    }
}

void DumpTextTest::byteLivesAtItsPositions_data()
{
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("cell");
    // A line takes 46 positions with its CR LF, so byte b has its pair at b / 8 * 46 + 6 + b % 8 *
    // 3 and its cell at b / 8 * 46 + 36 + b % 8. For byte 511 that gives 2898 + 27 = 2925 and 2898
    // + 43 = 2941.
    QTest::newRow("byte 0") << 512 << 0 << 6 << 36;
    QTest::newRow("byte 7") << 512 << 7 << 27 << 43;
    QTest::newRow("byte 8") << 512 << 8 << 52 << 82;
    QTest::newRow("byte 511, the end of the text") << 512 << 511 << 2925 << 2941;
    QTest::newRow("scratchpad byte 31") << 32 << 31 << 165 << 181;
}

void DumpTextTest::byteLivesAtItsPositions()
{
    QFETCH(int, byteCount);
    QFETCH(int, byte);
    QFETCH(int, pair);
    QFETCH(int, cell);

    QCOMPARE(DumpLayout().pairPosition(byte), pair);
    QCOMPARE(DumpLayout().cellPosition(byte), cell);

    // Storing the byte touches exactly its pair and its character cell.
    DumpText view(byteCount);
    const QByteArray before = view.text();
    // The value must differ from the blank FF in both digits and in the cell, or the set of
    // changed positions would come out short: 0x4F, for one, would leave the low digit as it was.
    view.putDumpByte(byte, 0x41);
    QSet<int> changed;
    for (int position = 0; position < view.length(); ++position) {
        if (view.text().at(position) != before.at(position))
            changed.insert(position);
    }
    QCOMPARE(changed, (QSet<int>{pair, pair + 1, cell}));
    QCOMPARE(view.getDumpByte(byte), std::uint8_t{0x41});
}

void DumpTextTest::putDumpByteWritesPairAndCharacter_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("pair");
    QTest::addColumn<int>("character");
    // The pair keeps the real value while the cell stores 31 for values below 32. A raw 0x0D in a
    // cell would otherwise look like part of a line break.
    QTest::newRow("0x0D, a line break value") << 0x0D << QByteArray("0D") << 31;
    QTest::newRow("0x00") << 0x00 << QByteArray("00") << 31;
    QTest::newRow("0x1E") << 0x1E << QByteArray("1E") << 31;
    QTest::newRow("0x1F") << 0x1F << QByteArray("1F") << 31;
    QTest::newRow("0x20, a space") << 0x20 << QByteArray("20") << 0x20;
    QTest::newRow("0x41, A") << 0x41 << QByteArray("41") << 0x41;
    QTest::newRow("0xFF, я") << 0xFF << QByteArray("FF") << 0xFF;
    // Catches a sign extension: read through a signed char, this cell would give -128 instead of
    // 128.
    QTest::newRow("0x80, unsigned") << 0x80 << QByteArray("80") << 0x80;
    QTest::newRow("0x98, unassigned") << 0x98 << QByteArray("98") << 0x98;
}

void DumpTextTest::putDumpByteWritesPairAndCharacter()
{
    QFETCH(int, value);
    QFETCH(QByteArray, pair);
    QFETCH(int, character);

    DumpText view(512);
    // A selection elsewhere is set first to show that a write drops it and moves the caret behind
    // the written pair, here from 100 to 55 + 2 = 57.
    view.setSelection(100, 20);
    view.putDumpByte(9, static_cast<std::uint8_t>(value));
    QCOMPARE(view.text().mid(DumpLayout().pairPosition(9), 2), pair);
    QCOMPARE(int(view.at(DumpLayout().cellPosition(9))), character);
    QCOMPARE(view.length(), 2942);
    QCOMPARE(view.caret(), DumpLayout().pairPosition(9) + 2);
    QCOMPARE(view.selectionLength(), 0);

    // Reading is a query: the caret and a selection stay where they are.
    view.setSelection(100, 20);
    QCOMPARE(int(view.getDumpByte(9)), value);
    QCOMPARE(view.selectionStart(), 100);
    QCOMPARE(view.selectionLength(), 20);
}

void DumpTextTest::getDumpByteReadsEitherCase_data()
{
    QTest::addColumn<char>("high");
    QTest::addColumn<char>("low");
    QTest::addColumn<int>("value");
    QTest::newRow("a5") << 'a' << '5' << 0xA5;
    QTest::newRow("A5") << 'A' << '5' << 0xA5;
    QTest::newRow("fE") << 'f' << 'E' << 0xFE;
    QTest::newRow("0c") << '0' << 'c' << 0x0C;
}

void DumpTextTest::getDumpByteReadsEitherCase()
{
    QFETCH(char, high);
    QFETCH(char, low);
    QFETCH(int, value);

    DumpText view(32);
    // The digits are stored in the case given, yet the byte's value and its character cell follow
    // them. "0c" stays lower case in the text, reads as 12, and its cell gets displayChar(12).
    view.putPairDigits(31, high, low);
    QCOMPARE(view.pairText(31), (std::array<char, 2>{high, low}));
    QCOMPARE(int(view.getDumpByte(31)), value);
    QCOMPARE(view.at(DumpLayout().cellPosition(31)), displayChar(static_cast<std::uint8_t>(value)));
}

// Walks the codes in one direction and straight back, so the two conversions must be exact
// inverses on the 255 assigned codes.
void DumpTextTest::cp1251RoundTripsEveryAssignedCode()
{
    QSet<char16_t> seen;
    for (int code = 0; code < 256; ++code) {
        if (code == 0x98)
            continue;
        const QChar character = unicodeOfCp1251(static_cast<std::uint8_t>(code));
        QVERIFY2(character != QChar::ReplacementCharacter, qPrintable(QString::number(code, 16)));
        // Two codes sharing one character could not both be converted back, so a repeat is
        // reported at the second code.
        QVERIFY2(!seen.contains(character.unicode()), qPrintable(QString::number(code, 16)));
        seen.insert(character.unicode());
        const auto back = cp1251OfUnicode(character);
        QVERIFY2(back.has_value(), qPrintable(QString::number(code, 16)));
        QCOMPARE(int(*back), code);
    }
    // 0x98 has no character, and no character has the code 0x98.
    QCOMPARE(unicodeOfCp1251(0x98), QChar(QChar::ReplacementCharacter));
    QVERIFY(!cp1251OfUnicode(QChar(QChar::ReplacementCharacter)).has_value());
    QVERIFY(!cp1251OfUnicode(char32_t{0x98}).has_value());
}

void DumpTextTest::cp1251KnownCharacters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("character");
    QTest::newRow("A") << 0x41 << QStringLiteral("A");
    QTest::newRow("unit separator") << 0x1F << QString(QChar(0x1F));
    QTest::newRow("Ђ") << 0x80 << QStringLiteral("Ђ");
    QTest::newRow("€") << 0x88 << QStringLiteral("€");
    QTest::newRow("™") << 0x99 << QStringLiteral("™");
    QTest::newRow("no-break space") << 0xA0 << QString(QChar(0xA0));
    QTest::newRow("Ё") << 0xA8 << QStringLiteral("Ё");
    QTest::newRow("Ї") << 0xAF << QStringLiteral("Ї");
    QTest::newRow("ё") << 0xB8 << QStringLiteral("ё");
    QTest::newRow("№") << 0xB9 << QStringLiteral("№");
    QTest::newRow("А") << 0xC0 << QStringLiteral("А");
    QTest::newRow("Ж") << 0xC6 << QStringLiteral("Ж");
    QTest::newRow("ч") << 0xF7 << QStringLiteral("ч");
    QTest::newRow("я") << 0xFF << QStringLiteral("я");
}

void DumpTextTest::cp1251KnownCharacters()
{
    QFETCH(int, code);
    QFETCH(QString, character);
    QCOMPARE(QString(unicodeOfCp1251(static_cast<std::uint8_t>(code))), character);
    const auto back = cp1251OfUnicode(character.at(0));
    QVERIFY(back.has_value());
    QCOMPARE(int(*back), code);
}

void DumpTextTest::cp1251HasNoCodeForForeignCharacters_data()
{
    QTest::addColumn<uint>("character");
    QTest::newRow("ä") << uint(0x00E4);
    QTest::newRow("Greek alpha") << uint(0x03B1);
    QTest::newRow("C1 control 0x98") << uint(0x0098);
    // Above 0xFFFF, so it does not fit a QChar and has to go in as char32_t. Cut to 16 bits it
    // would turn into a different character, 0xF600.
    QTest::newRow("emoji beyond the BMP") << uint(0x1F600);
    // The letters from А to я are contiguous in Unicode and end at U+044F, so this row tests the
    // upper bound of that range.
    QTest::newRow("just past я") << uint(0x0450);
}

void DumpTextTest::cp1251HasNoCodeForForeignCharacters()
{
    QFETCH(uint, character);
    QVERIFY(!cp1251OfUnicode(static_cast<char32_t>(character)).has_value());
}

void DumpTextTest::cp1251AgreesWithTheSystemCodec()
{
    QStringDecoder decoder("windows-1251");
    if (!decoder.isValid())
        QSKIP("Qt was built without a windows-1251 codec");
    // Starts at 0x80 because the codes below it are plain ASCII in windows-1251; the upper half is
    // where a conversion table can differ.
    for (int code = 0x80; code < 0x100; ++code) {
        if (code == 0x98) // left unassigned here; some codecs pass it through as U+0098
            continue;
        const QString decoded = decoder.decode(QByteArray(1, static_cast<char>(code)));
        QCOMPARE(QString(unicodeOfCp1251(static_cast<std::uint8_t>(code))), decoded);
    }
}

// The two glyph columns differ only for DEL, which dumpGlyph passes through and terminalGlyph
// replaces. The rows beside 0x7F and 0x98 make sure that the replacement does not spill over to
// neighbouring codes.
void DumpTextTest::glyphOfACharacterCell_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QChar>("glyph");
    QTest::addColumn<QChar>("onTerminal");
    const QChar placeholder(PlaceholderGlyph);
    QTest::newRow("31, every value 0 to 30") << 31 << placeholder << placeholder;
    QTest::newRow("DEL, a control character on a terminal")
        << 0x7F << QChar(u'\x7F') << placeholder;
    QTest::newRow("0x98, unassigned") << 0x98 << placeholder << placeholder;
    QTest::newRow("space") << 0x20 << QChar(u' ') << QChar(u' ');
    QTest::newRow("tilde, before DEL") << 0x7E << QChar(u'~') << QChar(u'~');
    QTest::newRow("0x97, before 0x98") << 0x97 << QChar(u'\u2014') << QChar(u'\u2014');
    QTest::newRow("Cyrillic Zhe") << 0xC6 << QChar(u'Ж') << QChar(u'Ж');
    QTest::newRow("0xFF, the erased byte") << 0xFF << QChar(u'я') << QChar(u'я');
}

void DumpTextTest::glyphOfACharacterCell()
{
    QFETCH(int, code);
    QFETCH(QChar, glyph);
    QFETCH(QChar, onTerminal);
    QCOMPARE(dumpGlyph(static_cast<std::uint8_t>(code)), glyph);
    QCOMPARE(terminalGlyph(static_cast<std::uint8_t>(code)), onTerminal);
}

void DumpTextTest::onlyUndrawableCodesShowThePlaceholder()
{
    // A character cell holds displayChar of its byte, so the codes 0 to 30 never reach it.
    QList<int> placeholders;
    for (int value = 0; value < 256; ++value) {
        const std::uint8_t code = displayChar(static_cast<std::uint8_t>(value));
        // The values 0 to 31 all arrive here as 31, so the contains check keeps it to one entry.
        // As the values rise, 0x98 can only come second, which fixes the order of the expected
        // list.
        if (isPlaceholderCode(code) && !placeholders.contains(code))
            placeholders << code;
        // Ties the two functions together: a code counts as a placeholder code exactly when
        // dumpGlyph draws the placeholder for it.
        QCOMPARE(dumpGlyph(code) == QChar(PlaceholderGlyph), isPlaceholderCode(code));
    }
    QCOMPARE(placeholders, (QList<int>{31, 0x98}));
}

// Hands the test class out through its base type, so that the caller needs no declaration of
// DumpTextTest.
std::unique_ptr<QObject> makeDumpTextTest()
{
    return std::make_unique<DumpTextTest>();
}

#include "tst_dump_text.moc"
