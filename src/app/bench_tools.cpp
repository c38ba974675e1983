/*
 * Runs the find, checksum and compare commands on the window's dumps. Searches from the Find box
 * and from the next and previous commands meet in search(), which keeps the query and the outcome
 * for later. Both comparisons turn the other side into a byte array and end in showDifferences(),
 * which sets the compared view and fills the panel that nextDifference() and previousDifference()
 * then step through. The find, checksum and compare commands return at once while a BusyGuard
 * holds the window.
 */
#include "bench_tools.h"

#include "busy_guard.h"
#include "checksum_dialog.h"
#include "data_file.h"
#include "dialogs.h"
#include "differences_panel.h"
#include "dump_bytes.h"
#include "dump_view.h"
#include "find_dialog.h"
#include "hex_text.h"
#include "messages.h"
#include "tab_documents.h"
#include "window_settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

// The window becomes the QObject parent and so deletes this object. The other references are kept
// as they are, so what they name has to stay alive as long as a slot can still run.
BenchTools::BenchTools(QWidget &window, TabDocuments &documents, Dialogs &dialogs,
                       WindowSettings &settings, QLabel *statusLine)
    : QObject(&window)
    , m_window(window)
    , m_documents(documents)
    , m_dialogs(dialogs)
    , m_settings(settings)
    , m_statusLine(statusLine)
{ }

BenchTools::~BenchTools() = default;

void BenchTools::say(const QString &text)
{
    // The label may be null; the messages are then dropped and the commands work as before.
    if (m_statusLine)
        m_statusLine->setText(text);
}

void BenchTools::refocusActiveView()
{
    if (DumpView *view = m_documents.activeView()) {
        m_window.activateWindow();
        view->setFocus(Qt::OtherFocusReason);
    }
}

void BenchTools::find()
{
    if (BusyGuard::isBusy(&m_window))
        return;
    // The box is made on first use and kept, so its signals are connected only once. It starts
    // with the last query, which can already be set when search() was called directly.
    if (!m_findDialog) {
        m_findDialog = new FindDialog(&m_window);
        connect(m_findDialog, &FindDialog::findRequested, this, &BenchTools::search);
        connect(m_findDialog, &QDialog::finished, this, &BenchTools::refocusActiveView);
        m_findDialog->setQuery(m_lastQuery);
    }
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
}

void BenchTools::findNext()
{
    // With no text searched for yet there is nothing to repeat, so the command opens the Find box
    // instead.
    if (m_lastQuery.text.isEmpty())
        find();
    else
        search(m_lastQuery, FindDirection::Forward);
}

void BenchTools::findPrevious()
{
    if (m_lastQuery.text.isEmpty())
        find();
    else
        search(m_lastQuery, FindDirection::Backward);
}

void BenchTools::search(const FindQuery &query, FindDirection direction)
{
    DumpView *view = m_documents.activeView();
    if (!view || BusyGuard::isBusy(&m_window))
        return;
    // Kept before the pattern is checked, so a mistyped query is also what the next and previous
    // commands try again. Those commands pass m_lastQuery itself, which makes this a harmless
    // self-assignment.
    m_lastQuery = query;
    const FindPattern pattern = findPatternOf(query);
    QString text;
    // Cleared first, so that a query that gives no pattern does not leave the outcome of the
    // search before it.
    m_lastOutcome = {};
    if (!pattern.ok) {
        // No offending text means that the query was empty; otherwise the message names the part
        // that could not be turned into bytes, in the terms of the mode used.
        if (pattern.offending.isEmpty())
            text = tr("Nothing to find: type the bytes in hexadecimal, or the text.");
        else if (query.mode == FindMode::Hex)
            text = tr("Not a hexadecimal byte: %1").arg(pattern.offending);
        else
            text = tr("Code page 1251 has no character %1").arg(pattern.offending);
    } else {
        m_lastOutcome = findAndSelect(view->model(), query, direction);
        // Taken before the status is known; only the two found cases put it in their text.
        const QString address = hexAddressText(m_lastOutcome.match.first);
        switch (m_lastOutcome.status) {
        case FindOutcome::Status::Found:
            text = tr("Found at %1").arg(address);
            break;
        case FindOutcome::Status::FoundAfterWrapping:
            text = direction == FindDirection::Forward
                ? tr("Found at %1, going on from the start of the dump").arg(address)
                : tr("Found at %1, going on from the end of the dump").arg(address);
            break;
        case FindOutcome::Status::NotFound:
            text = tr("Not found: %1").arg(query.text);
            break;
        }
        // The match is already selected in the model by now; the view still has to scroll to it.
        // After a miss the view stays where the user left it.
        if (m_lastOutcome.status != FindOutcome::Status::NotFound)
            view->ensureVisible(view->model().caret());
    }
    say(text);
    if (m_findDialog)
        m_findDialog->setOutcomeText(text);
}

