#include "cli_console.h"
#include "terminal.h"

#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char ProgramPrefix[] = "ds24b33-cli: ";
// With the page and the time left beside it ("  page 16 of 16, 1 min 12 s left") the line stays
// within 80 columns: a longer one would wrap, and the carriage return would redraw only its end.
constexpr int BarWidth = 24;
constexpr int LabelWidth = 9;

void put(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace

QString durationText(std::chrono::milliseconds duration)
{
    using namespace std::chrono;
    const auto tenths = (duration.count() + 50) / 100;
    if (tenths < 600)
        return QStringLiteral("%1.%2 s").arg(tenths / 10).arg(tenths % 10);
    const auto seconds = duration_cast<std::chrono::seconds>(duration + milliseconds(500)).count();
    return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

QString timeLeftText(std::chrono::seconds left)
{
    const auto seconds = left.count();
    if (seconds < 60)
        return QStringLiteral("%1 s left").arg(seconds);
    return QStringLiteral("%1 min %2 s left").arg(seconds / 60).arg(seconds % 60);
}

bool colourWanted(bool isTerminal, const QByteArray &noColor)
{
    return isTerminal && noColor.isEmpty();
}

QString painted(const QString &text, Tone tone, bool enabled)
{
    if (!enabled || text.isEmpty())
        return text;
    switch (tone) {
    case Tone::Good:
        return QStringLiteral("\x1b[32m") + text + QStringLiteral("\x1b[0m");
    case Tone::Bad:
        return QStringLiteral("\x1b[31m") + text + QStringLiteral("\x1b[0m");
    case Tone::Warning:
        return QStringLiteral("\x1b[33m") + text + QStringLiteral("\x1b[0m");
    case Tone::Plain:
        break;
    }
    return text;
}

Console::Console(bool quiet, const QString &gateway)
    : m_quiet(quiet)
    , m_linePrefix(gateway.isEmpty() ? QString() : gateway + QStringLiteral(": "))
    , m_barEnabled(!quiet && gateway.isEmpty() && standardErrorIsTerminal())
    , m_outputColour(colourWanted(standardOutputIsTerminal(), qgetenv("NO_COLOR")))
    , m_errorColour(colourWanted(standardErrorIsTerminal(), qgetenv("NO_COLOR")))
{ }

Console::~Console()
{
    endProgress();
}

void Console::data(const QByteArray &utf8)
{
    endProgress();
    putOutput(utf8);
}

void Console::putOutput(const QByteArray &bytes)
{
    // Flushed at once: the output is checked while the tool can still say so, and a listing
    // piped to another program grows line by line.
    errno = 0;
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    if (std::fwrite(bytes.constData(), 1, size, stdout) != size || std::fflush(stdout) != 0) {
        if (m_outputError.isEmpty())
            m_outputError = QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO));
        std::clearerr(stdout);
    }
}

void Console::dataLine(const QString &line, Tone tone)
{
    // One write per line: the lines of gateways working at once never tear each other.
    data((m_linePrefix + painted(line, tone, m_outputColour)).toUtf8() + '\n');
}

void Console::report(const QString &line, Tone tone)
{
    m_lastMessage = line;
    if (!m_quiet)
        dataLine(line, tone);
}

void Console::error(const QString &text, const QStringList &details)
{
    m_lastMessage = text;
    putLine(text, details, Tone::Bad);
}

void Console::warning(const QString &text)
{
    putLine(QStringLiteral("warning: ") + text, {}, Tone::Warning);
}

void Console::note(const QString &text)
{
    // A retry is how the work went, not what came of it: -q leaves the outcome and the errors.
    if (!m_quiet)
        putLine(text, {}, Tone::Plain);
}

void Console::aside(const QString &text)
{
    if (m_barEnabled)
        putLine(text, {}, Tone::Plain);
}

void Console::bell()
{
    if (!standardErrorIsTerminal())
        return;
    put(stderr, "\a");
    std::fflush(stderr);
}

void Console::putLine(const QString &text, const QStringList &details, Tone tone)
{
    endProgress();
    QByteArray bytes =
        ProgramPrefix + (m_linePrefix + painted(text, tone, m_errorColour)).toUtf8() + '\n';
    for (const QString &detail : details)
        bytes += "  " + detail.toUtf8() + '\n';
    put(stderr, bytes);
    std::fflush(stderr);
}

ProgressCallback Console::progress(const QString &label)
{
    endProgress();
    if (!m_barEnabled)
        return {};
    // Padded so that the bars of the phases of one command line up.
    m_label = label.leftJustified(LabelWidth);
    m_page = 0;
    m_firstPage = 0;
    m_recordedPage = 0;
    m_pages = 0;
    m_remaining.start();
    drawProgress(0);
    return [this](int percent) { drawProgress(percent); };
}

void Console::progressPage(int page, int pages)
{
    if (m_firstPage == 0)
        m_firstPage = page;
    m_page = page;
    m_pages = pages;
}

void Console::endProgress()
{
    if (!m_barShown)
        return;
    // Wipe the bar's line so that the next message starts on a clean one.
    put(stderr, "\r" + QByteArray(m_drawn.size(), ' ') + "\r");
    std::fflush(stderr);
    m_barShown = false;
    m_drawn.clear();
}

QString Console::progressDetail() const
{
    QStringList parts;
    if (m_page > 0)
        parts << QStringLiteral("page %1 of %2").arg(m_page).arg(m_pages);
    // A bar through pages says its time once its first page is done.
    const bool paged = m_page > 0;
    if (const auto left = m_remaining.left();
        left && left->count() > 0 && (!paged || m_page != m_firstPage))
        parts << timeLeftText(*left);
    return parts.isEmpty() ? QString() : QStringLiteral("  ") + parts.join(QStringLiteral(", "));
}

void Console::drawProgress(int percent)
{
    percent = std::clamp(percent, 0, 100);
    // Through pages the rate is taken as each page starts, over the pages done: within a page
    // the percents do not pass evenly (a write's copy waits at the page's end), and the time
    // left would rise and fall with every page.
    if (m_page == 0 || m_page != m_recordedPage) {
        m_remaining.record(percent, 100);
        m_recordedPage = m_page;
    }
    const int filled = percent * BarWidth / 100;
    const QString line = QStringLiteral("%1 [%2%3] %4%%5")
                             .arg(m_label, QString(filled, QLatin1Char('#')),
                                  QString(BarWidth - filled, QLatin1Char('.')))
                             .arg(percent, 3)
                             .arg(progressDetail());
    // Drawn again only when it says something new (a percent, a page, a second less); the
    // blanks wipe what a longer line before left.
    if (line == m_drawn && m_barShown)
        return;
    const qsizetype wipe = std::max<qsizetype>(0, m_drawn.size() - line.size());
    put(stderr, "\r" + line.toUtf8() + QByteArray(wipe, ' ') + QByteArray(wipe, '\b'));
    std::fflush(stderr);
    m_drawn = line;
    m_barShown = true;
}

ExitCode Console::outputFailure()
{
    error(QStringLiteral("cannot write to the standard output: %1").arg(m_outputError));
    return ExitCode::File;
}
