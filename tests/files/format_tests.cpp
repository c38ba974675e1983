/*
 * Checks how a name picks a data file's form, and how raw binary and Intel HEX are read into and
 * written from a 512-byte dump, using byte arrays and in-memory devices instead of disk files. Qt
 * Test runs each test function once per row of the function named like it with _data, and a QFETCH
 * must use the column's name and type. The reading tests build a fresh dump per row, so nothing
 * carries over between rows. They compare the load result or progress first or last, but also the
 * dump's contents, because a failed load may still have stored bytes.
 */
#include "files_test.h"
#include "files_test_support.h"

#include "data_file.h"
#include "intel_hex.h"
#include "raw_binary.h"

#include <QBitArray>
#include <QBuffer>
#include <QList>
#include <QPair>
#include <QTest>

#include <algorithm>
#include <cctype>

using ByteChanges = QList<QPair<int, QByteArray>>; // byte index, the pair's two characters

void FilesTest::kindForOpeningByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<DataFileKind>("kind");

    // The last three letters decide, whatever their case and with or without a dot: "imagehex"
    // counts as Intel HEX, while "image.hexx" ends in "exx" and falls back to raw binary.
    QTest::newRow(".hex") << "/data/image.hex" << DataFileKind::IntelHex;
    QTest::newRow(".HEX") << "/data/image.HEX" << DataFileKind::IntelHex;
    QTest::newRow(".Hex") << "/data/image.Hex" << DataFileKind::IntelHex;
    QTest::newRow("hex without a dot") << "/data/imagehex" << DataFileKind::IntelHex;
    QTest::newRow(".bin") << "/data/image.bin" << DataFileKind::RawBinary;
    QTest::newRow(".txt") << "/data/image.txt" << DataFileKind::RawBinary;
    QTest::newRow(".dat") << "/data/image.dat" << DataFileKind::RawBinary;
    QTest::newRow(".hex in the folder only") << "/data.hex/image" << DataFileKind::RawBinary;
    QTest::newRow(".hexx") << "/data/image.hexx" << DataFileKind::RawBinary;
    // A name shorter than the three letters looked for must still give an answer, and it is raw
    // binary.
    QTest::newRow("short name") << "x" << DataFileKind::RawBinary;
}

void FilesTest::kindForOpeningByName()
{
    QFETCH(QString, name);
    QFETCH(DataFileKind, kind);
    QCOMPARE(kindForOpening(name), kind);
}

// The filter entry counts from 1, with 1 for *.bin and 2 for *.hex. The entry decides the kind,
// and the name only decides whether an extension is appended.
void FilesTest::saveAsTargetByFilter_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filterEntry");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<DataFileKind>("kind");

    const auto raw = DataFileKind::RawBinary;
    const auto hex = DataFileKind::IntelHex;
    QTest::newRow("*.bin, no extension") << "/d/img" << 1 << "/d/img.bin" << raw;
    QTest::newRow("*.hex, no extension") << "/d/img" << 2 << "/d/img.hex" << hex;
    // An extension of the other kind is kept and the right one added after it, so the name's
    // ending agrees with the kind on the next open. With entry 1, "img.hex" becomes "img.hex.bin".
    QTest::newRow("*.bin, .hex name") << "/d/img.hex" << 1 << "/d/img.hex.bin" << raw;
    QTest::newRow("*.hex, .bin name") << "/d/img.bin" << 2 << "/d/img.bin.hex" << hex;
    QTest::newRow("*.bin, .BIN name") << "/d/img.BIN" << 1 << "/d/img.BIN" << raw;
    QTest::newRow("*.hex, .Hex name") << "/d/img.Hex" << 2 << "/d/img.Hex" << hex;
    // The ending is matched without its dot, as when opening, so "imgbin" gets nothing appended.
    QTest::newRow("*.bin, bin without a dot") << "/d/imgbin" << 1 << "/d/imgbin" << raw;
    QTest::newRow("*.hex, .dat name") << "/d/img.dat" << 2 << "/d/img.dat.hex" << hex;
}

