#include "cli_chip_commands.h"

#include "cli_layout.h"
#include "count_text.h"
#include "hex_text.h"

#include <QDateTime>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

namespace {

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
    // An empty label tells showProgress() to draw no bar for the phase.
    return {};
}

// A list of bytes that differ, one per line, the first `shown` and a count of the rest.
[[nodiscard]] QStringList differenceLines(const QList<ByteDifference> &differing,
                                          const QString &expected, const QString &found)
{
    constexpr int Shown = 32;
    QStringList lines;
    for (const ByteDifference &byte : differing.mid(0, Shown))
        lines << QStringLiteral("%1: %2 0x%3, %4 0x%5")
                     .arg(addressText(byte.address), expected, hexByteText(byte.expected), found,
                          hexByteText(byte.found));
    // 40 differences give 32 lines and then "and 8 more"; exactly 32 give no closing line.
    if (differing.size() > Shown)
        lines << QStringLiteral("and %1 more").arg(differing.size() - Shown);
    return lines;
}

} // namespace

ChipCommands::ChipCommands(const CliOptions &options, const MemoryImage &image, CliSession &session,
                           Console &console, SerialSource *serials)
    : m_options(options)
    , m_image(image)
    , m_session(session)
    , m_console(console)
    , m_serials(serials)
{ }

ChipProgrammer ChipCommands::programmer(const RomCode &rom)
{
    m_writingPage = -1;
    m_eventPage = -1;
    JobObserver observer;
    observer.progress = [this](JobPhase phase, int percent) { showProgress(phase, percent); };
    observer.retried = m_session.retryPolicy().onRetry;
    observer.event = [this, rom](const JobEvent &event) { tell(rom, event); };
    observer.cancelled = m_cancelled;
    return {m_session.link(), rom, m_options.job, observer};
}

void ChipCommands::showProgress(JobPhase phase, int percent)
{
    if (m_barPhase != static_cast<int>(phase)) {
        m_console.endProgress();
        m_barPhase = static_cast<int>(phase);
        const QString label = phaseLabel(phase);
        m_bar = label.isEmpty() ? ProgressCallback() : m_console.progress(label);
    }
    if (!m_bar)
        return;
    // A write names the page it is writing; a read after a page's event reads that page again;
    // any other read goes through the memory in order, so its percent is its page.
    int page = m_eventPage;
    if (phase == JobPhase::Writing)
        page = m_writingPage;
    else if (page < 0)
        page = std::min(percent * ds24b33::PageCount / 100, ds24b33::PageCount - 1);
    m_console.progressPage(page + 1, ds24b33::PageCount);
    m_bar(percent);
}

void ChipCommands::reportDone(const QString &summary)
{
    m_console.report(summary + QStringLiteral(" in ")
                     + durationText(std::chrono::milliseconds(m_chipTimer.elapsed())));
}

void ChipCommands::tell(const RomCode &rom, const JobEvent &event)
{
    if (event.kind == JobEvent::Kind::WritingPage) {
        m_writingPage = ds24b33::pageContaining(event.address);
        return;
    }
    // A page that read back wrong is read (and perhaps written) again on its own.
    if (event.kind == JobEvent::Kind::ReadBackWrong || event.kind == JobEvent::Kind::Rewriting)
        m_eventPage = ds24b33::pageContaining(event.address);
    m_console.endProgress();
    m_barPhase = -1;
    const QString page = addressText(event.address);
    switch (event.kind) {
    case JobEvent::Kind::ReadsDisagree:
        m_console.note(
            QStringLiteral("page %1: read differently twice, reading it again (%2 of %3)")
                .arg(page)
                .arg(event.attempt)
                .arg(event.limit));
        return;
    case JobEvent::Kind::ReadBackWrong:
        m_console.note(QStringLiteral("page %1: read back wrong, reading it again").arg(page));
        return;
    case JobEvent::Kind::DiffersFromFile:
        m_console.note(
            QStringLiteral("page %1: differs from the file, reading it again").arg(page));
        return;
    case JobEvent::Kind::Rewriting:
        m_console.note(QStringLiteral("page %1: still wrong, writing it again").arg(page));
        return;
    case JobEvent::Kind::FellBack:
        m_console.note(QStringLiteral("%1: fell back to the standard pace at page %2")
                           .arg(romLabel(rom))
                           .arg(ds24b33::pageContaining(event.address)));
        return;
    case JobEvent::Kind::WritingPage:
        // The bar already says how far the write is.
        return;
    }
}

