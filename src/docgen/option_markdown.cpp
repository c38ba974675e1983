/*
 * Builds the option tables of the manual as Markdown text and puts such text into a chapter. The
 * two table builders walk the description tables row by row, sending terms through code() and help
 * texts through cell(). withGeneratedPart() knows nothing of tables: it swaps whatever stands
 * between two named markers for the content it is given.
 */
#include "option_markdown.h"

#include "cli_options.h"
#include "help_text.h"
#include "sim_options.h"

namespace {

// A bare | would end the table cell early, so "a|b" becomes "a\|b".
[[nodiscard]] QString cell(QString text)
{
    return text.replace(QLatin1Char('|'), QStringLiteral("\\|"));
}

[[nodiscard]] QString code(const QString &term)
{
    return QLatin1Char('`') + term + QLatin1Char('`');
}

} // namespace

QString cliOptionMarkdown()
{
    QString text = QStringLiteral("| Command | What it does |\n|---|---|\n");
    for (const CommandDescription &command : commandDescriptions())
        text += QStringLiteral("| %1 | %2 |\n")
                    .arg(code(command.argument.isEmpty()
                                  ? command.name
                                  : command.name + QLatin1Char(' ') + command.argument),
                         cell(command.help));
    text += QStringLiteral("\n| Option | Commands | What it does |\n|---|---|---|\n");
    for (const OptionDescription &option : optionDescriptions()) {
        const QString term = code(optionTerm(option.names, option.valueName));
        // An empty command list means that the option applies to every command.
        const QString commands =
            option.commands.isEmpty() ? QStringLiteral("all") : option.commands.join(QStringLiteral(", "));
        text += QStringLiteral("| %1 | %2 | %3 |\n")
                    .arg(term, commands,
                         option.help.isEmpty() ? QStringLiteral("(as the option above)")
                                               : cell(option.help));
    }
    return text;
}

QString simOptionMarkdown()
{
    QString text = QStringLiteral("| Option | What it does |\n|---|---|\n");
    for (const OptionHelp &option : simOptionDescriptions())
        text += QStringLiteral("| %1 | %2 |\n")
                    .arg(code(optionTerm(option.names, option.valueName)), cell(option.help));
    return text;
}

QString withGeneratedPart(const QString &chapter, const QString &name, const QString &content)
{
    const QString begin = QStringLiteral("<!-- generated: %1 -->\n").arg(name);
    const QString end = QStringLiteral("<!-- end of generated: %1 -->").arg(name);
    // Only the first pair of markers for the name is replaced. The begin marker includes its line
    // feed, so it must end its line to be found.
    const qsizetype from = chapter.indexOf(begin);
    const qsizetype to = chapter.indexOf(end);
    // A missing end marker gives -1, which is below any valid from, so this one test also covers
    // it, as well as an end that comes before its begin.
    if (from < 0 || to < from)
        return chapter;
    // Both markers stay in the result, so the same chapter can be filled again later.
    return chapter.left(from + begin.size()) + content + chapter.mid(to);
}
