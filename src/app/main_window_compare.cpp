// Compare Data Memory with Chip: the selected chip's data memory read exactly as Read Data
// Memory reads it, but into a comparison instead of the view.
#include "main_window.h"

#include "busy_guard.h"
#include "byte_target.h"
#include "chip_programmer.h"
#include "data_memory.h"
#include "dump_bytes.h"
#include "dump_view.h"
#include "hex_text.h"
#include "messages.h"
#include "window_jobs.h"

namespace {

QList<int> differingBytes(const QByteArray &view, const QByteArray &chip)
{
    QList<int> differing;
    for (int byte = 0; byte < view.size() && byte < chip.size(); ++byte) {
        if (view[byte] != chip[byte])
            differing.append(byte);
    }
    return differing;
}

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

void MainWindow::compareWithChip()
{
    if (BusyGuard::isBusy(this))
        return;
    DumpView *view = currentTab().dataMemoryView;
    // Another comparison clears the marks of the last one, whatever it finds.
    view->setMarkedBytes({});
    PlainBytes chip(ds24b33::DataMemorySize);
    QList<int> differing;
    runDeviceOperation(
        [&](const DeviceContext &device) {
            OperationResult result;
            if (retryOnNoisyLine()) {
                ChipProgrammer programmer(device.link, device.rom, noisyLineSettings(),
                                          jobObserver(device));
                const JobResult job = programmer.read();
                chip = PlainBytes(job.chip);
                result = jobOutcome(job);
            } else {
                result = ::readDataMemory(dataMemoryPaced(device), chip);
            }
            if (result.completed()) {
                const ByteRange all{0, ds24b33::DataMemorySize};
                differing = differingBytes(bytesOf(view->model(), all), chip.bytes());
                // Marked before the report, so that the user sees them while reading it.
                view->setMarkedBytes(differing);
            }
            return result;
        },
        [&differing] { return comparisonReport(differing); });
    setActiveView(view);
}
