/*
 * Puts together the manual pages of the three programs as roff text. Each page function fills a
 * ManPage section by section and returns its roff(). The command line tool and the simulator pass
 * their help prose through splitProse(), which separates the description from the headed sections;
 * those sections are added after the options. optionEntries() turns the option rows of all three
 * programs into page entries. Details the help texts lack, such as the dialout advice and the
 * examples, are written here by hand.
 */
#include "tool_pages.h"

#include "cli_options.h"
#include "help_text.h"
#include "man_page.h"
#include "sim_options.h"
#include "window_options.h"

#include <QRegularExpression>

#include <optional>

namespace {

// A help paragraph that starts with a short heading ("Files: ...", "Exit codes: ...") becomes a
// section of the page of its own; the title the man pages use for it.
struct HelpSection {
    QString title;
    QString text;
};

// Gives nothing when the paragraph has no heading, which splitProse() takes as a sign that it
// belongs to the description.
[[nodiscard]] std::optional<HelpSection> headedParagraph(const QString &paragraph)
{
    // A heading is one capitalised word, perhaps with a second word in lower case, followed by a
    // colon and a space. "Exit codes: 0 ..." matches; "See the manual: ..." has three words and
    // does not. The dot must match line feeds too, or a paragraph of several lines would not match
    // as a whole. Any prose paragraph that happens to begin this way, such as "Note: ...", becomes
    // a section as well.
    static const QRegularExpression heading(QStringLiteral("^([A-Z][a-z]+(?: [a-z]+)?): (.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = heading.match(paragraph);
    if (!match.hasMatch())
        return std::nullopt;
    // "Files" becomes FILES. "Exit codes" becomes EXIT CODES first and is then replaced by EXIT
    // STATUS, the usual name of that section in man pages; the test includes the space, so it
    // needs a second word.
    QString title = match.captured(1).toUpper();
    if (title.startsWith(QLatin1String("EXIT ")))
        title = QStringLiteral("EXIT STATUS");
    return HelpSection{title, match.captured(2)};
}

// Splits a help text's prose: what the program does (the paragraphs without a heading) and the
// headed sections, in their order. The tables ("Commands:", "Options:") and the usage line are
// left out: the page writes them from the tables themselves.
void splitProse(const QString &help, QString &description, QList<HelpSection> &sections)
{
    for (const QString &paragraph : helpParagraphs(help)) {
        // This must come before the search for headings, since "Options: ..." has the form of a
        // heading and would become a second OPTIONS section.
        if (paragraph.startsWith(QLatin1String("Usage:"))
            || paragraph.startsWith(QLatin1String("Commands:"))
            || paragraph.startsWith(QLatin1String("Options:")))
            continue;
        // Every paragraph added to the description ends with a blank line, so a caller can append
        // a further paragraph directly. Both outputs are appended to, not cleared, and so should
        // be empty at the start.
        if (const std::optional<HelpSection> section = headedParagraph(paragraph))
            sections.append(*section);
        else
            description += paragraph + QStringLiteral("\n\n");
    }
}

// Rows "-a" with a text and "-b" without one give the single entry "-a, -b" with the text of "-a".
// Several rows without a text in a row all join the same entry, so the order of the table matters.
// A first row without a text has nothing to join and gets an entry of its own.
[[nodiscard]] QList<ManEntry> optionEntries(const QList<OptionHelp> &options)
{
    QList<ManEntry> entries;
    for (const OptionHelp &option : options) {
        const QString term = optionTerm(option.names, option.valueName);
        // A row without a text shares the one of the row before it.
        if (option.help.isEmpty() && !entries.isEmpty())
            entries.last().term += QStringLiteral(", ") + term;
        else
            entries.append({term, option.help});
    }
    return entries;
}

const QString SeeAlsoCli = QStringLiteral(
    "ds24b33-programmer(1), onewire-gateway-sim(1); the manual, from "
    "/usr/share/doc/ds24b33-programmer/manual/index.md.");

} // namespace

QString cliManPage(const QString &date, const QString &version)
{
    ManPage page(QStringLiteral("ds24b33-cli"),
                 QStringLiteral("read, write and verify DS24B33 1-Wire EEPROMs"), date, version);
    page.setSynopsis(QStringLiteral("[options] COMMAND [FILE]"));
    // Both are filled by splitProse(); the sections are kept until the commands and options have
    // been added.
    QString description;
    QList<HelpSection> sections;
    splitProse(helpText(), description, sections);
    // The description already ends with a blank line if it has any text, so this becomes a
    // paragraph of its own.
    description += QStringLiteral(
        "The serial port of a USB adapter belongs to the group dialout: a user who is not in it "
        "cannot open the port. The doctor command says what stands in the way and how to fix "
        "it.");
    page.addParagraphs(QStringLiteral("DESCRIPTION"), description);

    QList<ManEntry> commands;
    // The term is the command as it is typed, with its argument after a space if it takes one.
    for (const CommandDescription &command : commandDescriptions())
        commands.append({command.argument.isEmpty()
                             ? command.name
                             : command.name + QLatin1Char(' ') + command.argument,
                         command.help});
    page.addEntries(QStringLiteral("COMMANDS"), commands);

    // optionEntries() takes the row type shared with the other two programs, so the rows are
    // copied without their list of commands; the page does not show which commands an option
    // applies to.
    QList<OptionHelp> options;
    for (const OptionDescription &option : optionDescriptions())
        options.append({option.names, option.valueName, option.help});
    page.addEntries(QStringLiteral("OPTIONS"), optionEntries(options));
    for (const HelpSection &section : sections)
        page.addParagraphs(section.title, section.text);

    // Each example is a command line with the sentence that introduces it. They are plain text
    // that nothing here checks against the option table, so a renamed option has to be changed
    // here too.
    page.addExamples({
        {QStringLiteral("ds24b33-cli ports"), QStringLiteral("The serial ports, and DEMO:")},
        {QStringLiteral("ds24b33-cli scan -p ttyUSB0"),
         QStringLiteral("The ROM codes of the chips on the bus:")},
        {QStringLiteral("ds24b33-cli read -p ttyUSB0 image.bin"),
         QStringLiteral("The only chip's memory into a file:")},
        {QStringLiteral("ds24b33-cli write -p ttyUSB0 -r 235A3C110000005B image.hex"),
         QStringLiteral("A file into one chip of several, read back and compared:")},
        {QStringLiteral("ds24b33-cli station -p ttyUSB0 --serial 1F0:4 --serial-state "
                        "serials.json image.hex"),
         QStringLiteral("A production station that gives each chip its own serial number:")},
    });
    page.addParagraphs(QStringLiteral("SEE ALSO"), SeeAlsoCli);
    return page.roff();
}

QString simManPage(const QString &date, const QString &version)
{
    ManPage page(QStringLiteral("onewire-gateway-sim"),
                 QStringLiteral("simulate a UART-to-1-Wire gateway with DS24B33 chips"), date,
                 version);
    page.setSynopsis(QStringLiteral("[options]"));
    QString description;
    QList<HelpSection> sections;
    // The simulator has no commands, so its page goes straight from the description to the
    // options.
    splitProse(simDescription(), description, sections);
    page.addParagraphs(QStringLiteral("DESCRIPTION"), description);
    page.addEntries(QStringLiteral("OPTIONS"), optionEntries(simOptionDescriptions()));
    for (const HelpSection &section : sections)
        page.addParagraphs(section.title, section.text);
    // The first example has two command lines: the & leaves the simulator running in the
    // background, so that the second can reach it under the same path, /tmp/gw.
    page.addExamples({
        {QStringLiteral("onewire-gateway-sim --link /tmp/gw &\nds24b33-cli scan -p /tmp/gw"),
         QStringLiteral("A simulated gateway for the programmer, at a fixed path:")},
        {QStringLiteral("onewire-gateway-sim --link /tmp/gw --physical-timing --fault-rate "
                        "0.0005"),
         QStringLiteral("A gateway as slow as a real one, on a noisy line:")},
    });
    page.addParagraphs(QStringLiteral("SEE ALSO"),
                       QStringLiteral("ds24b33-cli(1), ds24b33-programmer(1)."));
    return page.roff();
}

QString windowManPage(const QString &date, const QString &version)
{
    ManPage page(QStringLiteral("ds24b33-programmer"),
                 QStringLiteral("the window for DS24B33 1-Wire EEPROMs"), date, version);
    page.setSynopsis(QStringLiteral("[options]"));
    // The window's description does not go through splitProse(), so a headed paragraph in it would
    // stay in this section. Nor is there a blank line added at its end, which is why the appended
    // text begins with one.
    page.addParagraphs(
        QStringLiteral("DESCRIPTION"),
        windowDescription()
            + QStringLiteral(
                "\n\nThe window finds the chips on the bus, reads their 512-byte data memory "
                "into a tab, edits it as a hex dump and writes it back; DEMO in the list of "
                "ports is a built-in simulated gateway with two chips. Help > Diagnose "
                "Connection checks a serial port step by step.\n\n"
                "The serial port of a USB adapter belongs to the group dialout: a user who is "
                "not in it cannot open the port (sudo usermod -aG dialout $USER, then log in "
                "again)."));
    page.addEntries(QStringLiteral("OPTIONS"), optionEntries(windowOptionDescriptions()));
    page.addParagraphs(QStringLiteral("OPTIONS OF QT"),
                       QStringLiteral("The window also takes the options every Qt program "
                                      "takes, such as -platform NAME and -style NAME."));
    // The path and the list of what is kept there are fixed text, to be changed along with the
    // program's settings.
    page.addEntries(QStringLiteral("FILES"),
                    {{QStringLiteral("~/.config/ds24b33-programmer/ds24b33-programmer.conf"),
                      QStringLiteral("the last port and folder, the recent files, the window's "
                                     "place and its language")}});
    page.addParagraphs(QStringLiteral("SEE ALSO"),
                       QStringLiteral("ds24b33-cli(1), onewire-gateway-sim(1)."));
    return page.roff();
}
