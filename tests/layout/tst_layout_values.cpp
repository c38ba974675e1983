// A layout's values in a memory image: decoded from known bytes, written back from text (the
// CLI's --set and the window's editing) and checked against valid, fixed contents and CRC-16.

#include "layout_reader.h"
#include "layout_test_support.h"
#include "layout_values.h"

#include "hex_text.h"
#include "test_classes.h"

#include <QTest>

namespace {

// The sensor example's image, every field set.
QByteArray sensorImage()
{
    // Bytes that no put below covers stay 0xFF, such as 0x16 to 0x1F between the interval and the
    // offset.
    QByteArray memory(512, '\xFF');
    // Overwrites as many bytes as the hex text decodes to. An address plus length beyond 512 would
    // make the image grow, so each entry has to stay inside it.
    const auto put = [&memory](int address, const QByteArray &hex) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        memory.replace(address, bytes.size(), bytes);
    };
    put(0x00, "5343"); // SC
    put(0x02, "02"); // version 2
    put(0x03, "03"); // duct
    // Six letters, one byte each in CP1251, then ten zeros fill the 16-byte field up to 0x13. The
    // decoded name must end at the first zero.
    put(0x04, "C4E0F2F7E8EA00000000000000000000"); // "Датчик" in CP1251
    // Low byte first: 2C 01 is 0x012C, which is 300.
    put(0x14, "2C01"); // 300 s
    // Low byte first this is 0xBFC00000: sign bit set, exponent 127 and fraction one half, so
    // -1.5.
    put(0x20, "0000C0BF"); // -1.5
    put(0x24, "0000803F"); // 1.0
    // Four signed 16-bit numbers, low byte first: 38 FF is 0xFF38, or -200, and E8 03 is 0x03E8,
    // or 1000.
    put(0x28, "38FF0000C800E803"); // -200, 0, 200, 1000
    put(0x30, "235AA501");
    return memory;
}

