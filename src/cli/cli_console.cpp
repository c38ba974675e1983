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
constexpr int BarWidth = 32;
constexpr int LabelWidth = 9;

void put(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace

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

ExitCode Console::outputFailure()
{
    error(QStringLiteral("cannot write to the standard output: %1").arg(m_outputError));
    return ExitCode::File;
}