void FilesTest::saveAsTargetByFilter()
{
    QFETCH(QString, chosen);
    QFETCH(int, filterEntry);
    QFETCH(QString, fileName);
    QFETCH(DataFileKind, kind);
    const SaveTarget target = saveAsTarget(chosen, filterEntry);
    QCOMPARE(target.fileName, fileName);
    QCOMPARE(target.kind, kind);
}

void FilesTest::kindForSavingByName_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<DataFileKind>("kind");

    QTest::newRow(".bin") << "/d/img.bin" << DataFileKind::RawBinary;
    QTest::newRow(".BIN") << "/d/img.BIN" << DataFileKind::RawBinary;
    QTest::newRow(".hex") << "/d/img.hex" << DataFileKind::IntelHex;
    QTest::newRow("hex without a dot") << "/d/imghex" << DataFileKind::IntelHex;
    // Opened as raw binary, so saved as raw binary: the next open reads back the same bytes.
    QTest::newRow(".dat") << "/d/img.dat" << DataFileKind::RawBinary;
    QTest::newRow("no extension") << "/d/img" << DataFileKind::RawBinary;
}

void FilesTest::kindForSavingByName()
{
    QFETCH(QString, current);
    QFETCH(DataFileKind, kind);
    QCOMPARE(kindForSaving(current), kind);
}

void FilesTest::rawReaderStoresLeadingBytes_data()
{
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<int>("lastProgress");

    // Progress moves every 16 bytes as a share of the 512-byte memory.
    QTest::newRow("empty") << 0 << -1;
    // Reports come at bytes 0, 16, 32 and so on. For 100 bytes the last is at 96, giving 9600 /
    // 512 = 18 in whole numbers; for a full memory it is at 496, giving 96, so 100 is not reached.
    QTest::newRow("100 bytes") << 100 << 96 * 100 / 512;
    QTest::newRow("512 bytes") << 512 << 496 * 100 / 512;
    // The 88 bytes past the memory are dropped without an error and without further progress, so
    // the last value equals that of the 512-byte file.
    QTest::newRow("600 bytes") << 600 << 496 * 100 / 512;
}

void FilesTest::rawReaderStoresLeadingBytes()
{
    QFETCH(int, fileSize);
    QFETCH(int, lastProgress);

    QByteArray file;
    for (int n = 0; n < fileSize; ++n)
        file += static_cast<char>(n % 200); // never 0xFF, so every stored byte shows
    DumpText dump(512);
    QList<int> progress;
    readRawBinary(file, resolverFor(dump), [&](int percent) { progress << percent; });

    const int stored = std::min(fileSize, 512);
    const QByteArray values = dumpValues(dump);
    QCOMPARE(values.left(stored), file.left(stored));
    // Bytes the file does not reach keep the blank dump's FF. With 100 bytes read, the remaining
    // 412 must all be FF.
    QCOMPARE(values.mid(stored), QByteArray(512 - stored, '\xFF'));
    // Raw binary has no digit case of its own, so the reader must write its pairs in upper case.
    QCOMPARE(dumpPairs(dump), dumpPairs(dump).toUpper());
    QCOMPARE(layoutFault(dump), QString());
    // An empty file makes no progress call at all, which the -1 in the row expresses.
    QCOMPARE(progress.isEmpty() ? -1 : progress.last(), lastProgress);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
}

