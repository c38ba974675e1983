#pragma once

#include "dump_text.h"
#include "gateway_link.h"
#include "main_window.h"
#include "port.h"
#include "recording_pauser.h"
#include "scripted_dialogs.h"

#include <QByteArray>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A serial line that does what the test says and remembers what was written; a gateway on it
// answers only its probe.
struct FakeLine {
    PortOpenResult openResult;
    PortConfigureResult configureResult = PortConfigureResult::Configured;
    bool writeOk = true;
    bool gatewayAnswers = true; // a gateway replies to CmdReadBit (the bus reads 1)
    int lostProbes = 0; // the first read-bit commands it loses (still applying its settings)
    QByteArray written;
    int opened = 0;
    int closed = 0;
};

// A whole data memory of varied bytes, one image for each seed.
[[nodiscard]] inline QByteArray patternMemory(int seed)
{
    QByteArray bytes(512, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * seed + 1);
    return bytes;
}

// The bytes a dump view holds, as getDumpByte reads them.
inline QByteArray memoryOf(DumpText &dump)
{
    QByteArray bytes;
    for (int n = 0; n < dump.byteCount(); ++n)
        bytes.append(static_cast<char>(dump.getDumpByte(n)));
    return bytes;
}

// What a test's window is built with besides its dialogs, its ports and its pauser.
struct TestWindowSetup {
    QStringList portNames;
    QStringList pictureFolders;
    std::function<QStringList()> listPorts = {};
    QSettings *settings = nullptr;
    // The boxes the window showed while it was built (a missing connection picture) are
    // forgotten, so that a test sees only what its own steps show; a test of the start keeps them.
    bool keepStartMessages = false;
};

// The main window as the tests build it: scripted dialogs that never block, the test's own
// ports and pauser.
[[nodiscard]] std::unique_ptr<MainWindow> makeTestWindow(ScriptedDialogs &dialogs,
                                                         PortFactory portFactory, Pauser &pauser,
                                                         const TestWindowSetup &setup);

// Every port the window opens is a scripted port on the one line.
[[nodiscard]] PortFactory fakeLinePorts(FakeLine &line);

// Shows the window and makes it the active one, as no window manager does under Xvfb; false if
// it never became active.
[[nodiscard]] bool showActive(QWidget &window);

// What the tests of the remembered settings build their windows on: a settings file of its own
// for every test function (so that no test sees what another left), scripted dialogs, one fake
// line and a folder for their files.
class StoredSettingsFixture {
protected:
    // A fresh settings file, dialogs and line for the test function now running; call it from
    // the test class's init().
    void startWithFreshSettings();
    // A window on the fixture's dialogs, line and settings, with ttyUSB0 and DEMO in its port
    // list; its connection picture is looked for in the fixture's folder.
    [[nodiscard]] std::unique_ptr<MainWindow> makeWindowOnStoredSettings();

    ScriptedDialogs m_dialogs;
    RecordingPauser m_pauser;
    FakeLine m_line;
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
};
