/*
 * Holds the man pages of three programs and the bash completion of ds24b33-cli against the tables
 * of options and commands. Three of the data functions build their rows from those tables, so a
 * new option gets its rows without an edit here; the others list their cases by hand. The helpers
 * fetch what is checked: a page's source, or what a real bash offers once it has sourced the
 * completion script. MAN_DIR, COMPLETION_FILE, CLI_PATH and DS24B33_EXAMPLES_DIR must be macros
 * for string literals, and bash, bash-completion and man must be installed.
 */
#include "cli_options.h"
#include "help_text.h"
#include "man_page.h"
#include "shell_completion.h"
#include "sim_options.h"
#include "window_options.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does;
// pageNamesEveryOption() turns both into a failure that names the path.
[[nodiscard]] QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

[[nodiscard]] QString pagePath(const QString &program)
{
    return QStringLiteral(MAN_DIR "/%1.1").arg(program);
}

// What bash-completion offers for the command line words (the last one is the word being
// completed), run in dir.
[[nodiscard]] QStringList completions(const QStringList &words, const QString &dir)
{
    QProcess bash;
    bash.setWorkingDirectory(dir);
    // The script plays the part of an interactive bash: it fills the COMP_ variables by hand,
    // calls the completion function and prints COMPREPLY, one offer to a line. For the words
    // ds24b33-cli read --pace = s, COMP_CWORD is 4 and COMP_LINE ends in "read --pace=s". An empty
    // last word still adds its blank, as when Tab follows a space.
    const QString script =
        QStringLiteral("source /usr/share/bash-completion/bash_completion\n"
                       "source \"$1\"\n"
                       "cli=$2\n"
                       "shift 2\n"
                       "COMP_WORDS=(\"$@\")\n"
                       "COMP_WORDS[0]=$cli\n"
                       "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                       // As bash writes the line: no blanks around the '=' of --option=value.
                       "COMP_LINE= last=\n"
                       "for w in \"${COMP_WORDS[@]}\"; do\n"
                       "  if [[ -z $COMP_LINE || $w == = || $last == = ]]; then COMP_LINE+=$w;\n"
                       "  else COMP_LINE+=\" $w\"; fi\n"
                       "  last=$w\n"
                       "done\n"
                       "COMP_POINT=${#COMP_LINE}\n"
                       "_ds24b33_cli\n"
                       "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
    // Bash takes the argument after the script as $0, so the second "bash" is there to make
    // COMPLETION_FILE $1 and CLI_PATH $2. After the shift just the words are left, and CLI_PATH
    // replaces the first of them as the command.
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"), script, QStringLiteral("bash"),
                           QStringLiteral(COMPLETION_FILE), QStringLiteral(CLI_PATH)}
                   + words);
    // The wait also fails when bash cannot be started. The message is returned as an offer, so
    // that even a row that expects no offers fails, and says why.
    if (!bash.waitForFinished(20'000))
        return {QStringLiteral("(bash did not finish)")};
    // With an empty COMPREPLY printf still writes one newline, which must become an empty list.
    // The sort below makes the order of COMPREPLY irrelevant, but the expected lists have to be
    // written in sorted order.
    QStringList offered = QString::fromUtf8(bash.readAllStandardOutput())
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    offered.sort();
    return offered;
}

} // namespace

class TestDocgen : public QObject {
    Q_OBJECT

private slots:
    void pageNamesEveryOption_data();
    void pageNamesEveryOption();
    void pageRendersWithoutWarnings_data();
    void pageRendersWithoutWarnings();
    void roffTextEscapes_data();
    void roffTextEscapes();
    void completionOffers_data();
    void completionOffers();
    void completionOffersEveryOptionWhereItApplies_data();
    void completionOffersEveryOptionWhereItApplies();
    void completedChoicesAreAccepted_data();
    void completedChoicesAreAccepted();
};

void TestDocgen::pageNamesEveryOption_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("valueName");
    // The value is named after the last of the option's names ("-p, --port PORT").
    const auto addRows = [](const QString &program, const QList<OptionHelp> &options) {
        for (const OptionHelp &option : options) {
            for (const QString &name : option.names)
                QTest::addRow("%s %s", qPrintable(program), qPrintable(optionName(name)))
                    << program << optionName(name)
                    << (name == option.names.constLast() ? option.valueName : QString());
        }
    };
    QList<OptionHelp> cli;
    for (const OptionDescription &option : optionDescriptions())
        cli.append({option.names, option.valueName, option.help});
    addRows(QStringLiteral("ds24b33-cli"), cli);
    for (const CommandDescription &command : commandDescriptions())
        QTest::addRow("ds24b33-cli %s", qPrintable(command.name))
            << QStringLiteral("ds24b33-cli") << command.name << command.argument;
    addRows(QStringLiteral("onewire-gateway-sim"), simOptionDescriptions());
    addRows(QStringLiteral("ds24b33-programmer"), windowOptionDescriptions());
}

