// The dump view's edit commands: the clipboard, selecting, filling and going to an address. Each
// is an edit of the model through its cell update; none inserts text or moves a byte.
#include "dump_view.h"

#include "dump_bytes.h"
#include "dump_clipboard.h"
#include "dump_selection.h"
#include "dump_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using Status = DumpCommandResult::Status;

// There is no default label, so a compiler that checks enum switches can point out a new status
// left unmapped. Ok yields Done only for completeness: paste() calls this after ruling Ok out.
Status refusalOf(ClipboardBytes::Status status)
{
    switch (status) {
    case ClipboardBytes::Status::NotHex:
        return Status::NotHex;
    case ClipboardBytes::Status::NotCp1251:
        return Status::NotCp1251;
    case ClipboardBytes::Status::Empty:
        return Status::NothingToPaste;
    case ClipboardBytes::Status::Ok:
        break;
    }
    return Status::Done;
}

} // namespace

DumpCommandResult DumpView::copySelection()
{
    const ByteRange range = selectedBytes(m_model);
    // Leaving before the clipboard is touched keeps what was copied earlier.
    if (range.isEmpty())
        return {Status::NothingSelected, 0, 0, {}};
    QGuiApplication::clipboard()->setText(clipboardTextOf(m_model, range, selectionArea(m_model)));
    return {Status::Done, range.count, 0, {}};
}

DumpCommandResult DumpView::cutSelection()
{
    const ByteRange range = selectedBytes(m_model);
    if (range.isEmpty())
        return {Status::NothingSelected, 0, 0, {}};
    // The area is read before setCaret() below, which drops the selection; both the clipboard text
    // and the caret's place depend on it.
    const DumpArea area = selectionArea(m_model);
    QGuiApplication::clipboard()->setText(clipboardTextOf(m_model, range, area));
    fillBytes(m_model, range, 0xFF);
    m_model.setCaret(area == DumpArea::Pairs ? m_model.layout().pairPosition(range.first)
                                             : m_model.layout().cellPosition(range.first));
    return {Status::Done, range.count, 0, {}};
}

DumpCommandResult DumpView::paste(const QString &text)
{
    // The area decides how the text is parsed as well as where the bytes are written.
    const DumpArea area = selectionArea(m_model);
    const ClipboardBytes clipboard = bytesOfClipboardText(text, area);
    // Parsing finishes before the first write, so refused text leaves the dump unchanged.
    if (clipboard.status != ClipboardBytes::Status::Ok)
        return {refusalOf(clipboard.status), 0, 0, clipboard.offending};
    const PasteOutcome outcome = pasteBytes(m_model, editStartByte(m_model), clipboard.bytes, area);
    return {Status::Done, outcome.written, outcome.dropped, {}};
}

DumpCommandResult DumpView::selectAll()
{
    // Taking the area from the caret keeps the selection on the side the user is working in.
    selectBytes(m_model, {0, m_model.byteCount()}, dumpAreaOf(m_model.layout(), m_model.caret()));
    return {Status::Done, m_model.byteCount(), 0, {}};
}

DumpCommandResult DumpView::fill(std::uint8_t value)
{
    const ByteRange range = selectedBytes(m_model);
    if (range.isEmpty())
        return {Status::NothingSelected, 0, 0, {}};
    fillBytes(m_model, range, value);
    return {Status::Done, range.count, 0, {}};
}

DumpCommandResult DumpView::goTo(std::uint64_t address)
{
    // The empty case comes first because -1 cast to unsigned would admit every address. Comparing
    // in 64 bits precedes the narrowing below: with 256 bytes, 255 passes and 256 is refused,
    // while 0x100000000 could otherwise wrap to 0.
    if (m_model.byteCount() <= 0 || address > static_cast<std::uint64_t>(m_model.byteCount() - 1))
        return {Status::OutOfRange, 0, 0, {}};
    // paintEvent() draws the caret only while the view has focus.
    setFocus(Qt::ShortcutFocusReason);
    m_model.setCaret(m_model.layout().pairPosition(static_cast<int>(address)));
    return {Status::Done, 1, 0, {}};
}
