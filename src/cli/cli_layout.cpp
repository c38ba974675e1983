/*
 * Connects a layout's named fields with the command line: the options are read and checked here,
 * the --set values encoded into an image, and a memory printed or checked field by field. The
 * layout has to be read first, as the other functions look fields up in it. settingBytes serves
 * twice, once to find mistakes while the command line is parsed and again to produce the bytes
 * when the image is loaded. reportProblems is the check that decode and verify share.
 */
#include "cli_layout.h"

#include "cli_image.h"
#include "layout_reader.h"
#include "layout_values.h"

namespace {

// `who` goes directly in front of the field's name, so it has to bring its own separator. The
// count decides between Success and Mismatch in the callers.
[[nodiscard]] int reportProblems(const Layout &layout, const QByteArray &memory, const QString &who,
                                 Console &console)
{
    int count = 0;
    for (const LayoutField &field : layout.fields) {
        const QString problem = fieldProblem(layout, field, memory);
        if (problem.isEmpty())
            continue;
        ++count;
        console.error(QStringLiteral("%1%2 %3").arg(who, field.name, problem));
    }
    return count;
}

// The field a --set names and the bytes of its value; the reason when there are none.
[[nodiscard]] std::optional<QByteArray> settingBytes(const Layout &layout, const QString &setting,
                                                     const LayoutField *&field, QString &error)
{
    // Splits at the first equals sign, so note=a=b sets note to "a=b". The name is trimmed, the
    // value goes to the encoder as typed.
    const qsizetype equals = setting.indexOf(QLatin1Char('='));
    const QString name = setting.left(equals).trimmed();
    field = layout.field(name);
    if (!field) {
        error = QStringLiteral("--set %1: the layout has no field %2").arg(setting, name);
        return std::nullopt;
    }
    if (field->production != ProductionRole::None) {
        error = QStringLiteral("--set %1: %2 is a production field, written into each chip of "
                               "its own")
                    .arg(setting, name);
        return std::nullopt;
    }
    QString why;
    std::optional<QByteArray> bytes = encodeFieldText(layout, *field, setting.mid(equals + 1), why);
    if (!bytes)
        error = QStringLiteral("--set %1: %2").arg(setting, why);
    return bytes;
}

} // namespace

// On failure `options` is unchanged. The command must be known by now, since it decides whether
// the production fields are taken over.
QString readLayoutOption(CliOptions &options, const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("--layout needs a file name");
    LayoutReadResult read = readLayoutFile(value);
    if (!read.layout)
        return QStringLiteral("--layout: %1").arg(read.error.text());
    options.layoutFile = value;
    // Shared and const: copies of the options refer to one layout that nobody can change.
    options.layout = std::make_shared<const Layout>(std::move(*read.layout));
    if (options.command == CliCommand::Write || options.command == CliCommand::Station)
        options.chipFields = options.layout->chipFields();
    return {};
}

QString serialFieldLabel(const CliOptions &options)
{
    const LayoutField *field =
        options.layout ? options.layout->productionField(ProductionRole::Serial) : nullptr;
    const std::optional<SerialField> &serial = options.chipFields.serial;
    // The same address and length show that the serial came from the layout.
    if (field && serial && serial->address == field->address && serial->length == field->size())
        return QStringLiteral("%1 in %2").arg(field->name, options.layoutFile);
    return QStringLiteral("--serial");
}

QString readSetOption(CliOptions &options, const QString &value)
{
    // Position -1 is a missing equals sign, 0 an empty name ("=5"); both are refused.
    if (value.indexOf(QLatin1Char('=')) <= 0)
        return QStringLiteral("--set wants NAME=VALUE, not \"%1\"").arg(value);
    options.settings.append(value);
    return {};
}

QString layoutOptionsFit(const CliOptions &options)
{
    if (!options.settings.isEmpty() && !options.layout)
        return QStringLiteral("--set needs --layout FILE, the fields it names");
    for (const QString &setting : options.settings) {
        const LayoutField *field = nullptr;
        QString error;
        // Only the fault matters here; applySettings encodes the value again.
        if (!settingBytes(*options.layout, setting, field, error))
            return error;
    }
    return {};
}

// The caller makes sure there is a layout. Settings apply in order, so of two for the same field
// the later one stays, and those before a failing one are already in the image.
ExitCode applySettings(const CliOptions &options, MemoryImage &image, Console &console)
{
    for (const QString &setting : options.settings) {
        const LayoutField *field = nullptr;
        QString error;
        const std::optional<QByteArray> bytes =
            settingBytes(*options.layout, setting, field, error);
        if (!bytes) {
            console.error(error);
            return ExitCode::Usage;
        }
        for (int i = 0; i < bytes->size(); ++i) {
            image.bytes[field->address + i] = (*bytes)[i];
            image.covered.setBit(field->address + i);
        }
    }
    return ExitCode::Success;
}

ExitCode printDecoded(const CliOptions &options, const QByteArray &memory, Console &console)
{
    const Layout &layout = *options.layout;
    if (options.decodeJson) {
        console.data(layoutJson(layout, memory));
    } else {
        for (const LayoutField &field : layout.fields)
            console.dataLine(field.name + QStringLiteral(" = ")
                             + fieldValueText(layout, field, decodeField(layout, field, memory)));
    }
    // A failed output outranks a field problem: the fields are then not checked and the result is
    // File, not Mismatch.
    if (console.outputFailed()) {
        console.error(
            QStringLiteral("cannot write to the standard output: %1").arg(console.outputError()));
        return ExitCode::File;
    }
    return reportProblems(layout, memory, {}, console) > 0 ? ExitCode::Mismatch : ExitCode::Success;
}

ExitCode checkLayout(const CliOptions &options, const QByteArray &memory, const QString &who,
                     Console &console)
{
    // Lets a caller ask without testing for --layout first.
    if (!options.layout)
        return ExitCode::Success;
    return reportProblems(*options.layout, memory, who, console) > 0 ? ExitCode::Mismatch
                                                                     : ExitCode::Success;
}

ExitCode decodeFile(const CliOptions &options, Console &console)
{
    MemoryImage image;
    if (const ExitCode loaded = loadImage(options, image, console); loaded != ExitCode::Success)
        return loaded;
    return printDecoded(options, image.bytes, console);
}
