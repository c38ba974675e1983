#include "cli_station_board.h"

#include <QHash>

QStringList bigWord(const QString &word)
{
    static const QHash<QChar, QStringList> letters{
        {QLatin1Char('P'), {"#### ", "#   #", "#### ", "#    ", "#    "}},
        {QLatin1Char('A'), {" ### ", "#   #", "#####", "#   #", "#   #"}},
        {QLatin1Char('S'), {" ####", "#    ", " ### ", "    #", "#### "}},
        {QLatin1Char('F'), {"#####", "#    ", "#### ", "#    ", "#    "}},
        {QLatin1Char('I'), {"#####", "  #  ", "  #  ", "  #  ", "#####"}},
        {QLatin1Char('L'), {"#    ", "#    ", "#    ", "#    ", "#####"}},
    };
    QStringList lines(5);
    for (const QChar letter : word) {
        // A character without a glyph becomes five blank rows, so the row index below stays valid.
        const QStringList glyph = letters.value(letter, QStringList(5, QStringLiteral("     ")));
        for (int row = 0; row < 5; ++row)
            lines[row] += glyph[row] + QStringLiteral("  ");
    }
    // Trimming takes leading blanks too, which keeps the rows aligned only because every row of P
    // and F, the first letters of PASS and FAIL, starts in the first column.
    for (QString &line : lines)
        line = line.trimmed().isEmpty() ? QString() : QStringLiteral("    ") + line.trimmed();
    return lines;
}

void StationBoard::waiting()
{
    if (m_waitingShown)
        return;
    m_waitingShown = true;
    m_console.report(QStringLiteral("waiting for a chip (Ctrl+C: finish the chip in progress and "
                                    "stop; twice: stop at once)"));
}

void StationBoard::verdict(const RomCode &rom, bool passed)
{
    (passed ? m_passed : m_failed) += 1;
    m_waitingShown = false;
    m_console.report(QString());
    const Tone tone = passed ? Tone::Good : Tone::Bad;
    for (const QString &line : bigWord(passed ? QStringLiteral("PASS") : QStringLiteral("FAIL")))
        m_console.report(line, tone);
    // The verdict's own line is shown even with -q: it is what the station is for.
    m_console.dataLine(
        QStringLiteral("%1  %2  (passed %3, failed %4)")
            .arg(passed ? QStringLiteral("PASS") : QStringLiteral("FAIL"), romLabel(rom))
            .arg(m_passed)
            .arg(m_failed),
        tone);
    m_console.report(QString());
    if (!passed)
        m_console.bell();
}

void StationBoard::summary(const QString &duration)
{
    m_console.report(QStringLiteral("station: %1 passed, %2 failed in %3")
                         .arg(m_passed)
                         .arg(m_failed)
                         .arg(duration));
}
