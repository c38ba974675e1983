// The File menu's commands: open and save the data memory of the current page.
#include "tab_documents.h"

#include "busy_guard.h"
#include "data_file.h"
#include "dialogs.h"
#include "dump_view.h"
#include "hex_text.h"
#include "intel_hex.h"
#include "messages.h"
#include "view_places.h"
#include "window_settings.h"

#include <QApplication>
#include <QBitArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

// Any file may hold an image (a .dat dump, a name without extension): the last entry shows them.
// Made when asked, so that the last entry is in the window's language.
QStringList openFilters()
{
    return {QStringLiteral("*.hex"), QStringLiteral("*.bin"),
            QCoreApplication::translate("MainWindow", "All files (*)")};
}
const QStringList SaveFilters{QStringLiteral("*.bin"), QStringLiteral("*.hex")};

// The file "Save Data Memory as..." writes. An extension the user typed is kept and decides
// the form, as it does when the file is opened again ("kb.hex" under the "*.bin" entry is
// Intel HEX, "y.dat" raw binary); a name typed without one takes the chosen entry's.
SaveTarget saveAsName(const QString &chosenName, int filterEntry)
{
    if (!QFileInfo(chosenName).suffix().isEmpty())
        return {chosenName, kindForSaving(chosenName)};
    const bool hex = filterEntry != BinFilterEntry;
    // "image." has an empty extension too: the dot is already there.
    const QString extension = hex ? QStringLiteral("hex") : QStringLiteral("bin");
    const QString dot = chosenName.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    return {chosenName + dot + extension, hex ? DataFileKind::IntelHex : DataFileKind::RawBinary};
}

// A file name as the user's system writes it (C:\data\x.hex on Windows).
QString shownFileName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// What the status line says of a tab's file: a raw binary file opened is named with a word
// before it.
QString tabFileText(const QString &fileName, bool openedRaw)
{
    return openedRaw ? messages::DataMemoryFilePrefix + shownFileName(fileName)
                     : shownFileName(fileName);
}

QString formatFaultText(FormatFault fault)
{
    switch (fault) {
    case FormatFault::BadChecksum:
        return messages::HexBadChecksum;
    case FormatFault::UnknownType:
        return messages::HexUnknownType;
    case FormatFault::LineTooLong:
        return messages::HexLineTooLong;
    case FormatFault::StreamTooLong:
        return messages::HexStreamTooLong;
    case FormatFault::Malformed:
    case FormatFault::None:
        break;
    }
    return messages::HexMalformed;
}

// The message for a load that did not reach its end; empty when there is none to show. An
// Intel HEX file refused on one of its lines says on a second line which, and why, so that the
// user can find it in the file.
QString loadFailureText(const LoadResult &result, const QString &fileName)
{
    const QString where = QLatin1Char('\n') + messages::HexLine.arg(result.line);
    switch (result.status) {
    case LoadStatus::CannotOpen:
        // A FIFO that nothing writes to is no missing or locked file: say what it waits for.
        return (result.nothingWriting ? messages::NothingWritingTo : messages::CannotOpenFile)
            .arg(shownFileName(fileName));
    case LoadStatus::WrongFormat:
        return messages::WrongFileFormat + where + formatFaultText(result.fault);
    case LoadStatus::Segment8086:
        return messages::Hex8086 + where + messages::HexSegmentRecord;
    case LoadStatus::Linear80386:
        return messages::Hex80386 + where + messages::HexLinearRecord;
    case LoadStatus::NoEndRecord:
        return messages::NoEndRecord;
    case LoadStatus::Loaded:
        break;
    }
    return {};
}

// The runs of bytes a file set, as "0000–0063, 0100–01FF".
QString coveredRunsText(const QBitArray &covered)
{
    QStringList runs;
    for (qsizetype first = 0; first < covered.size(); ++first) {
        if (!covered.testBit(first))
            continue;
        qsizetype last = first;
        while (last + 1 < covered.size() && covered.testBit(last + 1))
            ++last;
        runs += hexAddressText(static_cast<int>(first)) + QStringLiteral("–")
            + hexAddressText(static_cast<int>(last));
        first = last;
    }
    return runs.join(QStringLiteral(", "));
}

