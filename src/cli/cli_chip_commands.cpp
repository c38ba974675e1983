#include "cli_chip_commands.h"

namespace {

[[nodiscard]] QString countText(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// The bar's label of each phase; the confirming reads run without a bar.
[[nodiscard]] QString phaseLabel(JobPhase phase)
{
    switch (phase) {
    case JobPhase::Reading:
        return QStringLiteral("Reading");
    case JobPhase::Writing:
        return QStringLiteral("Writing");
    case JobPhase::Verifying:
        return QStringLiteral("Verifying");
    case JobPhase::Confirming:
        break;
    }
    return {};
}

} // namespace

ChipCommands::ChipCommands(const CliOptions &options, const MemoryImage &image, CliSession &session,
                           Console &console)
    : m_options(options)
    , m_image(image)
    , m_session(session)
    , m_console(console)
{ }

ChipProgrammer ChipCommands::programmer(const RomCode &rom)
{
    JobSettings settings;
    settings.pace = m_options.pace;
    settings.retries = m_options.retries;
    settings.confirmReads = m_options.confirmReads;
    settings.allPages = m_options.allPages;
    settings.readBack = m_options.readBack;
    JobObserver observer;
    observer.progress = [this](JobPhase phase, int percent) { showProgress(phase, percent); };
    observer.retried = m_session.retryPolicy().onRetry;
    observer.event = [this, rom](const JobEvent &event) { tell(rom, event); };
    return {m_session.link(), rom, settings, observer};
}

void ChipCommands::showProgress(JobPhase phase, int percent)
{
    if (m_barPhase != static_cast<int>(phase)) {
        m_console.endProgress();
        m_barPhase = static_cast<int>(phase);
        const QString label = phaseLabel(phase);
        m_bar = label.isEmpty() ? ProgressCallback() : m_console.progress(label);
    }
    if (m_bar)
        m_bar(percent);
}

void ChipCommands::tell(const RomCode &rom, const JobEvent &event)
{
    m_console.endProgress();
    m_barPhase = -1;
    const QString page = addressText(event.address);
    switch (event.kind) {
    case JobEvent::Kind::ReadsDisagree:
        m_session.countRetry();
        m_console.note(
            QStringLiteral("page %1: read differently twice, reading it again (%2 of %3)")
                .arg(page)
                .arg(event.attempt)
                .arg(event.limit));
        return;
    case JobEvent::Kind::ReadBackWrong:
        m_session.countRetry();
        m_console.note(QStringLiteral("page %1: read back wrong, reading it again").arg(page));
        return;
    case JobEvent::Kind::DiffersFromFile:
        m_session.countRetry();
        m_console.note(
            QStringLiteral("page %1: differs from the file, reading it again").arg(page));
        return;
    case JobEvent::Kind::Rewriting:
        m_session.countRetry();
        m_console.note(QStringLiteral("page %1: still wrong, writing it again").arg(page));
        return;
    case JobEvent::Kind::FellBack:
        m_console.note(QStringLiteral("%1: fell back to the standard pace at page %2")
                           .arg(romLabel(rom))
                           .arg(event.address / ds24b33::PageSize));
        return;
    }
}

ExitCode ChipCommands::failed(const RomCode &rom, const JobResult &result)
{
    m_console.endProgress();
    m_barPhase = -1;
    switch (result.verdict) {
    case JobVerdict::Success:
        return ExitCode::Success;
    case JobVerdict::OperationFailed:
        return m_session.operationFailed(QStringLiteral("%1 of %2")
                                             .arg(result.phase == JobPhase::Writing
                                                      ? QStringLiteral("write")
                                                      : QStringLiteral("read"),
                                                  romLabel(rom)),
                                         result.failure);
    case JobVerdict::Unstable: {
        QString text = QStringLiteral("%1: page %2 reads differently every time (a noisy line)")
                           .arg(romLabel(rom), addressText(result.unstableAddress));
        if (m_options.command == CliCommand::Write && result.written.none())
            text += QStringLiteral("; nothing of it was written");
        m_console.error(text);
        return ExitCode::Link;
    }
    case JobVerdict::Mismatch:
        m_console.error(QStringLiteral("%1: verification failed: %2")
                            .arg(romLabel(rom), mismatchText(result.differences)));
        return ExitCode::Mismatch;
    case JobVerdict::Cancelled:
        m_console.error(QStringLiteral("%1: interrupted").arg(romLabel(rom)));
        return ExitCode::Link;
    }
    return ExitCode::Link;
}

QString ChipCommands::withRetries(const QString &summary) const
{
    const int retries = m_session.retriesMade();
    if (retries == 0)
        return summary;
    return summary + QStringLiteral(" (%1)").arg(countText(retries, "retry", "retries"));
}

ChipWork ChipCommands::read(const RomCode &rom, ImageOutput &output)
{
    const JobResult result = programmer(rom).read();
    ChipWork work;
    work.code = failed(rom, result);
    if (work.code != ExitCode::Success)
        return work;
    work.meant = result.chip;
    work.code = output.write(work.meant);
    if (work.code != ExitCode::Success)
        return work;
    work.summary =
        QStringLiteral("%1: %2 bytes read").arg(romLabel(rom)).arg(ds24b33::DataMemorySize);
    if (m_options.file != QLatin1String("-")) {
        work.summary += QStringLiteral(" into %1").arg(m_options.file);
        m_console.report(withRetries(work.summary));
    }
    return work;
}

ChipWork ChipCommands::verify(const RomCode &rom)
{
    const JobResult result = programmer(rom).verify(m_image);
    ChipWork work;
    work.meant = result.meant;
    work.code = failed(rom, result);
    if (work.code != ExitCode::Success)
        return work;
    work.summary =
        withRetries(QStringLiteral("%1: %2 verified")
                        .arg(romLabel(rom), countText(m_image.coveredCount(), "byte", "bytes")));
    m_console.report(work.summary);
    return work;
}

ChipWork ChipCommands::write(const RomCode &rom)
{
    const JobResult result = programmer(rom).write(m_image);
    ChipWork work;
    work.meant = result.meant;
    work.pagesWritten = result.pagesWritten();
    work.code = failed(rom, result);
    if (work.code != ExitCode::Success)
        return work;
    work.summary = QStringLiteral("%1: %2 written")
                       .arg(romLabel(rom), countText(work.pagesWritten, "page", "pages"));
    if (!m_options.allPages)
        work.summary +=
            QStringLiteral(", %1 already right").arg(ds24b33::PageCount - work.pagesWritten);
    if (result.readBack)
        work.summary += QStringLiteral(", verified");
    else if (!m_options.readBack)
        work.summary += QStringLiteral(", not verified");
    if (result.fellBackAtPage >= 0)
        work.summary += QStringLiteral(", fell back to the standard pace at page %1")
                            .arg(result.fellBackAtPage);
    work.summary = withRetries(work.summary);
    m_console.report(work.summary);
    return work;
}