// Each row gives a text, the expected result and the bytes that differ from a blank dump
// afterwards. A byte left out of the changes is thereby required to be still FF and not covered.
void FilesTest::hexReaderRecords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<LoadResult>("result");
    QTest::addColumn<ByteChanges>("changes");

    const QByteArray end = ":00000001FF";
    // The helper adds the checksum: 04 + 11 + 22 + 33 + 44 is AE, so the record ends in 52.
    const QByteArray data0 = hexRecord(0x00, 0x0000, "11223344");
    const ByteChanges stored0{{0, "11"}, {1, "22"}, {2, "33"}, {3, "44"}};
    // The second value is the number, counted from 1, of the line that ended the load. It is 0
    // when the text ran out without an end record.
    const auto loaded = [](int line) { return LoadResult{LoadStatus::Loaded, line}; };

    QTest::newRow("CR LF") << data0 + "\r\n" + end << loaded(2) << stored0;
    QTest::newRow("LF") << data0 + "\n" + end + "\n" << loaded(2) << stored0;
    QTest::newRow("CR") << data0 + "\r" + end + "\r" << loaded(2) << stored0;
    QTest::newRow("empty lines skipped")
        << "\r\n" + data0 + "\n\n\r\n" + end << loaded(5) << stored0;
    QTest::newRow("lower case digits stay lower case") << hexRecord(0x00, 0x0010, "ab0cDe") + "\r\n"
            + end << loaded(2) << ByteChanges{{16, "ab"}, {17, "0c"}, {18, "De"}};
    // Only the first character is wrong here. The rest is a good record: 01 + 00 + 05 + 00 + 42 is
    // 48, and 48 + B8 is 100, so the sum is 0 mod 256.
    QTest::newRow("record mark not examined")
        << QByteArray("X0100050042B8\r\n") + end << loaded(2) << ByteChanges{{5, "42"}};
    QTest::newRow("characters after the checksum ignored")
        << QByteArray(":0100050042B8777777\r\n") + end << loaded(2) << ByteChanges{{5, "42"}};

    ByteChanges tail;
    for (int n = 0; n < 8; ++n)
        tail << qMakePair(0x1F8 + n, QByteArray::number(n + 1, 16).rightJustified(2, '0'));
    // The sixteen bytes would fill 1F8 to 207, but the memory ends at 1FF. The first eight are
    // stored, and the rest are dropped rather than wrapped to address 0.
    QTest::newRow("record at 01F8 runs past the end")
        << hexRecord(0x00, 0x01F8, "0102030405060708090A0B0C0D0E0F10") + "\r\n" + end << loaded(2)
        << tail;
    // 255 bytes make the longest record there is: 521 characters before the line end.
    const QByteArray longest = hexRecord(0x00, 0x01FF, "5A" + QByteArray(508, '0'));
    // Of the 255 bytes only the 5A at 1FF falls inside the memory; the 254 zeros after it must not
    // appear anywhere.
    QTest::newRow("a 255-byte record")
        << longest + "\r\n" + end << loaded(2) << ByteChanges{{0x1FF, "5A"}};

    // A type 02 value is a segment and counts 16 bytes per unit: 0010 gives a base of 100, and
    // address 0002 then lands on 102.
    QTest::newRow("type 02 moves data up")
        << hexRecord(0x02, 0, "0010") + "\n" + hexRecord(0x00, 0x0002, "5A") + "\n" + end
        << loaded(3) << ByteChanges{{0x102, "5A"}};
    // A type 04 value is the upper half of a 32-bit address, so 0001 puts the 5A at 10000. Data
    // outside the memory is skipped, and the load still succeeds.
    QTest::newRow("type 04 moves data out of the memory")
        << data0 + "\n" + hexRecord(0x04, 0, "0001") + "\n" + hexRecord(0x00, 0, "5A") + "\n" + end
        << loaded(4) << stored0;
    QTest::newRow("type 04 zero keeps data in place")
        << hexRecord(0x04, 0, "0000") + "\n" + data0 + "\n" + end << loaded(3) << stored0;
    // In 32 bits, FFFF0000 + FFFF + 1 wraps round to 0 and segment 10000 + linear FFFF0000 too.
    QTest::newRow("linear base + address past 4 GiB")
        << hexRecord(0x04, 0, "FFFF") + "\n" + hexRecord(0x00, 0xFFFF, "0102030405") + "\n" + end
        << loaded(3) << ByteChanges{};
    QTest::newRow("linear + segment base past 4 GiB") << hexRecord(0x02, 0, "1000") + "\n"
            + hexRecord(0x04, 0, "FFFF") + "\n" + data0 + "\n"
            + end << loaded(4) << ByteChanges{};

    // Reading stops at the end record, so neither the good record nor the malformed line behind it
    // has any effect.
    QTest::newRow("lines after the end record ignored") << end + "\r\n" + data0 + "\r\n:zz\r\n"
                                                        << loaded(1) << ByteChanges{};
    QTest::newRow("type 03 after data")
        << data0 + "\r\n" + hexRecord(0x03, 0, "00001234") + "\r\n" + end
        << LoadResult{LoadStatus::Segment8086, 2} << stored0;
    QTest::newRow("type 05") << data0 + "\r\n" + hexRecord(0x05, 0, "00001234") + "\r\n" + end
                             << LoadResult{LoadStatus::Linear80386, 2} << stored0;
    // A text cut off before its end record is told apart from a complete one, though its data is
    // kept in the dump.
    QTest::newRow("no end record") << data0 + "\r\n"
                                   << LoadResult{LoadStatus::NoEndRecord, 0} << stored0;
    QTest::newRow("empty text") << QByteArray() << LoadResult{LoadStatus::NoEndRecord, 0}
                                << ByteChanges{};
    QTest::newRow("only line ends")
        << QByteArray("\r\n\n\r") << LoadResult{LoadStatus::NoEndRecord, 0} << ByteChanges{};

    // Lines the reader cannot use stop the load; what was stored before stays, and a refused
    // record stores none of its bytes.
    const auto wrong = [](int line, FormatFault fault) {
        return LoadResult{LoadStatus::WrongFormat, line, fault};
    };
    const auto malformed = FormatFault::Malformed;
    // The helper gives this record a correct checksum, so only the type can be the reason for
    // refusing it.
    QTest::newRow("type 06") << data0 + "\r\n" + hexRecord(0x06, 0, "") + "\r\n" + end
                             << wrong(2, FormatFault::UnknownType) << stored0;
    QTest::newRow("type FF") << hexRecord(0xFF, 0, "") + "\r\n" + end
                             << wrong(1, FormatFault::UnknownType) << ByteChanges{};
    // One mistyped digit: 43 for 42. The record would load a wrong byte that a later verify
    // against the chip would confirm.
    QTest::newRow("wrong checksum")
        << data0 + "\r\n:0100050043B8\r\n" + end << wrong(2, FormatFault::BadChecksum) << stored0;
    // 01 + FE is FF and not 0 mod 256. The end record is checked like the others, so a damaged one
    // does not count as a successful end.
    QTest::newRow("wrong checksum of the end record")
        << data0 + "\r\n:00000001FE" << wrong(2, FormatFault::BadChecksum) << stored0;
    // Extra characters after the checksum are tolerated only while the line stays within 521
    // characters; one more and the line is refused as too long.
    QTest::newRow("a 522-character line") << data0 + "\r\n" + longest + "0\r\n" + end
                                          << wrong(2, FormatFault::LineTooLong) << stored0;
    // The byte count 10 asks for 16 bytes, that is 32 digits and a checksum, but only 18 digits
    // follow the header.
    QTest::newRow("data shorter than the byte count")
        << data0 + "\r\n:10002000112233445566778899\r\n" + end << wrong(2, malformed) << stored0;
    QTest::newRow("checksum missing")
        << data0 + "\r\n:0100050042\r\n" + end << wrong(2, malformed) << stored0;
    QTest::newRow("line shorter than the header")
        << QByteArray(":0000\r\n") + end << wrong(1, malformed) << ByteChanges{};
    // The 11 ahead of the bad digit is valid, yet byte 10 must stay FF: the whole record has to be
    // examined before its first byte is stored.
    QTest::newRow("non-hex data digit")
        << data0 + "\r\n:0300100011G233B9\r\n" + end << wrong(2, malformed) << stored0;
    QTest::newRow("non-hex byte count")
        << QByteArray(":1G00000000\r\n") + end << wrong(1, malformed) << ByteChanges{};
    QTest::newRow("non-hex address")
        << QByteArray(":0100x00042B8\r\n") + end << wrong(1, malformed) << ByteChanges{};
    // A blank in a number field is not taken as padding or zero.
    QTest::newRow("non-hex type") << QByteArray(":010005 042B8\r\n") + end << wrong(1, malformed)
                                  << ByteChanges{};
    QTest::newRow("non-hex 04 value")
        << QByteArray(":02000004000ZFA\r\n") + end << wrong(1, malformed) << ByteChanges{};
    // The checksum is right, but a type 02 record without its two value bytes gives no base to
    // use.
    QTest::newRow("02 without its value")
        << hexRecord(0x02, 0, "") + "\r\n" + end << wrong(1, malformed) << ByteChanges{};
    // Only a line without any characters is skipped. Spaces make it a line that must hold a
    // record, so it is refused.
    QTest::newRow("line of spaces")
        << data0 + "\r\n   \r\n" + end << wrong(2, malformed) << stored0;
}

