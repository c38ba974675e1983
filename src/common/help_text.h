#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The tables of a --help text (commands, options), laid out alike by both command-line tools.
struct HelpItem {
    QString term; // "-p, --port PORT", "read FILE"
    QString text; // what it does, in lower case and without a final full stop
};

// One option of a tool as its help shows it: for the manual pages made from the same tables.
struct OptionHelp {
    QStringList names; // "p", "port": a letter is a short option, a word a long one
    QString valueName; // empty for a switch
    QString help;
};

// Each term indented by two spaces, the texts in one column two spaces after the longest term,
// wrapped between words so that no line is longer than HelpLineWidth (a longer word stands
// alone). Every line ends with a line feed.
inline constexpr int HelpLineWidth = 92;
[[nodiscard]] QString helpTable(const QList<HelpItem> &items);

// An option as the help and the messages name it: "-p" for a letter, "--fill" for a word.
[[nodiscard]] QString optionName(const QString &name);
// The term of an option's help line: its names and the name of its value, "-p, --port PORT".
[[nodiscard]] QString optionTerm(const QStringList &names, const QString &valueName);

// The one of `names` a mistyped `word` most likely meant: the nearest by edits (a letter left
// out, added, changed, or two neighbours swapped), when it is near enough to be a slip of the
// keyboard (one edit for a short word, two from five letters on) and no other is as near.
// Empty otherwise.
[[nodiscard]] QString nearestName(const QString &word, const QStringList &names);
