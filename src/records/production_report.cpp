/*
 * Folds a list of chip records into one set of totals and renders those totals as terminal text,
 * CSV or HTML. summarize() does all the counting in a single pass over the records sorted by time;
 * the three renderers only read the finished report, so they can run in any order and more than
 * once. They share breakdowns() for the station, lot and day tables, which keeps labels and row
 * order the same in each format. The text and HTML forms also share the wording of the period, the
 * yield and the serial range, while the CSV writes plain numbers.
 */
#include "production_report.h"

#include <QSet>

#include <algorithm>

namespace {

// A record without a ROM code is left out even when its command matches. summarize() relies on
// this when it dereferences record.rom without a test of its own.
[[nodiscard]] bool programs(const ChipRecord &record)
{
    return record.rom
        && (record.command == QLatin1String("write") || record.command == QLatin1String("station"));
}

// Takes a share from 0 to 1: 0.987 becomes "98.7 %". One decimal is kept, so 0.9996 shows as
// "100.0 %" although not every chip passed.
[[nodiscard]] QString percent(double share)
{
    return QStringLiteral("%1 %").arg(share * 100.0, 0, 'f', 1);
}

// The cast picks the same unsigned 64-bit overload whatever type the platform uses for
// std::uint64_t, so large numbers are not shown as negative ones.
[[nodiscard]] QString numberText(std::uint64_t number)
{
    return QString::number(static_cast<qulonglong>(number));
}

// A table's rows: its name, and per row a label with its counts.
struct Breakdown {
    QString title;
    QList<std::pair<QString, ProductionReport::Counts>> rows;
};

// The maps are sorted by key, so stations and lots come out in string order and days from oldest
// to newest. A table without rows is still returned, and the renderers then print its heading
// alone.
[[nodiscard]] QList<Breakdown> breakdowns(const ProductionReport &report)
{
    // Only the label shown is replaced; the map keeps its empty key. That key sorts before the
    // others, so the row of records without a station or lot comes first.
    const auto rowsOf = [](const QMap<QString, ProductionReport::Counts> &map,
                           const QString &none) {
        QList<std::pair<QString, ProductionReport::Counts>> rows;
        for (auto it = map.begin(); it != map.end(); ++it)
            rows.append({it.key().isEmpty() ? none : it.key(), it.value()});
        return rows;
    };
    Breakdown days{QStringLiteral("Day"), {}};
    for (auto it = report.byDay.begin(); it != report.byDay.end(); ++it)
        days.rows.append({it.key().toString(Qt::ISODate), it.value()});
    return {{QStringLiteral("Station"), rowsOf(report.byStation, QStringLiteral("(none)"))},
            {QStringLiteral("Lot"), rowsOf(report.byLot, QStringLiteral("(none)"))},
            days};
}

// Testing the lowest number is enough, as summarize() sets both ends together. The count can be
// smaller than the span: 100, 102 and 104 give "100 to 104 (3 used)".
[[nodiscard]] QString serialRange(const ProductionReport &report)
{
    if (!report.lowestSerial)
        return QStringLiteral("none");
    return QStringLiteral("%1 to %2 (%3 used)")
        .arg(numberText(*report.lowestSerial), numberText(*report.highestSerial))
        .arg(report.serialsUsed);
}

[[nodiscard]] QString periodText(const ProductionReport &report)
{
    const QString from = report.since.isValid() ? report.since.toString(Qt::ISODate)
                                                : QStringLiteral("the first record");
    const QString to =
        report.until.isValid() ? report.until.toString(Qt::ISODate) : QStringLiteral("the last");
    return QStringLiteral("%1 to %2").arg(from, to);
}

// Quotes a field only where a comma, a quote or a line feed would break the row, and doubles the
// quotes inside it: a,"b" becomes "a,""b""". The text is copied first because replace() changes
// the string it is called on.
[[nodiscard]] QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

// Horizontal bars, passed in green and failed in red, one per row, with the counts beside.
[[nodiscard]] QString barChart(const QList<std::pair<QString, ProductionReport::Counts>> &rows)
{
    // Labels take x from 0 to 160, bars from 160 to at most 520, and the last 90 units are left
    // for the counts, which makes the drawing 610 wide.
    constexpr int Label = 160;
    constexpr int Width = 360;
    constexpr int Row = 22;
    // Starting at 1 keeps the divisions below defined when there are no rows or only zero counts.
    int largest = 1;
    for (const auto &[label, counts] : rows)
        largest = std::max(largest, counts.passed + counts.failed);
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                 "height=\"%2\" role=\"img\">")
                      .arg(Label + Width + 90)
                      .arg(Row * rows.size() + 4);
    int y = 2;
    for (const auto &[label, counts] : rows) {
        // Bars are scaled to the row with the most writes. With a largest of 10, a row of 7 passed
        // and 3 failed gets 252 and 108, the full 360. Division rounds down, so the two never
        // exceed the width together, and a very small count may have no visible bar while its
        // number still stands beside it.
        const int passed = Width * counts.passed / largest;
        const int failed = Width * counts.failed / largest;
        // The label is filled in last, so a percent sign and digit within a name is not taken for
        // a placeholder.
        svg += QStringLiteral("<text x=\"0\" y=\"%1\" font-size=\"13\">%2</text>")
                   .arg(y + 15)
                   .arg(label.toHtmlEscaped());
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"16\" "
                              "fill=\"#2e7d32\"/>")
                   .arg(Label)
                   .arg(y + 2)
                   .arg(passed);
        // The failed bar starts where the passed one ends, so the length of both together shows
        // the row's total.
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"16\" "
                              "fill=\"#c62828\"/>")
                   .arg(Label + passed)
                   .arg(y + 2)
                   .arg(failed);
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"13\">%3 / %4</text>")
                   .arg(Label + passed + failed + 6)
                   .arg(y + 15)
                   .arg(counts.passed)
                   .arg(counts.failed);
        y += Row;
    }
    return svg + QStringLiteral("</svg>");
}

} // namespace