void BenchTools::showChecksum()
{
    DumpView *view = m_documents.activeView();
    if (!view || BusyGuard::isBusy(&m_window))
        return;
    ByteRange range = selectedBytes(view->model());
    // Remembered before the range is replaced, since the box words its heading differently for a
    // selection and for the whole dump.
    const bool whole = range.isEmpty();
    if (whole)
        range = {0, view->model().byteCount()};
    // Each call makes a new box with its own copy of the bytes, and the box deletes itself when
    // closed. open() returns at once, so the focus goes back through the finished signal, not
    // after this call.
    auto *box = new ChecksumDialog(bytesOf(view->model(), range), range.first, whole, &m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, &BenchTools::refocusActiveView);
    box->open();
}

void BenchTools::compareWithTab(int index)
{
    TabViews &mine = m_documents.currentTab();
    TabViews &other = m_documents.tab(index);
    // A tab compared with itself could show no difference, so the call ends before it disturbs the
    // last comparison.
    if (&mine == &other || BusyGuard::isBusy(&m_window))
        return;
    const QByteArray theirs = bytesOf(other.dataMemory, {0, other.dataMemory.byteCount()});
    showDifferences(mine.dataMemoryView, theirs, TabDocuments::tabName(index));
}

void BenchTools::compareWithFile()
{
    if (BusyGuard::isBusy(&m_window))
        return;
    const QString fileName =
        m_dialogs.openFileName(&m_window,
                               {QStringLiteral("*.hex"), QStringLiteral("*.bin"),
                                QCoreApplication::translate("MainWindow", "All files (*)")},
                               m_settings.lastFolder());
    // An empty name means that the file dialog was cancelled. The last folder and the last
    // comparison then stay as they are.
    if (fileName.isEmpty()) {
        refocusActiveView();
        return;
    }
    m_settings.setLastFolderOf(fileName);
    TabViews &mine = m_documents.currentTab();
    // The file goes over a copy of this view: the bytes it does not cover compare as equal, as
    // a file states only the bytes it holds.
    DumpText copy(mine.dataMemory.byteCount());
    // The copy has to be filled before the file is loaded over it; in the other order these bytes
    // would overwrite the file's. With a file that holds only bytes 0 to 15, byte 16 onwards stays
    // equal to this tab's.
    const QByteArray own = bytesOf(mine.dataMemory, {0, mine.dataMemory.byteCount()});
    for (int byte = 0; byte < own.size(); ++byte)
        copy.putDumpByte(byte, static_cast<std::uint8_t>(own[byte]));
    // The loader asks for its target through this callback and gets the local copy, so the tab's
    // own dump is not changed by the comparison.
    const LoadResult result = loadDataMemoryFile(fileName, kindForOpening(fileName),
                                                 [&copy]() -> DumpText & { return copy; });
    // A file read in part may have changed some bytes of the copy already, so the copy is dropped
    // and the earlier marks and list remain.
    if (result.status != LoadStatus::Loaded) {
        say(tr("%1 could not be read to the end: nothing was compared.")
                .arg(QFileInfo(fileName).fileName()));
        refocusActiveView();
        return;
    }
    showDifferences(mine.dataMemoryView, bytesOf(copy, {0, copy.byteCount()}),
                    QFileInfo(fileName).fileName());
}

