/*
 * Carries out the two commands that look back at production instead of working on a chip: one
 * lists the serial numbers or puts a reserved one back in the pool, the other sums up chip
 * records. Both open a named database through the same helper, which shows a refusal and picks the
 * exit code. Serial numbers come from the state file only when no database is named, whereas the
 * report adds the records of its logs to those of the database. A step that fails shows its error
 * on the console and ends the command there.
 */
#include "cli_production.h"

#include "production_report.h"
#include "record_database.h"
#include "serial_state_file.h"

#include <QFile>
#include <QFileInfo>

#include <limits>
#include <memory>

namespace {

[[nodiscard]] QString numberText(std::uint64_t number)
{
    return QString::number(static_cast<qulonglong>(number));
}

// The database of --db, opened and checked; null with the error shown.
[[nodiscard]] std::unique_ptr<RecordDatabase> openDatabase(const CliOptions &options,
                                                           Console &console, ExitCode &code)
{
    // The exit code tells the failures apart: a location that does not parse is Usage, a database
    // that does not open is Database. `code` is written only on failure, so a caller reads it only
    // when the pointer is null.
    QString error;
    const std::optional<DatabaseLocation> location = parseDatabaseLocation(options.database, error);
    if (!location) {
        console.error(QStringLiteral("--db: ") + error);
        code = ExitCode::Usage;
        return nullptr;
    }
    auto database = std::make_unique<RecordDatabase>(*location);
    if (database->open(error) != DatabaseRefusal::None) {
        console.error(error);
        code = ExitCode::Database;
        return nullptr;
    }
    return database;
}

void showListing(const SerialListing &listing, Console &console)
{
    // `started` is tested before `next`, because an empty `next` means "none left" only once
    // numbering has begun; before that the line says "none taken yet".
    console.dataLine(QStringLiteral("next fresh number: %1")
                         .arg(!listing.started   ? QStringLiteral("none taken yet")
                                  : listing.next ? numberText(*listing.next)
                                                 : QStringLiteral("none left")));
    QStringList pool;
    for (const std::uint64_t number : listing.pool)
        pool << numberText(number);
    console.dataLine(
        QStringLiteral("back in the pool: %1")
            .arg(pool.isEmpty() ? QStringLiteral("none") : pool.join(QStringLiteral(", "))));
    if (listing.reservations.isEmpty()) {
        console.dataLine(QStringLiteral("open reservations: none"));
        return;
    }
    console.dataLine(QStringLiteral("open reservations (the chip may hold its number):"));
    // The starting widths are the lengths of the headings "serial" and "station", so a column is
    // never narrower than its title. An eight-digit number widens the first column to 8 for the
    // heading and the rows alike.
    qsizetype numberWidth = 6;
    qsizetype stationWidth = 7;
    for (const OpenReservation &open : listing.reservations) {
        numberWidth = std::max(numberWidth, numberText(open.number).size());
        stationWidth = std::max(stationWidth, open.station.size());
    }
    console.dataLine(QStringLiteral("  %1  %2  %3  %4")
                         .arg(QStringLiteral("serial").leftJustified(numberWidth),
                              QStringLiteral("ROM").leftJustified(16),
                              QStringLiteral("station").leftJustified(stationWidth),
                              QStringLiteral("since")));
    for (const OpenReservation &open : listing.reservations)
        console.dataLine(QStringLiteral("  %1  %2  %3  %4")
                             .arg(numberText(open.number).leftJustified(numberWidth),
                                  open.rom.leftJustified(16),
                                  open.station.leftJustified(stationWidth), open.since));
}

void tellReleased(const OpenReservation &released, const QString &where, Console &console)
{
    console.report(QStringLiteral("serial %1 released in %2: it was reserved for ROM %3 (station "
                                  "%4, since %5); it is back in the pool and the next new chip "
                                  "gets it")
                       .arg(numberText(released.number), where, released.rom, released.station,
                            released.since));
}

} // namespace

