#include "demo_bench.h"
#include "dialogs.h"
#include "main_window.h"
#include "pauser.h"
#include "port_names.h"
#include "serial_port.h"
#include "window_title.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity();

    QtDialogs dialogs;
    PreciseSleepPauser pauser;
    // DEMO: two simulated chips on a simulated gateway, for trying the program without hardware.
    DemoBench demo;
    const PortFactory portFactory = demo.portFactory(
        [](const QString &) -> std::unique_ptr<Port> { return std::make_unique<SerialPort>(); });

    // The system's ports as they are now, and DEMO last: asked again whenever the list opens.
    const auto listPorts = [] {
        return systemPortNames() << QString::fromLatin1(DemoBench::PortName);
    };
    MainWindow window(
        {dialogs, portFactory, pauser, listPorts(), defaultPictureFolders(), listPorts});
    window.show();
    return QApplication::exec();
}
