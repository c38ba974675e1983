#include "memory_image.h"

#include "crc16.h"

#include <algorithm>

using ds24b33::pageAddress;
using ds24b33::PageSize;

MemoryImage MemoryImage::whole(const QByteArray &bytes)
{
    return {bytes, QBitArray(static_cast<qsizetype>(bytes.size()), true)};
}

bool MemoryImage::coversWholePage(int page) const
{
    // An address past the end of the mask counts as not covered.
    for (int a = pageAddress(page); a < pageAddress(page + 1); ++a) {
        if (a >= covered.size() || !covered.testBit(a))
            return false;
    }
    return true;
}

PageMask MemoryImage::touchedPages() const
{
    PageMask pages;
    for (qsizetype a = 0; a < covered.size() && a < ds24b33::DataMemorySize; ++a) {
        if (covered.testBit(a))
            pages.set(static_cast<std::size_t>(ds24b33::pageContaining(static_cast<int>(a))));
    }
    return pages;
}

PageMask MemoryImage::summedPages() const
{
    PageMask pages;
    if (!crc16)
        return pages;
    for (int page = ds24b33::pageContaining(std::max(crc16->from, 0));
         page <= ds24b33::pageContaining(std::min(crc16->to, ds24b33::DataMemorySize - 1)); ++page)
        pages.set(static_cast<std::size_t>(page));
    return pages;
}

QByteArray Crc16Field::valueOver(const QByteArray &memory) const
{
    std::uint16_t crc = 0;
    for (int a = from; a <= to && a < memory.size(); ++a)
        crc = crc16Update(crc, static_cast<std::uint8_t>(memory[a]));
    // Inverted, then split low byte first: a sum of 0x1234 becomes 0xEDCB and is stored as CB ED.
    crc = static_cast<std::uint16_t>(~crc);
    QByteArray value;
    value.append(static_cast<char>(crc & 0xFF));
    value.append(static_cast<char>(crc >> 8));
    return value;
}

QByteArray MemoryImage::mergedOnto(const QByteArray &chip) const
{
    QByteArray merged = chip;
    // The result keeps the chip's length, and `covered` needs a bit for each byte visited here.
    for (qsizetype a = 0; a < bytes.size() && a < merged.size(); ++a) {
        if (covered.testBit(a))
            merged[a] = bytes[a];
    }
    // Must follow the loop: the sum runs over merged bytes, and its result overrides whatever the
    // image had at that address.
    if (crc16)
        merged.replace(crc16->address, 2, crc16->valueOver(merged));
    return merged;
}

QByteArray pageBytes(const QByteArray &memory, int page)
{
    return memory.mid(pageAddress(page), PageSize);
}

PageMask differingPages(const QByteArray &wanted, const QByteArray &present)
{
    PageMask pages;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (pageBytes(wanted, page) != pageBytes(present, page))
            pages.set(static_cast<std::size_t>(page));
    }
    return pages;
}

PageMask onePage(int page)
{
    PageMask mask;
    mask.set(static_cast<std::size_t>(page));
    return mask;
}

QList<ByteDifference> differences(const QByteArray &expected, const QByteArray &found,
                                  const QBitArray &which)
{
    QList<ByteDifference> differing;
    const qsizetype size = std::min(expected.size(), found.size());
    for (qsizetype a = 0; a < size; ++a) {
        // An empty mask lets every byte through, but a short one leaves out the bytes past its
        // end.
        if (!which.isEmpty() && (a >= which.size() || !which.testBit(a)))
            continue;
        if (expected[a] != found[a])
            differing.append({static_cast<int>(a), static_cast<std::uint8_t>(expected[a]),
                              static_cast<std::uint8_t>(found[a])});
    }
    return differing;
}
