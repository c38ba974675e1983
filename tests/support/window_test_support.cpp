/*
 * Builds main windows on scripted dialogs and ports that all report to one shared fake line. The
 * fixture renews its dialogs, line and settings for a test function, then hands them to the
 * window, which has to be gone before they are replaced or destroyed.
 */
#include "window_test_support.h"

#include "scripted_port.h"

#include <QTest>

std::unique_ptr<MainWindow> makeTestWindow(ScriptedDialogs &dialogs, PortFactory portFactory,
                                           Pauser &pauser, const TestWindowSetup &setup)
{
    auto window = std::make_unique<MainWindow>(
        MainWindow::Environment{dialogs, std::move(portFactory), pauser, setup.portNames,
                                setup.pictureFolders, setup.listPorts, setup.settings});
    if (!setup.keepStartMessages)
        dialogs.shown.clear();
    return window;
}

PortFactory fakeLinePorts(FakeLine &line)
{
    // Every call makes a new port, but the line is captured by reference and must outlive the
    // factory and its ports.
    return [&line](const QString &) -> std::unique_ptr<Port> {
        auto port = std::make_unique<ScriptedPort>();
        port->hooks.open = [&line](const QString &) {
            if (line.openResult.ok())
                ++line.opened;
            return line.openResult;
        };
        port->hooks.configure = [&line] { return line.configureResult; };
        port->hooks.write = [&line](const QByteArray &bytes) {
            // Recorded before the outcome is decided, so packets whose write fails are kept too.
            line.written += bytes;
            return line.writeOk ? ScriptedPort::Delivery::Send : ScriptedPort::Delivery::Fail;
        };
        port->hooks.closed = [&line] { ++line.closed; };
        port->setResponder([&line](const QByteArray &packet) {
            // The count drops only for a probe the gateway would answer: with lostProbes at 2, the
            // first two get nothing and the third gets 0xFF. Failed writes never reach this
            // responder.
            if (line.gatewayAnswers && packet == QByteArray(1, '\x64') && line.lostProbes-- <= 0)
                return QByteArray(1, '\xFF');
            return QByteArray();
        });
        return port;
    };
}

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void StoredSettingsFixture::startWithFreshSettings()
{
    // The pauser is not renewed, so its clock and recorded waits carry over.
    m_dialogs = ScriptedDialogs();
    m_line = FakeLine();
    m_settings = std::make_unique<QSettings>(
        m_dir.filePath(QStringLiteral("settings-%1.ini").arg(QTest::currentTestFunction())),
        QSettings::IniFormat);
    // Rows of one data-driven test function share a file name, so values left by an earlier row
    // must go.
    m_settings->clear();
}

std::unique_ptr<MainWindow> StoredSettingsFixture::makeWindowOnStoredSettings()
{
    return makeTestWindow(m_dialogs, fakeLinePorts(m_line), m_pauser,
                          {{QStringLiteral("ttyUSB0"), QStringLiteral("DEMO")},
                           {m_dir.path()},
                           {},
                           m_settings.get()});
}