// Each option (and each command) has its term in the page, its value named beside it.
void TestDocgen::pageNamesEveryOption()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, valueName);
    const QString page = fileText(pagePath(program));
    QVERIFY2(!page.isEmpty(), qPrintable(pagePath(program)));
    // The page holds its text escaped, so --port with the value PORT is looked for as
    // \fB\-\-port\fR \fIPORT\fR. The closing \fR keeps --all from being found inside --all-pages.
    QString term = QStringLiteral("\\fB%1\\fR").arg(roffText(option));
    if (!valueName.isEmpty())
        term += QStringLiteral(" \\fI%1\\fR").arg(roffText(valueName));
    QVERIFY2(page.contains(term), qPrintable(term));
}

void TestDocgen::pageRendersWithoutWarnings_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("ds24b33-cli") << QStringLiteral("ds24b33-cli")
                                 << QStringList{QStringLiteral("COMMANDS"),
                                                QStringLiteral("OPTIONS"), QStringLiteral("FILES"),
                                                QStringLiteral("EXIT STATUS"),
                                                QStringLiteral("EXAMPLES")};
    QTest::newRow("onewire-gateway-sim")
        << QStringLiteral("onewire-gateway-sim")
        << QStringList{QStringLiteral("OPTIONS"), QStringLiteral("EXIT STATUS")};
    QTest::newRow("ds24b33-programmer")
        << QStringLiteral("ds24b33-programmer")
        << QStringList{QStringLiteral("OPTIONS"), QStringLiteral("FILES")};
}

// man(1) formats the page with no warning from groff, and the help's prose became sections.
void TestDocgen::pageRendersWithoutWarnings()
{
    QFETCH(QString, program);
    QFETCH(QStringList, sections);
    QProcess man;
    // setProcessEnvironment() replaces the whole environment, so the current one is the base; man
    // would otherwise lose PATH and the locale. MANWIDTH keeps line breaks independent of the
    // terminal.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    environment.insert(QStringLiteral("MAN_KEEP_FORMATTING"), QString());
    man.setProcessEnvironment(environment);
    // -l formats the file at this path instead of searching for an installed page; --warnings
    // sends groff's warnings to standard error, which is compared first so that a failure shows
    // them.
    man.start(QStringLiteral("man"),
              {QStringLiteral("--warnings"), QStringLiteral("-l"), pagePath(program)});
    QVERIFY(man.waitForFinished(30'000));
    QCOMPARE(QString::fromUtf8(man.readAllStandardError()), QString());
    QCOMPARE(man.exitCode(), 0);
    const QString shown = QString::fromUtf8(man.readAllStandardOutput());
    // With a newline on both sides the heading must fill a line of its own from the first column;
    // the same word in running text does not count.
    for (const QString &section : sections)
        QVERIFY2(shown.contains(QLatin1Char('\n') + section + QLatin1Char('\n')),
                 qPrintable(section));
}

void TestDocgen::roffTextEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("roff");
    QTest::newRow("options") << "use -p or --port"
                             << "use \\-p or \\-\\-port";
    QTest::newRow("hyphen inside a word") << "1-Wire UART-to-1-Wire"
                                          << "1-Wire UART-to-1-Wire";
    QTest::newRow("backslash") << "C:\\dumps"
                               << "C:\\edumps";
    // A dot or an apostrophe at the start of a line marks a roff request. The zero-width \& in
    // front makes it ordinary text; the next row needs that and an escaped hyphen as well.
    QTest::newRow("dot first") << ".hex files"
                               << "\\&.hex files";
    QTest::newRow("quote first") << "'-' is the standard output"
                                 << "\\&'\\-' is the standard output";
    QTest::newRow("in parentheses") << "(-p A,B)"
                                    << "(\\-p A,B)";
}

// Text that roff would take as a request, an escape or a hyphen is written so that it prints as
// the help says it.
void TestDocgen::roffTextEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, roff);
    QCOMPARE(roffText(text), roff);
}

