#include "page_reader.h"

#include "byte_target.h"
#include "operation_fields.h"

#include <algorithm>
#include <array>

using ds24b33::pageAddress;
using ds24b33::PageSize;

namespace {

struct PageRun {
    int first = 0; // page
    int count = 0; // pages
};

// The runs of neighbouring pages in the mask: each is read with one Read Memory.
[[nodiscard]] QList<PageRun> runsOf(const PageMask &pages)
{
    QList<PageRun> runs;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (!pages.test(static_cast<std::size_t>(page)))
            continue;
        // A page extends the last run only when it directly follows its end: pages 3, 4, 5 and 9
        // give {3, 3} and {9, 1}.
        if (!runs.isEmpty() && runs.last().first + runs.last().count == page)
            ++runs.last().count;
        else
            runs.append({page, 1});
    }
    return runs;
}

// The value read at least `needed` times and more often than any other; none yet otherwise.
[[nodiscard]] const QByteArray *settledValue(const QList<QByteArray> &reads, int needed)
{
    // The result points into `reads`, so it is valid only while that list is unchanged.
    const QByteArray *best = nullptr;
    int bestCount = 0;
    int runnerUp = 0;
    for (const QByteArray &candidate : reads) {
        const int count = static_cast<int>(reads.count(candidate));
        if (count > bestCount) {
            best = &candidate;
            bestCount = count;
        }
    }
    for (const QByteArray &candidate : reads) {
        if (candidate != *best)
            runnerUp = std::max(runnerUp, static_cast<int>(reads.count(candidate)));
    }
    // A tie settles nothing: reads A, B, A, B count 2 against 2, and a fifth read A makes it 3
    // against 2.
    return bestCount >= needed && bestCount > runnerUp ? best : nullptr;
}

} // namespace

bool allErased(const QByteArray &memory)
{
    return memory.count('\xFF') == memory.size();
}

StepOutcome PageReader::read(const PageMask &pages, QByteArray &memory, JobPhase phase)
{
    const StepOutcome outcome = readRuns(pages, memory, phase);
    return outcome.ok() ? askForChip() : outcome;
}

StepOutcome PageReader::readRuns(const PageMask &pages, QByteArray &memory, JobPhase phase)
{
    const int total = static_cast<int>(pages.count()) * PageSize;
    int done = 0;
    PlainBytes target(memory);
    PlainOperationFields fields;
    for (const PageRun &run : runsOf(pages)) {
        if (m_job.cancelled())
            return {JobVerdict::Cancelled};
        const int address = pageAddress(run.first);
        const int count = run.count * PageSize;
        const auto bar = [this, phase, done, count, total](int percent) {
            m_job.progress(phase, (done * 100 + percent * count) / total);
        };
        DeviceContext device{m_job.link, m_job.rom, fields, bar, m_job.pace, m_job.retryPolicy()};
        // A run of pages stops at the boundary of the page under way, not at the run's end.
        device.cancelled = m_job.observer.cancelled;
        const OperationResult result =
            readMemoryBytes(device, target, address, count, ErasedEnd::Leave);
        memory = target.bytes();
        if (result.cancelled)
            return {JobVerdict::Cancelled};
        if (!result.completed())
            return {JobVerdict::OperationFailed, result};
        m_endedErased = m_endedErased || target.byteAt(address + count - 1) == 0xFF;
        done += count;
    }
    return {};
}

StepOutcome PageReader::askForChip()
{
    if (!m_endedErased)
        return {};
    // Cleared before the search, so a cancelled or failed search is not repeated unless a later
    // read ends in 0xFF again.
    m_endedErased = false;
    if (m_job.cancelled())
        return {JobVerdict::Cancelled};
    PlainOperationFields fields;
    const DeviceContext device{m_job.link, m_job.rom, fields, {}, m_job.pace, m_job.retryPolicy()};
    const OperationResult answer = confirmPresence(device);
    if (!answer.completed())
        return {JobVerdict::OperationFailed, answer};
    return {};
}

StepOutcome PageReader::confirm(const PageMask &pages, QByteArray &memory)
{
    // Every read of each page so far, the first one given.
    std::array<QList<QByteArray>, ds24b33::PageCount> seen;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (pages.test(static_cast<std::size_t>(page)))
            seen[static_cast<std::size_t>(page)].append(pageBytes(memory, page));
    }
    PageMask open = pages;
    while (open.any()) {
        QByteArray again = memory;
        if (const StepOutcome read = readRuns(open, again, JobPhase::Confirming); !read.ok())
            return read;
        for (int page = 0; page < ds24b33::PageCount; ++page) {
            const auto index = static_cast<std::size_t>(page);
            if (!open.test(index))
                continue;
            seen[index].append(pageBytes(again, page));
            m_job.noiseSeen = m_job.noiseSeen || seen[index].last() != seen[index].first();
        }
        const int needed = m_job.noiseSeen ? 3 : 2;
        const int limit = m_job.settings.retries + needed - 2;
        for (int page = 0; page < ds24b33::PageCount; ++page) {
            const auto index = static_cast<std::size_t>(page);
            if (!open.test(index))
                continue;
            const QList<QByteArray> &reads = seen[index];
            if (const QByteArray *value = settledValue(reads, needed)) {
                memory.replace(pageAddress(page), PageSize, *value);
                open.reset(index);
                continue;
            }
            const int attempt = static_cast<int>(reads.size()) - 1;
            if (attempt > limit)
                return {JobVerdict::Unstable, {}, pageAddress(page)};
            // A page whose reads all agree is read once more only because the line is noisy:
            // no retry of its own.
            if (reads.count(reads.first()) == reads.size())
                continue;
            ++m_job.retries;
            m_job.tell({JobEvent::Kind::ReadsDisagree, pageAddress(page), attempt, limit});
        }
    }
    return askForChip();
}