// Takes every result, also a good one, for which it just closes the bar and prints nothing.
ExitCode ChipCommands::failed(const RomCode &rom, const JobResult &result)
{
    m_console.endProgress();
    m_barPhase = -1;
    switch (result.verdict) {
    case JobVerdict::Success:
        return ExitCode::Success;
    // Any phase other than Writing is told as a read, the verifying and confirming ones included.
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
        // Said only for the write command and only when no page is marked as written, so the user
        // knows that this job left the chip as it was.
        if (m_options.command == CliCommand::Write && result.written.none())
            text += QStringLiteral("; nothing of it was written");
        m_console.error(text);
        return ExitCode::Link;
    }
    case JobVerdict::Mismatch:
        m_console.error(QStringLiteral("%1: verification failed: %2")
                            .arg(romLabel(rom), mismatchText(result.differences)),
                        differenceLines(result.differences, QStringLiteral("expected"),
                                        QStringLiteral("read")));
        return ExitCode::Mismatch;
    case JobVerdict::Cancelled:
        // Once pages have been written the chip may hold a mix of old and new content, so their
        // count is told.
        m_console.error(QStringLiteral("%1: interrupted%2")
                            .arg(romLabel(rom),
                                 result.written.any()
                                     ? QStringLiteral(" after %1 of its pages were written")
                                           .arg(result.pagesWritten())
                                     : QString()));
        return ExitCode::Interrupted;
    }
    // Each verdict above returns by itself; a value outside the enumeration ends up here as a link
    // failure.
    return ExitCode::Link;
}

JobResult ChipCommands::counted(JobResult result)
{
    m_session.countRetries(result.retries);
    return result;
}

QString ChipCommands::withRetries(const QString &summary) const
{
    // Asked of the session at the time of the call, so the job must be over: 1 adds " (1 retry)",
    // 3 adds " (3 retries)".
    const int retries = m_session.retriesMade();
    if (retries == 0)
        return summary;
    return summary + QStringLiteral(" (%1)").arg(countText(retries, "retry", "retries"));
}

ChipWork ChipCommands::read(const RomCode &rom, ImageOutput &output)
{
    m_chipTimer.start();
    const JobResult result = counted(programmer(rom).read());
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
    if (output.fileName() != QLatin1String("-")) {
        work.summary += QStringLiteral(" into %1").arg(output.fileName());
        reportDone(withRetries(work.summary));
    }
    return work;
}

ChipWork ChipCommands::decode(const RomCode &rom)
{
    const JobResult result = programmer(rom).read();
    ChipWork work;
    work.code = failed(rom, result);
    if (work.code != ExitCode::Success)
        return work;
    work.meant = result.chip;
    work.code = printDecoded(m_options, work.meant, m_console);
    work.summary = QStringLiteral("%1: decoded").arg(romLabel(rom));
    return work;
}

ChipWork ChipCommands::verify(const RomCode &rom)
{
    m_chipTimer.start();
    const JobResult result = counted(programmer(rom).verify(m_image));
    ChipWork work;
    work.meant = result.meant;
    work.code = failed(rom, result);
    if (work.code != ExitCode::Success)
        return work;
    // The bytes are the image's; the layout also asks whether they are valid and their CRCs
    // match, which an image made by hand may get wrong.
    work.code =
        checkLayout(m_options, result.chip, romLabel(rom) + QStringLiteral(": "), m_console);
    if (work.code != ExitCode::Success)
        return work;
    work.summary =
        withRetries(QStringLiteral("%1: %2 verified")
                        .arg(romLabel(rom), countText(m_image.coveredCount(), "byte", "bytes")));
    reportDone(work.summary);
    return work;
}

ExitCode ChipCommands::chipImage(const RomCode &rom, MemoryImage &image,
                                 std::optional<SerialReservation> &serial,
                                 std::optional<QJsonObject> &logged)
{
    image = m_image;
    const ChipFieldLayout &layout = m_options.chipFields;
    if (!layout.any())
        return ExitCode::Success;
    ChipFieldValues values{std::nullopt, rom, QDateTime::currentDateTimeUtc().date()};
    QJsonObject fields;
    if (layout.serial && m_serials) {
        SerialReservation reservation;
        QString error;
        // Reserved for this ROM code before any page is written: whatever becomes of the
        // write, no other chip can get the number.
        if (!m_serials->reserve(rom, m_options.newSerial, reservation, error)) {
            m_console.error(QStringLiteral("%1: no serial number: %2").arg(romLabel(rom), error));
            return m_options.database.isEmpty() ? ExitCode::File : ExitCode::Database;
        }
        serial = reservation;
        if (!encodeSerial(reservation.number, *layout.serial)) {
            m_console.error(QStringLiteral("%1: %2: the number %3 does not fit in %4")
                                .arg(romLabel(rom), serialFieldLabel(m_options))
                                .arg(reservation.number)
                                .arg(countText(layout.serial->length, "byte", "bytes")));
            giveBack(rom, serial);
            serial.reset();
            return ExitCode::Usage;
        }
        values.serial = reservation.number;
        // Above what a signed 64-bit integer holds, JSON readers would round the number: its
        // digits go in a string there.
        fields.insert(QStringLiteral("serial"),
                      reservation.number
                              <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                          ? QJsonValue(static_cast<qint64>(reservation.number))
                          : QJsonValue(QString::number(reservation.number)));
    }
    if (layout.romAt)
        fields.insert(QStringLiteral("rom"), romDigits(rom));
    if (layout.dateAt)
        fields.insert(QStringLiteral("date"), values.date.toString(Qt::ISODate));
    image = withChipFields(m_image, layout, values);
    logged = fields;
    return ExitCode::Success;
}