// What a load did beyond naming its file, for the status line: the part of a long raw file
// left out, an empty file, the bytes a file set when it did not set them all. Empty when the
// file gave every byte.
QString loadNote(const LoadResult &result, int byteCount)
{
    const auto covered = static_cast<int>(result.covered.count(true));
    if (result.longerThanMemory)
        return messages::OpenLongerThanMemory.arg(byteCount);
    if (covered == 0)
        return messages::OpenEmpty;
    if (covered < byteCount)
        return messages::OpenPartial.arg(coveredRunsText(result.covered));
    return {};
}

// Intel HEX text under a name that opens as raw binary, as the command-line tool tells it. Only
// a regular file is looked into, so that nothing of a pipe is used up.
bool fileHoldsIntelHex(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && looksLikeIntelHex(file.read(1024));
}

} // namespace

void TabDocuments::setDataMemoryViewsVisible(bool visible)
{
    // The views are hidden while a file is read or written, so that they are drawn once at the end.
    // Hiding the view that has the focus hands it to the next control (the scratchpad, where
    // the next digits typed would go): it comes back once the file work is done.
    if (!visible)
        m_focusBeforeHiding = m_window.focusWidget();
    for (TabViews &views : m_tabs)
        views.dataMemoryView->setVisible(visible);
}

void TabDocuments::restoreFocusAfterFileWork()
{
    // Once the progress window is gone the window is active again.
    if (m_focusBeforeHiding && m_focusBeforeHiding->isVisible()) {
        m_window.activateWindow();
        m_focusBeforeHiding->setFocus(Qt::OtherFocusReason);
    }
    m_focusBeforeHiding.clear();
}

void TabDocuments::openDataMemory()
{
    // The file commands wait, like every other input, while an operation holds the views.
    if (busy())
        return;
    const QString fileName =
        m_dialogs.openFileName(&m_window, openFilters(), m_settings.lastFolder());
    if (fileName.isEmpty())
        return;
    m_settings.setLastFolderOf(fileName);
    loadDataMemory(fileName);
}

void TabDocuments::loadDataMemory(const QString &fileName)
{
    if (busy())
        return;
    LoadResult result;
    // A file loaded over the user's edits can be undone, like any other edit of the view.
    recordViewEdit(currentTab().dataMemoryView,
                   messages::EditOpen.arg(QFileInfo(fileName).fileName()),
                   [&] { result = loadIntoCurrentTab(fileName); });
    if (result.status == LoadStatus::Loaded) {
        m_settings.addRecentFile(fileName);
        emit recentFilesChanged();
    }
}

LoadResult TabDocuments::loadIntoCurrentTab(const QString &fileName)
{
    DataFileKind kind = kindForOpening(fileName);
    // Answered no, the text loads as raw bytes, as a raw name always did.
    if (kind == DataFileKind::RawBinary && fileHoldsIntelHex(fileName)
        && m_dialogs.confirm(&m_window, messages::OpenHexUnderRawName.arg(shownFileName(fileName))))
        kind = DataFileKind::IntelHex;
    BusyGuard guard(&m_window);
    const ViewPlaces places(allViews());
    m_fileProgress.show();
    setDataMemoryViewsVisible(false);
    const LoadResult result = loadDataMemoryFile(
        fileName, kind, [this]() -> DumpText & { return currentTab().dataMemory; },
        [this](int percent) { m_fileProgress.step(percent); });
    if (result.status == LoadStatus::Loaded) {
        viewEditCompleted();
        // A file that gave every byte replaces what the chip gave; one that gave some leaves
        // the rest as the chip's.
        currentTab().fromFile = true;
        currentTab().fileCovered = result.covered;
        if (result.covered.count(true) >= currentTab().dataMemory.byteCount())
            currentTab().readFromChip.reset();
        // Only a file that loaded becomes the page's file: a Save must never overwrite a file
        // that failed to load with whatever the view holds.
        setTabFile(fileName, kind == DataFileKind::RawBinary);
        // After the file's name, what the load did, for as long as the page shows that file.
        if (const QString note = loadNote(result, currentTab().dataMemory.byteCount());
            !note.isEmpty()) {
            currentTab().statusText += QStringLiteral(" — ") + note;
            showCurrentTabStatus();
        }
    } else {
        // What the file gave before its fault goes back: the view is as it was.
        takeBackViewEdit();
        m_dialogs.message(loadFailureText(result, fileName), messages::CaptionError);
    }
    setDataMemoryViewsVisible(true);
    m_fileProgress.hide();
    restoreFocusAfterFileWork();
    return result;
}

