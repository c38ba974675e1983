#pragma once

class AboutBox;
class DiagnoseDialog;
class PortCombo;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTabWidget;

// Every control of the main window, kept together as a form keeps its controls: the window's
// build functions make them, its retranslate gives them their texts, and the window alone changes
// them. The dump views belong to the tabs (MainWindow::TabViews).
struct MainWindowControls {
    QFrame *controlPanel = nullptr;
    QPushButton *connectButton = nullptr;
    QPushButton *disconnectButton = nullptr;
    PortCombo *portCombo = nullptr;
    QLabel *connectionPicture = nullptr;
    QPushButton *scanButton = nullptr;
    QLineEdit *chipNameEdit = nullptr;
    QLabel *foundLabel = nullptr;
    QLineEdit *foundEdit = nullptr;
    QLabel *selectedLabel = nullptr;
    QLineEdit *selectedRomEdit = nullptr;
    QPushButton *readDataMemoryButton = nullptr;
    QPushButton *writeDataMemoryButton = nullptr;
    QPushButton *readScratchpadButton = nullptr;
    QPushButton *writeScratchpadButton = nullptr;
    QPushButton *copyScratchpadButton = nullptr;
    QLabel *ta1Label = nullptr;
    QLineEdit *ta1Edit = nullptr;
    QLabel *ta2Label = nullptr;
    QLineEdit *ta2Edit = nullptr;
    QLabel *esLabel = nullptr;
    QLineEdit *esEdit = nullptr;
    QLabel *testLabel = nullptr;
    QLineEdit *testEdit = nullptr;
    QTableWidget *romList = nullptr;
    QTabWidget *tabWidget = nullptr;
    QFrame *statusPanel = nullptr;
    QLabel *statusLine = nullptr;
    QMenu *fileMenu = nullptr;
    QAction *openAction = nullptr;
    QAction *saveAction = nullptr;
    QAction *saveAsAction = nullptr;
    QAction *stationAction = nullptr; // the production station's window
    QAction *exitAction = nullptr;
    QMenu *recentFilesMenu = nullptr;
    QMenu *editMenu = nullptr;
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    QAction *cutAction = nullptr;
    QAction *copyAction = nullptr;
    QAction *pasteAction = nullptr;
    QAction *selectAllAction = nullptr;
    QAction *fillAction = nullptr;
    QAction *goToAction = nullptr;
    QAction *findAction = nullptr;
    QAction *findNextAction = nullptr;
    QAction *findPreviousAction = nullptr;
    QAction *checksumAction = nullptr;
    QMenu *compareTabMenu = nullptr; // the other tabs, and a file
    QList<QAction *> compareTabActions; // one per tab; the current tab's is hidden
    QAction *compareFileAction = nullptr;
    QAction *nextDifferenceAction = nullptr;
    QAction *previousDifferenceAction = nullptr;
    QMenu *viewMenu = nullptr;
    QAction *wideRowsAction = nullptr; // checkable; remembered
    QMenu *deviceMenu = nullptr;
    QAction *compareAction = nullptr;
    QAction *fastPaceAction = nullptr; // checkable; remembered
    QAction *noisyLineAction = nullptr; // checkable; remembered
    QAction *detailedProgressAction = nullptr; // checkable; remembered
    QMenu *helpMenu = nullptr;
    QAction *aboutAction = nullptr;
    QAction *diagnoseAction = nullptr; // Help ▸ Diagnose Connection…
    // Help ▸ Language: three exclusive choices, remembered.
    QMenu *languageMenu = nullptr;
    QAction *asDescribedAction = nullptr;
    QAction *englishAction = nullptr;
    QAction *russianAction = nullptr;
    QMenu *romListMenu = nullptr;
    QAction *selectRomAction = nullptr;
    // Made again in the language in force when the language changes.
    AboutBox *aboutBox = nullptr;
    DiagnoseDialog *diagnoseDialog = nullptr;
};