// The list is taken by value because it is sorted here; the caller's own order stays as it was.
ProductionReport summarize(QList<ChipRecord> records, const QDateTime &since,
                           const QDateTime &until)
{
    ProductionReport report;
    report.since = since;
    report.until = until;
    // Whether a chip passed at its first try depends on meeting its writes in time order. The
    // stable sort keeps records of equal time in the order given, so the earlier one in the list
    // counts as the first.
    std::stable_sort(records.begin(), records.end(),
                     [](const ChipRecord &a, const ChipRecord &b) { return a.time < b.time; });
    QSet<QString> seen;
    QSet<std::uint64_t> serials;
    for (const ChipRecord &record : records) {
        // The period is half-open: a record exactly at `until` is left to the next period, so
        // adjoining reports do not count it twice. An invalid bound leaves its side open.
        if (!programs(record) || (since.isValid() && record.time < since)
            || (until.isValid() && record.time >= until))
            continue;
        const bool passed = record.passed();
        // The same outcome goes into the total and into one row of each breakdown, so the rows of
        // a table add up to report.records.
        const auto count = [passed](ProductionReport::Counts &counts) {
            ++(passed ? counts.passed : counts.failed);
        };
        count(report.records);
        count(report.byStation[record.station]);
        count(report.byLot[record.lot]);
        // Days are UTC days: a chip written at 00:30 on a station two hours ahead of UTC counts
        // for the day before.
        count(report.byDay[record.time.toUTC().date()]);
        const QString rom = romDigits(*record.rom);
        // Only the first write within the period decides. A chip that fails and then passes adds
        // one failed and one passed record, one chip, and nothing to passedFirstTime; a write
        // before `since` is not known here.
        if (!seen.contains(rom)) {
            seen.insert(rom);
            ++report.chips;
            if (passed)
                ++report.passedFirstTime;
        }
        if (!passed)
            ++report.failuresByCause[record.result.isEmpty() ? QStringLiteral("unknown")
                                                             : record.result];
        // A failed write's number does not count as used. The set counts a number once even when
        // its chip was written again with it.
        if (passed && record.serial) {
            serials.insert(*record.serial);
            // value_or() makes the first number found both the lowest and the highest.
            report.lowestSerial =
                std::min(report.lowestSerial.value_or(*record.serial), *record.serial);
            report.highestSerial =
                std::max(report.highestSerial.value_or(*record.serial), *record.serial);
        }
    }
    report.serialsUsed = static_cast<int>(serials.size());
    return report;
}

QString reportText(const ProductionReport &report)
{
    QString text;
    // Pads the label to 20 columns so that the values line up; a longer label would push its value
    // right rather than be cut.
    const auto line = [&text](const QString &label, const QString &value) {
        text += label.leftJustified(20) + value + QLatin1Char('\n');
    };
    line(QStringLiteral("Period"), periodText(report));
    line(QStringLiteral("Passed"), QString::number(report.records.passed));
    line(QStringLiteral("Failed"), QString::number(report.records.failed));
    line(QStringLiteral("Chips"), QString::number(report.chips));
    // The yield text brings a percent sign of its own, but a space follows it, so the later arg()
    // calls do not mistake it for a placeholder.
    line(QStringLiteral("First-pass yield"),
         QStringLiteral("%1 (%2 of %3 chips)")
             .arg(percent(report.firstPassYield()))
             .arg(report.passedFirstTime)
             .arg(report.chips));
    line(QStringLiteral("Serial numbers"), serialRange(report));
    text += QStringLiteral("\nFailures by cause\n");
    if (report.failuresByCause.isEmpty())
        text += QStringLiteral("  none\n");
    for (auto it = report.failuresByCause.begin(); it != report.failuresByCause.end(); ++it)
        text += QStringLiteral("  %1 %2\n").arg(it.key().leftJustified(18)).arg(it.value(), 6);
    for (const Breakdown &table : breakdowns(report)) {
        // The first column is as wide as its longest label or its title, whichever is longer. The
        // counts are padded to 6, the length of "passed" and "failed", so they end under their
        // headings.
        qsizetype width = table.title.size();
        for (const auto &[label, counts] : table.rows)
            width = std::max(width, label.size());
        text += QStringLiteral("\n%1  %2  %3\n")
                    .arg(table.title.leftJustified(width), QStringLiteral("passed"),
                         QStringLiteral("failed"));
        for (const auto &[label, counts] : table.rows)
            text += QStringLiteral("%1  %2  %3\n")
                        .arg(label.leftJustified(width))
                        .arg(counts.passed, 6)
                        .arg(counts.failed, 6);
    }
    return text;
}