void FilesTest::hexReaderRecords()
{
    QFETCH(QByteArray, text);
    QFETCH(LoadResult, result);
    QFETCH(ByteChanges, changes);

    DumpText dump(512);
    const LoadResult loaded = readIntelHex(text, resolverFor(dump));
    QCOMPARE(loaded, result);

    // The file covers exactly the bytes it stored, also when the load failed part way.
    DumpText expected(512);
    QBitArray covered(512);
    // Digits are put as characters, not as a value, so the expected text keeps "ab" apart from
    // "AB" and the comparison below is sensitive to case.
    for (const auto &[index, pair] : changes) {
        expected.putPairDigits(index, pair[0], pair[1]);
        covered.setBit(index);
    }
    // Compared apart from the result above, since the rows' expected results do not fill in the
    // coverage.
    QCOMPARE(loaded.covered, covered);
    QCOMPARE(dump.text(), expected.text());
    QCOMPARE(layoutFault(dump), QString());
    // After a stored byte the caret waits on the first pair.
    if (!changes.isEmpty())
        QCOMPARE(dump.caret(), DumpLayout::FirstPairColumn);
}

void FilesTest::hexReaderProgressFollowsRecords()
{
    // Ten lines; progress follows records 00, 02 and 04 as line k of 10.
    const QByteArray text = hexRecord(0x00, 0, "01") + "\n" + hexRecord(0x02, 0, "0000") + "\n\n"
        + hexRecord(0x04, 0, "0000") + "\n" + hexRecord(0x00, 1, "02") + "\n"
        + hexRecord(0x00, 2, "03") + "\n" + hexRecord(0x00, 3, "04") + "\n"
        + hexRecord(0x00, 4, "05") + "\n" + hexRecord(0x00, 5, "06") + "\n:00000001FF\n";
    DumpText dump(512);
    QList<int> progress;
    const LoadResult result = readIntelHex(text, resolverFor(dump), [&](int p) { progress << p; });
    QCOMPARE(result.status, LoadStatus::Loaded);
    QCOMPARE(progress, (QList<int>{0, 10, 30, 40, 50, 60, 70, 80}));
}

