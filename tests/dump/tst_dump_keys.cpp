/*
 * Plays keys into a DumpText through a DumpKeyHandler and compares the resulting bytes, text,
 * caret and selection with tables of expected values. One table calls the cell-writing function
 * directly, so writing a digit or cell is checked apart from the caret's advance. Another spells
 * whole key sequences as strings, which play() turns into keystrokes. A third test watches the
 * erase flag between key-down and key-press, and a last one sends seeded random keys and checks
 * that the text stays well formed. Each row builds its own view, and the tests that play keys
 * build a new handler too, so nothing carries over from row to row.
 */
#include "cp1251.h"
#include "dump_invariants.h"
#include "dump_keys.h"
#include "dump_text.h"

#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Backspace reaches the handler in two forms: as a named key, which moves the caret, and as this
// character code, which then does the erasing where the caret has landed.
constexpr std::uint8_t Backspace = 8;

// "0=12 511=A5": byte index (decimal) = value (hexadecimal).
QMap<int, int> byteList(const QString &text)
{
    // An empty text gives an empty map, which the key tests read as "all bytes are 0xFF". Items
    // must contain '=', because both halves are read without a check, and a repeated index keeps
    // its last value.
    QMap<int, int> bytes;
    for (const QString &item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'=');
        bytes.insert(parts.at(0).toInt(), parts.at(1).toInt(nullptr, 16));
    }
    return bytes;
}

// Stores the listed bytes in the view before the keys are played; bytes not listed keep the 0xFF
// of a new view. "511=12" stores 0x12 in byte 511.
void putBytes(DumpText &view, const QString &text)
{
    const QMap<int, int> bytes = byteList(text);
    for (auto it = bytes.begin(); it != bytes.end(); ++it)
        view.putDumpByte(it.key(), static_cast<std::uint8_t>(it.value()));
}

// Plays keystrokes as a view delivers them. Plain characters are typed (any character of code
// page 1251); named keys stand in angle brackets: <BS> <DEL> <LEFT> <RIGHT> <UP> <DOWN> <ENTER>
// <HOME> <END> <PGUP> <PGDN> <INS> <ESC>, and <S-LEFT> and the like with Shift held.
void play(DumpKeyHandler &keys, DumpText &view, const QString &sequence)
{
    // Each name maps to the key and the character that comes with it. An empty array means that no
    // character follows, as for the arrows and Delete. Enter and Escape are Other with a
    // character, so only their code tells them from ordinary typing.
    static const QMap<QString, std::pair<DumpKey, QByteArray>> named = {
        {QStringLiteral("BS"), {DumpKey::Backspace, QByteArray(1, Backspace)}},
        {QStringLiteral("DEL"), {DumpKey::Delete, {}}},
        {QStringLiteral("LEFT"), {DumpKey::Left, {}}},
        {QStringLiteral("RIGHT"), {DumpKey::Right, {}}},
        {QStringLiteral("UP"), {DumpKey::Up, {}}},
        {QStringLiteral("DOWN"), {DumpKey::Down, {}}},
        {QStringLiteral("ENTER"), {DumpKey::Other, QByteArray(1, '\r')}},
        {QStringLiteral("ESC"), {DumpKey::Other, QByteArray(1, '\x1B')}},
        {QStringLiteral("HOME"), {DumpKey::Other, {}}},
        {QStringLiteral("END"), {DumpKey::Other, {}}},
        {QStringLiteral("PGUP"), {DumpKey::Other, {}}},
        {QStringLiteral("PGDN"), {DumpKey::Other, {}}},
        {QStringLiteral("INS"), {DumpKey::Other, {}}},
    };
    // The bracketed form comes first in the alternation, otherwise '<' would match as a typed
    // character. Only capitals form a name: "<S-LEFT>" gives "S-" in group 1 and "LEFT" in group
    // 2, and "<BS>3" is one named key followed by a typed 3.
    static const QRegularExpression token(QStringLiteral("<(S-)?([A-Z]+)>|."));
    for (const auto &match : token.globalMatch(sequence)) {
        if (match.capturedLength(2) > 0) {
            // The lookup reports no miss: a name that is absent from the table yields a default
            // pair, so new names have to be added there first.
            const auto key = named.value(match.captured(2));
            keys.keystroke(view, key.first, key.second, match.capturedLength(1) > 0);
            continue;
        }
        // The handler takes single-byte codes, so the character is converted first; Ж becomes
        // 0xC6. A failed check here normally returns from play() alone, and the calling test goes
        // on to its own comparisons.
        const auto code = cp1251OfUnicode(match.captured(0).at(0));
        QVERIFY(code.has_value());
        keys.keystroke(view, DumpKey::Other, QByteArray(1, static_cast<char>(*code)));
    }
}

} // namespace

