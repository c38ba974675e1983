// The option table in process: each option is refused on exactly the commands its description
// leaves out, and the help names what the table says.

#include "cli_options.h"

#include <QTest>

#include <algorithm>

namespace {

// A value each option takes, so that only where it is given can make it a mistake.
QStringList givenAs(const OptionDescription &option)
{
    const QString name = option.names.constLast();
    const QString flag = option.names.constFirst().size() == 1
        ? QStringLiteral("-") + option.names.constFirst()
        : QStringLiteral("--") + name;
    if (option.valueName.isEmpty())
        return {flag};
    static const QHash<QString, QString> values{
        {QStringLiteral("rom"), QStringLiteral("235A3C110000005B")},
        {QStringLiteral("serial"), QStringLiteral("1F0:4")},
        {QStringLiteral("serial-start"), QStringLiteral("1")},
        {QStringLiteral("serial-step"), QStringLiteral("1")},
        {QStringLiteral("serial-state"), QStringLiteral("state.json")},
        {QStringLiteral("rom-at"), QStringLiteral("1E0")},
        {QStringLiteral("date-at"), QStringLiteral("1D0")},
        {QStringLiteral("crc16-at"), QStringLiteral("1FE:0-1FD")},
        {QStringLiteral("fill"), QStringLiteral("FF")},
        {QStringLiteral("format"), QStringLiteral("raw")},
        {QStringLiteral("log"), QStringLiteral("log.jsonl")},
        {QStringLiteral("pace"), QStringLiteral("fast")},
        {QStringLiteral("retries"), QStringLiteral("3")},
    };
    return {flag, values.value(name, QStringLiteral("x"))};
}

QStringList commandLine(const CommandDescription &command, const QStringList &option)
{
    QStringList arguments{QStringLiteral("ds24b33-cli")};
    // ports, serials and report speak to no gateway.
    if (!QStringList{"ports", "serials", "report"}.contains(command.name))
        arguments << QStringLiteral("-p") << QStringLiteral("/dev/ttyUSB0");
    arguments << option << command.name;
    // An argument in brackets (doctor's [PORT]) may be left out.
    if (!command.argument.isEmpty() && !command.argument.startsWith(QLatin1Char('[')))
        arguments << QStringLiteral("image.bin");
    return arguments;
}

} // namespace

Q_DECLARE_METATYPE(OptionDescription)

class CliOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void refusedOutsideItsCommands_data();
    void refusedOutsideItsCommands();
    void helpNamesEveryRow();
};

void CliOptionsTest::refusedOutsideItsCommands_data()
{
    QTest::addColumn<OptionDescription>("option");
    for (const OptionDescription &option : optionDescriptions()) {
        // -p, -h and -V are read before the commands' options.
        if (option.names.contains(QLatin1String("port")) || option.names.contains("help")
            || option.names.contains("version"))
            continue;
        QTest::newRow(qPrintable(option.names.constLast())) << option;
    }
}

void CliOptionsTest::refusedOutsideItsCommands()
{
    QFETCH(OptionDescription, option);
    const QStringList given = givenAs(option);
    for (const CommandDescription &command : commandDescriptions()) {
        const ParsedCommandLine parsed = parseCommandLine(commandLine(command, given));
        const bool applies = option.commands.isEmpty() || option.commands.contains(command.name);
        // ports and the station say so of -r in their own words ("ports takes no -p or -r").
        const bool refused = parsed.status == ParseStatus::Invalid
            && (parsed.error.startsWith(given.constFirst() + QStringLiteral(" applies to "))
                || parsed.error.endsWith(QStringLiteral("no ") + given.constFirst())
                || parsed.error.endsWith(QStringLiteral("or ") + given.constFirst()));
        QVERIFY2(refused != applies,
                 qPrintable(command.name + QStringLiteral(": ") + parsed.error));
        if (refused && parsed.error.contains(QLatin1String(" applies to ")))
            QVERIFY2(parsed.error.contains(option.commands.constFirst()), qPrintable(parsed.error));
    }
}

void CliOptionsTest::helpNamesEveryRow()
{
    const QString help = helpText().simplified();
    for (const CommandDescription &command : commandDescriptions())
        QVERIFY2(help.contains(command.help.simplified()), qPrintable(command.name));
    for (const OptionDescription &option : optionDescriptions()) {
        QVERIFY2(help.contains(option.help.simplified()), qPrintable(option.names.constLast()));
        // A narrower scope stands in front of the option's text, made from its commands.
        if (!option.commands.isEmpty() && option.help.contains(QLatin1String(": "))
            && option.commands.size() < 4)
            QVERIFY2(option.help.startsWith(option.commands.constFirst()), qPrintable(option.help));
    }
}

QTEST_GUILESS_MAIN(CliOptionsTest)
#include "tst_cli_options.moc"
