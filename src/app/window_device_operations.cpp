// The window's device commands: the scan, ROM selection, the five DS24B33 operations and the
// comparison of a tab with the chip. The operations themselves live in the core; here they are
// given the window's bytes, and their results become messages.
#include "window_device.h"

#include "busy_guard.h"
#include "byte_target.h"
#include "data_memory.h"
#include "dialogs.h"
#include "ds24b33_commands.h"
#include "dump_byte_target.h"
#include "dump_bytes.h"
#include "dump_view.h"
#include "hex_text.h"
#include "line_facts.h"
#include "main_window_controls.h"
#include "messages.h"
#include "progress_window.h"
#include "rom_code.h"
#include "scratchpad.h"
#include "tab_documents.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// Walks both arrays in step and collects the offsets whose bytes differ, in ascending order. Only
// the length they share is compared: with 4 bytes against 3, offset 3 is never reported. An empty
// array on either side gives an empty list.
QList<int> differingBytes(const QByteArray &view, const QByteArray &chip)
{
    QList<int> differing;
    for (int byte = 0; byte < view.size() && byte < chip.size(); ++byte) {
        if (view[byte] != chip[byte])
            differing.append(byte);
    }
    return differing;
}

// Relies on the ascending order from differingBytes, so that first() is the lowest differing
// address. For {5, 9} the text gets the count 2 and the address of byte 5.
QString comparisonReport(const QList<int> &differing)
{
    if (differing.isEmpty())
        return messages::CompareSame;
    const QString first = hexAddressText(differing.first());
    if (differing.size() == 1)
        return messages::CompareDifferOne.arg(first);
    return messages::CompareDiffer.arg(differing.size()).arg(first);
}

} // namespace

void WindowDevice::readDataMemory()
{
    // runDeviceOperation returns nothing, so the innermost lambda reports success through this
    // flag, which outlives the recorded edit.
    bool completed = false;
    // Reading the chip over the user's edits can be undone.
    m_documents.recordViewEdit(
        m_documents.currentTab().dataMemoryView, messages::EditReadDataMemory, [&] {
            DumpByteTarget memory = m_documents.currentDataMemoryBytes();
            // Taken once, before the operation starts. The lambda may hold it by reference because
            // runDeviceOperation returns only after the operation has run.
            const CommandMode mode = commandMode();
            runDeviceOperation(
                [&mode, &memory, &completed](const DeviceContext &device) {
                    CommandMode::Outcome outcome = mode.readDataMemory(device, memory);
                    completed = outcome.result.completed();
                    return outcome;
                },
                messages::ReadDone,
                tabWords(messages::ProgressReadDataMemory, ProgressWords::Unit::Pages,
                         messages::CancelledRead));
        });
    // Only a read that completed gave the page the chip's bytes (a failed one was taken back).
    if (completed)
        m_documents.setCurrentTabReadFrom(m_selectedRom);
}

void WindowDevice::writeDataMemory()
{
    // Asked before the progress window goes up: on false, no operation is started and the status
    // line keeps its text.
    if (!m_documents.confirmWriteOfTab(m_selectedRom))
        return;
    const DumpByteTarget memory = m_documents.currentDataMemoryBytes();
    const CommandMode mode = commandMode();
    // No cancelled text is passed: once pages are counted, finishOperation words a cancelled write
    // from the number copied.
    runDeviceOperation(
        [&mode, &memory](const DeviceContext &device) {
            return mode.writeDataMemory(device, memory);
        },
        messages::WriteDone,
        tabWords(messages::ProgressWriteDataMemory, ProgressWords::Unit::Pages));
}

void WindowDevice::readScratchpad()
{
    m_documents.recordViewEdit(
        m_documents.currentTab().scratchpadView, messages::EditReadScratchpad, [this] {
            DumpByteTarget scratchpad = m_documents.currentScratchpadBytes();
            runDeviceOperation(
                [&scratchpad](const DeviceContext &device) {
                    // The :: picks the free function; without it the name would resolve to this
                    // member, which takes no arguments.
                    return ::readScratchpad(device, scratchpad);
                },
                messages::ReadDone,
                tabWords(messages::ProgressReadScratchpad, ProgressWords::Unit::ScratchpadBytes));
        });
}

void WindowDevice::writeScratchpad()
{
    const DumpByteTarget scratchpad = m_documents.currentScratchpadBytes();
    runDeviceOperation(
        [&scratchpad](const DeviceContext &device) {
            return ::writeScratchpad(device, scratchpad);
        },
        messages::WriteDone,
        tabWords(messages::ProgressWriteScratchpad, ProgressWords::Unit::ScratchpadBytes));
}

