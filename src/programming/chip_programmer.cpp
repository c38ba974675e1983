#include "chip_programmer.h"

#include "byte_target.h"
#include "operation_fields.h"

#include <utility>

using ds24b33::pageAddress;
using ds24b33::PageSize;

namespace {

[[nodiscard]] bool samePage(const QByteArray &a, const QByteArray &b, int page)
{
    return pageBytes(a, page) == pageBytes(b, page);
}

[[nodiscard]] QByteArray erasedMemory()
{
    return QByteArray(ds24b33::DataMemorySize, '\xFF');
}

[[nodiscard]] int firstPage(const PageMask &pages)
{
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (pages.test(static_cast<std::size_t>(page)))
            return page;
    }
    return -1;
}

// The pages that hold the image's checksum (none without one).
[[nodiscard]] PageMask checksumPages(const MemoryImage &image)
{
    PageMask pages;
    if (image.crc16) {
        pages.set(static_cast<std::size_t>(ds24b33::pageContaining(image.crc16->address)));
        pages.set(static_cast<std::size_t>(ds24b33::pageContaining(image.crc16->address + 1)));
    }
    return pages;
}

} // namespace

ChipProgrammer::ChipProgrammer(GatewayLink &link, const RomCode &rom, JobSettings settings,
                               JobObserver observer)
    : m_settings(std::move(settings))
    , m_observer(std::move(observer))
    , m_job{link, rom, m_settings, m_observer}
    , m_reader(m_job)
{ }

void ChipProgrammer::start()
{
    m_job.pace = m_settings.pace;
    m_job.retries = 0;
    m_job.noiseSeen = false;
    m_result = {};
    m_result.chip = erasedMemory();
}

JobResult ChipProgrammer::finish(const StepOutcome &outcome, JobPhase phase)
{
    m_result.phase = phase;
    m_result.retries = m_job.retries;
    if (!outcome.ok()) {
        m_result.verdict = outcome.verdict;
        m_result.failure = outcome.failure;
        m_result.unstableAddress = outcome.unstableAddress;
        // A write that stopped tells how much of the job it had done.
        if (outcome.verdict == JobVerdict::OperationFailed && phase == JobPhase::Writing)
            m_result.failure.pagesCopied = m_result.pagesWritten();
    } else if (!m_result.differences.isEmpty()) {
        m_result.verdict = JobVerdict::Mismatch;
    }
    return m_result;
}

JobResult ChipProgrammer::read()
{
    start();
    QByteArray &chip = m_result.chip;
    if (const StepOutcome read = m_reader.read(AllPages, chip, JobPhase::Reading); !read.ok())
        return finish(read, JobPhase::Reading);
    // A Read Memory command the chip never took reads 0xFF throughout, as an erased chip does.
    if (m_settings.confirmReads || allErased(chip))
        return finish(m_reader.confirm(AllPages, chip), JobPhase::Confirming);
    return finish({}, JobPhase::Reading);
}

JobResult ChipProgrammer::verify(const MemoryImage &image)
{
    start();
    QByteArray &chip = m_result.chip;
    if (const StepOutcome read = m_reader.read(AllPages, chip, JobPhase::Verifying); !read.ok())
        return finish(read, JobPhase::Verifying);
    const PageMask touched = image.touchedPages();
    // A checksum is expected over bytes known as surely as those it is compared with.
    if (m_settings.confirmReads || allErased(chip)) {
        if (const StepOutcome confirmed = m_reader.confirm(touched | image.summedPages(), chip);
            !confirmed.ok())
            return finish(confirmed, JobPhase::Confirming);
    } else if (m_settings.retries > 0) {
        // A single read is trusted where it agrees with the file; a difference is only reported
        // once a second read agrees with it, and one of the checksum once the bytes it sums do.
        PageMask differing = touched & differingPages(image.mergedOnto(chip), chip);
        if ((differing & checksumPages(image)).any())
            differing |= image.summedPages();
        for (int page = 0; page < ds24b33::PageCount; ++page) {
            if (!differing.test(static_cast<std::size_t>(page)))
                continue;
            ++m_job.retries;
            m_job.tell({JobEvent::Kind::DiffersFromFile, pageAddress(page)});
        }
        if (const StepOutcome confirmed = m_reader.confirm(differing, chip); !confirmed.ok())
            return finish(confirmed, JobPhase::Confirming);
    }
    m_result.meant = image.mergedOnto(chip);
    m_result.differences = differences(m_result.meant, chip, image.covered);
    return finish({}, JobPhase::Verifying);
}

StepOutcome ChipProgrammer::planWrite(const MemoryImage &image, JobPhase &phase, PlanFor purpose)
{
    QByteArray &chip = m_result.chip;
    QByteArray &meant = m_result.meant;
    PageMask &pages = m_result.planned;
    pages = AllPages;
    const bool wholeImage = image.coveredCount() == ds24b33::DataMemorySize;
    const bool listing = purpose == PlanFor::Listing;
    if (wholeImage && m_settings.allPages && !listing) {
        // Nothing of the chip's own goes back into it, and every page is written.
        meant = image.mergedOnto(image.bytes);
        return {};
    }
    phase = JobPhase::Reading;
    if (const StepOutcome read = m_reader.read(AllPages, chip, phase); !read.ok())
        return read;
    meant = image.mergedOnto(chip);
    pages = m_settings.allPages ? AllPages : differingPages(meant, chip);
    // What the plan rests on is confirmed by a second read: the chip's bytes that go back into
    // a written page, and every page taken for right. A page the file covers whole and that
    // differs is written whatever it holds. A list of the changes rests on agreeing reads
    // throughout: every byte it names is one the chip was read twice alike to hold.
    PageMask relied;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (listing || !pages.test(static_cast<std::size_t>(page)) || !image.coversWholePage(page))
            relied.set(static_cast<std::size_t>(page));
    }
    phase = JobPhase::Confirming;
    if (const StepOutcome confirmed = m_reader.confirm(relied, chip); !confirmed.ok())
        return confirmed;
    meant = image.mergedOnto(chip);
    if (!m_settings.allPages)
        pages = differingPages(meant, chip);
    return {};
}

