#pragma once

#include "data_file_result.h"
#include "dump_change.h"
#include "dump_keys.h"
#include "dump_selection.h"
#include "dump_text.h"
#include "rom_code.h"

#include <QBitArray>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class Dialogs;
class DumpByteTarget;
class DumpView;
class QLabel;
class QTabWidget;
class QUndoGroup;
class QWidget;
class WindowSettings;

// The two dump views of one tab and the texts they show. Each tab is an independent pair: the
// data memory (512 bytes) above, the scratchpad (32 bytes) below.
struct TabViews {
    DumpText dataMemory;
    DumpText scratchpad;
    DumpView *dataMemoryView = nullptr;
    DumpView *scratchpadView = nullptr;
    // The captions above the two views.
    QLabel *dataMemoryCaption = nullptr;
    QLabel *scratchpadCaption = nullptr;
    // The data memory file this tab was last loaded from or saved to ("Save Data Memory"
    // writes it); whether it was opened as raw binary (the status line then names it with a
    // word before it); and what the status line says about it while the tab is shown.
    QString fileName;
    bool fileOpenedRaw = false;
    QString statusText;
    // Whether the data memory has held anything since start-up: it was read, opened, pasted,
    // typed or filled into. Writing a tab that never did is asked about first: the tabs
    // are easily taken for the chip's own pages.
    bool heldData = false;
    // Where the data memory's bytes came from: the chip (its ROM code) they were last read
    // from, and whether a file gave them since. A write to another chip than the one read, or
    // of bytes that neither a chip nor a file gave (typed or pasted into a blank page), is asked
    // about first: a page is easily written to the wrong chip.
    std::optional<RomCode> readFromChip;
    bool fromFile = false;
    // The bytes the tab's file held when it was opened (empty: every byte, or no file).
    QBitArray fileCovered;
};

// The window's pages as documents: each tab's views, its file and what the status line says of
// it, the undo stacks of all views with the active one's on the Edit menu, the changed marks
// beside the tabs, and the questions asked before a blank page is written or a changed one is
// lost. The Edit and File menus work here, on the active view and the current tab.
class TabDocuments : public QObject {
    Q_OBJECT

public:
    static constexpr int TabCount = 3;

    // The progress window that file work shows, lent by the window's device part.
    struct FileProgress {
        std::function<void()> show;
        std::function<void(int percent)> step;
        std::function<void()> hide;
    };

    // window: the main window, whose busy state stops every command and which owns the dialogs.
    TabDocuments(QWidget &window, Dialogs &dialogs, WindowSettings &settings);
    ~TabDocuments() override;

    // The tab widget holding the pages' views (made by the window's layout) and the status line:
    // the views are hooked to the undo group, the changed marks and the file drops.
    void attach(QTabWidget *tabs, QLabel *statusLine);
    void setFileProgress(FileProgress progress) { m_fileProgress = std::move(progress); }

    // A tab's caption ("Page 1" for the first), in the language in force.
    [[nodiscard]] static QString tabName(int index);
    // The views of a tab (0 to 2), and of the tab that is selected.
    [[nodiscard]] TabViews &tab(int index);
    [[nodiscard]] TabViews &currentTab();
    [[nodiscard]] DumpKeyHandler &keys() { return m_keys; }
    [[nodiscard]] QUndoGroup *undoGroup() const { return m_undoGroup; }
    // The dump view the Edit menu works on: the one that last had the keyboard focus, or the
    // one a device read or a file last went into.
    [[nodiscard]] DumpView *activeView() const { return m_activeView; }
    void setActiveView(DumpView *view);
    // All six dump views, for keeping the user's place in them across an operation.
    [[nodiscard]] QList<DumpView *> allViews() const;
    // The current tab's views as the device operations see them: the tab is looked up anew
    // for every byte.
    [[nodiscard]] DumpByteTarget currentDataMemoryBytes();
    [[nodiscard]] DumpByteTarget currentScratchpadBytes();

