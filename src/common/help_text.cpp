#include "help_text.h"

#include <QStringList>

#include <algorithm>

QString helpTable(const QList<HelpItem> &items)
{
    qsizetype termWidth = 0;
    for (const HelpItem &item : items)
        termWidth = std::max(termWidth, item.term.size());
    // Two spaces before the term and two behind it: a longest term of 16 characters starts the
    // texts at offset 20.
    const qsizetype textColumn = 2 + termWidth + 2;
    const QString indent(textColumn, QLatin1Char(' '));

    QString table;
    for (const HelpItem &item : items) {
        QString line = QStringLiteral("  ") + item.term.leftJustified(termWidth + 2);
        bool lineHasWord = false;
        for (const QString &word : item.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The 1 is the joining space. Without lineHasWord, an overlong word would first push
            // out a line with no text.
            if (lineHasWord && line.size() + 1 + word.size() > HelpLineWidth) {
                table += line + QLatin1Char('\n');
                line = indent;
                lineHasWord = false;
            }
            if (lineHasWord)
                line += QLatin1Char(' ');
            line += word;
            lineHasWord = true;
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1); // a term without a text
        table += line + QLatin1Char('\n');
    }
    return table;
}

QString optionName(const QString &name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString optionTerm(const QStringList &names, const QString &valueName)
{
    QStringList named;
    for (const QString &name : names)
        named << optionName(name);
    QString term = named.join(QStringLiteral(", "));
    if (!valueName.isEmpty())
        term += QLatin1Char(' ') + valueName;
    return term;
}

namespace {

// The edits that turn one word into the other, two neighbours swapped counting as one.
[[nodiscard]] int editDistance(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    QList<QList<int>> d(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (qsizetype j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

} // namespace

QString nearestName(const QString &word, const QStringList &names)
{
    const int nearEnough = word.size() >= 5 ? 2 : 1;
    QString best;
    int bestDistance = nearEnough + 1;
    bool tied = false;
    for (const QString &name : names) {
        const int distance = editDistance(word, name);
        if (distance < bestDistance) {
            best = name;
            bestDistance = distance;
            tied = false;
        } else if (distance == bestDistance && name != best) {
            tied = true;
        }
    }
    return tied || bestDistance > nearEnough ? QString() : best;
}
