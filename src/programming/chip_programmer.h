#pragma once

#include "page_reader.h"
#include "programming_job.h"
#include "rom_code.h"

class GatewayLink;

// Whole jobs on one chip, with their strategy: what to read, which pages to write, how to
// confirm, when to try again, and the verdict. It keeps the rule of every job: success means
// the chip was last read, by reads that agree, to hold the intended bytes, and no byte the
// image leaves alone is ever written with anything but what the chip was read, twice alike, to
// hold. Runs synchronously on the calling thread; the link must be connected.
class ChipProgrammer {
public:
    ChipProgrammer(GatewayLink &link, const RomCode &rom, JobSettings settings,
                   JobObserver observer = {});
    // The job's context refers to the settings and the observer held here.
    ChipProgrammer(const ChipProgrammer &) = delete;
    ChipProgrammer &operator=(const ChipProgrammer &) = delete;

    // The whole memory, confirmed by a second read unless the settings say otherwise (`chip`).
    [[nodiscard]] JobResult read();
    // The chip's memory against the bytes the image covers (`differences`).
    [[nodiscard]] JobResult verify(const MemoryImage &image);
    // The image merged onto the chip's own bytes: only the pages that differ (or all), each
    // checked through the scratchpad as it is copied, then the memory read back; a page that
    // reads back wrong is read again, and written again once when agreeing reads say so.
    [[nodiscard]] JobResult write(const MemoryImage &image);
    // What write would do, and nothing else on the bus but its reads: the pages it would write
    // (`planned`) and every byte that would change (`differences`).
    [[nodiscard]] JobResult plan(const MemoryImage &image);

private:
    void start();
    [[nodiscard]] JobResult finish(const StepOutcome &outcome, JobPhase phase);
    enum class PlanFor {
        Writing, // read as far as the write needs it
        Listing, // a dry run: the whole chip is read, and confirmed, to list what would change
    };
    // Reads the chip as far as `purpose` needs it and leaves in the result what write would
    // write.
    [[nodiscard]] StepOutcome planWrite(const MemoryImage &image, JobPhase &phase, PlanFor purpose);
    [[nodiscard]] StepOutcome writePages(const PageMask &pages);
    // The page as read back: read again, corrected and written again until agreeing reads
    // show it as meant, as far as the retries go. The other pages whose meant bytes changed
    // with it (a checksum over it) are added to `changedElsewhere`.
    [[nodiscard]] StepOutcome settlePage(int page, const MemoryImage &image, QByteArray &after,
                                         PageMask &changedElsewhere);

    JobSettings m_settings;
    JobObserver m_observer;
    JobContext m_job;
    PageReader m_reader;
    JobResult m_result;
};
