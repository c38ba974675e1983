#pragma once

#include "programming_job.h"
#include "rom_code.h"

#include <QByteArray>

class GatewayLink;

// How one step of a job ended.
struct StepOutcome {
    JobVerdict verdict = JobVerdict::Success;
    OperationResult failure{};
    int unstableAddress = -1;

    [[nodiscard]] bool ok() const { return verdict == JobVerdict::Success; }
};

// Everything a job's steps share: the link, the chip, the settings, the observer, and the pace,
// which a page that falls back moves to the standard pace for the rest of the job.
struct JobContext {
    GatewayLink &link;
    RomCode rom{};
    const JobSettings &settings;
    const JobObserver &observer;
    Pace pace = Pace::Standard;
    int retries = 0; // made above the device operations
    // The line has shown noise in this job: a retry, two reads that differ. Two reads alike
    // are then no longer enough (see PageReader::confirm).
    bool noiseSeen = false;

    [[nodiscard]] bool cancelled() const { return observer.cancelled && observer.cancelled(); }
    void tell(const JobEvent &event) const
    {
        if (observer.event)
            observer.event(event);
    }
    void progress(JobPhase phase, int percent) const
    {
        if (observer.progress)
            observer.progress(phase, percent);
    }
    // The settings' retries; each retry is told to the observer and marks the line as noisy.
    [[nodiscard]] RetryPolicy retryPolicy()
    {
        return {settings.retries, [this](const RetryEvent &event) {
                    noiseSeen = true;
                    if (observer.retried)
                        observer.retried(event);
                }};
    }
};

// Reads the chip's memory for a job. A Read Memory reply carries no CRC, so a byte read once
// proves nothing: confirm() reads pages again until two reads agree. A read that ends in 0xFF
// (an erased chip, or one that left the bus during the read) is followed, once the job's reads
// of a phase are done, by a search for the chip.
class PageReader {
public:
    explicit PageReader(JobContext &job)
        : m_job(job)
    { }

    // Reads the pages into the same places of `memory` (512 bytes), each run of neighbouring
    // pages with one Read Memory, then asks for the chip if a read ended in 0xFF.
    [[nodiscard]] StepOutcome read(const PageMask &pages, QByteArray &memory, JobPhase phase);
    // `memory` holds a read of the pages; reads them again until each has two reads alike, and
    // leaves those in `memory`. On a line that has shown noise a value must be read three
    // times, and more often than any other: a reply has one bit flipped now and then, and two
    // reads with the same flip in the same byte, rare as they are, would pass for the chip's
    // byte. Each read beyond those needed is a retry; Unstable when the retries run out.
    [[nodiscard]] StepOutcome confirm(const PageMask &pages, QByteArray &memory);

private:
    [[nodiscard]] StepOutcome readRuns(const PageMask &pages, QByteArray &memory, JobPhase phase);
    [[nodiscard]] StepOutcome askForChip();

    JobContext &m_job;
    bool m_endedErased = false;
};

[[nodiscard]] bool allErased(const QByteArray &memory);
