#include "cli_console.h"
#include "terminal.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char ProgramPrefix[] = "ds24b33-cli: ";
constexpr int BarWidth = 32;
constexpr int LabelWidth = 9;

void put(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace

Console::Console(bool quiet)
    : m_quiet(quiet)
    , m_barEnabled(!quiet && standardErrorIsTerminal())
{ }

Console::~Console()
{
    endProgress();
    std::fflush(stdout);
}

void Console::data(const QByteArray &utf8)
{
    endProgress();
    put(stdout, utf8);
    std::fflush(stdout);
}

void Console::dataLine(const QString &line)
{
    data(line.toUtf8() + '\n');
}

void Console::report(const QString &line)
{
    if (!m_quiet)
        dataLine(line);
}

void Console::error(const QString &text, const QStringList &details)
{
    endProgress();
    std::fflush(stdout);
    QByteArray bytes = ProgramPrefix + text.toUtf8() + '\n';
    for (const QString &detail : details)
        bytes += "  " + detail.toUtf8() + '\n';
    put(stderr, bytes);
    std::fflush(stderr);
}

void Console::warning(const QString &text)
{
    error(QStringLiteral("warning: ") + text);
}

ProgressCallback Console::progress(const QString &label)
{
    endProgress();
    if (!m_barEnabled)
        return {};
    // Padded so that the bars of the phases of one command line up.
    m_label = label.leftJustified(LabelWidth);
    m_percent = -1;
    drawProgress(0);
    return [this](int percent) { drawProgress(percent); };
}

void Console::endProgress()
{
    if (!m_barShown)
        return;
    // Wipe the bar's line so that the next message starts on a clean one.
    put(stderr, "\r" + QByteArray(m_label.size() + BarWidth + 10, ' ') + "\r");
    std::fflush(stderr);
    m_barShown = false;
}

void Console::drawProgress(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == m_percent && m_barShown)
        return;
    m_percent = percent;
    const int filled = percent * BarWidth / 100;
    const QString line = QStringLiteral("\r%1 [%2%3] %4%")
                             .arg(m_label, QString(filled, QLatin1Char('#')),
                                  QString(BarWidth - filled, QLatin1Char('.')))
                             .arg(percent, 3);
    put(stderr, line.toUtf8());
    std::fflush(stderr);
    m_barShown = true;
}