void FilesTest::loadReportsCoverage_data()
{
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("first"); // the covered bytes are first .. first + count - 1
    QTest::addColumn<int>("count");

    const QByteArray end = ":00000001FF";
    QTest::newRow("raw, 64 bytes") << DataFileKind::RawBinary << QByteArray(64, 'x') << 0 << 64;
    QTest::newRow("raw, 600 bytes") << DataFileKind::RawBinary << QByteArray(600, 'x') << 0 << 512;
    QTest::newRow("raw, empty") << DataFileKind::RawBinary << QByteArray() << 0 << 0;
    QTest::newRow("Intel HEX, 16 bytes at 0x0100")
        << DataFileKind::IntelHex
        << hexRecord(0x00, 0x0100, "00112233445566778899AABBCCDDEEFF") + "\n" + end << 0x100 << 16;
    // Base 10000 plus 8000 is far outside the memory. The load succeeds while covering nothing, so
    // the status alone does not tell whether any byte arrived.
    QTest::newRow("Intel HEX beyond the memory")
        << DataFileKind::IntelHex
        << hexRecord(0x04, 0, "0001") + "\n" + hexRecord(0x00, 0x8000, "0011") + "\n" + end << 0
        << 0;
}

void FilesTest::loadReportsCoverage()
{
    QFETCH(DataFileKind, kind);
    QFETCH(QByteArray, file);
    QFETCH(int, first);
    QFETCH(int, count);

    QBuffer device(&file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    DumpText dump(512);
    const LoadResult result = loadDataMemory(device, kind, resolverFor(dump));
    QCOMPARE(result.status, LoadStatus::Loaded);
    QBitArray covered(512);
    // The end of the range is exclusive, so a count of 0 sets no bit.
    covered.fill(true, first, first + count);
    QCOMPARE(result.covered, covered);
}

void FilesTest::looksLikeIntelHexText_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("intelHex");

    const QByteArray record = hexRecord(0x00, 0x0010, "11223344");
    // The second line is cut off on purpose: only the first line that is not empty is judged, so
    // the start of a file may end in the middle of a later record.
    QTest::newRow("a data record") << record + "\r\n:000000" << true;
    QTest::newRow("after empty lines") << "\r\n\n" + record << true;
    QTest::newRow("the end record alone") << QByteArray(":00000001FF") << true;
    QTest::newRow("a wrong checksum") << QByteArray(":0100050043B8\r\n") << false;
    // Stricter than the reader, which loads this same record without looking at its first
    // character.
    QTest::newRow("no record mark") << QByteArray("X0100050042B8\r\n") << false;
    // The length is given because a literal without it would end at its zero byte; the next binary
    // row would then even be empty.
    QTest::newRow("a colon, then binary") << QByteArray(":\x01\x02\xFF\x00", 5) << false;
    QTest::newRow("binary") << QByteArray("\x00\x11\x22\x33", 4) << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void FilesTest::looksLikeIntelHexText()
{
    QFETCH(QByteArray, start);
    QFETCH(bool, intelHex);
    QCOMPARE(looksLikeIntelHex(start), intelHex);
}

// Values below 20 appear as character 31 in the character cell, while 20 and above appear as
// themselves in these rows. The cell follows the pair's value, so "0a" and "0A" both show 31.
void FilesTest::characterCellOfLoadedByte_data()
{
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("pair");
    QTest::addColumn<int>("character");

    const auto raw = DataFileKind::RawBinary;
    const auto hex = DataFileKind::IntelHex;
    const QByteArray end = "\r\n:00000001FF";
    QTest::newRow("raw 0A") << raw << QByteArray("\x0A") << QByteArray("0A") << 31;
    QTest::newRow("raw 1F") << raw << QByteArray("\x1F") << QByteArray("1F") << 31;
    QTest::newRow("raw 20") << raw << QByteArray("\x20") << QByteArray("20") << 0x20;
    QTest::newRow("raw 00") << raw << QByteArray(1, '\0') << QByteArray("00") << 31;
    QTest::newRow("raw AB") << raw << QByteArray("\xAB") << QByteArray("AB") << 0xAB;
    QTest::newRow("hex 0a") << hex << hexRecord(0, 0, "0a") + end << QByteArray("0a") << 31;
    QTest::newRow("hex 1F") << hex << hexRecord(0, 0, "1F") + end << QByteArray("1F") << 31;
    QTest::newRow("hex 20") << hex << hexRecord(0, 0, "20") + end << QByteArray("20") << 0x20;
    QTest::newRow("hex ab") << hex << hexRecord(0, 0, "ab") + end << QByteArray("ab") << 0xAB;
}

void FilesTest::characterCellOfLoadedByte()
{
    QFETCH(DataFileKind, kind);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, pair);
    QFETCH(int, character);

    DumpText dump(512);
    if (kind == DataFileKind::RawBinary)
        readRawBinary(file, resolverFor(dump));
    else
        QCOMPARE(readIntelHex(file, resolverFor(dump)).status, LoadStatus::Loaded);
    QCOMPARE(dump.text().mid(DumpLayout().pairPosition(0), 2), pair);
    QCOMPARE(int(dump.at(DumpLayout().cellPosition(0))), character);
}

