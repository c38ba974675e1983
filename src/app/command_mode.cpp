/*
 * Runs the window's read, write and scan commands either as plain operations or, with retries on,
 * as jobs of ChipProgrammer and a confirmed scan. Each command picks its path first; the job paths
 * share jobSettings(), countingObserver() and jobDone(), so that both kinds end in the same
 * Outcome.
 */
#include "command_mode.h"

#include "byte_target.h"
#include "chip_programmer.h"
#include "data_memory.h"
#include "ds24b33_commands.h"
#include "window_jobs.h"

#include <algorithm>

namespace {

// The job's progress on the operation's bar (each phase runs it from the start), each new phase
// told first, and its device operations' retries counted.
JobObserver countingObserver(const DeviceContext &device, int &retries,
                             const std::function<void(JobPhase)> &phaseListener)
{
    // The observer keeps references to the device context and to the caller's counter, so both
    // have to outlive the programmer that holds it.
    JobObserver observer = jobObserver(device);
    observer.retried = [&retries](const RetryEvent &) { ++retries; };
    if (phaseListener) {
        observer.progress = [&device, phaseListener, shown = std::optional<JobPhase>()](
                                JobPhase phase, int percent) mutable {
            // The phase shown last starts out empty, so the first report also tells its phase. The
            // listener is called before the bar moves, and later reports of the same phase move
            // only the bar.
            if (shown != phase)
                phaseListener(phase);
            shown = phase;
            device.setProgress(percent);
        };
    }
    return observer;
}

} // namespace

JobSettings CommandMode::jobSettings() const
{
    JobSettings settings;
    settings.retries = NoisyLineRetries;
    settings.pace = m_fastPace ? Pace::Fast : Pace::Standard;
    settings.allPages = true; // the window writes the whole view, as without the engine
    return settings;
}

DeviceContext CommandMode::paced(const DeviceContext &device) const
{
    // Works on a copy, so the caller's context keeps its own pace.
    DeviceContext paced = device;
    paced.pace = m_fastPace ? Pace::Fast : Pace::Standard;
    return paced;
}

CommandMode::Outcome CommandMode::jobDone(const JobResult &job, int operationRetries)
{
    Outcome outcome;
    outcome.result = jobOutcome(job);
    outcome.job = job;
    // Two separate counts: the retries of device operations, gathered by the observer, and those
    // the job counted itself. With 2 and 1 the command reports 3.
    outcome.retries = operationRetries + job.retries;
    // Set after the result is assigned, which would otherwise overwrite it.
    outcome.result.fellBackAtPage = job.fellBackAtPage;
    return outcome;
}

CommandMode::Outcome CommandMode::readDataMemory(const DeviceContext &device,
                                                 ByteTarget &memory) const
{
    // The leading colons choose the free function; without them the name would mean this method.
    if (!m_retryOnNoisyLine)
        return {::readDataMemory(paced(device), memory)};
    int retries = 0;
    ChipProgrammer programmer(device.link, device.rom, jobSettings(),
                              countingObserver(device, retries, m_phaseListener));
    const JobResult job = programmer.read();
    // The target is touched only after the whole job has succeeded, so a failed read leaves it as
    // it was.
    if (job.succeeded()) {
        for (int n = 0; n < ds24b33::DataMemorySize; ++n)
            memory.setByte(n, static_cast<std::uint8_t>(job.chip[n]));
    }
    return jobDone(job, retries);
}

CommandMode::Outcome CommandMode::writeDataMemory(const DeviceContext &device,
                                                  const ByteTarget &memory) const
{
    if (!m_retryOnNoisyLine)
        return {::writeDataMemory(paced(device), memory)};
    // The fill is only a start value, as the loop replaces every byte. The job works from this
    // copy of the target.
    QByteArray bytes(ds24b33::DataMemorySize, '\xFF');
    for (int n = 0; n < ds24b33::DataMemorySize; ++n)
        bytes[n] = static_cast<char>(memory.byteAt(n));
    int retries = 0;
    ChipProgrammer programmer(device.link, device.rom, jobSettings(),
                              countingObserver(device, retries, m_phaseListener));
    const JobResult job = programmer.write(MemoryImage::whole(bytes));
    return jobDone(job, retries);
}

CommandMode::Outcome CommandMode::scanNetwork(GatewayLink &link, const DeviceFoundCallback &found,
                                              const ProgressCallback &progress) const
{
    Outcome outcome;
    ScanOptions options;
    // The plain scan gets the callback itself, while the retrying one collects the codes first and
    // passes them on after the search has returned.
    if (!m_retryOnNoisyLine) {
        outcome.result = ::scanNetwork(link, found, progress, options);
        return outcome;
    }
    options.retry.retries = NoisyLineRetries;
    options.retry.onRetry = [&outcome](const RetryEvent &) { ++outcome.retries; };
    // On a noisy line a garbled slot can lose a chip or list one twice with valid codes: the
    // list is shown once a second search has found the same codes.
    options.wholeScanProgress = progress;
    std::vector<RomCode> roms;
    // Only the result is assigned, not the whole outcome, so the retries counted by the callback
    // during the search are kept.
    outcome.result = scanNetworkConfirmed(link, roms, options);
    if (found)
        std::ranges::for_each(roms, found);
    return outcome;
}
