#pragma once

#include "chip_record.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

// What a line produced: the chips programmed (write and station records; other commands program
// nothing), how many passed and failed, how many passed at their first try, why the others
// failed, by station, lot and day, and the serial numbers the passed chips took.
struct ProductionReport {
    struct Counts {
        int passed = 0;
        int failed = 0;
    };
    QDateTime since; // the bounds asked for; invalid when none
    QDateTime until;
    Counts records; // every write of a chip
    int chips = 0; // distinct ROM codes
    int passedFirstTime = 0; // chips whose first write passed
    QMap<QString, int> failuresByCause;
    QMap<QString, Counts> byStation;
    QMap<QString, Counts> byLot;
    QMap<QDate, Counts> byDay;
    std::optional<std::uint64_t> lowestSerial;
    std::optional<std::uint64_t> highestSerial;
    int serialsUsed = 0;

    // The share of chips that passed at their first write, from 0 to 1 (0 without chips).
    [[nodiscard]] double firstPassYield() const
    {
        return chips == 0 ? 0.0 : static_cast<double>(passedFirstTime) / chips;
    }
};

// The report over the records from `since` (inclusive) to `until` (exclusive), in any order.
[[nodiscard]] ProductionReport summarize(QList<ChipRecord> records, const QDateTime &since,
                                         const QDateTime &until);

// The report as a table for a terminal, as CSV (one section per table, each with its heading
// row) and as one self-contained HTML page with its bar charts drawn in inline SVG.
[[nodiscard]] QString reportText(const ProductionReport &report);
[[nodiscard]] QString reportCsv(const ProductionReport &report);
[[nodiscard]] QString reportHtml(const ProductionReport &report);