void FilesTest::hexWriterAllFFChecksums()
{
    DumpText dump(512);
    const QByteArray text = writeIntelHex(resolverFor(dump));
    // 32 data records of 43 characters plus CR LF make 1440, and the end record adds 11 without a
    // line end after it.
    QCOMPARE(text.size(), 1451);
    QVERIFY(text.endsWith("\r\n:00000001FF"));

    const QList<QByteArray> lines = text.split('\n');
    // Splitting at LF leaves the CR on the 32 data lines, which is why the expected texts below
    // end in one.
    QCOMPARE(lines.size(), 33);
    // Sixteen FF bytes sum to F0 mod 256, and the count 10 brings that to 00. The address then
    // shows in the checksum: 0010 gives F0, and 01F0 adds F1 and gives 0F.
    QCOMPARE(lines[0], ":10000000" + QByteArray(32, 'F') + "00\r");
    QCOMPARE(lines[1], ":10001000" + QByteArray(32, 'F') + "F0\r");
    QCOMPARE(lines[31], ":1001F000" + QByteArray(32, 'F') + "0F\r");
    // The 42 digits after the colon are 21 bytes: count, two address bytes, type, 16 data bytes
    // and the checksum.
    for (int r = 0; r < 32; ++r) {
        // Every record's bytes, checksum included, add up to 0 mod 256.
        const QByteArray bytes = QByteArray::fromHex(lines[r].mid(1, 42));
        int sum = 0;
        for (char c : bytes)
            sum += static_cast<std::uint8_t>(c);
        QVERIFY2((sum & 0xFF) == 0, qPrintable(QString::number(r)));
        QCOMPARE(lines[r].mid(3, 4).toInt(nullptr, 16), r * 16);
    }
    QCOMPARE(lines[32], QByteArray(":00000001FF"));
}

