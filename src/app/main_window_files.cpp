// The file commands of the main window: open and save the data memory of the current page.
#include "main_window.h"

#include "busy_guard.h"
#include "data_file.h"
#include "dump_view.h"
#include "messages.h"
#include "progress_window.h"

#include <QLabel>

namespace {

const QStringList OpenFilters{QStringLiteral("*.hex"), QStringLiteral("*.bin")};
const QStringList SaveFilters{QStringLiteral("*.bin"), QStringLiteral("*.hex")};

// The message for a load that did not reach its end; empty when there is none to show.
QString loadFailureText(LoadStatus status, const QString &fileName)
{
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

void MainWindow::setDataMemoryViewsVisible(bool visible)
{
    // The views are hidden while a file is read or written, so that they are drawn once at the end.
    for (PageViews &views : m_pages)
        views.dataMemoryView->setVisible(visible);
}

void MainWindow::openDataMemory()
{
    const QString fileName = m_env.dialogs.openFileName(this, OpenFilters);
    if (fileName.isEmpty())
        return;
    currentFileName = fileName;
    const DataFileKind kind = kindForOpening(currentFileName);

    BusyGuard busy(this);
    showProgress();
    setDataMemoryViewsVisible(false);
    const LoadResult result = loadDataMemoryFile(
        currentFileName, kind, [this]() -> DumpText & { return currentPage().dataMemory; },
        [this](int percent) { m_progress->setPosition(percent); });
    if (result.status == LoadStatus::Loaded) {
        statusLine->setText(kind == DataFileKind::RawBinary
                                ? messages::DataMemoryFilePrefix + currentFileName
                                : currentFileName);
    } else {
        m_env.dialogs.message(loadFailureText(result.status, currentFileName),
                              messages::CaptionError);
    }
    setDataMemoryViewsVisible(true);
    hideProgress();
}

void MainWindow::saveDataMemoryAs()
{
    const Dialogs::SaveChoice choice = m_env.dialogs.saveFileName(this, SaveFilters);
    if (choice.fileName.isEmpty())
        return;
    const SaveTarget target = saveAsTarget(choice.fileName, choice.filterEntry);
    currentFileName = target.fileName;
    writeDataMemoryFile(target.kind);
}

void MainWindow::saveDataMemory()
{
    if (currentFileName.isEmpty()) {
        saveDataMemoryAs();
        return;
    }
    if (!m_env.dialogs.confirmOverwrite(this, messages::OverwriteQuestion))
        return;
    writeDataMemoryFile(kindForSaving(currentFileName));
}

void MainWindow::writeDataMemoryFile(DataFileKind kind)
{
    BusyGuard busy(this);
    showProgress();
    setDataMemoryViewsVisible(false);
    const SaveStatus status = saveDataMemoryFile(
        currentFileName, kind, [this]() -> DumpText & { return currentPage().dataMemory; },
        [this](int percent) { m_progress->setPosition(percent); });
    if (status == SaveStatus::CannotCreate)
        m_env.dialogs.message(messages::CannotCreateFile.arg(currentFileName),
                              messages::CaptionError);
    else if (status == SaveStatus::CannotWrite)
        m_env.dialogs.message(messages::CannotWriteFile.arg(currentFileName),
                              messages::CaptionError);
    setDataMemoryViewsVisible(true);
    hideProgress();
    if (status == SaveStatus::Saved)
        statusLine->setText(currentFileName);
}
