#pragma once

#include "dialogs.h"
#include "main_window_controls.h"
#include "refocusing_dialogs.h"
#include "tab_documents.h"
#include "window_device.h"
#include "window_language.h"
#include "window_placement.h"
#include "window_settings.h"

#include <QMainWindow>

#include <functional>

class BenchTools;
class QScrollArea;
class WideRows;
class QSettings;
class ProgressWindow;
class StructureWindow;

// The main window: the connection, the ROM list, the operation buttons and fields, three tabs
// of dump views, and the status line. It lays out the controls, makes the menus, and gives
// every text in the language in force; the work is done by the parts it owns: the tabs as
// documents (files, edits, undo, the questions before work is lost), the device work
// (connection, scan, operations, comparison) and the fitting to the screen.
class StationWindow;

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

    using TabViews = ::TabViews;
    static constexpr int TabCount = TabDocuments::TabCount;
    // A tab's caption ("Page 1" for the first), in the language in force.
    [[nodiscard]] static QString tabName(int index) { return TabDocuments::tabName(index); }

    // File ▸ Production Station…: the station's window, made on first use.
    void openStation();
    [[nodiscard]] StationWindow *stationWindow() const { return m_station.get(); }

    // The parts the window is made of.
    [[nodiscard]] TabDocuments &documents() { return m_documents; }
    [[nodiscard]] WindowDevice &device() { return m_device; }
    [[nodiscard]] StructureWindow &structure() { return *m_structure; }
    [[nodiscard]] BenchTools &benchTools() { return *m_bench; }
    [[nodiscard]] WideRows &wideRows() { return *m_wideRows; }

    // The window's controls, for tests that drive them as a user would.
    [[nodiscard]] const MainWindowControls &controls() const { return m_ui; }
    [[nodiscard]] const WindowSettings &settings() const { return m_settings; }

    // Shorthands for the parts' state, for tests and benchmarks.
    [[nodiscard]] const RomCode &selectedRom() const { return m_device.selectedRom(); }
    void setSelectedRom(const RomCode &rom) { m_device.setSelectedRom(rom); }
    [[nodiscard]] int foundCount() const { return m_device.foundCount(); }
    [[nodiscard]] GatewayLink &link() { return m_device.link(); }
    [[nodiscard]] ProgressWindow *progressWindow() const { return m_device.progressWindow(); }
    [[nodiscard]] TabViews &tab(int index) { return m_documents.tab(index); }
    [[nodiscard]] TabViews &currentTab() { return m_documents.currentTab(); }
    [[nodiscard]] DumpView *activeView() const { return m_documents.activeView(); }
    [[nodiscard]] bool tabChanged(int index) { return m_documents.tabChanged(index); }
    void fitToScreen(const QRect &available, const QSize &frameMargins)
    {
        m_screenFit.fitToScreen(available, frameMargins);
    }
    [[nodiscard]] QScrollArea *layoutScrollArea() const { return m_screenFit.layoutScrollArea(); }

public slots:
    void exitProgram();
    void showAbout();
    // Help ▸ Diagnose Connection…, on the port the window shows.
    void showDiagnosis();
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
    void buildEditMenu();
    void buildDeviceMenu();
    void buildRecentFilesMenu();
    // Find, Checksum and the comparisons on the Edit menu; View ▸ 16 Bytes per Row.
    void buildBenchMenus();
    // "Undo" or "Redo" with the name of the step it would take back or make again.
    [[nodiscard]] static QString stepCommandText(const QString &prefix, const QString &step);
    void connectControls();
    void restoreSettings();
    void updateRecentFilesMenu();
    void loadConnectionPicture();

    Environment m_env;
    // Every box and file dialog of the window, the focus handed back after each.
    RefocusingDialogs m_dialogs;
    MainWindowControls m_ui;
    WindowSettings m_settings;
    TabDocuments m_documents;
    WindowDevice m_device;
    ScreenFit m_screenFit;
    StructureWindow *m_structure = nullptr; // a child window, owned by this one
    std::unique_ptr<StationWindow> m_station;
    BenchTools *m_bench = nullptr;
    WideRows *m_wideRows = nullptr;
};

// Where the connection picture may be: the working directory first, then beside the program,
// then the installed data folder, so that the installed program finds it from any folder.
[[nodiscard]] QStringList defaultPictureFolders();
