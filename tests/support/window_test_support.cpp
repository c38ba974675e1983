#include "window_test_support.h"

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
    return [&line](const QString &) -> std::unique_ptr<Port> {
        return std::make_unique<FakePort>(line);
    };
}

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
