#pragma once

#include "data_file_result.h"
#include "dialogs.h"
#include "dump_change.h"
#include "dump_keys.h"
#include "dump_selection.h"
#include "dump_text.h"
#include "frame_pacer.h"
#include "gateway_link.h"
#include "main_window_controls.h"
#include "rom_code.h"
#include "window_language.h"
#include "window_settings.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DumpByteTarget;
class DumpView;
struct DeviceContext;
struct JobResult;
struct JobSettings;
struct OperationResult;
class QLabel;
class QScrollArea;
class QSettings;
class QUndoGroup;
class ProgressWindow;

// The main window: the connection, the ROM list, the operation buttons and fields, three tabs
// of dump views, and the status line.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // What the window works with, supplied by main() or by a test.
    struct Environment {
        Dialogs &dialogs;
        PortFactory portFactory;
        Pauser &pauser;
        QStringList portNames; // the entries of the port list
        QStringList pictureFolders; // where to look for the connection picture, in order
        // The port names as they are now, asked each time the port list opens; may be empty.
        std::function<QStringList()> listPorts = {};
        // Where the last port, the last folder and the recent files are kept between runs;
        // without it they are remembered for this run only.
        QSettings *settings = nullptr;
    };

    explicit MainWindow(Environment environment, QWidget *parent = nullptr);
    ~MainWindow() override;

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
    };
    static constexpr int TabCount = 3;
    // A tab's caption ("Page 1" for the first), in the language in force.
    [[nodiscard]] static QString tabName(int index);

    // The window's controls, for tests that drive them as a user would.
    [[nodiscard]] const MainWindowControls &controls() const { return m_ui; }
    // The chip every command addresses: all zeros until Select ROM.
    [[nodiscard]] const RomCode &selectedRom() const { return m_selectedRom; }
    // Makes the chip the one every command addresses, as Select ROM does with a row of the list.
    void setSelectedRom(const RomCode &rom);
    // The number of devices the last scan listed.
    [[nodiscard]] int foundCount() const { return m_foundCount; }

    [[nodiscard]] GatewayLink &link() { return m_link; }
    // The views of a tab (0 to 2), and of the tab that is selected.
    [[nodiscard]] TabViews &tab(int index);
    [[nodiscard]] TabViews &currentTab();
    // The progress window of the running operation, if any.
    [[nodiscard]] ProgressWindow *progressWindow() const { return m_progress.get(); }
    // The dump view the Edit menu works on: the one that last had the keyboard focus, or the
    // one a device read or a file last went into.
    [[nodiscard]] DumpView *activeView() const { return m_activeView; }
    [[nodiscard]] const WindowSettings &settings() const { return m_settings; }
    // Whether the tab's data memory changed since it was last read, opened or saved (an undo
    // back to that point counts as unchanged).
    [[nodiscard]] bool tabChanged(int index);
    // Makes the window fit an available screen area (the screen less its panels): on a screen
    // too small for the fixed layout (a laptop at a large scale factor) the layout goes into a
    // scroll area and the window takes what room there is; where it fits, nothing changes.
    // frameMargins: what the window frame adds to the window's size.
    void fitToScreen(const QRect &available, const QSize &frameMargins);
    // The scroll area around the layout, once a small screen needed it.
    [[nodiscard]] QScrollArea *layoutScrollArea() const { return m_layoutScroll; }