// Reads the layout from the examples folder, whose path the build passes in as a string macro. If
// the file can't be read the result is a layout without fields, so the comparisons in the tests
// fail instead of an empty optional being dereferenced.
Layout sensorLayout()
{
    const LayoutReadResult result =
        readLayoutFile(QStringLiteral(DS24B33_EXAMPLES_DIR "/sensor-config.ksy"));
    return result.layout.value_or(Layout{});
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot of the same name without that ending, which then runs once per row and builds its own
// layout from the row's keys.
class LayoutValuesTest : public QObject {
    Q_OBJECT

private slots:
    // Checks decoding and the text form together, over a layout that mixes numbers, an enum, text,
    // floats, a list and raw bytes.
    void decodesAKnownImage()
    {
        const Layout layout = sensorLayout();
        const QByteArray memory = sensorImage();
        QStringList lines;
        // The lines are collected in the layout's field order, and the list is compared by
        // position, so a change of order fails as well as a change of value.
        for (const LayoutField &field : layout.fields) {
            const FieldValue value = decodeField(layout, field, memory);
            QVERIFY2(value.problem.isEmpty(), qPrintable(field.name + u' ' + value.problem));
            lines.append(field.name + QStringLiteral(" = ") + fieldValueText(layout, field, value));
        }
        // The expected forms: raw bytes as spaced upper-case hexadecimal, an enum value by its
        // name, text in quotes, and a float without needless digits, so 1.0 becomes 1.
        QCOMPARE(lines,
                 QStringList({QStringLiteral("magic = 53 43"), QStringLiteral("version = 2"),
                              QStringLiteral("kind = duct"), QStringLiteral("name = \"Датчик\""),
                              QStringLiteral("interval_s = 300"), QStringLiteral("offset_c = -1.5"),
                              QStringLiteral("gain = 1"),
                              QStringLiteral("thresholds = [-200, 0, 200, 1000]"),
                              QStringLiteral("factory_key = 23 5A A5 01")}));
    }

    // The whole output is compared, so indentation, field order and the final newline count too.
    // Numbers stay bare, while raw bytes and enum names become strings and the list stays on one
    // line.
    void jsonOfAKnownImage()
    {
        const Layout layout = sensorLayout();
        QCOMPARE(
            QString::fromUtf8(layoutJson(layout, sensorImage())),
            QStringLiteral("{\n  \"magic\": \"53 43\",\n  \"version\": 2,\n  \"kind\": \"duct\",\n"
                           "  \"name\": \"Датчик\",\n  \"interval_s\": 300,\n"
                           "  \"offset_c\": -1.5,\n  \"gain\": 1,\n"
                           "  \"thresholds\": [-200, 0, 200, 1000],\n"
                           "  \"factory_key\": \"23 5A A5 01\"\n}\n"));
    }

    // Guards against 64-bit values passing through a double on their way to JSON: a double has 53
    // bits of precision and would turn 18446744073709551615 into 18446744073709551616.
    void fullWidthIntegersKeepEveryBit()
    {
        // The types carry no byte order of their own here, so both take the big-endian default
        // from meta. The fields follow each other: u in bytes 0 to 7, s in 8 to 15.
        const Layout layout =
            layoutOf("meta: {endian: be}\nseq:\n  - {id: u, type: u8}\n  - {id: s, type: s8}\n");
        // The first eight bytes are the greatest unsigned value. The next eight have just the sign
        // bit set, which is -2 to the power 63, the least signed value. Zeros fill the rest of the
        // memory.
        const QByteArray memory =
            QByteArray::fromHex("FFFFFFFFFFFFFFFF8000000000000000").leftJustified(512, '\0');
        QCOMPARE(
            layoutJson(layout, memory),
            QByteArray("{\n  \"u\": 18446744073709551615,\n  \"s\": -9223372036854775808\n}\n"));
    }

    // Each row gives the keys of a single field, the text a user would type and the bytes it must
    // become. The bytes are written in upper case without spaces, because encodes() compares them
    // in that form.
    void encodes_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // hexadecimal

        QTest::newRow("u1") << QByteArray("type: u1") << "200" << QByteArray("C8");
        // Hexadecimal input is accepted for a number, and the low byte goes first: 0x1234 becomes
        // 34 12.
        QTest::newRow("u2le hex") << QByteArray("type: u2le") << "0x1234" << QByteArray("3412");
        // 305419896 is 0x12345678, so the big-endian bytes read in the same order as the digits.
        QTest::newRow("u4be") << QByteArray("type: u4be") << "305419896" << QByteArray("12345678");
        QTest::newRow("u8le most")
            << QByteArray("type: u8le") << "18446744073709551615" << QByteArray("FFFFFFFFFFFFFFFF");
        QTest::newRow("s1 least") << QByteArray("type: s1") << "-128" << QByteArray("80");
        QTest::newRow("s2be") << QByteArray("type: s2be") << "-2" << QByteArray("FFFE");
        // Just the top bit is set, and in little-endian order it lands in the last byte.
        QTest::newRow("s8le least")
            << QByteArray("type: s8le") << "-9223372036854775808" << QByteArray("0000000000000080");
        QTest::newRow("f4le") << QByteArray("type: f4le") << "-1.5" << QByteArray("0000C0BF");
        QTest::newRow("f8be") << QByteArray("type: f8be") << "0.1"
                              << QByteArray("3FB999999999999A");
        // An enum field takes either a name or a number; room stands for 2 here.
        QTest::newRow("enum name")
            << QByteArray("type: u1, enum: kind") << "room" << QByteArray("02");
        QTest::newRow("enum number")
            << QByteArray("type: u1, enum: kind") << "7" << QByteArray("07");
        // The quotes are not stored, and the comma inside them is part of the text. Three
        // characters leave two of the five bytes, which become zeros.
        QTest::newRow("strz quoted, padded") << QByteArray("type: strz, size: 5, encoding: ASCII")
                                             << "\"a,b\"" << QByteArray("612C620000");
        // Size counts encoded bytes, not characters: this one letter takes two bytes in UTF-8, and
        // two zeros follow.
        QTest::newRow("strz unquoted")
            << QByteArray("type: strz, size: 4, encoding: UTF-8") << "ÿ" << QByteArray("C3BF0000");
        QTest::newRow("str exactly its size, CP1251")
            << QByteArray("type: str, size: 3, encoding: CP1251") << "Дом" << QByteArray("C4EEEC");
        // After C++ has undone its own escapes, the text still holds three for the encoder to
        // undo: a quote, a byte in hexadecimal and a backslash. Each becomes one byte, which fills
        // the size of 3 exactly.
        QTest::newRow("str with escapes") << QByteArray("type: str, size: 3, encoding: ASCII")
                                          << "\"\\\"\\x01\\\\\"" << QByteArray("22015C");
        QTest::newRow("raw spaced") << QByteArray("size: 3") << "23 5a 00" << QByteArray("235A00");
        QTest::newRow("raw packed") << QByteArray("size: 2") << "ABCD" << QByteArray("ABCD");
        // Items may mix decimal and hexadecimal. Each takes two bytes, high byte first: 00 01, FF
        // FF and 00 10.
        QTest::newRow("list") << QByteArray("type: s2be, repeat: expr, repeat-expr: 3")
                              << "[1, -1, 0x10]" << QByteArray("0001FFFF0010");
        QTest::newRow("list without brackets")
            << QByteArray("type: u1, enum: kind, repeat: expr, repeat-expr: 2") << "room, probe"
            << QByteArray("0201");
        // The limits are inclusive: 3 equals the maximum and is accepted.
        QTest::newRow("valid min and max")
            << QByteArray("type: u1, valid: {min: 1, max: 3}") << "3" << QByteArray("03");
    }
    void encodes()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);

        const Layout layout = layoutOf(oneField(keys));
        // Has to come before the access to fields[0]: a failed comparison leaves the test here, so
        // a layout that did not parse is never indexed.
        QCOMPARE(layout.fields.size(), 1);
        const LayoutField &field = layout.fields[0];
        QString error;
        const std::optional<QByteArray> encoded = encodeFieldText(layout, field, text, error);
        QVERIFY2(encoded, qPrintable(error));
        QCOMPARE(encoded->toHex().toUpper(), bytes);

        // What is written reads back as the same value, in the form the program writes it.
        QByteArray memory(512, '\0');
        memory.replace(field.address, encoded->size(), *encoded);
        const QString shown = fieldValueText(layout, field, decodeField(layout, field, memory));
        // Bytes are compared, not texts, because the shown form may differ from the typed one:
        // text typed without quotes is shown with them.
        QCOMPARE(encodeFieldText(layout, field, shown, error), encoded);
    }

    // The words column holds a part of the expected message, so a row ties down the reason for the
    // refusal and not the full wording.
    void refusesToEncode_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");

        QTest::newRow("u1 too large") << QByteArray("type: u1") << "256"
                                      << "does not fit u1 (0 to 255)";
        QTest::newRow("u2 negative") << QByteArray("type: u2le") << "-1"
                                     << "does not fit";
        QTest::newRow("s1 too small") << QByteArray("type: s1") << "-129"
                                      << "(-128 to 127)";
        // One more than the greatest 64-bit value. It can't be read as a number at all, hence a
        // different message from the one for 256 in a u1.
        QTest::newRow("u8 beyond 64 bits") << QByteArray("type: u8le") << "18446744073709551616"
                                           << "not a whole number";
        QTest::newRow("not a number") << QByteArray("type: u4le") << "twelve"
                                      << "not a whole number";
        // The sensor example has an enum kind with a duct, but the kind used by these rows does
        // not.
        QTest::newRow("unknown enum name") << QByteArray("type: u1, enum: kind") << "duct"
                                           << "enum kind";
        // A double can hold 1e39, but the greatest f4 is about 3.4e38.
        QTest::newRow("f4 overflow") << QByteArray("type: f4le") << "1e39"
                                     << "does not fit f4";
        // A str is not padded, so its text must fill the size; a strz of the same size would take
        // these two letters.
        QTest::newRow("str too short") << QByteArray("type: str, size: 4, encoding: ASCII") << "ab"
                                       << "holds exactly 4";
        // Two letters and the ending zero need three bytes, one more than the field has.
        QTest::newRow("strz without room for its zero")
            << QByteArray("type: strz, size: 2, encoding: ASCII") << "ab"
            << "its ending zero";
        QTest::newRow("ASCII cannot hold it")
            << QByteArray("type: strz, size: 8, encoding: ASCII") << "é"
            << "ASCII cannot store";
        // CP1251 does have a code for the euro sign; the last character is the one it lacks, and
        // that is enough to refuse the whole text.
        QTest::newRow("CP1251 cannot hold it")
            << QByteArray("type: strz, size: 8, encoding: CP1251") << "€€中"
            << "CP1251 cannot store";
        QTest::newRow("open quote") << QByteArray("type: strz, size: 8, encoding: ASCII") << "\"ab"
                                    << "not a text in quotes";
        QTest::newRow("raw wrong length") << QByteArray("size: 2") << "23"
                                          << "not 2 bytes";
        QTest::newRow("raw not hex") << QByteArray("size: 1") << "GG"
                                     << "not 1 bytes";
        // The length is right, but the layout fixes the byte at 01, so a different value is
        // refused.
        QTest::newRow("contents") << QByteArray("contents: [1]") << "02"
                                  << "fixed contents";
        QTest::newRow("list too short")
            << QByteArray("type: u1, repeat: expr, repeat-expr: 3") << "[1, 2]"
            << "list of 3 values";
        // The message names the item at fault, 300, which is beyond the 255 that a u1 holds.
        QTest::newRow("list item bad")
            << QByteArray("type: u1, repeat: expr, repeat-expr: 2") << "[1, 300]"
            << "300 does not fit";
        // 4 fits the type, so it is the valid rule that refuses it: encoding applies these rules
        // as well as the type's range.
        QTest::newRow("breaks valid") << QByteArray("type: u1, valid: {min: 1, max: 3}") << "4"
                                      << "above the greatest valid value 3";
    }
    void refusesToEncode()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, text);
        QFETCH(QString, words);

        const Layout layout = layoutOf(oneField(keys));
        QCOMPARE(layout.fields.size(), 1);
        QString error;
        QVERIFY(!encodeFieldText(layout, layout.fields[0], text, error));
        QVERIFY2(error.contains(words), qPrintable(error));
    }

    // Rows for checking bytes that are already in memory. The problem is compared as a whole
    // message, unlike the partial words of refusesToEncode().
    void problems_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("bytes"); // at 0x10
        QTest::addColumn<QString>("problem"); // empty: none

        QTest::newRow("eq holds") << QByteArray("type: u1, valid: 5") << QByteArray("05")
                                  << QString();
        QTest::newRow("eq broken")
            << QByteArray("type: u1, valid: {eq: 5}") << QByteArray("06") << "is 6, not 5";
        // F5 FF is 0xFFF5, which is -11 when signed. Read as unsigned it would be 65525 and pass
        // the minimum.
        QTest::newRow("min broken, signed")
            << QByteArray("type: s2le, valid: {min: -10}") << QByteArray("F5FF")
            << "is -11, below the least valid value -10";
        // The limit is written in hexadecimal in the layout but reported in decimal, 256, like the
        // value 257 found in the bytes 01 01.
        QTest::newRow("max broken")
            << QByteArray("type: u2be, valid: {max: 0x100}") << QByteArray("0101")
            << "is 257, above the greatest valid value 256";
        // The value found is shown by its enum name, probe. The 2 at the end is the number of the
        // permitted kind::room, not a count of choices.
        QTest::newRow("any-of by name")
            << QByteArray("type: u1, enum: kind, valid: {any-of: [kind::room]}") << QByteArray("01")
            << "is probe, not one of 2";
        QTest::newRow("any-of holds")
            << QByteArray("type: u1, valid: {any-of: [1, 3]}") << QByteArray("03") << QString();
        QTest::newRow("float range")
            << QByteArray("type: f4le, valid: {min: 0.5, max: 2}") << QByteArray("00004040")
            << "is 3, above the greatest valid value 2";
        // These bytes are 0x7FC00000, a NaN. Comparisons such as less than are false for it, so a
        // plain range test would let it through; it needs its own check.
        QTest::newRow("float NaN") << QByteArray("type: f4le, valid: {min: 0}")
                                   << QByteArray("0000C07F") << "is not a number";
        QTest::newRow("text eq") << QByteArray("type: strz, size: 4, encoding: ASCII, valid: ab")
                                 << QByteArray("61630000") << "is \"ac\", not \"ab\"";
        // The second byte differs, and the message shows both byte strings in full.
        QTest::newRow("contents missing")
            << QByteArray("contents: [0x23, 0x5A]") << QByteArray("2300")
            << "holds 23 00, not the fixed 23 5A";
        QTest::newRow("contents there")
            << QByteArray("contents: [0x23, 0x5A]") << QByteArray("235A") << QString();
    }
    void problems()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);

        const Layout layout = layoutOf(oneField(keys));
        QCOMPARE(layout.fields.size(), 1);
        QByteArray memory(512, '\0');
        const QByteArray raw = QByteArray::fromHex(bytes);
        // 0x10 must match the address that oneField gives its field; the rest of the memory is
        // zero.
        memory.replace(0x10, raw.size(), raw);
        QCOMPARE(fieldProblem(layout, layout.fields[0], memory), problem);
    }

    void crcFieldIsCheckedAgainstItsRange()
    {
        // The range includes its last address, so it covers 510 bytes and ends just before the
        // field at 0x1FE. The stored CRC is therefore not part of its own input.
        const Layout layout = layoutOf(
            "instances:\n  crc: {pos: 0x1FE, size: 2, -production: crc16, -range: [0, 0x1FD]}\n");
        QByteArray memory(512, '\x11');
        const LayoutField &crc = layout.fields[0];
        // Computed before it is stored. Storing it does not alter the result, because the field
        // lies outside the range.
        const QByteArray right = Crc16Field{0x1FE, 0, 0x1FD}.valueOver(memory);
        memory.replace(0x1FE, 2, right);
        QCOMPARE(fieldProblem(layout, crc, memory), QString());
        // One changed byte inside the range is enough: a CRC-16 detects any error confined to 16
        // neighbouring bits, so the stored value can't still match.
        memory[0x100] = '\x12';
        const QString problem = fieldProblem(layout, crc, memory);
        // The message goes on with the newly computed CRC, which is left out of the comparison.
        QVERIFY2(problem.startsWith(QStringLiteral("holds ") + hexBytesText(right)
                                    + QStringLiteral(", but the CRC-16 of 0000 to 01FD is ")),
                 qPrintable(problem));
    }
};

std::unique_ptr<QObject> makeLayoutReaderTest();

int main(int argc, char **argv)
{
    // The application object comes first, and the test classes are passed as factories, so no test
    // object is built before it exists.
    QCoreApplication application(argc, argv);
    return runTestClasses(argc, argv, {makeLayoutReaderTest, makeTestClass<LayoutValuesTest>});
}

#include "tst_layout_values.moc"