// The class is defined in a .cpp file, so the moc output for Q_OBJECT has to be included at the
// end, after the definition.
class DumpKeysTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds a table by name: the slot with the suffix _data runs first, and its rows are
    // fed one by one to the slot without the suffix. Renaming one of the two alone would leave the
    // test without its rows.
    void updateDumpCell_data();
    void updateDumpCell();
    void keySequences_data();
    void keySequences();
    void eraseFlagLivesFromBackspaceToTheNextKey();
    void randomKeystrokesKeepTheLayout_data();
    void randomKeystrokesKeepTheLayout();
};

// The rows go through digit columns, then character cells, then the columns that belong to no
// byte.
void DumpKeysTest::updateDumpCell_data()
{
    // Every case works on line 1 (bytes 8 to 15, positions 46 to 91), so that the line's own
    // offset counts; `column` is the column within the line.
    QTest::addColumn<int>("start"); // value of byte 8 before
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("erase");
    QTest::addColumn<QByteArray>("pair"); // byte 8's pair after; empty: the text is unchanged
    QTest::addColumn<int>("character"); // byte 8's character cell after

    QTest::newRow("a on the first digit")
        << 0xFF << 6 << int('a') << false << QByteArray("AF") << 0xAF;
    // The cell does not repeat control values: 0x0F, 0x1C and 0x01 are all shown as 31 while the
    // pair keeps the real value. Code 0x98 further down is shown as itself.
    QTest::newRow("0 on the first digit")
        << 0xFF << 6 << int('0') << false << QByteArray("0F") << 31;
    QTest::newRow("7 on the second digit")
        << 0xFF << 7 << int('7') << false << QByteArray("F7") << 0xF7;
    QTest::newRow("c on the second digit of 0x10")
        << 0x10 << 7 << int('c') << false << QByteArray("1C") << 31;
    // A code that is no hexadecimal digit must leave a digit column alone, including the
    // selection. The last column is a dummy in such rows, since an empty pair ends the comparison
    // early.
    QTest::newRow("g on a digit") << 0xFF << 6 << int('g') << false << QByteArray() << 0;
    QTest::newRow("x on a digit") << 0xFF << 7 << int('x') << false << QByteArray() << 0;
    QTest::newRow("space on a digit") << 0xFF << 6 << int(' ') << false << QByteArray() << 0;
    QTest::newRow("code 0 on a digit") << 0xFF << 6 << 0 << false << QByteArray() << 0;
    QTest::newRow("Cyrillic on a digit") << 0xFF << 6 << 0xC0 << false << QByteArray() << 0;
    // Code 46, the dot, is what erases here, and erasing a digit means setting it to F. On A5 the
    // high digit gives F5 and the low digit gives AF.
    QTest::newRow("Delete on the first digit of A5")
        << 0xA5 << 6 << 46 << false << QByteArray("F5") << 0xF5;
    QTest::newRow("dot on the second digit of A5")
        << 0xA5 << 7 << int('.') << false << QByteArray("AF") << 0xAF;
    // The erase flag overrides the code: '3' on the low digit of 12 would give 13, but with the
    // flag set the digit becomes F and the result is 1F.
    QTest::newRow("erase with a digit") << 0x12 << 7 << int('3') << true << QByteArray("1F") << 31;
    QTest::newRow("erase with Backspace")
        << 0x12 << 6 << int(Backspace) << true << QByteArray("F2") << 0xF2;
    // A character cell takes the whole code as the byte's value, so one key changes both digits of
    // the pair: 'A' turns FF into 41.
    QTest::newRow("A into a character cell")
        << 0xFF << 36 << int('A') << false << QByteArray("41") << 0x41;
    QTest::newRow("Ж into a character cell")
        << 0xFF << 36 << 0xC6 << false << QByteArray("C6") << 0xC6;
    QTest::newRow("control code 1 into a character cell")
        << 0xFF << 36 << 1 << false << QByteArray("01") << 31;
    QTest::newRow("0x98 into a character cell")
        << 0xFF << 36 << 0x98 << false << QByteArray("98") << 0x98;
    // Erasing in a cell clears the whole byte to FF. Code 46 erases here as well, so 0x2E cannot
    // be entered through a character cell.
    QTest::newRow("Delete on a character cell")
        << 0x41 << 36 << 46 << false << QByteArray("FF") << 0xFF;
    QTest::newRow("erase on a character cell")
        << 0x41 << 36 << int('Z') << true << QByteArray("FF") << 0xFF;
    // These columns are the address, the colon, the spaces between pairs, the bar with its spaces,
    // and the line end. '5' is a valid digit and a valid character, so only the column can be the
    // reason for refusing it.
    for (const int column : {0, 3, 4, 5, 8, 11, 14, 17, 20, 23, 26, 29, 30, 32, 35, 44}) {
        QTest::addRow("digit 5 at column %d", column)
            << 0x41 << column << int('5') << false << QByteArray() << 0;
        QTest::addRow("erase at column %d", column)
            << 0x41 << column << 46 << true << QByteArray() << 0;
    }
}

