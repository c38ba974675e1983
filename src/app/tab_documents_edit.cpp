// The Edit menu's commands: undo and redo, the clipboard, selecting, filling and going to an
// address in the active dump view. The view does the work on its bytes; the documents pick the
// view, ask for values, keep every change as a named step on that view's undo stack and tell
// the outcome on the status line. None runs during an operation.
#include "tab_documents.h"

#include "dialogs.h"
#include "dump_bytes.h"
#include "dump_selection.h"
#include "dump_undo.h"
#include "dump_view.h"
#include "hex_text.h"
#include "messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QUndoStack>

namespace {

QString pasteRefusal(const DumpCommandResult &result)
{
    switch (result.status) {
    case DumpCommandResult::Status::NotHex:
        return messages::PasteNotHex.arg(result.offending);
    case DumpCommandResult::Status::NotCp1251:
        return messages::PasteNotCp1251.arg(result.offending);
    case DumpCommandResult::Status::NothingToPaste:
        return messages::PasteNothing;
    default:
        break;
    }
    return {};
}

} // namespace

DumpView *TabDocuments::editableView()
{
    // Like every other input, the Edit menu waits while an operation holds the views.
    return busy() ? nullptr : m_activeView;
}

void TabDocuments::undo()
{
    if (DumpView *view = editableView())
        view->undoStack().undo();
}

void TabDocuments::redo()
{
    if (DumpView *view = editableView())
        view->undoStack().redo();
}

ByteRange TabDocuments::selectionOrSay(const DumpView &view)
{
    const ByteRange range = selectedBytes(view.model());
    if (range.isEmpty())
        m_statusLine->setText(messages::NothingSelected);
    return range;
}

void TabDocuments::copySelection()
{
    DumpView *view = editableView();
    if (!view)
        return;
    if (view->copySelection().status == DumpCommandResult::Status::NothingSelected)
        m_statusLine->setText(messages::NothingSelected);
}

void TabDocuments::cutSelection()
{
    DumpView *view = editableView();
    if (!view)
        return;
    DumpCommandResult result;
    recordViewEdit(view, messages::EditCut, [&] { result = view->cutSelection(); });
    if (result.status == DumpCommandResult::Status::NothingSelected)
        m_statusLine->setText(messages::NothingSelected);
}

void TabDocuments::paste()
{
    DumpView *view = editableView();
    if (!view)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    DumpCommandResult result;
    recordViewEdit(view, messages::EditPaste, [&] { result = view->paste(text); });
    if (result.status != DumpCommandResult::Status::Done) {
        m_statusLine->setText(pasteRefusal(result));
        return;
    }
    // A word about what was dropped, or back to the page's file after an earlier word.
    if (result.dropped > 0)
        m_statusLine->setText(messages::PasteDropped.arg(result.dropped));
    else
        showCurrentTabStatus();
}

void TabDocuments::selectAll()
{
    if (DumpView *view = editableView())
        view->selectAll();
}

void TabDocuments::fillSelection()
{
    DumpView *view = editableView();
    if (!view)
        return;
    // The value is asked for only when there is something to fill.
    if (selectionOrSay(*view).isEmpty())
        return;
    const std::optional<QString> answer = m_dialogs.askText(
        &m_window, messages::FillTitle, messages::FillLabel, QStringLiteral("FF"));
    if (!answer)
        return;
    const std::optional<std::uint64_t> value = readHexNumber(*answer);
    if (!value || *value > 0xFF) {
        m_dialogs.message(messages::FillNotHex.arg(answer->trimmed()), messages::CaptionError);
        return;
    }
    recordViewEdit(view, messages::EditFill,
                   [&] { view->fill(static_cast<std::uint8_t>(*value)); });
}

void TabDocuments::goToAddress()
{
    DumpView *view = editableView();
    if (!view)
        return;
    DumpText &model = view->model();
    const std::optional<QString> answer = m_dialogs.askText(
        &m_window, messages::GoToTitle, messages::GoToLabel, hexAddressText(editStartByte(model)));
    if (!answer)
        return;
    const std::optional<std::uint64_t> address = readHexNumber(*answer);
    if (!address) {
        m_dialogs.message(messages::AddressNotHex.arg(answer->trimmed()), messages::CaptionError);
        return;
    }
    if (view->goTo(*address).status == DumpCommandResult::Status::OutOfRange) {
        const int lastAddress = model.byteCount() - 1;
        m_dialogs.message(messages::AddressOutOfRange.arg(answer->trimmed(), hexAddressText(0),
                                                          hexAddressText(lastAddress)),
                          messages::CaptionError);
    }
}