// The sections have different columns and are separated by an empty line, so a reader has to split
// there before parsing. The period is not part of the output.
QString reportCsv(const ProductionReport &report)
{
    QString csv = QStringLiteral("measure,value\n");
    // The yield is written as a fraction with four decimals, such as 0.9870, and with a decimal
    // point whatever the locale.
    csv += QStringLiteral("passed,%1\nfailed,%2\nchips,%3\nfirst_pass_yield,%4\n")
               .arg(report.records.passed)
               .arg(report.records.failed)
               .arg(report.chips)
               .arg(report.firstPassYield(), 0, 'f', 4);
    // Without any serial number the two ends are empty fields rather than 0, which could be read
    // as a number.
    csv += QStringLiteral("lowest_serial,%1\nhighest_serial,%2\nserials_used,%3\n")
               .arg(report.lowestSerial ? numberText(*report.lowestSerial) : QString(),
                    report.highestSerial ? numberText(*report.highestSerial) : QString())
               .arg(report.serialsUsed);
    csv += QStringLiteral("\ncause,failed\n");
    for (auto it = report.failuresByCause.begin(); it != report.failuresByCause.end(); ++it)
        csv += QStringLiteral("%1,%2\n").arg(csvField(it.key())).arg(it.value());
    for (const Breakdown &table : breakdowns(report)) {
        csv += QStringLiteral("\n%1,passed,failed\n").arg(table.title.toLower());
        for (const auto &[label, counts] : table.rows)
            csv += QStringLiteral("%1,%2,%3\n")
                       .arg(csvField(label))
                       .arg(counts.passed)
                       .arg(counts.failed);
    }
    return csv;
}

QString reportHtml(const ProductionReport &report)
{
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Production report</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 2em; color: #212121; }\n"
        "table { border-collapse: collapse; margin-bottom: 1.5em; }\n"
        "td, th { padding: 0.2em 0.8em; text-align: left; border-bottom: 1px solid #ddd; }\n"
        "td.n { text-align: right; }\n</style>\n</head>\n<body>\n<h1>Production report</h1>\n");
    html += QStringLiteral("<p>%1</p>\n<table>\n").arg(periodText(report).toHtmlEscaped());
    // Both texts go into one arg() call, which replaces them in a single pass: a percent sign and
    // digit in the label cannot swallow the value.
    const auto row = [&html](const QString &label, const QString &value) {
        html += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>\n")
                    .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    };
    row(QStringLiteral("Passed"), QString::number(report.records.passed));
    row(QStringLiteral("Failed"), QString::number(report.records.failed));
    row(QStringLiteral("Chips"), QString::number(report.chips));
    row(QStringLiteral("First-pass yield"),
        QStringLiteral("%1 (%2 of %3 chips)")
            .arg(percent(report.firstPassYield()))
            .arg(report.passedFirstTime)
            .arg(report.chips));
    row(QStringLiteral("Serial numbers"), serialRange(report));
    // Without failures this table stays empty under its heading, where the text report writes
    // "none".
    html += QStringLiteral("</table>\n<h2>Failures by cause</h2>\n<table>\n");
    for (auto it = report.failuresByCause.begin(); it != report.failuresByCause.end(); ++it)
        html += QStringLiteral("<tr><td>%1</td><td class=\"n\">%2</td></tr>\n")
                    .arg(it.key().toHtmlEscaped())
                    .arg(it.value());
    html += QStringLiteral("</table>\n");
    // The titles are fixed words from breakdowns() and need no escaping; barChart() escapes the
    // row labels itself.
    for (const Breakdown &table : breakdowns(report)) {
        html += QStringLiteral("<h2>By %1</h2>\n").arg(table.title.toLower());
        html += barChart(table.rows) + QLatin1Char('\n');
    }
    return html + QStringLiteral("</body>\n</html>\n");
}