public slots:
    void connectGateway();
    void disconnectGateway();
    // The port text changed: a connection to the old port ends.
    void portChanged();
    void scanNetwork();
    // Takes the ROM code of the ROM list's current row as the chip to address.
    void selectRom();
    void readDataMemory();
    void writeDataMemory();
    void readScratchpad();
    void writeScratchpad();
    void copyScratchpad();
    void openDataMemory();
    // Loads a file into the current tab's data memory, as one undoable step; the tab takes the
    // file's name only when the load succeeds (Open Data Memory with the file chosen, the recent
    // files, a file dropped onto a view).
    void loadDataMemory(const QString &fileName);
    void saveDataMemory();
    void saveDataMemoryAs();
    void exitProgram();
    void showAbout();

    // The Edit menu, on the active view.
    void undo();
    void redo();
    void cutSelection();
    void copySelection();
    void paste();
    void selectAll();
    void fillSelection();
    void goToAddress();
    // Reads the selected chip's data memory as Read Data Memory does, but into a comparison:
    // the current tab's bytes that differ are marked.
    void compareWithChip();
    // Opens a file of the recent files list; one that no longer exists leaves the list.
    void openRecentFile(const QString &fileName);
    // Help ▸ Language: puts the window in the language at once and remembers the choice.
    void chooseLanguage(WindowLanguage language);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // A change of language sets every text of the window again (retranslate).
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildTabs();
    void setUpKeyboard();
    void buildLanguageMenu();
    // Every caption, menu title, action text, tooltip and accessible name in the language now in
    // force, and the texts the window made itself (the tab marks, the file on the status line):
    // the build functions make the controls without their texts, and this sets them, at the end
    // of construction and at every change of language.
    void retranslate();
    // The tooltips, a part of retranslate.
    void setToolTips();
    void buildEditMenus();
    // "Undo" or "Redo" with the name of the step it would take back or make again.
    [[nodiscard]] static QString stepCommandText(const QString &prefix, const QString &step);
    void connectViews();
    void restoreSettings();
    void updateRecentFilesMenu();
    void setActiveView(DumpView *view);
    // The active view, unless an operation is running (then no edit command may run).
    [[nodiscard]] DumpView *editableView();
    // The selected bytes of the view, or an empty range after telling the user nothing is selected.
    [[nodiscard]] ByteRange selectionOrSay(const DumpView &view);
    // Runs an edit of a view as one undoable step named `text`; the view becomes the active one.
    // A read or a load that fails inside it takes its bytes back (takeBackViewEdit): the view is
    // as it was, and no step is recorded. One that completes marks a data memory view as read.
    void recordViewEdit(DumpView *view, const QString &text, const std::function<void()> &edit);
    // Called by an operation or a load that ran inside recordViewEdit, before its message.
    void takeBackViewEdit();
    void viewEditCompleted();
    // The changed mark beside a tab, kept up to date with its undo stack.
    void trackTabChanges();
    void showTabChanged(int index);
    // The data memory now holds what the chip or a file holds.
    void markTabUnchanged(DumpView *view);
    // Asks before writing a tab that has held no data since start-up; true: go on.
    [[nodiscard]] bool confirmWriteOfTab();
    // Asks once about every changed tab before the window closes; true: it may close.
    [[nodiscard]] bool settleChangedTabs();
    void setConnectedButtons(bool connected);
    void loadConnectionPicture();
    // Puts the whole window inside its screen's available area (see placeWindow).
    void placeOnScreen();

    void showProgress();
    void hideProgress();
    // The context of Read and Write Data Memory (and of a comparison, which reads as Read Data
    // Memory does): at the pace Device ▸ Fast Pace chooses. The scan and the scratchpad
    // commands keep the standard pace.
    [[nodiscard]] DeviceContext dataMemoryPaced(const DeviceContext &device) const;
    // Device ▸ Retry on a Noisy Line: the data memory commands and the comparison run as the
    // programming engine's jobs, with its retries and confirming reads.
    [[nodiscard]] bool retryOnNoisyLine() const;
    [[nodiscard]] JobSettings noisyLineSettings() const;
    void runDeviceOperation(const std::function<OperationResult(const DeviceContext &)> &operation,
                            const QString &completionText);
    // The same, with a completion text made once the operation has run.
    void runDeviceOperation(const std::function<OperationResult(const DeviceContext &)> &operation,
                            const std::function<QString()> &completionText);
    // Runs an operation with the progress window up, the window painting inside its pauses and
    // the user's input discarded, then shows how it ended.
    void runOperation(const std::function<OperationResult()> &operation,
                      const std::function<QString()> &completionText);
    void finishOperation(const OperationResult &result, const QString &completionText);
    void writeDataMemoryFile(const QString &fileName, DataFileKind kind);
    // The current tab's file is now fileName: the status line names it.
    void setTabFile(const QString &fileName, bool openedRaw);
    void showCurrentTabStatus();
    // Every tab's status text again, in the language in force; the status line follows if it
    // shows the current tab's.
    void refreshTabStatusTexts();
    // Reads a file into the current tab's data memory view, with the progress window.
    [[nodiscard]] LoadResult loadIntoCurrentTab(const QString &fileName);
    // The current tab's views as the device operations see them: the tab is looked up anew
    // for every byte.
    [[nodiscard]] DumpByteTarget currentDataMemoryBytes();
    [[nodiscard]] DumpByteTarget currentScratchpadBytes();
    void setDataMemoryViewsVisible(bool visible);
    // All six dump views, for keeping the user's place in them across an operation.
    [[nodiscard]] QList<DumpView *> allViews() const;

    // Brings the progress window up to date and lets every window paint.
    void paintWindows();
    // Moves the progress window's bar and lets the windows paint once per frame, for work that
    // has no protocol pauses to paint in.
    void showFileProgress(int percent);

    Environment m_env;
    MainWindowControls m_ui;
    // What the user has chosen; each tab keeps its own file (TabViews).
    RomCode m_selectedRom{};
    int m_foundCount = 0;
    // The link's pauser: the windows paint inside the protocol's pauses.
    FramePacer m_pacer;
    GatewayLink m_link;
    DumpKeyHandler m_keys;
    std::array<TabViews, TabCount> m_tabs;
    std::unique_ptr<ProgressWindow> m_progress;
    WindowSettings m_settings;
    // One undo stack per view, the active view's on the Edit menu.
    QUndoGroup *m_undoGroup = nullptr;
    DumpView *m_activeView = nullptr;
    // The view each tab's Edit menu went to last, taken up again when its tab is chosen.
    std::array<DumpView *, TabCount> m_tabActiveViews{};
    bool m_placedAfterShow = false;
    QSize m_wholeSize; // the window with all of its fixed layout in sight
    QScrollArea *m_layoutScroll = nullptr;
    // The edit recordViewEdit is running: its view and the view as it was before.
    struct ViewEdit {
        DumpView *view = nullptr;
        QString text;
        DumpSnapshot before;
        bool completed = false;
    };
    std::optional<ViewEdit> m_viewEdit;
};

// Where the connection picture may be: the working directory first, then beside the program,
// then the installed data folder, so that the installed program finds it from any folder.
[[nodiscard]] QStringList defaultPictureFolders();
