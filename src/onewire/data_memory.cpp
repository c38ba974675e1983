#include "data_memory.h"

#include "gateway_commands.h"
#include "network_scan.h"

#include <array>

namespace {

using ds24b33::PageSize;
// After each closing reset of a page's transactions the bus stays idle this long; it also
// covers the chip's programming time after the copy.
constexpr int PageResetPauseMs = 200;

// Writes one page after another, each in three transactions of its own: Write Scratchpad, Read
// Scratchpad, Copy Scratchpad.
class PageWriter {
public:
    PageWriter(const DeviceContext &device, const ByteTarget &memory, int pagesInRun)
        : m_device(device)
        , m_memory(memory)
        , m_steps(device.link, device.pace)
        , m_bytesInRun(pagesInRun * PageSize)
    { }

    // Writes a page; at the fast pace a page whose check fails is written once more at the
    // standard pace, which the rest of the run then keeps.
    [[nodiscard]] OperationResult writePageWithFallBack(int page)
    {
        OperationResult result = writePage(page);
        if (result.status == OperationStatus::VerifyFailed && m_steps.pace() == Pace::Fast) {
            // A chip slower than the datasheet, a gateway slower than the model: the step
            // tables' pauses leave them all the time they need. The retry starts as a page at
            // the standard pace does, after the closing reset's idle time, which also lets a
            // copy still being programmed finish.
            m_steps.setPace(Pace::Standard);
            m_steps.pause(PageResetPauseMs);
            m_fellBackAtPage = page;
            result = writePage(page);
        }
        result.fellBackAtPage = m_fellBackAtPage;
        return result;
    }

    // Writes a page with the retries the device allows (see RetryUnit::Page): a page that
    // failed, whatever step of it, is written again from Write Scratchpad on.
    [[nodiscard]] OperationResult writePageWithRetries(int page)
    {
        RetryBudget budget(m_device.retry, m_steps);
        for (;;) {
            const OperationResult result = writePageWithFallBack(page);
            if (result.completed()
                || !budget.retry(RetryUnit::Page, ds24b33::pageAddress(page), result))
                return result;
        }
    }

private:
    [[nodiscard]] OperationResult writePage(int page)
    {
        m_address = ds24b33::pageAddress(page);
        // A page written again moves the bar over the same stretch again.
        m_bytesSent = m_pagesDone * PageSize;
        if (!writeScratchpad())
            return m_steps.result();
        // A page that did not arrive whole is not copied: the copy would commit wrong data.
        const bool arrived = readScratchpadBack();
        if (m_steps.failed())
            return m_steps.result();
        if (!arrived)
            return pageFailed();
        const bool copied = copyScratchpad();
        if (m_steps.failed())
            return m_steps.result();
        // A copy answered with 0xFF may be a chip still programming (a slow copy at the fast
        // pace), which does not answer a search: no search here. A chip that has left shows in
        // the scratchpad of the page's next try.
        if (!copied)
            return {OperationStatus::VerifyFailed, m_address};
        ++m_pagesDone;
        return {};
    }

    // Transaction 1: the page address and the page's 32 bytes into the scratchpad.
    [[nodiscard]] bool writeScratchpad()
    {
        if (!m_steps.functionCommandSteps(m_device.rom, ds24b33::WriteScratchpad, m_address))
            return false;
        for (std::size_t j = 0; j < m_sent.size(); ++j) {
            // Taken from the view just before its packet, as the user left it.
            m_sent[j] = m_memory.byteAt(m_address + static_cast<int>(j));
            if (!m_steps.writeByteStep(m_sent[j]))
                return false;
            // Inside the byte's pause.
            m_device.setProgress(++m_bytesSent * 100 / m_bytesInRun);
        }
        m_steps.pause(1);
        // The chip's CRC-16 of what it received and a filler byte; the page is checked by
        // reading the scratchpad back instead.
        std::optional<std::uint8_t> value;
        for (int i = 0; i < 3; ++i) {
            value = m_steps.readByteStep();
            if (!value)
                return false;
        }
        m_device.fields.setByte(Field::Test, *value);
        return m_steps.busReset(PageResetPauseMs);
    }