void TabDocuments::saveDataMemoryAs()
{
    if (busy())
        return;
    const Dialogs::SaveChoice choice =
        m_dialogs.saveFileName(&m_window, SaveFilters, m_settings.lastFolder());
    if (choice.fileName.isEmpty())
        return;
    m_settings.setLastFolderOf(choice.fileName);
    const SaveTarget target = saveAsName(choice.fileName, choice.filterEntry);
    // The file dialog asked about the name it was given; a name that grew an extension may
    // be another existing file, and that one is not replaced without asking either.
    if (target.fileName != choice.fileName && QFileInfo::exists(target.fileName)
        && !m_dialogs.confirmReplace(&m_window, shownFileName(target.fileName)))
        return;
    writeDataMemoryFile(target.fileName, target.kind);
}

void TabDocuments::saveDataMemory()
{
    if (busy())
        return;
    // Each page saves to its own file: the image on Page 2 never lands in Page 1's file.
    const QString fileName = currentTab().fileName;
    if (fileName.isEmpty()) {
        saveDataMemoryAs();
        return;
    }
    if (!m_dialogs.confirmOverwrite(&m_window, messages::OverwriteQuestion))
        return;
    // A file that held only some bytes is asked about: OK writes the whole image, as Save always
    // did; Cancel keeps the file to the bytes it held.
    const QBitArray &covered = currentTab().fileCovered;
    QBitArray extent;
    if (!covered.isEmpty() && covered.count(true) < currentTab().dataMemory.byteCount()
        && !m_dialogs.confirm(
            &m_window,
            messages::SavePartialQuestion.arg(shownFileName(fileName), coveredRunsText(covered))))
        extent = covered;
    writeDataMemoryFile(fileName, kindForSaving(fileName), extent);
}

void TabDocuments::writeDataMemoryFile(const QString &fileName, DataFileKind kind,
                                       const QBitArray &extent)
{
    BusyGuard guard(&m_window);
    const ViewPlaces places(allViews());
    m_fileProgress.show();
    setDataMemoryViewsVisible(false);
    const SaveStatus status = saveDataMemoryFile(
        fileName, kind, [this]() -> DumpText & { return currentTab().dataMemory; },
        [this](int percent) { m_fileProgress.step(percent); }, extent);
    if (status == SaveStatus::CannotCreate)
        m_dialogs.message(messages::CannotCreateFile.arg(shownFileName(fileName)),
                          messages::CaptionError);
    else if (status == SaveStatus::CannotWrite)
        m_dialogs.message(messages::CannotWriteFile.arg(shownFileName(fileName)),
                          messages::CaptionError);
    setDataMemoryViewsVisible(true);
    m_fileProgress.hide();
    restoreFocusAfterFileWork();
    if (status == SaveStatus::Saved) {
        markTabUnchanged(currentTab().dataMemoryView);
        setTabFile(fileName, false);
        currentTab().fileCovered = extent; // empty: the file now holds every byte
        m_settings.addRecentFile(fileName);
        emit recentFilesChanged();
    }
}

void TabDocuments::setTabFile(const QString &fileName, bool openedRaw)
{
    TabViews &tab = currentTab();
    tab.fileName = fileName;
    tab.fileOpenedRaw = openedRaw;
    tab.statusText = tabFileText(tab.fileName, tab.fileOpenedRaw);
    showCurrentTabStatus();
}

void TabDocuments::refreshTabStatusTexts()
{
    const bool showingTabStatus = m_statusLine->text() == currentTab().statusText;
    for (TabViews &tab : m_tabs) {
        if (!tab.fileName.isEmpty())
            tab.statusText = tabFileText(tab.fileName, tab.fileOpenedRaw);
    }
    if (showingTabStatus)
        showCurrentTabStatus();
}

void TabDocuments::showCurrentTabStatus()
{
    m_statusLine->setText(currentTab().statusText);
}

void TabDocuments::openRecentFile(const QString &fileName)
{
    if (busy())
        return;
    if (!QFileInfo::exists(fileName)) {
        m_settings.removeRecentFile(fileName);
        emit recentFilesChanged();
        m_dialogs.message(messages::RecentFileMissing.arg(QDir::toNativeSeparators(fileName)),
                          messages::CaptionError);
        return;
    }
    loadDataMemory(fileName);
}