// The call under test is written with a leading :: because this slot has the same name, and an
// unqualified call would find the slot instead of the free function.
void DumpKeysTest::updateDumpCell()
{
    QFETCH(int, start);
    QFETCH(int, column);
    QFETCH(int, code);
    QFETCH(bool, erase);
    QFETCH(QByteArray, pair);
    QFETCH(int, character);

    DumpText view(512);
    view.putDumpByte(8, static_cast<std::uint8_t>(start));
    // A selection far from byte 8 makes any caret change visible: a refused key must leave 2000
    // and 2005 as they are, and an accepted one must replace them with the written position.
    view.setSelection(2000, 5);
    const QByteArray before = view.text();
    const int position = 46 + column;

    ::updateDumpCell(view, position, static_cast<std::uint8_t>(code), erase);

    QVERIFY2(dumpInvariantFault(view, 512).isEmpty(), qPrintable(dumpInvariantFault(view, 512)));
    // An empty pair stands for a refused write. Text, anchor and caret are all compared, because
    // moving the caret without writing would also be wrong.
    if (pair.isEmpty()) {
        QCOMPARE(view.text(), before);
        QCOMPARE(view.anchor(), 2000);
        QCOMPARE(view.caret(), 2005);
        return;
    }
    QCOMPARE(view.text().mid(DumpLayout().pairPosition(8), 2), pair);
    QCOMPARE(int(view.at(DumpLayout().cellPosition(8))), character);
    // The caret ends on the written position, not behind it. Moving on is left to the key handler,
    // as the key sequences show.
    QCOMPARE(view.caret(), position);
    QCOMPARE(view.selectionLength(), 0);
    // Nothing but byte 8 changed.
    QByteArray expected = before;
    // The old text is patched in two places, the pair and the cell. Both replacements keep the
    // length, so the comparison also catches inserted or lost characters.
    expected.replace(DumpLayout().pairPosition(8), 2, pair);
    expected[DumpLayout().cellPosition(8)] = static_cast<char>(character);
    QCOMPARE(view.text(), expected);
}