    // Runs an edit of a view as one undoable step named `text`; the view becomes the active one.
    // A read or a load that fails inside it takes its bytes back (takeBackViewEdit): the view is
    // as it was, and no step is recorded. One that completes marks a data memory view as read.
    void recordViewEdit(DumpView *view, const QString &text, const std::function<void()> &edit);
    // Called by an operation or a load that ran inside recordViewEdit, before its message.
    void takeBackViewEdit();
    void viewEditCompleted();

    // Whether the tab's data memory changed since it was last read, opened or saved (an undo
    // back to that point counts as unchanged).
    [[nodiscard]] bool tabChanged(int index);
    // The changed mark beside a tab, and its tip, in the language in force.
    void showTabChanged(int index);
    // Asks before writing the current tab to the chip `target` when it has held no data since
    // start-up, when it was read from another chip, or when its bytes never came from a chip or
    // a file; true: go on.
    [[nodiscard]] bool confirmWriteOfTab(const RomCode &target);
    // The current tab's data memory now holds what this chip holds.
    void setCurrentTabReadFrom(const RomCode &rom);
    // Asks once about every changed tab before the window closes; true: it may close.
    [[nodiscard]] bool settleChangedTabs();

    // Every tab's status text again, in the language in force; the status line follows if it
    // shows the current tab's.
    void refreshTabStatusTexts();
    void showCurrentTabStatus();

public slots:
    // The Edit menu, on the active view.
    void undo();
    void redo();
    void cutSelection();
    void copySelection();
    void paste();
    void selectAll();
    void fillSelection();
    void goToAddress();

    // The File menu, on the current tab.
    void openDataMemory();
    // Loads a file into the current tab's data memory, as one undoable step; the tab takes the
    // file's name only when the load succeeds (Open Data Memory with the file chosen, the recent
    // files, a file dropped onto a view).
    void loadDataMemory(const QString &fileName);
    void saveDataMemory();
    void saveDataMemoryAs();
    // Opens a file of the recent files list; one that no longer exists leaves the list.
    void openRecentFile(const QString &fileName);

signals:
    // A file was opened or saved, or left the list: the Recent Files menu is made again.
    void recentFilesChanged();

private:
    void connectViews();
    // The changed mark beside a tab, kept up to date with its undo stack.
    void trackTabChanges();
    // The data memory now holds what the chip or a file holds.
    static void markTabUnchanged(DumpView *view);
    // The active view, unless an operation is running (then no edit command may run).
    [[nodiscard]] DumpView *editableView();
    // The selected bytes of the view, or an empty range after telling the user nothing is selected.
    [[nodiscard]] ByteRange selectionOrSay(const DumpView &view);
    [[nodiscard]] bool busy() const;
    // With an extent, only those bytes (the bytes a partial file held).
    void writeDataMemoryFile(const QString &fileName, DataFileKind kind,
                             const QBitArray &extent = {});
    // The current tab's file is now fileName: the status line names it.
    void setTabFile(const QString &fileName, bool openedRaw);
    // Reads a file into the current tab's data memory view, with the progress window.
    [[nodiscard]] LoadResult loadIntoCurrentTab(const QString &fileName);
    void setDataMemoryViewsVisible(bool visible);
    void restoreFocusAfterFileWork();

    QWidget &m_window;
    Dialogs &m_dialogs;
    WindowSettings &m_settings;
    QTabWidget *m_tabWidget = nullptr;
    QLabel *m_statusLine = nullptr;
    FileProgress m_fileProgress;
    DumpKeyHandler m_keys;
    std::array<TabViews, TabCount> m_tabs;
    // One undo stack per view, the active view's on the Edit menu.
    QUndoGroup *m_undoGroup = nullptr;
    DumpView *m_activeView = nullptr;
    // The view each tab's Edit menu went to last, taken up again when its tab is chosen.
    std::array<DumpView *, TabCount> m_tabActiveViews{};
    // The edit recordViewEdit is running: its view and the view as it was before.
    struct ViewEdit {
        DumpView *view = nullptr;
        QString text;
        DumpSnapshot before;
        bool completed = false;
    };
    std::optional<ViewEdit> m_viewEdit;
    // The widget that had the focus when the data memory views were hidden for file work.
    QPointer<QWidget> m_focusBeforeHiding;
};
