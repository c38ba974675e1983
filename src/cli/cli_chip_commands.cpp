#include "cli_chip_commands.h"

#include "byte_target.h"
#include "ds24b33_commands.h"
#include "operation_fields.h"

#include <utility>

namespace {

constexpr int PageSize = ds24b33::ScratchpadSize;

[[nodiscard]] int pageAddress(int page)
{
    return page * PageSize;
}

[[nodiscard]] PageMask onePage(int page)
{
    PageMask mask;
    mask.set(static_cast<std::size_t>(page));
    return mask;
}

// The pages in which a byte that `which` marks (every byte when it is empty) differs.
[[nodiscard]] PageMask pagesDiffering(const QByteArray &expected, const QByteArray &found,
                                      const QBitArray &which)
{
    PageMask pages;
    for (int a = 0; a < ds24b33::DataMemorySize; ++a) {
        if ((which.isEmpty() || which.testBit(a)) && expected[a] != found[a])
            pages.set(static_cast<std::size_t>(a / PageSize));
    }
    return pages;
}

[[nodiscard]] bool coversWholePage(const QBitArray &covered, int page)
{
    for (int a = pageAddress(page); a < pageAddress(page + 1); ++a) {
        if (!covered.testBit(a))
            return false;
    }
    return true;
}

[[nodiscard]] QString countText(int count, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

ChipCommands::ChipCommands(const CliOptions &options, const MemoryImage &image, CliSession &session,
                           Console &console)
    : m_options(options)
    , m_image(image)
    , m_session(session)
    , m_console(console)
{ }

void ChipCommands::startChip()
{
    m_pace = m_options.pace;
    m_fellBackAtPage = -1;
}

QString ChipCommands::fallBackText() const
{
    return QStringLiteral("fell back to the standard pace at page %1").arg(m_fellBackAtPage);
}

DeviceContext ChipCommands::deviceContext(const RomCode &rom, OperationFields &fields,
                                          ProgressCallback progress)
{
    return {m_session.link(), rom, fields, std::move(progress), m_pace, m_session.retryPolicy()};
}

ExitCode ChipCommands::readBytes(const RomCode &rom, const QString &label, int address, int count,
                                 QByteArray &memory)
{
    PlainBytes chip(ds24b33::DataMemorySize);
    PlainOperationFields fields;
    const DeviceContext device = deviceContext(
        rom, fields, label.isEmpty() ? ProgressCallback() : m_console.progress(label));
    const OperationResult result = readMemoryBytes(device, chip, address, count);
    m_console.endProgress();
    if (!result.completed())
        return m_session.operationFailed(QStringLiteral("read of %1").arg(romLabel(rom)), result);
    memory.replace(address, count, chip.bytes().mid(address, count));
    return ExitCode::Success;
}

ExitCode ChipCommands::readChip(const RomCode &rom, const QString &label, QByteArray &memory)
{
    memory = QByteArray(ds24b33::DataMemorySize, '\xFF');
    return readBytes(rom, label, 0, ds24b33::DataMemorySize, memory);
}

ExitCode ChipCommands::writePages(const RomCode &rom, const QByteArray &wanted,
                                  const PageMask &pages, int &written)
{
    const PlainBytes image(wanted);
    const ProgressCallback bar = m_console.progress(QStringLiteral("Writing"));
    const int total = static_cast<int>(pages.count());
    int done = 0;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (!pages.test(static_cast<std::size_t>(page)))
            continue;
        PlainOperationFields fields;
        ProgressCallback pageBar;
        if (bar)
            pageBar = [&bar, done, total](int percent) { bar((done * 100 + percent) / total); };
        const DeviceContext device = deviceContext(rom, fields, pageBar);
        const OperationResult result = writeDataMemory(device, image, onePage(page));
        if (result.fellBackAtPage >= 0 && m_pace == Pace::Fast) {
            // The page failed its check at the fast pace and passed (or not) at the standard
            // pace; this chip's other pages and its read-back keep the standard pace.
            m_pace = Pace::Standard;
            m_fellBackAtPage = result.fellBackAtPage;
            m_console.note(QStringLiteral("%1: %2").arg(romLabel(rom), fallBackText()));
        }
        if (!result.completed()) {
            m_console.endProgress();
            return m_session.operationFailed(QStringLiteral("write of %1").arg(romLabel(rom)),
                                             result);
        }
        ++done;
        ++written;
    }
    m_console.endProgress();
    return ExitCode::Success;
}

ExitCode ChipCommands::confirmKeptBytes(const RomCode &rom, const PageMask &pages,
                                        QByteArray &present)
{
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (!pages.test(static_cast<std::size_t>(page)) || coversWholePage(m_image.covered, page))
            continue;
        const int address = pageAddress(page);
        QByteArray last = present.mid(address, PageSize);
        bool agreed = false;
        for (int attempt = 0; attempt <= m_options.retries && !agreed; ++attempt) {
            QByteArray again = present;
            if (const ExitCode read = readBytes(rom, {}, address, PageSize, again);
                read != ExitCode::Success)
                return read;
            agreed = again.mid(address, PageSize) == last;
            if (!agreed && attempt < m_options.retries) {
                m_session.countRetry();
                m_console.note(QStringLiteral("page %1: read differently twice, reading it "
                                              "again (%2 of %3)")
                                   .arg(addressText(address))
                                   .arg(attempt + 1)
                                   .arg(m_options.retries));
            }
            last = again.mid(address, PageSize);
        }
        if (!agreed) {
            m_console.error(QStringLiteral("%1: page %2 reads differently every time (a noisy "
                                           "line); nothing of it was written")
                                .arg(romLabel(rom), addressText(address)));
            return ExitCode::Link;
        }
        present.replace(address, PageSize, last);
    }
    return ExitCode::Success;
}

