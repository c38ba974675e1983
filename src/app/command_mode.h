#pragma once

#include "device_steps.h"
#include "network_scan.h"
#include "programming_job.h"

#include <functional>
#include <optional>

class ByteTarget;

// How the window's device commands run, as the Device menu's two ticks say; decided here alone.
// Fast Pace: Read and Write Data Memory, and the comparison, which reads as Read does, go at
// the fast pace. Retry on a Noisy Line: those three run as the programming engine's jobs, with
// its retries and confirming reads, and the scan tries a failed pass again. With both off the
// plain operations run, packet for packet as they always have. The scratchpad commands are
// never changed by either.
class CommandMode {
public:
    // How many times a step is tried again on a noisy line, by the jobs and by the scan alike:
    // the engine's own number, which the command-line tool takes by default too.
    static constexpr int NoisyLineRetries = JobSettings::DefaultRetries;

    CommandMode(bool fastPace, bool retryOnNoisyLine)
        : m_fastPace(fastPace)
        , m_retryOnNoisyLine(retryOnNoisyLine)
    { }

    // What a command did. result: the plain operation's; for a job of the engine, the outcome
    // of the plain operation that would have failed in its place (which decides whether the
    // link is still to be trusted), with the job itself beside it for the words.
    struct Outcome {
        // A plain operation's result is an outcome of its own.
        Outcome(const OperationResult &operation = {})
            : result(operation)
        { }
        OperationResult result;
        std::optional<JobResult> job;
        // The tries again the line needed: of the device operations and of the job's own reads
        // and writes.
        int retries = 0;
    };

    // The whole data memory into `memory`: with the engine, only bytes that agreeing reads
    // confirmed reach it, and none when the job fails.
    [[nodiscard]] Outcome readDataMemory(const DeviceContext &device, ByteTarget &memory) const;
    // `memory` written as a whole image, every page, and (with the engine) read back.
    [[nodiscard]] Outcome writeDataMemory(const DeviceContext &device,
                                          const ByteTarget &memory) const;
    [[nodiscard]] Outcome scanNetwork(GatewayLink &link, const DeviceFoundCallback &found,
                                      const ProgressCallback &progress) const;

    // Told when a job of the engine moves to another phase (the bar then starts again): a
    // write's read back, a read's confirming reads. The plain operations have one phase.
    void setPhaseListener(std::function<void(JobPhase)> listener)
    {
        m_phaseListener = std::move(listener);
    }

private:
    [[nodiscard]] JobSettings jobSettings() const;
    // The plain operation's context: at the pace chosen, with no retries.
    [[nodiscard]] DeviceContext paced(const DeviceContext &device) const;
    [[nodiscard]] static Outcome jobDone(const JobResult &job, int operationRetries);

    bool m_fastPace = false;
    bool m_retryOnNoisyLine = false;
    std::function<void(JobPhase)> m_phaseListener;
};