ExitCode runSerials(const CliOptions &options, Console &console)
{
    // Stays empty when the state is to be listed; a value means that this number is to be
    // released.
    std::optional<std::uint64_t> release;
    if (!options.arguments.isEmpty()) {
        bool ok = false;
        // `ok` turns true only for exactly two arguments whose second is a number that fits 64
        // bits. "release 12" gives 12; "release", "release x" and "release 12 13" leave it false
        // and end as Usage. The 0 used for a wrong count is therefore never released.
        const qulonglong number =
            options.arguments.size() == 2 ? options.arguments[1].toULongLong(&ok) : 0;
        if (options.arguments[0] != QLatin1String("release") || !ok) {
            console.error(QStringLiteral("serials takes nothing, or release NUMBER"));
            return ExitCode::Usage;
        }
        release = number;
    }
    QString error;
    // The database goes first: when it is named, each path in this block returns and the state
    // file is not looked at.
    if (!options.database.isEmpty()) {
        ExitCode code = ExitCode::Success;
        const std::unique_ptr<RecordDatabase> database = openDatabase(options, console, code);
        if (!database)
            return code;
        OpenReservation released;
        if (release) {
            if (!database->releaseReservation(*release, released, error)) {
                console.error(error);
                return ExitCode::Database;
            }
            tellReleased(released, database->location().displayName(), console);
            return ExitCode::Success;
        }
        SerialListing listing;
        if (!database->listing(listing, error)) {
            console.error(error);
            return ExitCode::Database;
        }
        showListing(listing, console);
        return ExitCode::Success;
    }
    // A missing file is reported as an error here, before SerialStateFile is asked to open it, so
    // a mistyped path is not taken for a state to list.
    if (!QFileInfo::exists(options.serialState)) {
        console.error(
            QStringLiteral("the serial state %1 does not exist").arg(options.serialState));
        return ExitCode::File;
    }
    // Any number the file holds is shown as it is: no field limits it here.
    SerialStateFile state(options.serialState, 0, 1, std::numeric_limits<std::uint64_t>::max(), {});
    // A state whose numbers are used up still has a pool and reservations to show, and a release
    // can put a number back, so that one refusal is let through. It is recognised by its wording,
    // which must stay the same as the text SerialStateFile reports.
    if (!state.open(error) && !error.contains(QLatin1String("no serial number left"))) {
        console.error(error);
        return ExitCode::File;
    }
    if (release) {
        OpenReservation released;
        if (!state.releaseReservation(*release, released, error)) {
            console.error(error);
            return ExitCode::File;
        }
        tellReleased(released, options.serialState, console);
        return ExitCode::Success;
    }
    showListing(state.listing(), console);
    return ExitCode::Success;
}

ExitCode runReport(const CliOptions &options, Console &console)
{
    // Filled from the database first and then from each log in the order given; with both sources,
    // the records end up in this one list.
    QList<ChipRecord> records;
    if (!options.database.isEmpty()) {
        ExitCode code = ExitCode::Success;
        const std::unique_ptr<RecordDatabase> database = openDatabase(options, console, code);
        if (!database)
            return code;
        QString error;
        if (!database->records(options.since, options.until, records, error)) {
            console.error(error);
            return ExitCode::Database;
        }
    }
    for (const QString &name : options.arguments) {
        QFile log(name);
        if (!log.open(QIODevice::ReadOnly)) {
            console.error(
                QStringLiteral("cannot read the log %1: %2").arg(name, log.errorString()));
            return ExitCode::File;
        }
        // Blank lines are counted though they are skipped, so the number in the error is the one
        // an editor shows: a record, a blank line and a bad line give "name:3". One bad line ends
        // the command before any of the report is printed.
        int lineNumber = 0;
        while (!log.atEnd()) {
            const QByteArray line = log.readLine();
            ++lineNumber;
            if (line.trimmed().isEmpty())
                continue;
            std::optional<ChipRecord> record = recordFromLogLine(line);
            if (!record) {
                console.error(
                    QStringLiteral("%1:%2: not a line of a log").arg(name).arg(lineNumber));
                return ExitCode::File;
            }
            records.append(*record);
        }
    }
    // The bounds are passed here as well as to the database query, because the records read from
    // logs have not been held against them yet.
    const ProductionReport report = summarize(records, options.since, options.until);
    QString text;
    switch (options.reportFormat) {
    case ReportFormat::Text:
        text = reportText(report);
        break;
    case ReportFormat::Csv:
        text = reportCsv(report);
        break;
    case ReportFormat::Html:
        text = reportHtml(report);
        break;
    }
    // Splitting gives one piece more than there are newlines, and mid() drops that last piece:
    // "a\nb\n" splits into "a", "b" and "", and two lines are printed. Text after the final
    // newline would not be shown, so a report text has to end with one.
    for (const QString &line : text.split(QLatin1Char('\n')).mid(0, text.count(QLatin1Char('\n'))))
        console.dataLine(line);
    // Checked once after all lines, so that a report cut short, by a full disk for instance, does
    // not end in Success.
    if (console.outputFailed()) {
        console.error(
            QStringLiteral("cannot write to the standard output: %1").arg(console.outputError()));
        return ExitCode::File;
    }
    return ExitCode::Success;
}
