// The device commands of the main window: the scan, ROM selection and the five DS24B33
// operations. The operations themselves live in the core; here their results become messages.
#include "Unit1.h"

#include "Unit2.h"
#include "busy_guard.h"
#include "data_memory.h"
#include "messages.h"
#include "network_scan.h"
#include "operation_fields.h"
#include "rom_code.h"
#include "scratchpad.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

// The fields beside the buttons, as the operations see them.
class WindowFields : public OperationFields {
public:
    // The array must follow the numeric order of the Field enumerators, because index() uses their
    // values directly as positions.
    explicit WindowFields(std::array<QLineEdit *, 4> edits)
        : m_edits(edits)
    { }
    // Read from the control on each call, so an operation sees the field's current text, including
    // a value set through setByte.
    [[nodiscard]] QString text(Field field) const override { return m_edits[index(field)]->text(); }
    void setByte(Field field, std::uint8_t value) override
    {
        m_edits[index(field)]->setText(HexByteText(value));
    }

private:
    [[nodiscard]] static std::size_t index(Field field) { return static_cast<std::size_t>(field); }
    std::array<QLineEdit *, 4> m_edits;
};

// Field::Test leaves the switch and takes the final return, which also gives the function a result
// for a value outside the enumeration.
QString fieldLabel(Field field)
{
    switch (field) {
    case Field::Ta1:
        return QStringLiteral("TA1");
    case Field::Ta2:
        return QStringLiteral("TA2");
    case Field::Es:
        return QStringLiteral("E/S");
    case Field::Test:
        break;
    }
    return QStringLiteral("Test");
}

QString failureText(const OperationResult &result)
{
    switch (result.status) {
    case OperationStatus::SendFailed:
        return messages::SendError;
    case OperationStatus::ReceiveFailed:
        return messages::ReceiveError;
    case OperationStatus::TwoOnes:
        return messages::TwoOnesError;
    case OperationStatus::CrcError:
        return messages::CrcError;
    case OperationStatus::VerifyFailed:
        // The address is shown as four upper-case hexadecimal digits: 26 becomes "1a", then "1A",
        // then "001A".
        return messages::WriteVerifyError.arg(
            QString::number(result.address, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    case OperationStatus::CopyRefused:
        return messages::CopyRefused;
    case OperationStatus::InvalidField:
        return messages::FieldNotHex.arg(fieldLabel(result.field));
    case OperationStatus::Completed:
        break;
    }
    return {};
}

} // namespace

// The common frame of the five device operations. The operation runs synchronously, so the local
// fields and context outlive it. The guard is released only on return, which means the result
// message and a possible disconnection still happen while the window counts as busy.
void TForm1::runDeviceOperation(
    const std::function<OperationResult(const DeviceContext &)> &operation,
    const QString &completionText)
{
    BusyGuard busy(this);
    const PreciseSleepPauser::TimerResolutionScope timerResolution;
    showProgress();
    WindowFields fields({Edit4, Edit5, Edit6, Edit7});
    // The progress callback dereferences m_progress, so showProgress has to come before the
    // operation and hideProgress after it.
    const DeviceContext device{m_link, SelectedRom, fields,
                               [this](int percent) { m_progress->setPosition(percent); }};
    finishOperation(operation(device), completionText);
}

// On success the progress window disappears before the message, while on failure it stays until
// the message has been dismissed. The port is released last, and only for results that call for
// it.
void TForm1::finishOperation(const OperationResult &result, const QString &completionText)
{
    if (result.completed()) {
        hideProgress();
        m_env.dialogs.message(completionText, messages::CaptionOk);
        return;
    }
    m_env.dialogs.message(failureText(result), messages::CaptionError);
    hideProgress();
    if (result.disconnects())
        DisconnectGateway();
}

// The operation receives a function instead of a dump, so the tab selected at the moment of each
// call decides which dump it works on. The other read and write buttons do the same.
void TForm1::Button1Click()
{
    runDeviceOperation(
        [this](const DeviceContext &device) {
            return ReadDataMemory(device, [this]() -> DumpText & { return currentDataMemory(); });
        },
        messages::ReadDone);
}

void TForm1::Button2Click()
{
    runDeviceOperation(
        [this](const DeviceContext &device) {
            return WriteDataMemory(device, [this]() -> DumpText & { return currentDataMemory(); });
        },
        messages::WriteDone);
}

void TForm1::Button6Click()
{
    runDeviceOperation(
        [this](const DeviceContext &device) {
            return ReadScratchpad(device, [this]() -> DumpText & { return currentScratchpad(); });
        },
        messages::ReadDone);
}

void TForm1::Button7Click()
{
    runDeviceOperation(
        [this](const DeviceContext &device) {
            return WriteScratchpad(device, [this]() -> DumpText & { return currentScratchpad(); });
        },
        messages::WriteDone);
}

// Copying involves no dump, so the operation gets only the device context.
void TForm1::Button8Click()
{
    runDeviceOperation([](const DeviceContext &device) { return CopyScratchpad(device); },
                       messages::CopyDone);
}

// Repeats the frame of runDeviceOperation instead of using it, because a scan needs neither a
// selected ROM nor the fields. The list is cleared, but SelectedRom and Edit3 keep the earlier
// selection.
void TForm1::Button5Click()
{
    // Reset before the scan starts, so a scan that finds nothing or fails at once leaves a count
    // of 0 and an empty row.
    FoundCount = 0;
    Edit2->setText(QStringLiteral("0"));
    StringGrid1->clearContents();
    StringGrid1->setRowCount(1); // the header and one empty row

    // Called for each device as it is found. The first reuses the empty row, since the row count
    // stays 1; the third sets the count to 3 and fills row 2. The table takes ownership of the new
    // items.
    const auto found = [this](const RomCode &rom) {
        ++FoundCount;
        Edit2->setText(QString::number(FoundCount));
        StringGrid1->setRowCount(FoundCount);
        StringGrid1->setItem(FoundCount - 1, 0, new QTableWidgetItem(QString::number(FoundCount)));
        StringGrid1->setItem(FoundCount - 1, 1, new QTableWidgetItem(RomText(rom)));
    };

    BusyGuard busy(this);
    const PreciseSleepPauser::TimerResolutionScope timerResolution;
    // Must precede the scan, whose progress callback uses the window created here.
    showProgress();
    const OperationResult result =
        ScanNetwork(m_link, found, [this](int percent) { m_progress->setPosition(percent); });
    finishOperation(result, messages::SearchDone);
}

void TForm1::Select1Click()
{
    // Grid row 0 is the header; the table's first row is grid row 1.
    const int row = StringGrid1->currentRow();
    // currentRow() is -1 without a current cell, and item() returns null for a cell that was never
    // filled, such as those of the empty row. Both cases end in the message below.
    const QTableWidgetItem *index = row >= 0 ? StringGrid1->item(row, 0) : nullptr;
    const QTableWidgetItem *rom = row >= 0 ? StringGrid1->item(row, 1) : nullptr;
    const std::optional<RomCode> code = rom ? parseRomText(rom->text()) : std::nullopt;
    // The missing item is tested first, so its text is read only when it exists.
    if (!index || index->text().isEmpty() || !code) {
        m_env.dialogs.message(messages::NoRomRow, messages::CaptionError);
        return;
    }
    // The shown text and the stored code change together, and only after the text has parsed; a
    // failed selection keeps the previous one. Later device operations address SelectedRom.
    Edit3->setText(rom->text());
    SelectedRom = *code;
}