void DumpKeysTest::keySequences_data()
{
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<QString>("before"); // bytes stored first
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after"); // every byte that differs from 0xFF afterwards
    // The order is reversed here: the start columns give the anchor first, the result columns give
    // the caret first. A selection from 10 to 60 is entered as 10, 60 and expected as 60, 10.
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("anchorAfter");

    // Typing.
    QTest::newRow("12 34") << 512 << "" << 6 << 6 << "12 34"
                           << "0=12 1=34" << 11 << 11;
    // A typed character on a separator is used up without being stored. From column 6, "12" fills
    // byte 0, '3' only steps over column 8, "45" fills byte 1, and '6' steps over column 11,
    // leaving the caret at 12.
    QTest::newRow("six digits in a row") << 512 << "" << 6 << 6 << "123456"
                                         << "0=12 1=45" << 12 << 12;
    QTest::newRow("eight pairs reach column 29")
        << 512 << "" << 6 << 6 << "11 22 33 44 55 66 77 88"
        << "0=11 1=22 2=33 3=44 4=55 5=66 6=77 7=88" << 29 << 29;
    QTest::newRow("column 29 jumps to the next line")
        << 512 << "" << 6 << 6 << "11 22 33 44 55 66 77 88 99"
        << "0=11 1=22 2=33 3=44 4=55 5=66 6=77 7=88 8=99" << 54 << 54;
    QTest::newRow("column 29 of line 63 jumps to line 0") << 512 << "" << 2927 << 2927 << "x"
                                                          << "" << 6 << 6;
    QTest::newRow("column 29 of scratchpad line 3 jumps to line 0") << 32 << "" << 167 << 167 << "1"
                                                                    << "" << 6 << 6;
    QTest::newRow("ABCDEFGH into the character cells")
        << 512 << "" << 36 << 36 << "ABCDEFGH"
        << "0=41 1=42 2=43 3=44 4=45 5=46 6=47 7=48" << 44 << 44;
    // The 'I' is spent on the jump from column 44 to position 82 and is not stored. Byte 8 takes
    // the next character, as the following row shows.
    QTest::newRow("column 44 jumps to the next character cells")
        << 512 << "" << 36 << 36 << "ABCDEFGHI"
        << "0=41 1=42 2=43 3=44 4=45 5=46 6=47 7=48" << 82 << 82;
    QTest::newRow("and typing goes on there")
        << 512 << "" << 36 << 36 << "ABCDEFGHIJ"
        << "0=41 1=42 2=43 3=44 4=45 5=46 6=47 7=48 8=4A" << 83 << 83;
    QTest::newRow("end of the text jumps to line 0's cells") << 512 << "" << 2942 << 2942 << "Я"
                                                             << "" << 36 << 36;
    // Only two bytes appear in the result because the dot erases the third cell to FF, which the
    // table does not list; the caret still moves on to 39.
    QTest::newRow("Cyrillic letters and a dot") << 32 << "" << 36 << 36 << "Жё."
                                                << "0=C6 1=B8" << 39 << 39;
    QTest::newRow("address and separators only move the caret") << 512 << "" << 0 << 0 << "AB:|"
                                                                << "" << 4 << 4;
    QTest::newRow("dot erases a digit") << 512 << "0=A5" << 6 << 6 << "."
                                        << "0=F5" << 7 << 7;
    // Typing replaces no selected bytes: it acts at the lower end of the selection and drops the
    // selection. Here that is position 9, byte 1's high digit, so FF becomes 7F whichever way the
    // selection runs.
    QTest::newRow("typing over a selection") << 512 << "" << 9 << 40 << "7"
                                             << "1=7F" << 10 << 10;
    QTest::newRow("typing over a backward selection") << 512 << "" << 40 << 9 << "7"
                                                      << "1=7F" << 10 << 10;
    QTest::newRow("typing with a selection starting on a separator") << 512 << "" << 8 << 20 << "7"
                                                                     << "" << 9 << 9;

    // Backspace.
    QTest::newRow("Backspace at 6 goes to line 63, column 29")
        << 512 << "511=12" << 6 << 6 << "<BS>"
        << "511=12" << 2927 << 2927;
    QTest::newRow("a second Backspace erases byte 511's low digit")
        << 512 << "511=12" << 6 << 6 << "<BS><BS>"
        << "511=1F" << 2926 << 2926;
    QTest::newRow("Backspace at 36 of a scratchpad goes to the end")
        << 32 << "31=41" << 36 << 36 << "<BS>"
        << "31=41" << 182 << 182;
    QTest::newRow("a second Backspace erases scratchpad byte 31")
        << 32 << "31=41" << 36 << 36 << "<BS><BS>"
        << "" << 181 << 181;
    QTest::newRow("Backspace at 6 of line 2 goes to line 1") << 512 << "" << 98 << 98 << "<BS>"
                                                             << "" << 75 << 75;
    // In the cells Backspace wraps to the line end, column 44, which holds no byte. From 82 it
    // lands on 44, and the last cell is erased only by the next Backspace.
    QTest::newRow("Backspace at 36 of line 1 goes to line 0's end")
        << 512 << "" << 82 << 82 << "<BS>"
        << "" << 44 << 44;
    QTest::newRow("Backspace erases the digit on its left") << 512 << "0=A5" << 8 << 8 << "<BS>"
                                                            << "0=AF" << 7 << 7;
    QTest::newRow("Backspace over a separator erases nothing") << 512 << "1=A5" << 9 << 9 << "<BS>"
                                                               << "1=A5" << 8 << 8;
    QTest::newRow("Backspace at 44 erases the last character cell")
        << 512 << "7=41" << 44 << 44 << "<BS>"
        << "" << 43 << 43;
    QTest::newRow("Backspace at a line start steps over the line end")
        << 512 << "" << 46 << 46 << "<BS>"
        << "" << 44 << 44;
    QTest::newRow("Backspace at position 0 stays") << 512 << "" << 0 << 0 << "<BS>"
                                                   << "" << 0 << 0;
    // The erase must not leak into the next key. Backspace goes from 11 to 10 and turns A5 into
    // AF, then '3' is written as a digit and gives A3.
    QTest::newRow("Backspace then a digit types again") << 512 << "1=A5" << 11 << 11 << "<BS>3"
                                                        << "1=A3" << 11 << 11;
    QTest::newRow("Backspace with a selection erases left of its start")
        << 512 << "0=A5" << 30 << 8 << "<BS>"
        << "0=AF" << 7 << 7;

    // Delete.
    QTest::newRow("Delete at 29 of line 5") << 512 << "" << 259 << 259 << "<DEL>"
                                            << "" << 282 << 282;
    QTest::newRow("Delete at the end of a data memory view") << 512 << "" << 2942 << 2942 << "<DEL>"
                                                             << "" << 36 << 36;
    QTest::newRow("Delete at 44 of line 0") << 512 << "" << 44 << 44 << "<DEL>"
                                            << "" << 82 << 82;
    QTest::newRow("Delete on A5 at column 6") << 512 << "0=A5" << 6 << 6 << "<DEL>"
                                              << "0=F5" << 7 << 7;
    QTest::newRow("Delete on a character cell") << 512 << "0=41" << 36 << 36 << "<DEL>"
                                                << "" << 37 << 37;
    QTest::newRow("Delete on the address") << 512 << "" << 2 << 2 << "<DEL>"
                                           << "" << 3 << 3;

    // Keys that do nothing.
    for (const char *key : {"<ENTER>", "<HOME>", "<END>", "<PGUP>", "<PGDN>", "<INS>", "<S-INS>"}) {
        QTest::addRow("%s changes nothing", key)
            << 512 << "0=A5" << 7 << 7 << key << "0=A5" << 7 << 7;
        QTest::addRow("%s keeps a selection", key)
            << 512 << "" << 10 << 60 << key << "" << 60 << 10;
    }
    // Escape also arrives as a plain character, but unlike Enter it is stored: its code 0x1B goes
    // into the cell like any other.
    QTest::newRow("Escape is a control value in a character cell")
        << 512 << "" << 36 << 36 << "<ESC>"
        << "0=1B" << 37 << 37;

    // The view's own caret moves.
    QTest::newRow("Right steps over the line end") << 512 << "" << 44 << 44 << "<RIGHT>"
                                                   << "" << 46 << 46;
    QTest::newRow("Left steps over the line end") << 512 << "" << 46 << 46 << "<LEFT>"
                                                  << "" << 44 << 44;
    QTest::newRow("Left at 0 stays") << 512 << "" << 0 << 0 << "<LEFT>"
                                     << "" << 0 << 0;
    QTest::newRow("Right at the end stays") << 32 << "" << 182 << 182 << "<RIGHT>"
                                            << "" << 182 << 182;
    QTest::newRow("Up keeps the column") << 512 << "" << 50 << 50 << "<UP>"
                                         << "" << 4 << 4;
    QTest::newRow("Down keeps column 44") << 512 << "" << 44 << 44 << "<DOWN>"
                                          << "" << 90 << 90;
    QTest::newRow("Up on the first line stays") << 512 << "" << 10 << 10 << "<UP>"
                                                << "" << 10 << 10;
    QTest::newRow("Down on the last line stays") << 32 << "" << 140 << 140 << "<DOWN>"
                                                 << "" << 140 << 140;
    QTest::newRow("Shift+Right selects") << 512 << "" << 6 << 6 << "<S-RIGHT><S-RIGHT>"
                                         << "" << 8 << 6;
    // Down moves 46 positions, from 6 to 52, and Left goes back to 51, while the anchor stays at
    // 6.
    QTest::newRow("Shift+Down then Shift+Left") << 512 << "" << 6 << 6 << "<S-DOWN><S-LEFT>"
                                                << "" << 51 << 6;
    QTest::newRow("Shift+Left over a line end") << 512 << "" << 46 << 46 << "<S-LEFT>"
                                                << "" << 44 << 46;
    // Without Shift, an arrow on a selection only collapses it and takes no further step: Left
    // goes to the lower end, Right to the upper one, whichever end the caret was on.
    QTest::newRow("Left collapses a selection to its start") << 512 << "" << 6 << 20 << "<LEFT>"
                                                             << "" << 6 << 6;
    QTest::newRow("Right collapses a selection to its end") << 512 << "" << 20 << 6 << "<RIGHT>"
                                                            << "" << 20 << 20;
    QTest::newRow("Shift+Delete erases and moves without selecting")
        << 512 << "0=A5" << 6 << 6 << "<S-DEL>"
        << "0=F5" << 7 << 7;
}

