/*
 * Lists the bytes in which two arrays differ and steps through that list in both directions,
 * wrapping at its ends. The constructor adds the differences in ascending order, which both binary
 * searches rely on.
 */
#include "dump_differences.h"

#include <algorithm>

DumpDifferences::DumpDifferences(const QByteArray &mine, const QByteArray &other)
{
    // Bytes past the end of the shorter array are not reported as differences.
    const auto compared = std::min(mine.size(), other.size());
    for (qsizetype byte = 0; byte < compared; ++byte) {
        if (mine[byte] != other[byte])
            m_list.append({static_cast<int>(byte), static_cast<std::uint8_t>(mine[byte]),
                           static_cast<std::uint8_t>(other[byte])});
    }
}

QList<int> DumpDifferences::bytes() const
{
    QList<int> bytes;
    bytes.reserve(m_list.size());
    for (const ViewDifference &difference : m_list)
        bytes.append(difference.byte);
    return bytes;
}

// The result is an index into the list, not a byte. With differences at bytes 3 and 7, 3 gives
// index 1 and 7 wraps to 0.
std::optional<int> DumpDifferences::nextAfter(int byte) const
{
    if (m_list.isEmpty())
        return std::nullopt;
    const auto after = std::upper_bound(
        m_list.begin(), m_list.end(), byte,
        [](int value, const ViewDifference &difference) { return value < difference.byte; });
    return after == m_list.end() ? 0 : static_cast<int>(after - m_list.begin());
}

// With the same list, 7 gives index 0 and 3 wraps to 1.
std::optional<int> DumpDifferences::previousBefore(int byte) const
{
    if (m_list.isEmpty())
        return std::nullopt;
    const auto atOrAfter = std::lower_bound(
        m_list.begin(), m_list.end(), byte,
        [](const ViewDifference &difference, int value) { return difference.byte < value; });
    return atOrAfter == m_list.begin() ? count() - 1
                                       : static_cast<int>(atOrAfter - m_list.begin()) - 1;
}
