/*
 * Writes a bash completion script from the command and option tables. cliBashCompletion() first
 * sorts the commands by their argument, then turns each option into a case branch according to
 * valueKind(), then lists the options that apply to each command. The collected pieces fill the
 * numbered places of one script template at the end. Fixed value sets come from
 * cliOptionChoices(), which also decides whether an option counts as a choice.
 */
#include "shell_completion.h"

#include "cli_options.h"
#include "help_text.h"

namespace {

// What the value of an option is, from its name in the table.
enum class ValueKind { Free, Choice, Port, File, Folder };

// The checks run from the most specific to the least: a fixed set of words wins over the value's
// name, and a value name not listed here falls through to Free. Free therefore covers two cases,
// an option without a value and one whose value cannot be suggested, and the caller tells them
// apart by valueName.
[[nodiscard]] ValueKind valueKind(const OptionDescription &option)
{
    if (option.valueName.isEmpty())
        return ValueKind::Free;
    // The last name in the row is the one looked up, so a row must have at least one name and must
    // end with the long one, written as cliOptionChoices() compares it: "format", without dashes.
    if (!cliOptionChoices(option.names.constLast()).isEmpty())
        return ValueKind::Choice;
    if (option.valueName == QLatin1String("PORT"))
        return ValueKind::Port;
    if (option.valueName == QLatin1String("FILE") || option.valueName == QLatin1String("PATH"))
        return ValueKind::File;
    if (option.valueName == QLatin1String("DIR"))
        return ValueKind::Folder;
    return ValueKind::Free;
}

// The spellings serve both as patterns of the script's case branches and as words offered to the
// user.
[[nodiscard]] QStringList spelledNames(const OptionDescription &option)
{
    QStringList names;
    for (const QString &name : option.names)
        names << optionName(name);
    return names;
}

} // namespace

QStringList cliOptionChoices(const QString &longName)
{
    // The words the parser takes for these options; a test holds them to what it accepts.
    if (longName == QLatin1String("format"))
        return formatChoices();
    if (longName == QLatin1String("pace"))
        return {QStringLiteral("standard"), QStringLiteral("fast")};
    // An empty list is what makes valueKind() go on to judge the option by its value name.
    return {};
}