    // Transaction 2: the chip's target address, E/S and scratchpad, read back. True when they all
    // say the page arrived whole; the transaction runs to its closing reset either way, so that
    // the bus is left idle, unless a transfer fails.
    [[nodiscard]] bool readScratchpadBack()
    {
        if (!m_steps.functionCommandSteps(m_device.rom, ds24b33::ReadScratchpad))
            return false;
        for (std::uint8_t &registerByte : m_registers) {
            const auto value = m_steps.readByteStep();
            if (!value)
                return false;
            registerByte = *value;
        }
        bool dataMatch = true;
        bool allErased = m_registers == std::array<std::uint8_t, 3>{0xFF, 0xFF, 0xFF};
        for (std::uint8_t sent : m_sent) {
            const auto value = m_steps.readByteStep(10);
            if (!value)
                return false;
            dataMatch = dataMatch && *value == sent;
            allErased = allErased && *value == 0xFF;
        }
        if (!m_steps.endRead(m_device.fields, PageResetPauseMs))
            return false;
        // The registers can never read 0xFF after a page's Write Scratchpad (TA1 of a page start
        // is a multiple of 32, TA2 at most 1): a scratchpad of nothing but 0xFF is a chip that
        // no longer answers, and the page's failure must say so rather than blame the data.
        m_chipSilent = allErased;
        return dataMatch && m_registers[0] == m_address % 256 && m_registers[1] == m_address / 256
            && m_registers[2] == ds24b33::FullPageStatus;
    }

    // Transaction 3: the registers as read back are the authorization; the chip then copies the
    // scratchpad into the page. True when it answered with the copy-done pattern.
    [[nodiscard]] bool copyScratchpad()
    {
        if (!m_steps.functionCommandSteps(m_device.rom, ds24b33::CopyScratchpad, m_registers[0],
                                          m_registers[1])
            // The chip programs the page after the E/S byte (at most 5 ms); the bus stays idle.
            || !m_steps.copyAuthorizationStep(m_registers[2]))
            return false;
        const auto reply = m_steps.readByteStep();
        if (!reply)
            return false;
        m_device.fields.setByte(Field::Test, *reply);
        return m_steps.busReset(PageResetPauseMs) && ds24b33::isCopyDone(*reply);
    }

    // A page whose scratchpad read back nothing but 0xFF: the chip must answer a search for its
    // code, or the page failed because it has left the bus (ChipAbsent).
    [[nodiscard]] OperationResult pageFailed()
    {
        const OperationResult failed{OperationStatus::VerifyFailed, m_address};
        if (!m_chipSilent)
            return failed;
        const OperationResult answer = confirmChipAnswers(m_steps, m_device.rom);
        if (!answer.completed())
            return answer;
        // The search leaves the bus in the middle of a command: the next page starts with a
        // reset anyway, and the idle time lets a copy under way finish.
        return m_steps.busReset(PageResetPauseMs) ? failed : m_steps.result();
    }

    const DeviceContext &m_device;
    const ByteTarget &m_memory;
    DeviceSteps m_steps;
    const int m_bytesInRun;
    int m_bytesSent = 0;
    int m_pagesDone = 0;
    int m_fellBackAtPage = -1;
    int m_address = 0;
    bool m_chipSilent = false;
    std::array<std::uint8_t, PageSize> m_sent{};
    std::array<std::uint8_t, 3> m_registers{}; // TA1, TA2, E/S as read back
};

} // namespace