void BenchTools::showDifferences(DumpView *view, const QByteArray &other, const QString &otherName)
{
    const QByteArray own = bytesOf(view->model(), {0, view->model().byteCount()});
    const DumpDifferences differences(own, other);
    view->setMarkedBytes(differences.bytes());
    // Set before the panel is filled or shown, because the panel's handler and the F6 steps look
    // the view up here.
    m_comparedView = view;
    if (!m_differences) {
        m_differences = new DifferencesPanel(&m_window);
        // The handler reads m_comparedView when a byte is chosen, not when it is connected, so
        // this one connection serves every later comparison. The pointer turns null when the view
        // is destroyed, and the choice is then ignored.
        connect(m_differences, &DifferencesPanel::byteChosen, this, [this](int byte) {
            if (!m_comparedView)
                return;
            selectBytes(m_comparedView->model(), {byte, 1}, DumpArea::Pairs);
            m_comparedView->ensureVisible(m_comparedView->model().caret());
        });
        connect(m_differences, &QDialog::finished, this, &BenchTools::refocusActiveView);
    }
    // The heading for this side is the name of the tab whose data memory view was compared; it
    // stays empty for a view that belongs to no tab.
    QString viewName;
    for (int index = 0; index < TabDocuments::TabCount; ++index) {
        if (m_documents.tab(index).dataMemoryView == view)
            viewName = TabDocuments::tabName(index);
    }
    m_differences->setDifferences(differences, viewName, otherName);
    say(differences.isEmpty() ? tr("No differences from %1").arg(otherName)
                              : tr("Differences from %1: %2 — F6 goes to the next")
                                    .arg(otherName)
                                    .arg(differences.count()));
    // Without differences the panel is not brought up, but it has been given the empty list above,
    // so one that is already open does not go on showing old entries.
    if (!differences.isEmpty()) {
        m_differences->show();
        m_differences->raise();
    }
    m_documents.setActiveView(view);
    view->setFocus(Qt::OtherFocusReason);
}

void BenchTools::nextDifference()
{
    // The list must not be empty here, as the result of nextAfter() is dereferenced below without
    // a check.
    if (!m_differences || !m_comparedView || m_differences->differences().isEmpty())
        return;
    const int from =
        byteAtOrAfter(m_comparedView->model(), m_comparedView->model().selectionStart());
    // With no entry chosen the search starts one byte before the caret, so that a difference on
    // the caret's own byte counts as the next: with the caret at byte 16 it starts from 15, and
    // with the caret at 0 from -1.
    const int current = m_differences->currentEntry();
    // From the entry chosen last, or from the caret when there is none.
    const int byte = current >= 0 ? m_differences->differences().list()[current].byte : from - 1;
    selectDifference(*m_differences->differences().nextAfter(byte));
}

void BenchTools::previousDifference()
{
    if (!m_differences || !m_comparedView || m_differences->differences().isEmpty())
        return;
    const int from =
        byteAtOrAfter(m_comparedView->model(), m_comparedView->model().selectionStart());
    const int current = m_differences->currentEntry();
    // Here the caret's byte is used as it is, without the step back of nextDifference(), since
    // only what lies before it is wanted.
    const int byte = current >= 0 ? m_differences->differences().list()[current].byte : from;
    selectDifference(*m_differences->differences().previousBefore(byte));
}

// Takes an index into the panel's list, counted from 0, and does not check it; the message counts
// from 1, so entry 0 of 12 reads as 1 of 12.
void BenchTools::selectDifference(int entry)
{
    m_differences->chooseEntry(entry);
    const ViewDifference &difference = m_differences->differences().list()[entry];
    say(tr("Difference %1 of %2 at %3: %4 here, %5 there")
            .arg(entry + 1)
            .arg(m_differences->differences().count())
            .arg(hexAddressText(difference.byte), hexByteText(difference.mine),
                 hexByteText(difference.other)));
    // The view may be gone while the panel still lists its differences, so the focus moves only if
    // it exists.
    if (m_comparedView) {
        m_documents.setActiveView(m_comparedView);
        m_comparedView->setFocus(Qt::OtherFocusReason);
    }
}