void DumpKeysTest::keySequences()
{
    QFETCH(int, byteCount);
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    QFETCH(int, anchorAfter);

    DumpText view(byteCount);
    putBytes(view, before);
    // The length is signed: a caret before the anchor gives a negative length and so a backward
    // selection. The check that follows makes sure the starting position was taken as given.
    view.setSelection(anchor, caret - anchor);
    QCOMPARE(view.caret(), caret);
    DumpKeyHandler handler;

    play(handler, view, keys);

    QCOMPARE(view.caret(), caretAfter);
    QCOMPARE(view.anchor(), anchorAfter);
    const QMap<int, int> expected = byteList(after);
    for (int byte = 0; byte < byteCount; ++byte) {
        const auto digits = view.pairText(byte);
        // The value is read from the two digits in the text, so the check covers what is
        // displayed: 'A' and '5' give 10 * 16 + 5 = 165. All bytes are compared, and an unlisted
        // one must be 0xFF, so a stray write anywhere fails.
        const int value = hexDigitValue(digits[0]) * 16 + hexDigitValue(digits[1]);
        QVERIFY2(value == expected.value(byte, 0xFF),
                 qPrintable(QStringLiteral("byte %1 is %2").arg(byte).arg(value, 2, 16)));
    }
    QVERIFY2(dumpInvariantFault(view, byteCount).isEmpty(),
             qPrintable(dumpInvariantFault(view, byteCount)));
}