void FilesTest::hexWriterKeepsPairCase()
{
    DumpText dump(512);
    QCOMPARE(readIntelHex(":03000000ab0cDe68\n:00000001FF", resolverFor(dump)).status,
             LoadStatus::Loaded);
    const QByteArray text = writeIntelHex(resolverFor(dump));
    // The checksum is the same as for upper-case digits: it comes from the values.
    const QByteArray expectedFirst = hexRecord(0, 0, "AB0CDE" + QByteArray(26, 'F'));
    // The first 9 characters are the colon and header, the next 6 are the three mixed-case pairs,
    // and the rest is FF digits and the checksum. 45 characters cover one record with its CR LF.
    QCOMPARE(text.left(45), expectedFirst.left(9) + "ab0cDe" + expectedFirst.mid(15) + "\r\n");
    // Reading the file does not move the pairs' digits into upper case either.
    QCOMPARE(dump.text().mid(6, 8), QByteArray("ab 0c De"));
}

void FilesTest::roundTripThroughBytes_data()
{
    QTest::addColumn<DataFileKind>("kind");
    QTest::addColumn<bool>("lowerCase");

    QTest::newRow("raw binary") << DataFileKind::RawBinary << false;
    QTest::newRow("raw binary from lower-case pairs") << DataFileKind::RawBinary << true;
    QTest::newRow("Intel HEX") << DataFileKind::IntelHex << false;
    QTest::newRow("Intel HEX from lower-case pairs") << DataFileKind::IntelHex << true;
}

void FilesTest::roundTripThroughBytes()
{
    QFETCH(DataFileKind, kind);
    QFETCH(bool, lowerCase);

    DumpText source(512);
    const QByteArray image = patternImage();
    storeImage(source, image);
    if (lowerCase) {
        // The image was stored as values, so the digits are rewritten pair by pair to get a dump
        // in lower case with the same values.
        for (int n = 0; n < 512; ++n) {
            const auto pair = source.pairText(n);
            source.putPairDigits(n, static_cast<char>(std::tolower(pair[0])),
                                 static_cast<char>(std::tolower(pair[1])));
        }
    }

    // Any position other than a new dump's would do; a writer that moved the caret while reading
    // pairs would show up below.
    source.setCaret(100);
    QList<int> progress;
    auto record = [&](int p) { progress << p; };
    const QByteArray file = kind == DataFileKind::RawBinary
        ? writeRawBinary(resolverFor(source), record)
        : writeIntelHex(resolverFor(source), record);
    QCOMPARE(file.size(), kind == DataFileKind::RawBinary ? 512 : 1451);
    QCOMPARE(source.caret(), 100); // writing only reads the dump
    // One report per 16-byte row, so both writers call back 32 times and start at 0.
    QCOMPARE(progress.size(), 32);
    QCOMPARE(progress.first(), 0);
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));

    DumpText target(512);
    if (kind == DataFileKind::RawBinary) {
        readRawBinary(file, resolverFor(target));
        // Raw binary carries values only; they come back in upper case.
        QCOMPARE(dumpPairs(target), dumpPairs(source).toUpper());
    } else {
        // Intel HEX carries the digits themselves, so here the whole text must come back, case
        // included. The parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(readIntelHex(file, resolverFor(target)), (LoadResult{LoadStatus::Loaded, 33}));
        QCOMPARE(target.text(), source.text());
    }
    QCOMPARE(dumpValues(target), image);
}