ExitCode ChipCommands::recheckPages(const RomCode &rom, const QByteArray &wanted, bool rewrite,
                                    QByteArray &after, PageMask &written)
{
    if (m_options.retries == 0)
        return ExitCode::Success;
    const QBitArray &which = rewrite ? QBitArray() : m_image.covered;
    const PageMask wrong = pagesDiffering(wanted, after, which);
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (!wrong.test(static_cast<std::size_t>(page)))
            continue;
        const int address = pageAddress(page);
        m_session.countRetry();
        m_console.note(QStringLiteral("page %1: %2, reading it again")
                           .arg(addressText(address),
                                rewrite ? QStringLiteral("read back wrong")
                                        : QStringLiteral("differs from the file")));
        if (const ExitCode read = readBytes(rom, {}, address, PageSize, after);
            read != ExitCode::Success)
            return read;
        if (!rewrite || !pagesDiffering(wanted, after, which).test(static_cast<std::size_t>(page)))
            continue;
        m_session.countRetry();
        m_console.note(
            QStringLiteral("page %1: still wrong, writing it again").arg(addressText(address)));
        int again = 0;
        if (const ExitCode wrote = writePages(rom, wanted, onePage(page), again);
            wrote != ExitCode::Success)
            return wrote;
        written.set(static_cast<std::size_t>(page));
        if (const ExitCode read = readBytes(rom, {}, address, PageSize, after);
            read != ExitCode::Success)
            return read;
    }
    return ExitCode::Success;
}

QString ChipCommands::withRetries(const QString &summary) const
{
    const int retries = m_session.retriesMade();
    if (retries == 0)
        return summary;
    return summary + QStringLiteral(" (%1)").arg(countText(retries, "retry", "retries"));
}

ExitCode ChipCommands::mismatch(const RomCode &rom, const QByteArray &expected,
                                const QByteArray &found, const QBitArray &which)
{
    const ImageMismatch difference = compareImages(expected, found, which);
    if (difference.count == 0)
        return ExitCode::Success;
    m_console.error(
        QStringLiteral("%1: verification failed: %2").arg(romLabel(rom), difference.text()));
    return ExitCode::Mismatch;
}

ChipWork ChipCommands::read(const RomCode &rom, ImageOutput &output)
{
    startChip();
    ChipWork work;
    work.code = readChip(rom, QStringLiteral("Reading"), work.meant);
    if (work.code != ExitCode::Success)
        return work;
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
    startChip();
    ChipWork work;
    QByteArray present;
    PageMask unused; // verify writes nothing
    work.code = readChip(rom, QStringLiteral("Verifying"), present);
    if (work.code == ExitCode::Success)
        work.code = recheckPages(rom, m_image.mergedOnto(present), false, present, unused);
    if (work.code != ExitCode::Success)
        return work;
    work.meant = m_image.mergedOnto(present);
    work.code = mismatch(rom, m_image.bytes, present, m_image.covered);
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
    startChip();
    ChipWork work;
    const bool fullImage = m_image.coveredCount() == ds24b33::DataMemorySize;
    QByteArray present(ds24b33::DataMemorySize, '\xFF');
    // The chip's own bytes are needed for every byte the file leaves alone, and to find the
    // pages that change; only a full image written whole can go without.
    if (!fullImage || !m_options.allPages) {
        work.code = readChip(rom, QStringLiteral("Reading"), present);
        if (work.code != ExitCode::Success)
            return work;
    }
    work.meant = m_image.mergedOnto(present);
    PageMask pages = m_options.allPages ? AllPages : differingPages(work.meant, present);
    if (!fullImage && pages.any()) {
        work.code = confirmKeptBytes(rom, pages, present);
        if (work.code != ExitCode::Success)
            return work;
        work.meant = m_image.mergedOnto(present);
        if (!m_options.allPages)
            pages = differingPages(work.meant, present);
    }

    work.code = writePages(rom, work.meant, pages, work.pagesWritten);
    if (work.code != ExitCode::Success)
        return work;
    PageMask written = pages;

    // With nothing written, the read that found every page right was the verification.
    const bool readBack = m_options.readBack && pages.any();
    if (readBack) {
        QByteArray after;
        work.code = readChip(rom, QStringLiteral("Verifying"), after);
        if (work.code == ExitCode::Success)
            work.code = recheckPages(rom, work.meant, true, after, written);
        // A page first taken for right by a misread, then written after the read-back.
        work.pagesWritten = static_cast<int>(written.count());
        if (work.code == ExitCode::Success)
            work.code = mismatch(rom, work.meant, after);
        if (work.code != ExitCode::Success)
            return work;
    }

    work.summary = QStringLiteral("%1: %2 written")
                       .arg(romLabel(rom), countText(work.pagesWritten, "page", "pages"));
    if (!m_options.allPages)
        work.summary +=
            QStringLiteral(", %1 already right").arg(ds24b33::PageCount - work.pagesWritten);
    if (readBack)
        work.summary += QStringLiteral(", verified");
    else if (!m_options.readBack)
        work.summary += QStringLiteral(", not verified");
    if (m_fellBackAtPage >= 0)
        work.summary += QStringLiteral(", ") + fallBackText();
    work.summary = withRetries(work.summary);
    m_console.report(work.summary);
    return work;
}