void ChipCommands::giveBack(const RomCode &rom, const std::optional<SerialReservation> &serial)
{
    if (!serial || !serial->fresh || !m_serials)
        return;
    QString error;
    if (!m_serials->release(rom, serial->number, error))
        m_console.error(error);
}

ChipWork ChipCommands::plan(const RomCode &rom)
{
    ChipWork work;
    MemoryImage image;
    // The number the chip would get, shown and given back at once: a dry run uses none.
    std::optional<SerialReservation> serial;
    work.code = chipImage(rom, image, serial, work.chipFields);
    giveBack(rom, serial);
    if (work.code != ExitCode::Success)
        return work;
    const JobResult result = counted(programmer(rom).plan(image));
    work.meant = result.meant;
    work.code = failed(rom, result);
    if (work.code != ExitCode::Success)
        return work;
    QStringList pages;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (result.planned.test(static_cast<std::size_t>(page)))
            pages << addressText(ds24b33::pageAddress(page));
    }
    const int count = static_cast<int>(pages.size());
    work.summary =
        QStringLiteral("%1: dry run: %2 would be written%3, %4 would change")
            .arg(romLabel(rom), countText(count, "page", "pages"),
                 pages.isEmpty() ? QString()
                                 : QStringLiteral(" (%1)").arg(pages.join(QStringLiteral(", "))),
                 countText(static_cast<int>(result.differences.size()), "byte", "bytes"));
    reportDone(withRetries(work.summary));
    // Each byte as the chip holds it, then as the file (with the chip's own fields) makes it.
    QList<ByteDifference> changes = result.differences;
    for (ByteDifference &change : changes)
        std::swap(change.expected, change.found);
    for (const QString &line :
         differenceLines(changes, QStringLiteral("chip"), QStringLiteral("file")))
        m_console.report(QStringLiteral("  ") + line);
    return work;
}

ChipWork ChipCommands::write(const RomCode &rom)
{
    m_chipTimer.start();
    if (m_options.dryRun)
        return plan(rom);
    ChipWork work;
    MemoryImage image;
    work.code = chipImage(rom, image, work.serial, work.chipFields);
    if (work.code != ExitCode::Success)
        return work;
    const JobResult result = counted(programmer(rom).write(image));
    work.meant = result.meant;
    work.pagesWritten = result.pagesWritten();
    work.code = failed(rom, result);
    if (work.serial)
        work.serialMayBeInChip = serialMayBeInChip(result, *m_options.chipFields.serial);
    if (result.readBack)
        work.readBack = result.chip;
    if (m_options.chipFields.crc16 && !result.meant.isEmpty()) {
        QJsonObject &fields = work.chipFields ? *work.chipFields : work.chipFields.emplace();
        fields.insert(QStringLiteral("crc16"),
                      hexBytesText(result.meant.mid(m_options.chipFields.crc16->address, 2)));
    }
    if (work.code != ExitCode::Success)
        return work;
    work.summary = QStringLiteral("%1: %2 written")
                       .arg(romLabel(rom), countText(work.pagesWritten, "page", "pages"));
    if (!m_options.job.allPages)
        work.summary +=
            QStringLiteral(", %1 already right").arg(ds24b33::PageCount - work.pagesWritten);
    if (result.readBack)
        work.summary += QStringLiteral(", verified");
    else if (!m_options.job.readBack)
        work.summary += QStringLiteral(", not verified");
    if (result.fellBackAtPage >= 0)
        work.summary += QStringLiteral(", fell back to the standard pace at page %1")
                            .arg(result.fellBackAtPage);
    work.summary = withRetries(work.summary);
    reportDone(work.summary);
    return work;
}
