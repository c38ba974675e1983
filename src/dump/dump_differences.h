#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>

// Every byte in which a view differs from another image of the same memory (the chip, another
// tab, a file), in address order, and the way from one to the next.
struct ViewDifference {
    int byte = 0;
    std::uint8_t mine = 0; // this view's value
    std::uint8_t other = 0;

    friend bool operator==(const ViewDifference &, const ViewDifference &) = default;
};

class DumpDifferences {
public:
    DumpDifferences() = default;
    // Compares the bytes both images hold: a shorter one leaves the rest uncompared.
    DumpDifferences(const QByteArray &mine, const QByteArray &other);

    [[nodiscard]] const QList<ViewDifference> &list() const { return m_list; }
    [[nodiscard]] int count() const { return static_cast<int>(m_list.size()); }
    [[nodiscard]] bool isEmpty() const { return m_list.isEmpty(); }
    [[nodiscard]] QList<int> bytes() const;

    // The entry of the first difference after `byte` (F6), or before it (Shift+F6), going round
    // the end; nothing when there are no differences. A byte of -1 starts before the first.
    [[nodiscard]] std::optional<int> nextAfter(int byte) const;
    [[nodiscard]] std::optional<int> previousBefore(int byte) const;

private:
    QList<ViewDifference> m_list;
};