void TestDocgen::completionOffers_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("offered");
    const QString cli = QStringLiteral("ds24b33-cli");
    QTest::newRow("commands") << QStringList{cli, QString()}
                              << QStringList{"decode", "doctor",  "ports",   "read",   "report",
                                             "scan",   "serials", "station", "verify", "write"};
    QTest::newRow("a command's start") << QStringList{cli, "rea"} << QStringList{"read"};
    // The same start, --al, gives two options after write and none after read: the offers depend
    // on the command already typed.
    QTest::newRow("the write's options")
        << QStringList{cli, "write", "--al"} << QStringList{"--all", "--all-pages"};
    QTest::newRow("none of them for read") << QStringList{cli, "read", "--al"} << QStringList{};
    // Every word --format takes for one command or another: files, decode, report.
    QTest::newRow("a choice") << QStringList{cli, "--format", QString()}
                              << QStringList{"csv", "html", "ihex", "json", "raw", "text"};
    QTest::newRow("a choice's start")
        << QStringList{cli, "read", "--pace", "f"} << QStringList{"fast"};
    // Bash splits --pace=s at the equals sign, so the completion gets three words and has to look
    // past the = to find the option.
    QTest::newRow("a choice after =")
        << QStringList{cli, "read", "--pace", "=", "s"} << QStringList{"standard"};
    QTest::newRow("the ports the tool lists")
        << QStringList{cli, "scan", "-p", "DE"} << QStringList{"DEMO"};
    // These are the file and the directory that completionOffers() creates. The scan row below
    // types the same start and must get neither.
    QTest::newRow("the file of read")
        << QStringList{cli, "read", "-p", "DEMO", "im"} << QStringList{"image.hex", "images"};
    QTest::newRow("a log file") << QStringList{cli, "scan", "--log", "im"}
                                << QStringList{"image.hex", "images"};
    QTest::newRow("the port of doctor") << QStringList{cli, "doctor", "DE"} << QStringList{"DEMO"};
    QTest::newRow("no file for scan")
        << QStringList{cli, "scan", "-p", "DEMO", "im"} << QStringList{};
    QTest::newRow("a free value") << QStringList{cli, "write", "--serial", "1"} << QStringList{};
}

void TestDocgen::completionOffers()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, offered);
    // A new directory for each row, so that no other entry can match. The file stays empty because
    // just its name matters.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile image(dir.filePath(QStringLiteral("image.hex")));
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("images")));
    QCOMPARE(completions(words, dir.path()), offered);
}

void TestDocgen::completionOffersEveryOptionWhereItApplies_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    for (const OptionDescription &option : optionDescriptions()) {
        // The first command the option lists is used; an option that lists none is tried after
        // scan.
        const QString command = option.commands.value(0, QStringLiteral("scan"));
        for (const QString &name : option.names)
            QTest::addRow("%s %s", qPrintable(command), qPrintable(optionName(name)))
                << command << optionName(name);
    }
}

// Every option of the table is offered after a command it applies to.
void TestDocgen::completionOffersEveryOptionWhereItApplies()
{
    QFETCH(QString, command);
    QFETCH(QString, option);
    // The full name is typed and must be offered back. Longer names may come with it, as
    // --all-pages does for --all, hence contains() and not an exact comparison.
    const QStringList offered =
        completions({QStringLiteral("ds24b33-cli"), command, option}, QDir::tempPath());
    QVERIFY2(offered.contains(option), qPrintable(offered.join(QLatin1Char(' '))));
}

void TestDocgen::completedChoicesAreAccepted_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("choice");
    // Counts the options that have choices. Without the check at the end, an option whose choices
    // are no longer found would add no rows and drop out of the test unnoticed. A third option
    // with choices needs the number changed.
    int options = 0;
    for (const OptionDescription &option : optionDescriptions()) {
        const QStringList choices = cliOptionChoices(option.names.constLast());
        options += choices.isEmpty() ? 0 : 1;
        for (const QString &choice : choices)
            QTest::addRow("--%s %s", qPrintable(option.names.constLast()), qPrintable(choice))
                << option.names.constLast() << choice;
    }
    // The two options with a fixed set of words are still in the table under their names.
    QCOMPARE(options, 2);
}

// A word the completion offers is one the parser takes, for one command or another.
void TestDocgen::completedChoicesAreAccepted()
{
    QFETCH(QString, option);
    QFETCH(QString, choice);
    const QString cli = QStringLiteral("ds24b33-cli");
    const QString layout = QStringLiteral(DS24B33_EXAMPLES_DIR "/sensor-config.ksy");
    // One base line for each of three commands, with the option and the word appended below. The
    // test creates neither x.bin nor x.log, as the lines are parsed and not run.
    const QList<QStringList> commandLines{
        {QStringLiteral("read"), QStringLiteral("-p"), QStringLiteral("DEMO"),
         QStringLiteral("x.bin")},
        {QStringLiteral("decode"), QStringLiteral("--layout"), layout, QStringLiteral("x.bin")},
        {QStringLiteral("report"), QStringLiteral("x.log")},
    };
    QStringList refusals;
    for (const QStringList &commandLine : commandLines) {
        // Different commands take different words, so the first line that parses to Run is enough
        // and ends the test. The refusals are shown when all three fail.
        const ParsedCommandLine parsed =
            parseCommandLine(QStringList{cli} << commandLine << QStringLiteral("--") + option
                                              << choice);
        if (parsed.status == ParseStatus::Run)
            return;
        refusals << parsed.error;
    }
    QFAIL(qPrintable(refusals.join(QLatin1String("; "))));
}

QTEST_GUILESS_MAIN(TestDocgen)
#include "tst_docgen.moc"