QString cliBashCompletion()
{
    QStringList commands;
    QStringList withFile;
    QStringList withPort; // doctor [PORT]
    for (const CommandDescription &command : commandDescriptions()) {
        commands << command.name;
        // The argument is searched, not compared, so that brackets around it, as in [PORT], do not
        // matter. FILE is tested first: an argument naming both would count as a file.
        if (command.argument.contains(QLatin1String("FILE")))
            withFile << command.name;
        else if (command.argument.contains(QLatin1String("PORT")))
            withPort << command.name;
    }

    QStringList valued; // the options that take the next word as their value
    QString valueCases;
    QString commandOptions;
    QStringList everyCommand;
    for (const OptionDescription &option : optionDescriptions()) {
        // The spellings of one option are joined with |, which in a bash case pattern means "or",
        // so one branch serves them all.
        const QString names = spelledNames(option).join(QLatin1Char('|'));
        if (!option.valueName.isEmpty())
            valued << names;
        switch (valueKind(option)) {
        case ValueKind::Choice:
            // For pace this writes compgen -W "standard fast", which bash narrows to the words
            // that begin with what has been typed.
            valueCases += QStringLiteral("        %1)\n            COMPREPLY=($(compgen -W "
                                         "\"%2\" -- \"$cur\"))\n            return ;;\n")
                              .arg(names, cliOptionChoices(option.names.constLast()).join(QLatin1Char(' ')));
            break;
        case ValueKind::Port:
            // The ports are asked for when the user presses Tab, by a function in the script,
            // since they are not known when the script is made.
            valueCases += QStringLiteral("        %1)\n            COMPREPLY=($(compgen -W "
                                         "\"$(_ds24b33_cli_ports)\" -- \"$cur\"))\n"
                                         "            return ;;\n")
                              .arg(names);
            break;
        case ValueKind::File:
            valueCases += QStringLiteral("        %1)\n            _filedir\n"
                                         "            return ;;\n")
                              .arg(names);
            break;
        case ValueKind::Folder:
            valueCases += QStringLiteral("        %1)\n            _filedir -d\n"
                                         "            return ;;\n")
                              .arg(names);
            break;
        // A free value still needs a branch: it returns without suggestions, where otherwise
        // commands or files would be offered in its place. An option without a value gets no
        // branch, so the word after it is completed as usual.
        case ValueKind::Free:
            if (!option.valueName.isEmpty())
                valueCases +=
                    QStringLiteral("        %1)\n            return ;;\n").arg(names);
            break;
        }
        if (option.commands.isEmpty())
            everyCommand << spelledNames(option);
    }
    // Each command gets one branch with the options that apply everywhere first and its own after
    // them. An option with an empty command list is not found by contains(), so it is not listed
    // twice.
    for (const QString &command : commands) {
        QStringList applying = everyCommand;
        for (const OptionDescription &option : optionDescriptions()) {
            if (option.commands.contains(command))
                applying << spelledNames(option);
        }
        commandOptions += QStringLiteral("        %1) options=\"%2\" ;;\n")
                              .arg(command, applying.join(QLatin1Char(' ')));
    }
    // These are offered as long as the word that names the command is missing or unknown; the
    // branch of a known command replaces them.
    QStringList allOptions;
    for (const OptionDescription &option : optionDescriptions())
        allOptions << spelledNames(option);

    // All seven texts go in with one arg() call, so a % sequence inside an inserted text is not
    // taken for a place to fill. %1 and %4 consist of whole lines that end with a line feed, which
    // is why esac follows them directly. In the loop that looks for the command, the %2 pattern
    // must stand before -*: it skips the option's value too, which would otherwise be taken for
    // the command. When no command takes a port, %7 becomes '', a valid pattern that cannot match
    // there because the command is not empty.
    return QStringLiteral(
               "# bash completion for ds24b33-cli                          -*- shell-script -*-\n"
               "# Made from the tool's option table at build time.\n"
               "\n"
               "# The ports the tool itself lists (the first word of each line of \"ports\").\n"
               "_ds24b33_cli_ports()\n"
               "{\n"
               "    \"${COMP_WORDS[0]}\" ports 2>/dev/null | awk 'NF { print $1 }'\n"
               "}\n"
               "\n"
               "_ds24b33_cli()\n"
               "{\n"
               "    local cur prev words cword split\n"
               "    _init_completion -s -n : || return\n"
               "\n"
               "    case $prev in\n"
               "%1"
               "    esac\n"
               "    $split && return\n"
               "\n"
               "    # The command: the first word that is neither an option nor an option's "
               "value.\n"
               "    local i command=\n"
               "    for ((i = 1; i < cword; i++)); do\n"
               "        case ${words[i]} in\n"
               "            %2) ((i++)) ;;\n"
               "            -*) ;;\n"
               "            *) command=${words[i]}; break ;;\n"
               "        esac\n"
               "    done\n"
               "\n"
               "    local options=\"%3\"\n"
               "    case $command in\n"
               "%4"
               "    esac\n"
               "    if [[ $cur == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
               "    elif [[ -z $command ]]; then\n"
               "        COMPREPLY=($(compgen -W \"%5\" -- \"$cur\"))\n"
               "    else\n"
               "        case $command in\n"
               "            %6) _filedir ;;\n"
               "            %7) COMPREPLY=($(compgen -W \"$(_ds24b33_cli_ports)\" -- \"$cur\")) "
               ";;\n"
               "        esac\n"
               "    fi\n"
               "} &&\n"
               "    complete -F _ds24b33_cli ds24b33-cli\n"
               "\n"
               "# ex: filetype=sh\n")
        .arg(valueCases, valued.join(QLatin1Char('|')), allOptions.join(QLatin1Char(' ')),
             commandOptions, commands.join(QLatin1Char(' ')), withFile.join(QLatin1Char('|')),
             withPort.isEmpty() ? QStringLiteral("''") : withPort.join(QLatin1Char('|')));
}