// Works on no tab's bytes, so the words are given directly instead of through tabWords: no tab
// name, a bar without units and no Cancel.
void WindowDevice::copyScratchpad()
{
    runDeviceOperation([](const DeviceContext &device) { return ::copyScratchpad(device); },
                       messages::CopyDone, {messages::ProgressCopyScratchpad});
}

// Goes straight to runOperation, since a search needs neither a selected chip nor the fields
// beside the buttons. The list fills while the search runs, so chips found before a failure stay
// listed.
void WindowDevice::scanNetwork()
{
    m_foundCount = 0;
    m_ui.foundEdit->setText(QStringLiteral("0"));
    m_ui.romList->clearContents();
    m_ui.romList->setRowCount(1); // the header and one empty row

    const auto found = [this](const RomCode &rom) {
        ++m_foundCount;
        m_ui.foundEdit->setText(QString::number(m_foundCount));
        // The row must exist before its items are set, and the table then owns them. The third
        // chip makes three rows and fills row 2 with "3" and its ROM code; the first one reuses
        // the empty row.
        m_ui.romList->setRowCount(m_foundCount);
        m_ui.romList->setItem(m_foundCount - 1, 0,
                              new QTableWidgetItem(QString::number(m_foundCount)));
        m_ui.romList->setItem(m_foundCount - 1, 1, new QTableWidgetItem(romText(rom)));
    };

    const CommandMode mode = commandMode();
    runOperation(
        [&] {
            // The echo test runs while the operation is still under way, so that its note is ready
            // when finishOperation builds the failure box, which also clears it.
            const CommandMode::Outcome outcome = mode.scanNetwork(
                m_link, found, [this](int percent) { showOperationProgress(percent); });
            // Two ones in every slot: an empty bus, or a port with no gateway that echoes.
            if (outcome.result.status == OperationStatus::TwoOnes && portEchoes(m_link))
                m_failureNote = messages::PortEchoes;
            return outcome;
        },
        [] { return messages::SearchDone; }, {messages::ProgressScan});
}

void WindowDevice::selectRom()
{
    // Grid row 0 is the header; the table's first row is grid row 1.
    const int row = m_ui.romList->currentRow();
    const QTableWidgetItem *index = row >= 0 ? m_ui.romList->item(row, 0) : nullptr;
    const QTableWidgetItem *rom = row >= 0 ? m_ui.romList->item(row, 1) : nullptr;
    const std::optional<RomCode> code = rom ? parseRomText(rom->text()) : std::nullopt;
    // Covers no current row (-1), the empty row left by a scan that found nothing, and text that
    // is no ROM code. The chip selected before stays selected.
    if (!index || index->text().isEmpty() || !code) {
        m_dialogs.message(messages::NoRomRow, messages::CaptionError);
        return;
    }
    setSelectedRom(*code);
}

void WindowDevice::setSelectedRom(const RomCode &rom)
{
    // The field and m_selectedRom change together, so the window shows the chip that the next
    // operation will address.
    m_ui.selectedRomEdit->setText(romText(rom));
    m_selectedRom = rom;
}

void WindowDevice::compareWithChip()
{
    // Must come before anything is touched: a nested run would clear the marks and replace the
    // progress window of the operation under way.
    if (BusyGuard::isBusy(&m_window))
        return;
    // Fetched once, so that the marks, the active view and the signal all concern the same view.
    DumpView *view = m_documents.currentTab().dataMemoryView;
    // Another comparison clears the marks of the last one, whatever it finds.
    view->setMarkedBytes({});
    // The chip's bytes land in this buffer and not in the view, so there is no edit to record or
    // take back.
    PlainBytes chip(ds24b33::DataMemorySize);
    QList<int> differing;
    bool compared = false;
    // The report is passed as a function because the differences are known only after the read;
    // runOperation calls it only on completion. A ready-made string would be built from the still
    // empty list.
    runDeviceOperation(
        [&, mode = commandMode()](const DeviceContext &device) {
            CommandMode::Outcome outcome = mode.readDataMemory(device, chip);
            const OperationResult &result = outcome.result;
            if (result.completed()) {
                const ByteRange all{0, ds24b33::DataMemorySize};
                differing = differingBytes(bytesOf(view->model(), all), chip.bytes());
                // Marked before the report, so that the user sees them while reading it.
                view->setMarkedBytes(differing);
                compared = true;
            }
            return outcome;
        },
        [&differing] { return comparisonReport(differing); },
        tabWords(messages::ProgressCompare, ProgressWords::Unit::Pages,
                 messages::CancelledCompare));
    // Done however the comparison ended; the signal below needs a complete read, as a partial
    // buffer would list false differences.
    m_documents.setActiveView(view);
    if (compared)
        emit comparedWithChip(view, chip.bytes());
}
