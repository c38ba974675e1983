#pragma once

#include "memory_image.h"
#include "operation_result.h"
#include "pace.h"
#include "retry_policy.h"

#include <QByteArray>
#include <QList>

#include <functional>

// How a job rides out the line it runs on.
struct JobSettings {
    // The pace asked for; a page that fails its check at the fast pace moves the rest of the
    // job to the standard pace.
    Pace pace = Pace::Standard;
    // Tries again of a failed step (a page, the rest of a read, a search pass), of a read that
    // disagrees with the one before, and of a page that reads back wrong.
    int retries = DefaultRetries;
    // read and verify: what they report is confirmed by a second read. Off, a single read is
    // trusted, except one of nothing but 0xFF (a Read Memory the chip never took reads so).
    // A write always confirms what it relies on.
    bool confirmReads = true;
    // write: all 16 pages, not only those that differ.
    bool allPages = false;
    // write: the memory read back after writing and compared.
    bool readBack = true;

    static constexpr int DefaultRetries = 2;
};

// The stages of a job, each with its own progress from 0 to 100.
enum class JobPhase {
    Reading, // the first read of the chip
    Confirming, // pages read again until two reads agree
    Writing,
    Verifying, // the read-back after a write, or the read of verify
};

// What a job did that its caller may want to tell as it happens (the retries of the device
// operations come through JobSettings' retry policy's listener instead).
struct JobEvent {
    enum class Kind {
        ReadsDisagree, // a page read differently twice: read again (attempt of limit)
        ReadBackWrong, // a page does not read back as meant: read again
        DiffersFromFile, // verify: a page differs from the file: read again
        Rewriting, // a page still wrong on agreeing reads: written again
        FellBack, // a page failed at the fast pace: the job goes on at the standard pace
        WritingPage, // a page is about to be written (a station shows which)
    };
    Kind kind = Kind::ReadsDisagree;
    int address = 0; // the page's first byte
    int attempt = 0; // ReadsDisagree: this read's number among the retries, from 1
    int limit = 0;
};

struct JobObserver {
    std::function<void(JobPhase phase, int percent)> progress;
    // Each retry of a device operation (a page, the rest of a read, a search pass).
    std::function<void(const RetryEvent &event)> retried;
    std::function<void(const JobEvent &event)> event;
    // Asked before every device operation and at every page boundary of a read: true ends the
    // job there (Cancelled), the chip left as the last finished page left it. A page is never
    // cut in half: one whose Write Scratchpad has gone out is checked and copied to the end.
    std::function<bool()> cancelled;
};

enum class JobVerdict {
    Success,
    OperationFailed, // a device operation failed for good: see `failure`
    Unstable, // a page never read the same twice: the line is too noisy to know the chip
    Mismatch, // the chip holds, by agreeing reads, other bytes than meant: see `differences`
    // The observer asked to stop: `phase` says where, `written` which pages the chip took
    // before, `chip` the whole pages read so far.
    Cancelled,
};

// What a job found and did. A verdict of Success means the chip was last read, by reads that
// agree, to hold exactly the bytes meant (write, verify), or what `chip` says (read); and no
// byte outside the image's coverage was written with anything but what the chip was read,
// twice alike, to hold.
struct JobResult {
    JobVerdict verdict = JobVerdict::Success;
    JobPhase phase = JobPhase::Reading; // where the job ended
    OperationResult failure{}; // OperationFailed
    int unstableAddress = -1; // Unstable: the page
    // What the chip was last read to hold (512 bytes), as far as it was read.
    QByteArray chip;
    // write, verify: the image merged onto the chip's own bytes.
    QByteArray meant;
    // write: the pages its plan wrote (or, planned, would write), the pages written, and
    // whether the memory was read back and compared.
    PageMask planned;
    PageMask written;
    bool readBack = false;
    // Mismatch: every differing byte (verify: among the bytes the image covers); a plan: every
    // byte the write would change (expected: the new value, found: the chip's).
    QList<ByteDifference> differences;
    int fellBackAtPage = -1;
    // Reads and writes done again above the device operations (a page read again, written
    // again); the device operations' own retries are told to the retry policy.
    int retries = 0;

    [[nodiscard]] bool succeeded() const { return verdict == JobVerdict::Success; }
    [[nodiscard]] int pagesWritten() const { return static_cast<int>(written.count()); }
};