JobResult ChipProgrammer::plan(const MemoryImage &image)
{
    start();
    JobPhase phase = JobPhase::Reading;
    const StepOutcome planned = planWrite(image, phase, PlanFor::Listing);
    if (planned.ok())
        m_result.differences = differences(m_result.meant, m_result.chip);
    // The changes are the plan, not a mismatch.
    JobResult result = finish(planned, phase);
    if (planned.ok())
        result.verdict = JobVerdict::Success;
    return result;
}

JobResult ChipProgrammer::write(const MemoryImage &image)
{
    start();
    JobPhase phase = JobPhase::Reading;
    if (const StepOutcome planned = planWrite(image, phase, PlanFor::Writing); !planned.ok())
        return finish(planned, phase);
    const PageMask pages = m_result.planned;
    if (const StepOutcome wrote = writePages(pages); !wrote.ok())
        return finish(wrote, JobPhase::Writing);
    // With nothing written, the confirmed reads that found every page right are the check.
    if (!m_settings.readBack || pages.none())
        return finish({}, JobPhase::Writing);

    m_result.readBack = true;
    QByteArray after = erasedMemory();
    if (const StepOutcome read = m_reader.read(AllPages, after, JobPhase::Verifying); !read.ok())
        return finish(read, JobPhase::Verifying);
    // The pages are settled in order. A page holding a checksum over one settled later may have
    // to change with it: it is settled again (once; a meant byte still moving after that is a
    // mismatch, never a guess).
    PageMask open = AllPages;
    PageMask reopened;
    while (open.any()) {
        const int page = firstPage(open);
        open.reset(static_cast<std::size_t>(page));
        PageMask changed;
        if (const StepOutcome settled = settlePage(page, image, after, changed); !settled.ok())
            return finish(settled, JobPhase::Verifying);
        changed &= ~reopened;
        reopened |= changed;
        open |= changed;
    }
    m_result.chip = after;
    m_result.differences = differences(m_result.meant, after);
    return finish({}, JobPhase::Verifying);
}

StepOutcome ChipProgrammer::settlePage(int page, const MemoryImage &image, QByteArray &after,
                                       PageMask &changedElsewhere)
{
    QByteArray &meant = m_result.meant;
    bool rewritten = false;
    while (!samePage(meant, after, page) && m_settings.retries > 0) {
        ++m_job.retries;
        m_job.noiseSeen = true;
        m_job.tell({JobEvent::Kind::ReadBackWrong, pageAddress(page)});
        // One read proves nothing: the read-back may be the wrong one. A second read that
        // shows the page as written (and as its scratchpad read back) settles it; otherwise
        // the page is read until reads agree on what it holds.
        if (const StepOutcome read = m_reader.read(onePage(page), after, JobPhase::Verifying);
            !read.ok())
            return read;
        if (samePage(meant, after, page))
            break;
        if (const StepOutcome confirmed = m_reader.confirm(onePage(page), after); !confirmed.ok())
            return confirmed;
        // Where the file says nothing, the chip's bytes as agreeing reads show them are the
        // ones meant: never write a byte there that was read only once. A checksum is summed
        // over the same sure bytes: this page as just confirmed, every other page as meant —
        // never the read-back of a page not settled yet, which may be the misread one.
        QByteArray basis = meant;
        basis.replace(pageAddress(page), PageSize, pageBytes(after, page));
        const QByteArray rebuilt = image.mergedOnto(basis);
        changedElsewhere |= differingPages(rebuilt, meant) & ~onePage(page);
        meant = rebuilt;
        if (samePage(meant, after, page) || rewritten)
            break;
        ++m_job.retries;
        m_job.tell({JobEvent::Kind::Rewriting, pageAddress(page)});
        if (const StepOutcome wrote = writePages(onePage(page)); !wrote.ok())
            return wrote;
        rewritten = true;
        if (const StepOutcome read = m_reader.read(onePage(page), after, JobPhase::Verifying);
            !read.ok())
            return read;
    }
    return {};
}

StepOutcome ChipProgrammer::writePages(const PageMask &pages)
{
    const PlainBytes image(m_result.meant);
    const int total = static_cast<int>(pages.count());
    int done = 0;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (!pages.test(static_cast<std::size_t>(page)))
            continue;
        if (m_job.cancelled())
            return {JobVerdict::Cancelled};
        m_job.tell({JobEvent::Kind::WritingPage, pageAddress(page)});
        PlainOperationFields fields;
        const auto bar = [this, done, total](int percent) {
            m_job.progress(JobPhase::Writing, (done * 100 + percent) / total);
        };
        const DeviceContext device{m_job.link, m_job.rom,  fields,
                                   bar,        m_job.pace, m_job.retryPolicy()};
        const OperationResult result = writeDataMemory(device, image, onePage(page));
        if (result.fellBackAtPage >= 0 && m_job.pace == Pace::Fast) {
            // The page failed its check at the fast pace and passed (or not) at the standard
            // pace; the chip's other pages and its read-back keep the standard pace.
            m_job.pace = Pace::Standard;
            m_result.fellBackAtPage = result.fellBackAtPage;
            m_job.tell({JobEvent::Kind::FellBack, pageAddress(result.fellBackAtPage)});
        }
        if (!result.completed())
            return {JobVerdict::OperationFailed, result};
        m_result.written.set(static_cast<std::size_t>(page));
        ++done;
    }
    return {};
}