// Calls the two halves of a keystroke separately. keyDown() returns the caret move that remains to
// be made, Left for Backspace and Right for Delete, and the flag tells the following keyPress() to
// erase instead of typing.
void DumpKeysTest::eraseFlagLivesFromBackspaceToTheNextKey()
{
    DumpText view(32);
    DumpKeyHandler handler;
    view.setCaret(10);
    QCOMPARE(handler.keyDown(view, DumpKey::Backspace), DumpKey::Left);
    QVERIFY(handler.eraseFlag());
    QCOMPARE(handler.keyDown(view, DumpKey::Other), DumpKey::None);
    QVERIFY(!handler.eraseFlag());

    // Delete has to clear the flag as any other key does, or an erase left pending by Backspace
    // would also hit the next character.
    QCOMPARE(handler.keyDown(view, DumpKey::Backspace), DumpKey::Left);
    QCOMPARE(handler.keyDown(view, DumpKey::Delete), DumpKey::Right);
    QVERIFY(!handler.eraseFlag());

    // The flag is the handler's, not the view's: a Backspace in one view and a character in
    // another is still an erase (the window only ever delivers both to the same view).
    DumpText other(512);
    // The caret of this view is not moved by the key-down, so the erase hits position 6 itself:
    // the high digit of 12 becomes F, and the caret stays there.
    other.putDumpByte(0, 0x12);
    other.setCaret(6);
    QCOMPARE(handler.keyDown(view, DumpKey::Backspace), DumpKey::Left);
    handler.keyPress(other, Backspace);
    QCOMPARE(other.pairText(0), (std::array<char, 2>{'F', '2'}));
    QCOMPARE(other.caret(), 6);
}

