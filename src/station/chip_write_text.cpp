/*
 * Turns the outcome of one chip's write into a result code and one line of text, for its record
 * and its log line. Both public functions ask the same questions in the same order: the family
 * first, then the serial number, then the engine's verdict. The order matters because writeChip()
 * leaves the engine's result at its defaults when one of the first two stopped the chip, so the
 * verdict says nothing there. Nothing here touches the chip or keeps state.
 */
#include "chip_write_text.h"

#include "count_text.h"
#include "ds24b33_commands.h"
#include "hex_text.h"

namespace {

[[nodiscard]] QString address(int value)
{
    return QStringLiteral("0x") + hexAddressText(value);
}

// The reason alone, without the chip, which jobMessage() puts in front. The address in the failure
// is used only for a page that did not verify or copy.
[[nodiscard]] QString operationReason(const OperationResult &failure)
{
    switch (failure.status) {
    case OperationStatus::SendFailed:
        return QStringLiteral("cannot send to the gateway");
    case OperationStatus::ReceiveFailed:
        return QStringLiteral("the gateway does not answer");
    case OperationStatus::TwoOnes:
        return QStringLiteral("no device answers on the 1-Wire bus");
    case OperationStatus::CrcError:
        return QStringLiteral("a ROM code read from the bus failed its CRC check (a bad contact "
                              "or a damaged device)");
    case OperationStatus::BusHeldLow:
        return QStringLiteral("the 1-Wire bus is held low: every slot reads 0 (a short circuit, "
                              "or a device stuck)");
    case OperationStatus::SearchGarbled:
        return QStringLiteral("the search on the 1-Wire bus was garbled (noise on the line, or a "
                              "chip that left the bus)");
    case OperationStatus::VerifyFailed:
    case OperationStatus::CopyRefused:
        return QStringLiteral("the page at %1 did not read back from the scratchpad, or the chip "
                              "refused to copy it")
            .arg(address(failure.address));
    case OperationStatus::ChipAbsent:
        return QStringLiteral("the chip does not answer on the 1-Wire bus");
    // These two give no reason of their own and take the general text below. With no default
    // label, a compiler can warn when a new status is not handled here.
    case OperationStatus::InvalidField:
    case OperationStatus::Completed:
        break;
    }
    return QStringLiteral("unexpected failure");
}

// Names the chip in every verdict's text. The arg() calls with several strings fill all places in
// one pass, so a percent sign inside one string is not taken for a place of the next.
[[nodiscard]] QString jobMessage(const JobResult &result, const QString &chip,
                                 const JobSettings &settings)
{
    switch (result.verdict) {
    case JobVerdict::Success: {
        QString text = QStringLiteral("%1: %2 written")
                           .arg(chip, countText(result.pagesWritten(), "page", "pages"));
        // Unless all pages were asked for, a page not written is one that already held the right
        // bytes: with 3 written, PageCount - 3 are told as right.
        if (!settings.allPages)
            text += QStringLiteral(", %1 already right")
                        .arg(ds24b33::PageCount - result.pagesWritten());
        if (result.readBack)
            text += QStringLiteral(", verified");
        // Page 0 is a real page, so a negative number stands for no fallback.
        if (result.fellBackAtPage >= 0)
            text += QStringLiteral(", fell back to the standard pace at page %1")
                        .arg(result.fellBackAtPage);
        return text;
    }
    // Every phase other than Writing is told as a read.
    case JobVerdict::OperationFailed:
        return QStringLiteral("%1 of %2 failed: %3")
            .arg(result.phase == JobPhase::Writing ? QStringLiteral("write")
                                                   : QStringLiteral("read"),
                 chip, operationReason(result.failure));
    case JobVerdict::Unstable:
        // The addition appears only when no page at all was written, so its absence tells the
        // reader that the chip may have changed.
        return QStringLiteral("%1: page %2 reads differently every time (a noisy line)%3")
            .arg(chip, address(result.unstableAddress),
                 result.written.none() ? QStringLiteral("; nothing of it was written") : QString());
    case JobVerdict::Mismatch:
        return QStringLiteral("%1: verification failed: %2 differ")
            .arg(chip, countText(result.differences.size(), "byte", "bytes"));
    case JobVerdict::Cancelled:
        return QStringLiteral("%1: interrupted%2")
            .arg(chip,
                 result.written.any() ? QStringLiteral(" after %1 of its pages were written")
                                            .arg(result.pagesWritten())
                                      : QString());
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return {};
}

} // namespace

// writeChip() calls this before keepChip(), which gets the result in the log entry.
RunResult chipResult(const ChipWriteOutcome &outcome, bool database)
{
    if (outcome.foreignFamily || outcome.serialProblem == SerialProblem::DoesNotFit)
        return RunResult::Usage;
    // Where the number should have come from decides the code: the database, or else the state
    // file.
    if (outcome.serialProblem == SerialProblem::NotTaken)
        return database ? RunResult::Database : RunResult::File;
    switch (outcome.result.verdict) {
    case JobVerdict::Success:
        return RunResult::Ok;
    case JobVerdict::OperationFailed:
        // The page did not take although the gateway and the chip answered, so this counts as
        // wrong contents; every other failed operation counts as trouble on the bus.
        return outcome.result.failure.status == OperationStatus::VerifyFailed
                || outcome.result.failure.status == OperationStatus::CopyRefused
            ? RunResult::Mismatch
            : RunResult::Bus;
    case JobVerdict::Unstable:
        return RunResult::Bus;
    case JobVerdict::Mismatch:
        return RunResult::Mismatch;
    case JobVerdict::Cancelled:
        return RunResult::Interrupted;
    }
    return RunResult::Bus;
}

QString chipMessage(const ChipWriteOutcome &outcome, const RomCode &rom,
                    const JobSettings &settings)
{
    const QString chip = romLabel(rom);
    if (outcome.foreignFamily)
        return QStringLiteral("%1: family code 0x%2 is not a DS24B33's (0x%3); left alone")
            .arg(chip, hexByteText(rom[0]), hexByteText(Ds24b33FamilyCode));
    switch (outcome.serialProblem) {
    case SerialProblem::NotTaken:
        return QStringLiteral("%1: no serial number: %2").arg(chip, outcome.serialError);
    case SerialProblem::DoesNotFit:
        return QStringLiteral("%1: the serial number %2 does not fit in its field; nothing was "
                              "written")
            .arg(chip)
            .arg(outcome.values.serial.value_or(0));
    // Leaves the switch for the engine's verdict, which means something only from here on.
    case SerialProblem::None:
        break;
    }
    return jobMessage(outcome.result, chip, settings);
}
