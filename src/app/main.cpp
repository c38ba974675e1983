#include "demo_bench.h"
#include "dialogs.h"
#include "exclusive_ports.h"
#include "main_window.h"
#include "pauser.h"
#include "port_factory.h"
#include "port_names.h"
#include "station_command_line.h"
#include "station_window.h"
#include "window_options.h"
#include "window_settings.h"
#include "window_title.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity();
    // --help and --version answer and end the program before any window opens; Qt's own
    // options (-platform, -style) were taken by QApplication already.
    // --station FILE with the command-line station's options opens the station already running.
    const StationCommandLine station = readStationCommandLine(QCoreApplication::arguments());
    if (!station.setup) {
        QCommandLineParser options;
        options.setApplicationDescription(windowDescription());
        for (const OptionHelp &option : windowOptionDescriptions())
            options.addOption(QCommandLineOption(option.names, option.help, option.valueName));
        options.process(app);
        if (options.isSet(QStringLiteral("help")))
            options.showHelp();
        if (options.isSet(QStringLiteral("version")))
            options.showVersion();
    }
    if (!station.error.isEmpty())
        std::fprintf(stderr, "ds24b33-programmer: %s (see ds24b33-cli --help)\n",
                     qPrintable(station.error));

    QtDialogs dialogs;
    PreciseSleepPauser pauser;
    // DEMO: two simulated chips on a simulated gateway, for trying the program without hardware.
    DemoBench demo;

    // The system's ports as they are now, and DEMO last: asked again whenever the list opens.
    const auto listPorts = [] {
        return systemPortNames() << QString::fromLatin1(DemoBench::PortName);
    };
    // The last port, the last folder and the recent files, in the user's configuration
    // (~/.config/ds24b33-programmer/ on Linux, the registry on Windows).
    QSettings settings(QStringLiteral("ds24b33-programmer"), QStringLiteral("ds24b33-programmer"));
    // Help ▸ Language as the user left it: the window is built in it.
    applyStoredWindowLanguage(&settings);
    // One holder per port in the program: the station's gateways are not the main window's
    // meanwhile, the DEMO bench's included.
    MainWindow window({dialogs, exclusivePortFactory(systemPortFactory({demo.namedPort()})), pauser,
                       listPorts(),
                       defaultPictureFolders(), listPorts, &settings});
    window.show();
    if (station.setup) {
        window.openStation();
        // A mistake in the options was said above; what the start itself refused (the image, a
        // database that cannot be reached) is said on the terminal too, not only in the window.
        const QString refused =
            window.stationWindow()->startFromCommandLine(*station.setup, station.error);
        if (station.error.isEmpty() && !refused.isEmpty())
            std::fprintf(stderr, "ds24b33-programmer: %s\n", qPrintable(refused));
    }
    return QApplication::exec();
}