void DumpKeysTest::randomKeystrokesKeepTheLayout_data()
{
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<int>("sequences");
    QTest::addColumn<int>("length");
    // The small dump gets many short runs with a full check after each step. The large one gets
    // fewer, longer runs that are fully checked only at their end, because the check goes through
    // the whole text.
    QTest::newRow("scratchpad") << 32 << 2000 << 40;
    QTest::newRow("data memory") << 512 << 200 << 200;
}

void DumpKeysTest::randomKeystrokesKeepTheLayout()
{
    QFETCH(int, byteCount);
    QFETCH(int, sequences);
    QFETCH(int, length);

    static const DumpKey keys[] = {DumpKey::Backspace, DumpKey::Delete, DumpKey::Left,
                                   DumpKey::Right,     DumpKey::Up,     DumpKey::Down};
    // Mostly characters with an effect: digits in both cases, the erasing dot, a space, Enter and
    // Backspace. The array also holds a terminating zero, which the "- 1" at the draw leaves out.
    static const char favourites[] = "0123456789abcdefABCDEF. \r\x08";
    for (int sequence = 0; sequence < sequences; ++sequence) {
        // The seed is the sequence number plus one, so a run is repeatable and the seed in a
        // failure message is enough to replay it.
        QRandomGenerator random(static_cast<quint32>(sequence + 1));
        DumpText view(byteCount);
        DumpKeyHandler handler;
        // The upper bound of bounded() is exclusive, so the added 1 lets the caret start at the
        // end of the text too.
        view.setCaret(random.bounded(view.length() + 1));
        for (int step = 0; step < length; ++step) {
            // Ten equal shares: four for favourite characters, one for an arbitrary code, three
            // for named keys, one for keys without a character, and one for a click or drag.
            const int kind = random.bounded(10);
            if (kind < 4) {
                const char typed = favourites[random.bounded(int(sizeof favourites) - 1)];
                handler.keystroke(view, DumpKey::Other, QByteArray(1, typed));
            } else if (kind < 5) {
                handler.keystroke(view, DumpKey::Other,
                                  QByteArray(1, static_cast<char>(random.bounded(256))));
            } else if (kind < 8) {
                const DumpKey key = keys[random.bounded(6)];
                // Backspace needs its character as well as its key, as in play(), because the
                // character is what performs the erase; the other five keys come without one.
                const QByteArray character =
                    key == DumpKey::Backspace ? QByteArray(1, Backspace) : QByteArray();
                handler.keystroke(view, key, character, random.bounded(2) == 0);
            } else if (kind < 9) {
                handler.keystroke(view, DumpKey::Other, QByteArray()); // Home, Insert, ...
            } else {
                // A click, or a drag that selects.
                const int start = random.bounded(view.length() + 1);
                // The second draw is the caret, so the difference may be negative, which gives a
                // backward selection, or zero, which is a plain click.
                view.setSelection(start, random.bounded(view.length() + 1) - start);
            }
            const int caret = view.caret();
            // With a line length of 46, remainder 45 is the place between CR and LF, where the
            // caret must not come to rest. The end of the text passes: 182 % 46 is 44.
            QVERIFY2(caret % DumpLayout().lineLength() != DumpLayout().lineLength() - 1,
                     qPrintable(QStringLiteral("seed %1 step %2").arg(sequence + 1).arg(step)));
            if (byteCount <= 32 || step == length - 1) {
                const QString fault = dumpInvariantFault(view, byteCount);
                QVERIFY2(fault.isEmpty(),
                         qPrintable(QStringLiteral("seed %1 step %2: %3")
                                        .arg(sequence + 1)
                                        .arg(step)
                                        .arg(fault)));
            }
        }
    }
}

// The class is declared only in this source file, so a caller gets the test through this function
// as a plain QObject and owns it.
std::unique_ptr<QObject> makeDumpKeysTest()
{
    return std::make_unique<DumpKeysTest>();
}

#include "tst_dump_keys.moc"
