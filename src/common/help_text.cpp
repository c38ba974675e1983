#include "help_text.h"

#include <QStringList>

#include <algorithm>

QString helpTable(const QList<HelpItem> &items)
{
    qsizetype termWidth = 0;
    for (const HelpItem &item : items)
        termWidth = std::max(termWidth, item.term.size());
    const qsizetype textColumn = 2 + termWidth + 2;
    const QString indent(textColumn, QLatin1Char(' '));

    QString table;
    for (const HelpItem &item : items) {
        QString line = QStringLiteral("  ") + item.term.leftJustified(termWidth + 2);
        bool lineHasWord = false;
        for (const QString &word : item.text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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