namespace {

[[nodiscard]] OperationResult cancelledResult()
{
    OperationResult result;
    result.cancelled = true;
    return result;
}

// Reads from `next` up to `end`, each byte stored the moment it arrives; `next` is left at the
// first byte not received.
[[nodiscard]] OperationResult readFrom(DeviceSteps &steps, const DeviceContext &device,
                                       ByteTarget &memory, int &next, int first, int end)
{
    if (!steps.functionCommandSteps(device.rom, ds24b33::ReadMemory, next))
        return steps.result();
    while (next < end) {
        const auto value = steps.readByteStep();
        if (!value)
            return steps.result();
        memory.setByte(next, *value);
        ++next;
        device.setProgress((next - first) * 100 / (end - first));
        // Only between pages: whatever the caller then does with what was read, it has whole
        // pages.
        if (next < end && next % PageSize == 0 && device.cancelRequested())
            return cancelledResult();
    }
    return {};
}

// Asks for the chip with a search, as often as the retries allow when a slot is misread.
[[nodiscard]] OperationResult searchForChip(DeviceSteps &steps, RetryBudget &budget,
                                            const DeviceContext &device, int where)
{
    for (;;) {
        const OperationResult answer = confirmChipAnswers(steps, device.rom);
        if (answer.completed() || !budget.retry(RetryUnit::Read, where, answer))
            return answer;
    }
}

} // namespace

OperationResult confirmPresence(const DeviceContext &device)
{
    DeviceSteps steps(device.link, device.pace);
    RetryBudget budget(device.retry, steps);
    const OperationResult answer = searchForChip(steps, budget, device, 0);
    if (!answer.completed())
        return answer;
    // The search ends in the middle of its last pass: a reset leaves the bus idle.
    (void)steps.busReset(1);
    return steps.result();
}

OperationResult readDataMemory(const DeviceContext &device, ByteTarget &memory)
{
    return readMemoryBytes(device, memory, 0, ds24b33::DataMemorySize, ErasedEnd::Search,
                           NextByte::IntoTest);
}

OperationResult readMemoryBytes(const DeviceContext &device, ByteTarget &memory, int address,
                                int count, ErasedEnd erasedEnd, NextByte nextByte)
{
    DeviceSteps steps(device.link, device.pace);
    RetryBudget budget(device.retry, steps);
    int next = address;
    const int end = address + count;
    if (device.cancelRequested())
        return cancelledResult(); // nothing sent
    while (next < end) {
        const int before = next;
        const OperationResult result = readFrom(steps, device, memory, next, address, end);
        if (result.completed())
            break;
        if (result.cancelled) {
            // The Read Memory is ended by a reset, which leaves the chip idle for the next
            // command; the byte after the data and the search for the chip are left out.
            if (!steps.busReset(1))
                return steps.result();
            return result;
        }
        if (next > before)
            budget.renew();
        if (!budget.retry(RetryUnit::Read, next, result))
            return result;
    }
    if (nextByte == NextByte::IntoTest ? !steps.endRead(device.fields, 1) : !steps.busReset(1))
        return steps.result();
    // An absent chip reads as 0xFF just like an erased one, and a chip that left in the middle
    // of the read reads 0xFF from there on: when the last byte is 0xFF, the chip must answer a
    // search for its code. A misread slot can fail that search too, so it is tried again like
    // any other step.
    if (erasedEnd == ErasedEnd::Leave || count == 0 || memory.byteAt(end - 1) != 0xFF)
        return {};
    budget.renew();
    return searchForChip(steps, budget, device, address);
}

OperationResult writeDataMemory(const DeviceContext &device, const ByteTarget &memory,
                                const PageMask &pages)
{
    PageWriter writer(device, memory, static_cast<int>(pages.count()));
    OperationResult result; // the last page's, which tells whether the run fell back
    int copied = 0;
    for (int page = 0; page < ds24b33::PageCount; ++page) {
        if (!pages.test(static_cast<std::size_t>(page)))
            continue;
        // Asked before a page's Write Scratchpad, never after it: a page whose transactions
        // have begun is written, checked and copied to the end.
        if (device.cancelRequested()) {
            result.cancelled = true;
            result.pagesCopied = copied;
            return result;
        }
        result = writer.writePageWithRetries(page);
        if (!result.completed()) {
            result.pagesCopied = copied;
            return result;
        }
        ++copied;
    }
    return result;
}