// The line numbers in the results depend on the number of line ends used as filler, so changing a
// filler length moves both the seam and the expected line.
void FilesTest::hexReaderLongLinesAndChunkEdges_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<LoadResult>("result");

    const QByteArray record = hexRecord(0, 0x40, "C0FFEE"); // 17 characters
    const QByteArray end = ":00000001FF";
    // 521 characters, data beyond the memory.
    const QByteArray longest = hexRecord(0, 0x1000, QByteArray(510, 'A'));
    const auto loaded = [](int line) { return LoadResult{LoadStatus::Loaded, line}; };
    const LoadResult tooLong{LoadStatus::WrongFormat, 2, FormatFault::LineTooLong};
    // Files are read in 64 KiB pieces; these put a line end, a record or the length limit on a
    // seam. Every text starts with the C0FFEE record.
    QTest::newRow("a line of 200 000 characters")
        << record + "\n" + QByteArray(200000, 'x') + "\r\n" + end << tooLong;
    // Without a line end the reader must give up at the length limit instead of collecting the
    // line until the input ends.
    QTest::newRow("a line that never ends") << record + "\n:" + QByteArray(300000, '0') << tooLong;
    // 17 + 65518 is 65535, so the CR is the last byte of the first piece and its LF opens the
    // second. Counting the two as separate line ends would give 65522 instead of 65521.
    QTest::newRow("CR LF split across pieces")
        << record + QByteArray(65518, '\n') + "\r\n" + record + "\r\n" + end << loaded(65521);
    // The second record starts at offset 65530, leaving 6 of its 17 characters in the first piece
    // and 11 in the next.
    QTest::newRow("record split across pieces")
        << record + QByteArray(65513, '\n') + record + "\n" + end << loaded(65515);
    // The end record starts at offset 65531 and is split 5 to 6. With no line end behind it, the
    // end of the input has to complete the line.
    QTest::newRow("end record split across pieces, no line end")
        << record + QByteArray(65496, '\r') + record + "\n" + end << loaded(65498);
    // The record starts at offset 65017, so 519 of its 521 characters are in the first piece and
    // only the checksum is in the second. The length must be counted across the seam, or the next
    // row would pass too.
    QTest::newRow("the longest record split across pieces")
        << record + QByteArray(65000, '\n') + longest + "\n" + end << loaded(65002);
    QTest::newRow("one character more, split across pieces")
        << record + QByteArray(65000, '\n') + longest + "0\n" + end
        << LoadResult{LoadStatus::WrongFormat, 65001, FormatFault::LineTooLong};
    // Blanks after a record are no part of it, however long the line grows with them.
    QTest::newRow("the longest record followed by blanks")
        << record + "\n" + longest + " \t" + QByteArray(1000, ' ') + "\r\n" + end << loaded(3);
    QTest::newRow("blanks after the longest record, split across pieces")
        << record + QByteArray(65000, '\n') + longest + QByteArray(2000, '\t') + "\n" + end
        << loaded(65002);
    // Blanks are left out of the length only when nothing else follows them; the final 0 makes
    // them part of an overlong line.
    QTest::newRow("the longest record, blanks, then a character")
        << record + "\n" + longest + "   0\r\n" + end << tooLong;
}

void FilesTest::hexReaderLongLinesAndChunkEdges()
{
    QFETCH(QByteArray, text);
    QFETCH(LoadResult, result);

    // Once from memory, once from a device read in pieces, as files are.
    DumpText fromText(512);
    QCOMPARE(readIntelHex(text, resolverFor(fromText)), result);
    QBuffer device(&text);
    QVERIFY(device.open(QIODevice::ReadOnly));
    DumpText fromDevice(512);
    QCOMPARE(readIntelHex(device, resolverFor(fromDevice)), result);
    // The first record is loaded before anything can go wrong, so its bytes at 40 to 42 are
    // expected even in rows that fail. The FF on either side shows that its neighbours were not
    // touched.
    QCOMPARE(dumpValues(fromDevice).mid(0x3F, 5), QByteArray("\xFF\xC0\xFF\xEE\xFF"));
    // Both ways of reading must agree on the whole text, so a difference points to the handling of
    // the pieces.
    QCOMPARE(fromDevice.text(), fromText.text());
    QCOMPARE(layoutFault(fromDevice), QString());
}
