#pragma once

#include "data_file_result.h"
#include "dump_text.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>

Q_DECLARE_METATYPE(DataFileKind)
Q_DECLARE_METATYPE(LoadStatus)
Q_DECLARE_METATYPE(FormatFault)
Q_DECLARE_METATYPE(LoadResult)

// How QCOMPARE shows a load's outcome when it differs.
inline char *toString(const LoadResult &result)
{
    return qstrdup(QStringLiteral("{status %1, line %2, fault %3, %4 bytes%5}")
                       .arg(static_cast<int>(result.status))
                       .arg(result.line)
                       .arg(static_cast<int>(result.fault))
                       .arg(result.bytesUsed)
                       .arg(result.longerThanMemory ? QStringLiteral(" and more") : QString())
                       .toUtf8()
                       .constData());
}

// A resolver that always hands out the same view, as the command-line tool does.
inline DumpResolver resolverFor(DumpText &dump)
{
    return [&dump]() -> DumpText & { return dump; };
}

// The byte values the view's pairs hold, read without moving the caret.
inline QByteArray dumpValues(const DumpText &dump)
{
    QByteArray values;
    for (int n = 0; n < dump.byteCount(); ++n) {
        const auto pair = dump.pairText(n);
        values += static_cast<char>((hexDigitValue(pair[0]) << 4) | hexDigitValue(pair[1]));
    }
    return values;
}

// The pairs' characters as they stand, two per byte.
inline QByteArray dumpPairs(const DumpText &dump)
{
    QByteArray pairs;
    for (int n = 0; n < dump.byteCount(); ++n) {
        const auto pair = dump.pairText(n);
        pairs.append(pair.data(), 2);
    }
    return pairs;
}

inline void storeImage(DumpText &dump, const QByteArray &image)
{
    for (int n = 0; n < image.size(); ++n)
        dump.putDumpByte(n, static_cast<std::uint8_t>(image[n]));
}

// 512 bytes holding every value twice, in a scrambled order (37 is odd, so n * 37 runs
// through all residues mod 256).
inline QByteArray patternImage()
{
    QByteArray image;
    for (int n = 0; n < 512; ++n)
        image += static_cast<char>((n * 37 + 11) & 0xFF);
    return image;
}

// What is wrong with the view's layout, or an empty text when every address, separator and
// line end is where a blank dump has it, every pair holds two hexadecimal digits and every
// character cell shows its pair's value.
inline QString layoutFault(const DumpText &dump)
{
    const DumpText blank(dump.byteCount());
    if (dump.length() != blank.length())
        return QStringLiteral("length %1, expected %2").arg(dump.length()).arg(blank.length());
    QByteArray isByteCell(dump.length(), 0);
    for (int n = 0; n < dump.byteCount(); ++n) {
        const int pair = DumpLayout().pairPosition(n);
        isByteCell[pair] = isByteCell[pair + 1] = isByteCell[DumpLayout().cellPosition(n)] = 1;
        const int high = hexDigitValue(static_cast<char>(dump.at(pair)));
        const int low = hexDigitValue(static_cast<char>(dump.at(pair + 1)));
        if (high < 0 || low < 0)
            return QStringLiteral("byte %1: pair is not two hexadecimal digits").arg(n);
        const auto value = static_cast<std::uint8_t>((high << 4) | low);
        if (dump.at(DumpLayout().cellPosition(n)) != displayChar(value))
            return QStringLiteral("byte %1: character cell does not match its pair").arg(n);
    }
    for (int p = 0; p < dump.length(); ++p) {
        if (!isByteCell[p] && dump.at(p) != blank.at(p))
            return QStringLiteral("position %1 changed").arg(p);
    }
    return {};
}

// An Intel HEX record with a correct checksum; the data digits are used as given (any case).
inline QByteArray hexRecord(int type, int address, const QByteArray &dataDigits)
{
    const QByteArray data = QByteArray::fromHex(dataDigits);
    unsigned sum = static_cast<unsigned>(data.size() + (address >> 8) + (address & 0xFF) + type);
    for (char c : data)
        sum += static_cast<std::uint8_t>(c);
    auto hex = [](unsigned v, int digits) {
        return QByteArray::number(v, 16).rightJustified(digits, '0').toUpper();
    };
    return ':' + hex(static_cast<unsigned>(data.size()), 2) + hex(static_cast<unsigned>(address), 4)
        + hex(static_cast<unsigned>(type), 2) + dataDigits + hex((0x100 - (sum & 0xFF)) & 0xFF, 2);
}
