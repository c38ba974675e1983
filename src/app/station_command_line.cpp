#include "station_command_line.h"

#include "cli_options.h"

namespace {

constexpr auto StationOption = "--station";

// The command-line station's options that the station window does not offer: refused by name,
// never ignored.
[[nodiscard]] QString unsupported(const CliOptions &options)
{
    QStringList names;
    if (options.fill)
        names << QStringLiteral("--fill");
    if (options.format != FileFormat::ByName)
        names << QStringLiteral("--format");
    if (options.force)
        names << QStringLiteral("--force");
    if (options.job.allPages)
        names << QStringLiteral("--all-pages");
    if (!options.job.readBack)
        names << QStringLiteral("--no-verify");
    if (options.dryRun)
        names << QStringLiteral("--dry-run");
    if (options.quiet)
        names << QStringLiteral("--quiet");
    if (names.isEmpty())
        return {};
    return QStringLiteral("%1: not for the station window (ds24b33-cli station takes it)")
        .arg(names.join(QStringLiteral(", ")));
}

} // namespace

StationCommandLine readStationCommandLine(const QStringList &arguments)
{
    StationCommandLine result;
    const qsizetype at = arguments.indexOf(QLatin1String(StationOption));
    QStringList cli = arguments;
    if (at < 0) {
        // --station=FILE
        const auto given = std::find_if(arguments.begin(), arguments.end(), [](const QString &a) {
            return a.startsWith(QLatin1String(StationOption) + QLatin1Char('='));
        });
        if (given == arguments.end())
            return result;
        const qsizetype index = given - arguments.begin();
        cli[index] = given->mid(qstrlen(StationOption) + 1);
        cli.insert(index, QStringLiteral("station"));
    } else {
        if (at + 1 >= arguments.size()) {
            result.error = QStringLiteral("--station needs the image FILE");
            result.setup = StationSetup{};
            return result;
        }
        cli[at] = QStringLiteral("station");
    }
    const ParsedCommandLine parsed = parseCommandLine(cli);
    result.setup = StationSetup{};
    if (parsed.status != ParseStatus::Run) {
        result.error = parsed.status == ParseStatus::Invalid
            ? parsed.error
            : QStringLiteral("--help and --version do not go with --station");
        return result;
    }
    const CliOptions &options = parsed.options;
    if (const QString refused = unsupported(options); !refused.isEmpty()) {
        result.error = refused;
        return result;
    }
    StationSetup &setup = *result.setup;
    setup.imageFile = options.file;
    setup.ports = options.ports.isEmpty() ? QStringList{options.port} : options.ports;
    setup.pace = options.job.pace;
    setup.retries = options.job.retries;
    const ChipFieldLayout &fields = options.chipFields;
    if (fields.serial) {
        setup.serialOn = true;
        setup.serialAddress = fields.serial->address;
        setup.serialLength = fields.serial->length;
        setup.serialEncoding = fields.serial->encoding;
    }
    setup.serialStart = options.serialStart;
    setup.serialStep = options.serialStep;
    setup.serialStateFile = options.serialState;
    setup.database = options.database;
    setup.logFile = options.logFile;
    setup.station = options.station;
    setup.operatorName = options.operatorName;
    setup.lot = options.lot;
    setup.romAt = fields.romAt;
    setup.dateAt = fields.dateAt;
    setup.crc16 = fields.crc16;
    return result;
}
