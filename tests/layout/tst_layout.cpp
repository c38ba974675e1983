// The layout reader: each type and byte order it reads, where seq and instances place fields,
// the production fields, and every refusal with its place in the file.

#include "layout_reader.h"
#include "layout_test_support.h"

#include <QTest>

#include <memory>

// Runs YAML texts and example files through readLayout() and readLayoutFile() and checks either
// the layout that comes back or the error that refuses it. A slot with a _data partner runs once
// for each row of that partner, and QFETCH finds the columns by name and type, so both must change
// together. Accepted texts mostly go through layoutOf(), which turns a refusal into an empty
// Layout; the checks on field count or presence therefore come first. Refusals are compared by
// message fragment, line and column, so the exact layout of the YAML strings matters down to the
// single space.
class LayoutReaderTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the keys of one field and the body of the meta map, which types() hands to
    // oneField(). An empty meta becomes "meta: {}", so those rows show types that need no default:
    // their byte order or encoding is in the keys, or they need none.
    void types_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<int>("size");

        QTest::newRow("u1") << QByteArray("type: u1") << QByteArray() << "u1" << 1;
        QTest::newRow("u2le") << QByteArray("type: u2le") << QByteArray() << "u2le" << 2;
        QTest::newRow("u4be") << QByteArray("type: u4be") << QByteArray() << "u4be" << 4;
        // A type without a byte order takes the one in meta, and typeText() shows the resolved
        // form: u8 under "endian: le" reads back as u8le.
        QTest::newRow("u8, meta le")
            << QByteArray("type: u8") << QByteArray("endian: le") << "u8le" << 8;
        QTest::newRow("s2, meta be")
            << QByteArray("type: s2") << QByteArray("endian: be") << "s2be" << 2;
        // The suffix on the type wins over meta, so the default must be applied only where the
        // type names no order.
        QTest::newRow("s8be over meta le")
            << QByteArray("type: s8be") << QByteArray("endian: le") << "s8be" << 8;
        QTest::newRow("f4le") << QByteArray("type: f4le") << QByteArray() << "f4le" << 4;
        QTest::newRow("f8, meta be")
            << QByteArray("type: f8") << QByteArray("endian: be") << "f8be" << 8;
        // A size beside an integer type is accepted when it agrees with the type; the refusals
        // include u4 with size 2.
        QTest::newRow("u2 with its own size")
            << QByteArray("type: u2le, size: 2") << QByteArray() << "u2le" << 2;
        QTest::newRow("str") << QByteArray("type: str, size: 6, encoding: UTF-8") << QByteArray()
                             << "str(6)" << 6;
        // The encoding comes from meta here, as a default for texts that name none of their own.
        QTest::newRow("strz, meta encoding") << QByteArray("type: strz, size: 12")
                                             << QByteArray("encoding: CP1251") << "strz(12)" << 12;
        QTest::newRow("raw") << QByteArray("size: 3") << QByteArray() << "bytes(3)" << 3;
        // A list mixes numbers and texts: 0x23 and 90 are one byte each and AB is a text of two
        // characters, so 1 + 1 + 2 gives 4 bytes.
        QTest::newRow("contents, list")
            << QByteArray("contents: [0x23, 90, AB]") << QByteArray() << "contents(4)" << 4;
        QTest::newRow("contents, text")
            << QByteArray("contents: JFIF") << QByteArray() << "contents(4)" << 4;
        // size() covers the whole repetition: three s2le values of 2 bytes make 6, while the type
        // text keeps the count in brackets.
        QTest::newRow("repeat") << QByteArray("type: s2le, repeat: expr, repeat-expr: 3")
                                << QByteArray() << "s2le[3]" << 6;
        // Underscores inside a number are skipped, so 0x1_0 is 0x10, or 16 bytes.
        QTest::newRow("hex size") << QByteArray("size: 0x1_0") << QByteArray() << "bytes(16)" << 16;
    }
    void types()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, meta);
        QFETCH(QString, typeText);
        QFETCH(int, size);

        const Layout layout = layoutOf(oneField(keys, meta));
        // Must come before the lines that use fields[0]: a refused text arrives as a layout
        // without fields, and QCOMPARE leaves the slot when it fails.
        QCOMPARE(layout.fields.size(), 1);
        QCOMPARE(layout.fields[0].typeText(), typeText);
        QCOMPARE(layout.fields[0].size(), size);
        // The position that oneField() writes for its field, f.
        QCOMPARE(layout.fields[0].address, 0x10);
    }

    // Places in seq follow from the sizes before them: magic takes bytes 0 and 1, version byte 2,
    // and count bytes 3 to 6. An instance stands at its own pos, whatever seq has used up.
    void seqPlacesFieldsOneAfterAnother()
    {
        const Layout layout = layoutOf("meta: {id: board, title: Board, endian: be}\n"
                                       "seq:\n"
                                       "  - id: magic\n    contents: [1, 2]\n"
                                       "  - id: version\n    type: u1\n"
                                       "  - id: count\n    type: u4\n"
                                       "instances:\n  tail: {pos: 0x1FF, type: u1}\n");
        QCOMPARE(layout.id, QStringLiteral("board"));
        QCOMPARE(layout.title, QStringLiteral("Board"));
        QCOMPARE(layout.fields.size(), 4);
        QCOMPARE(layout.field(QStringLiteral("version"))->address, 2);
        QCOMPARE(layout.field(QStringLiteral("count"))->address, 3);
        // The type is a plain u4, so the big-endian order can only have come from meta.
        QVERIFY(layout.field(QStringLiteral("count"))->bigEndian);
        // Byte 6 is the last of count (3 + 4 - 1) and byte 7 belongs to no field, which gives a
        // null pointer. Together they pin the end of the range that fieldAt() accepts.
        QCOMPARE(layout.fieldAt(6)->name, QStringLiteral("count"));
        QCOMPARE(layout.fieldAt(7), nullptr);
        QCOMPARE(layout.field(QStringLiteral("tail"))->address, 0x1FF);
        QCOMPARE(layout.field(QStringLiteral("version"))->line, 5);
    }

    // Reads a whole example file and checks what chipFields() draws from it. The expected
    // addresses are those in production-line.ksy, so moving a field there means changing them
    // here.
    void productionFieldsBecomeTheChipFields()
    {
        const LayoutReadResult result =
            readLayoutFile(QStringLiteral(DS24B33_EXAMPLES_DIR "/production-line.ksy"));
        QVERIFY2(result.layout, qPrintable(result.error.text()));
        const ChipFieldLayout chip = result.layout->chipFields();
        QVERIFY(chip.serial);
        // The fields follow one another: the serial's 4 bytes from 0x1E0 end before 0x1E4, and the
        // 8 bytes of the rom field from there end before 0x1EC, where the date starts.
        QCOMPARE(chip.serial->address, 0x1E0);
        QCOMPARE(chip.serial->length, 4);
        QCOMPARE(chip.serial->encoding, SerialEncoding::BigEndian);
        QCOMPARE(chip.romAt, std::optional<int>(0x1E4));
        QCOMPARE(chip.dateAt, std::optional<int>(0x1EC));
        QVERIFY(chip.crc16);
        QCOMPARE(chip.crc16->address, 0x1FE);
        QCOMPARE(chip.crc16->from, 0);
        // The range includes its last byte, so it stops at 0x1FD, just before the CRC at 0x1FE. A
        // range reaching the CRC's own bytes is refused.
        QCOMPARE(chip.crc16->to, 0x1FD);
        QVERIFY(!chip.fault());
    }

    // The encoding of a serial comes from the field's type unless -encoding says more. The enum
    // travels as an int, which QTest can store and print without any registration.
    void serialEncodings_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<int>("encoding");

        QTest::newRow("u4le") << QByteArray("type: u4le, -production: serial")
                              << int(SerialEncoding::LittleEndian);
        // oneField() supplies "endian: le" here, so this row also shows that the type's own suffix
        // decides the serial's encoding.
        QTest::newRow("u2be") << QByteArray("type: u2be, -production: serial")
                              << int(SerialEncoding::BigEndian);
        // The type alone would give LittleEndian, as in the first row; -encoding: bcd changes how
        // the same four bytes are read.
        QTest::newRow("u4le as bcd")
            << QByteArray("type: u4le, -production: serial, -encoding: bcd")
            << int(SerialEncoding::Bcd);
        QTest::newRow("str") << QByteArray(
            "type: str, size: 8, encoding: ASCII, -production: serial")
                             << int(SerialEncoding::Ascii);
        // Raw bytes carry no byte order in their type, so -encoding states it; three bytes also
        // show a length that no integer type has.
        QTest::newRow("raw be") << QByteArray("size: 3, -production: serial, -encoding: be")
                                << int(SerialEncoding::BigEndian);
    }
    void serialEncodings()
    {
        QFETCH(QByteArray, keys);
        QFETCH(int, encoding);
        const Layout layout = layoutOf(oneField(keys));
        // Checked before the dereference below, since an optional without a value must not be
        // dereferenced.
        QVERIFY(layout.chipFields().serial);
        QCOMPARE(int(layout.chipFields().serial->encoding), encoding);
    }

    void examplesAreRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("sensor") << QStringLiteral("sensor-config.ksy");
        QTest::newRow("production") << QStringLiteral("production-line.ksy");
    }
    // Asks only that the example is accepted; on a refusal the reader's own message, with its
    // place, becomes the test's failure text.
    void examplesAreRead()
    {
        QFETCH(QString, file);
        const LayoutReadResult result =
            readLayoutFile(QStringLiteral(DS24B33_EXAMPLES_DIR "/") + file);
        QVERIFY2(result.layout, qPrintable(result.error.text()));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("yaml");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("words");

        const QByteArray head = "meta: {endian: le}\nseq:\n";
        QTest::newRow("not YAML") << QByteArray("seq: [\n") << 2 << 1 << "not valid YAML";
        QTest::newRow("not a map") << QByteArray("- a\n") << 1 << 1 << "YAML map";
        QTest::newRow("no fields") << QByteArray("meta: {id: x}\n") << 1 << 1 << "names no field";
        // This text and the next two name no field either, yet the bad key or value is what must
        // be reported, ahead of the complaint about missing fields.
        QTest::newRow("unknown top key")
            << QByteArray("types: {}\nseq: []\n") << 1 << 1 << "\"types\"";
        QTest::newRow("unknown meta key")
            << QByteArray("meta:\n  license: MIT\n") << 2 << 3 << "\"license\"";
        QTest::newRow("bad endian")
            << QByteArray("meta: {endian: middle}\n") << 1 << 16 << "le or be";
        QTest::newRow("unknown type") << head + "  - id: a\n    type: u3\n" << 4 << 11 << "\"u3\"";
        QTest::newRow("user type") << head + "  - id: a\n    type: header\n"
                                   << 4 << 11 << "\"header\"";
        QTest::newRow("u2 without byte order")
            << QByteArray("seq:\n  - id: a\n    type: u2\n") << 3 << 11 << "byte order";
        QTest::newRow("type does not fit its size")
            << head + "  - id: a\n    type: u4\n    size: 2\n"
            << 5 << 11 << "takes 4 bytes";
        QTest::newRow("str without size")
            << head + "  - id: a\n    type: str\n    encoding: ASCII\n"
            << 4 << 11 << "needs a size";
        QTest::newRow("str without encoding") << head + "  - id: a\n    type: str\n    size: 4\n"
                                              << 4 << 11 << "needs an encoding";
        QTest::newRow("unknown encoding")
            << head + "  - id: a\n    type: str\n    size: 4\n    encoding: SJIS\n"
            << 6 << 15 << "\"SJIS\"";
        // 0x1FE is 510, a valid position, but four bytes from there would reach 513 while the last
        // address is 511. The fault lies in the pair, so the place is the field's map and not one
        // of its values.
        QTest::newRow("field past the end")
            << QByteArray("instances:\n  a: {pos: 0x1FE, size: 4}\n") << 2 << 6 << "past the end";
        // Here the position itself is out of range (0x200 is 512), so the error points at the
        // number.
        QTest::newRow("pos past the end")
            << QByteArray("instances:\n  a: {pos: 0x200, size: 1}\n") << 2 << 12 << "0 to 511";
        // Field a fills 0 to 509, so b would take 510 to 513. The place is that of b, the entry
        // that no longer fits.
        QTest::newRow("seq runs past the end")
            << head + "  - id: a\n    size: 510\n  - id: b\n    size: 4\n"
            << 5 << 5 << "past the end";
        // Field a holds bytes 0 to 3 and b bytes 3 and 4, so they share byte 3. The later field is
        // reported, and the message names the earlier one with its range and line.
        QTest::newRow("two fields over one byte")
            << head + "  - id: a\n    size: 4\ninstances:\n  b: {pos: 3, size: 2}\n"
            << 6 << 6 << "overlaps field a (0000 to 0003, line 3)";
        // The second a sits at 8, clear of the first at 0, so the repeated name is the only fault.
        QTest::newRow("same name twice")
            << head + "  - id: a\n    size: 1\ninstances:\n  a: {pos: 8, size: 1}\n"
            << 6 << 6 << "two fields named a";
        QTest::newRow("key twice") << head + "  - id: a\n    size: 1\n    size: 2\n"
                                   << 5 << 5 << "key \"size\" twice";
        QTest::newRow("unknown field key") << head + "  - id: a\n    size: 1\n    if: true\n"
                                           << 5 << 5 << "\"if\"";
        // Keys that begin with a dash are checked like the others, so a misspelt one is refused
        // instead of silently leaving the field without its production role.
        QTest::newRow("unknown - key") << head + "  - id: a\n    size: 1\n    -prodution: serial\n"
                                       << 5 << 5 << "\"-prodution\"";
        QTest::newRow("seq field without id") << head + "  - size: 1\n" << 3 << 5 << "needs an id";
        QTest::newRow("bad id") << head + "  - id: Serial\n    size: 1\n" << 3 << 9 << "lower-case";
        QTest::newRow("size from another field") << head + "  - id: a\n    size: len\n"
                                                 << 4 << 11 << "whole number";
        QTest::newRow("no type, no size") << head + "  - id: a\n    doc: x\n"
                                          << 3 << 5 << "needs a type, a size or contents";
        QTest::newRow("computed instance")
            << QByteArray("instances:\n  a: {value: 3}\n") << 2 << 6 << "needs pos";
        QTest::newRow("repeat eos") << head + "  - id: a\n    type: u1\n    repeat: eos\n"
                                    << 5 << 13 << "repeat: eos";
        QTest::newRow("repeat-expr from a field")
            << head + "  - id: a\n    type: u1\n    repeat: expr\n    repeat-expr: n\n"
            << 6 << 18 << "whole number";
        QTest::newRow("repeat without count")
            << head + "  - id: a\n    type: u1\n    repeat: expr\n"
            << 5 << 5 << "needs repeat-expr";
        QTest::newRow("enum not declared") << head + "  - id: a\n    type: u1\n    enum: colour\n"
                                           << 5 << 11 << "no enum \"colour\"";
        QTest::newRow("enum on bytes")
            << QByteArray("enums: {k: {1: a}}\nseq:\n  - id: a\n    size: 2\n    enum: k\n") << 5
            << 11 << "names integers";
        // The empty seq would be a fault too; the enum key has to be reported first.
        QTest::newRow("enum key not a number")
            << QByteArray("enums:\n  k:\n    one: a\nseq: []\n") << 3 << 5 << "whole number";
        QTest::newRow("valid expr")
            << head + "  - id: a\n    type: u1\n    valid:\n      expr: _ > 3\n"
            << 6 << 7 << "\"expr\"";
        QTest::newRow("valid on bytes") << head + "  - id: a\n    size: 2\n    valid: 3\n"
                                        << 5 << 12 << "numbers and texts";
        QTest::newRow("production unknown")
            << head + "  - id: a\n    size: 2\n    -production: batch\n"
            << 5 << 18 << "\"batch\"";
        QTest::newRow("rom not 8 bytes") << head + "  - id: a\n    size: 6\n    -production: rom\n"
                                         << 5 << 18 << "needs 8 bytes";
        QTest::newRow("date not 4 bytes")
            << head + "  - id: a\n    size: 3\n    -production: date\n"
            << 5 << 18 << "needs 4 bytes";
        QTest::newRow("crc without range")
            << head + "  - id: a\n    size: 2\n    -production: crc16\n"
            << 5 << 18 << "needs -range";
        // The CRC field occupies bytes 0 and 1, which lie within 0 to 0x1FD, so it would have to
        // cover itself.
        QTest::newRow("crc inside its range")
            << head + "  - id: a\n    size: 2\n    -production: crc16\n    -range: [0, 0x1FD]\n"
            << 3 << 5 << "inside the range";
        QTest::newRow("serial contradicts its type")
            << head + "  - id: a\n    type: u4be\n    -production: serial\n    -encoding: le\n"
            << 6 << 16 << "contradicts";
        // The message names the type as resolved with meta, so f4 under "endian: le" appears as
        // f4le.
        QTest::newRow("serial in a float")
            << head + "  - id: a\n    type: f4\n    -production: serial\n"
            << 5 << 18 << "not f4le";
        QTest::newRow("two serials") << head
                + "  - id: a\n    type: u2\n    -production: serial\n  - id: b\n    type: u2\n    "
                  "-production: serial\n"
                                     << 6 << 5 << "same production field";
        QTest::newRow("-range without crc16")
            << head + "  - id: a\n    size: 2\n    -range: [0, 5]\n"
            << 5 << 5 << "belongs to a field with -production";
    }
    void refusals()
    {
        QFETCH(QByteArray, yaml);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, words);

        const LayoutReadResult result = readLayout(yaml, QStringLiteral("bad.ksy"));
        QVERIFY(!result.layout);
        // Only a fragment is matched, so a message may be reworded around it; the full error text
        // is printed when it is absent.
        QVERIFY2(result.error.message.contains(words), qPrintable(result.error.text()));
        QCOMPARE(result.error.line, line);
        QCOMPARE(result.error.column, column);
        // text() puts file name, line and column in front of the message, using the name passed to
        // readLayout().
        QVERIFY(result.error.text().startsWith(
            QStringLiteral("bad.ksy:%1:%2: ").arg(line).arg(column)));
    }

    // A file that cannot be opened has no place inside it, so the path is followed directly by the
    // message, without line or column.
    void unreadableFileSaysSo()
    {
        const LayoutReadResult result = readLayoutFile(QStringLiteral("/nonexistent/x.ksy"));
        QVERIFY(!result.layout);
        QVERIFY(
            result.error.text().startsWith(QStringLiteral("/nonexistent/x.ksy: cannot be opened")));
    }
};

// The class is defined in this source file alone, so code elsewhere gets the test object through
// this function and owns it through the returned pointer.
std::unique_ptr<QObject> makeLayoutReaderTest()
{
    return std::make_unique<LayoutReaderTest>();
}

#include "tst_layout.moc"
