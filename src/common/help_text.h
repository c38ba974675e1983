#pragma once

#include <QList>
#include <QString>

// The tables of a --help text (commands, options), laid out alike by both command-line tools.
struct HelpItem {
    QString term; // "-p, --port PORT", "read FILE"
    QString text; // what it does, in lower case and without a final full stop
};

// Each term indented by two spaces, the texts in one column two spaces after the longest term,
// wrapped between words so that no line is longer than HelpLineWidth (a longer word stands
// alone). Every line ends with a line feed.
inline constexpr int HelpLineWidth = 92;
[[nodiscard]] QString helpTable(const QList<HelpItem> &items);
