#include "app_config.h"
#include "demo_bench.h"
#include "dialogs.h"
#include "main_window.h"
#include "messages.h"
#include "pauser.h"
#include "port_names.h"
#include "serial_port.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ds24b33-programmer"));
    QApplication::setApplicationDisplayName(messages::ProgramName);
    QApplication::setApplicationVersion(QStringLiteral(DS24B33_VERSION));

    QtDialogs dialogs;
    PreciseSleepPauser pauser;
    // DEMO: two simulated chips on a simulated gateway, for trying the program without hardware.
    DemoBench demo;
    const PortFactory portFactory = demo.portFactory(
        [](const QString &) -> std::unique_ptr<Port> { return std::make_unique<SerialPort>(); });

    MainWindow window({dialogs, portFactory, pauser,
                       systemPortNames() << QString::fromLatin1(DemoBench::PortName),
                       defaultPictureFolders()});
    window.show();
    return QApplication::exec();
}
