#pragma once

#include "command_mode.h"
#include "frame_pacer.h"
#include "gateway_link.h"
#include "remaining_time.h"
#include "rom_code.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class Dialogs;
class DumpView;
class ProgressWindow;
class QWidget;
class TabDocuments;
class WindowSettings;
struct TranslatableText;
struct MainWindowControls;

// The window's work with the device: the link to the gateway and its connection, the scan and
// the chip the commands address, the five operations on the chip and the comparison, each run
// with the progress window up, the windows painting inside the protocol's pauses and the user's
// input held off until it ends. The bytes come from and go to the current tab's documents.
class WindowDevice : public QObject {
    Q_OBJECT

public:
    // How the detailed progress window (Device ▸ Detailed Progress) tells an operation.
    struct ProgressWords {
        enum class Unit {
            None, // the bar alone
            Pages, // page N of 16
            ScratchpadBytes, // byte N of 32
        };
        QString operation{}; // "Writing Data Memory from Page 2"
        Unit unit = Unit::None;
        // Stops at a page boundary when the user asks (Read and Write Data Memory, compare).
        bool cancellable = false;
        // What the status line says after Cancel (a write says how far it got instead).
        QString cancelledText{};
    };

    // window: the main window, whose controls show the connection and the chips found and
    // whose busy state holds off every other command while an operation runs.
    WindowDevice(QWidget &window, const MainWindowControls &controls, Dialogs &dialogs,
                 WindowSettings &settings, TabDocuments &documents, PortFactory portFactory,
                 Pauser &pauser);
    ~WindowDevice() override;

    [[nodiscard]] GatewayLink &link() { return m_link; }
    [[nodiscard]] const GatewayLink &link() const { return m_link; }
    // The chip every command addresses: all zeros until Select ROM.
    [[nodiscard]] const RomCode &selectedRom() const { return m_selectedRom; }
    // Makes the chip the one every command addresses, as Select ROM does with a row of the list.
    void setSelectedRom(const RomCode &rom);
    // The number of devices the last scan listed.
    [[nodiscard]] int foundCount() const { return m_foundCount; }
    // The progress window of the running operation, if any.
    [[nodiscard]] ProgressWindow *progressWindow() const { return m_progress.get(); }
    // The buttons of the commands that need a gateway, and Connect's own, as the link is now.
    void setConnectedButtons(bool connected);

    // The progress window for work of the window's own (reading or writing a file): shown,
    // moved once per frame, and taken down.
    void showProgress();
    void showFileProgress(int percent);
    void hideProgress();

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
    // Reads the selected chip's data memory as Read Data Memory does, but into a comparison:
    // the current tab's bytes that differ are marked.
    void compareWithChip();

signals:
    // A comparison read the whole chip: its bytes, for the list of differences.
    void comparedWithChip(DumpView *view, const QByteArray &chip);

private:
    // How the commands run, as the Device menu's ticks are now; a job's phases are told to the
    // detailed progress window.
    [[nodiscard]] CommandMode commandMode();
    void
    runDeviceOperation(const std::function<CommandMode::Outcome(const DeviceContext &)> &operation,
                       const QString &completionText, const ProgressWords &words);
    // The same, with a completion text made once the operation has run.
    void
    runDeviceOperation(const std::function<CommandMode::Outcome(const DeviceContext &)> &operation,
                       const std::function<QString()> &completionText, const ProgressWords &words);
    // Runs an operation with the progress window up, the window painting inside its pauses and
    // the user's input discarded (but for the detailed window's Cancel), then shows how it
    // ended.
    void runOperation(const std::function<CommandMode::Outcome()> &operation,
                      const std::function<QString()> &completionText, const ProgressWords &words);
    void finishOperation(const CommandMode::Outcome &outcome, const QString &completionText);
    // The progress window of a device operation: the described one, or the detailed one when
    // Device ▸ Detailed Progress is on, above the tabs.
    void showDeviceProgress(const ProgressWords &words);
    // The operation's bar moved: the position, and in the detailed window where it is and the
    // time left.
    void showOperationProgress(int percent);
    // The words of the current tab's operation.
    [[nodiscard]] ProgressWords tabWords(const TranslatableText &operation,
                                         ProgressWords::Unit unit,
                                         const QString &cancelledText = {}) const;
    // Brings the progress window up to date and lets every window paint.
    void paintWindows();
    // Answers the requests waiting, between two paints.
    static void serveRequests();

    QWidget &m_window;
    const MainWindowControls &m_ui;
    Dialogs &m_dialogs;
    WindowSettings &m_settings;
    TabDocuments &m_documents;
    RomCode m_selectedRom{};
    int m_foundCount = 0;
    // What the running operation learnt of its failure beyond its result (a port that echoes),
    // said under it.
    QString m_failureNote;
    // The link's pauser: the windows paint inside the protocol's pauses.
    FramePacer m_pacer;
    GatewayLink m_link;
    std::unique_ptr<ProgressWindow> m_progress;
    // The running operation's progress as the detailed window tells it.
    ProgressWords::Unit m_progressUnit = ProgressWords::Unit::None;
    std::optional<JobPhase> m_jobPhase; // a job of the engine's phase; nothing for the others
    RemainingTime m_remaining;
    int m_lastPercent = 0;
    // Cancel was pressed in the detailed progress window: the operation stops at the next page
    // boundary.
    bool m_cancelRequested = false;
    QString m_cancelledText;
};
