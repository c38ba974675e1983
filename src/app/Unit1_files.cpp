// The file commands of the main window: open and save the data memory of the current page.
#include "Unit1.h"

#include "Unit2.h"
#include "busy_guard.h"
#include "data_file.h"
#include "dump_view.h"
#include "messages.h"

#include <QLabel>

namespace {

const QStringList OpenFilters{QStringLiteral("*.hex"), QStringLiteral("*.bin")};
const QStringList SaveFilters{QStringLiteral("*.bin"), QStringLiteral("*.hex")};

// The message for a load that did not reach its end; empty when there is none to show.
QString loadFailureText(LoadStatus status, const QString &fileName)
{
    // Each failure has its own text, and only CannotOpen names the file. Loaded yields an empty
    // string, but Open1Click does not ask for a text in that case.
    switch (status) {
    case LoadStatus::CannotOpen:
        return messages::CannotOpenFile.arg(fileName);
    case LoadStatus::WrongFormat:
        return messages::WrongFileFormat;
    case LoadStatus::Segment8086:
        return messages::Hex8086;
    case LoadStatus::Linear80386:
        return messages::Hex80386;
    case LoadStatus::NoEndRecord:
        return messages::NoEndRecord;
    case LoadStatus::Loaded:
        break;
    }
    return {};
}

} // namespace

// Touches only the first three entries of RichEdit, so the other three stay as they are. Each call
// with false needs a later call with true on every path.
void TForm1::setDataMemoryViewsVisible(bool visible)
{
    // The views are hidden while a file is read or written, so that they are drawn once at the end.
    for (int page = 0; page < 3; ++page)
        RichEdit[page]->setVisible(visible);
}

// An empty name means that nothing was chosen, and the command then ends before any state changes.
void TForm1::Open1Click()
{
    const QString fileName = m_env.dialogs.openFileName(this, OpenFilters);
    if (fileName.isEmpty())
        return;
    CurrentFileName = fileName;
    const DataFileKind kind = kindForOpening(CurrentFileName);

    // Created before showProgress, which handles pending events: a close request arriving there is
    // then refused.
    BusyGuard busy(this);
    showProgress();
    setDataMemoryViewsVisible(false);
    // The dump is looked up through the function each time the loader asks for it, so the text
    // goes to the page selected at that moment.
    const LoadResult result = loadDataMemoryFile(
        CurrentFileName, kind, [this]() -> DumpText & { return currentDataMemory(); },
        [this](int percent) { m_progress->setPosition(percent); });
    // The status line changes only after a complete load, and a raw binary file gets a prefix
    // before its name. After a failure the line keeps its earlier text.
    if (result.status == LoadStatus::Loaded) {
        StaticText1->setText(kind == DataFileKind::RawBinary
                                 ? messages::DataMemoryFilePrefix + CurrentFileName
                                 : CurrentFileName);
    } else {
        m_env.dialogs.message(loadFailureText(result.status, CurrentFileName),
                              messages::CaptionError);
    }
    // Reached on success and failure alike. An error message is therefore shown while the views
    // are still hidden.
    setDataMemoryViewsVisible(true);
    hideProgress();
}

void TForm1::Saveas1Click()
{
    const Dialogs::SaveChoice choice = m_env.dialogs.saveFileName(this, SaveFilters);
    if (choice.fileName.isEmpty())
        return;
    // The name and the chosen filter together decide the target. Its file name, not the one the
    // dialog returned, becomes the current file.
    const SaveTarget target = saveAsTarget(choice.fileName, choice.filterEntry);
    CurrentFileName = target.fileName;
    writeDataMemoryFile(target.kind);
}

// Without a current file this turns into a save under a new name. Otherwise the user must confirm,
// and a refusal leaves both the file and the window unchanged.
void TForm1::Save1Click()
{
    if (CurrentFileName.isEmpty()) {
        Saveas1Click();
        return;
    }
    if (!m_env.dialogs.confirmOverwrite(this, messages::OverwriteQuestion))
        return;
    // No filter is chosen on this path, so the format follows from the file name alone.
    writeDataMemoryFile(kindForSaving(CurrentFileName));
}

// Writes to CurrentFileName, which both callers make sure is set first. The frame is the same as
// for opening: guard, progress window, hidden views, then the reverse at the end.
void TForm1::writeDataMemoryFile(DataFileKind kind)
{
    BusyGuard busy(this);
    showProgress();
    setDataMemoryViewsVisible(false);
    const SaveStatus status = saveDataMemoryFile(
        CurrentFileName, kind, [this]() -> DumpText & { return currentDataMemory(); },
        [this](int percent) { m_progress->setPosition(percent); });
    // The two failures are reported apart: the file could not be created, or writing to it failed.
    if (status == SaveStatus::CannotCreate)
        m_env.dialogs.message(messages::CannotCreateFile.arg(CurrentFileName),
                              messages::CaptionError);
    else if (status == SaveStatus::CannotWrite)
        m_env.dialogs.message(messages::CannotWriteFile.arg(CurrentFileName),
                              messages::CaptionError);
    setDataMemoryViewsVisible(true);
    hideProgress();
    // The status line names the file only once it has been saved, so a failed save leaves the
    // earlier text in place.
    if (status == SaveStatus::Saved)
        StaticText1->setText(CurrentFileName);
}
