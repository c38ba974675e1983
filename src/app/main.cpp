#include "demo_bench.h"
#include "dialogs.h"
#include "main_window.h"
#include "pauser.h"
#include "port_factory.h"
#include "port_names.h"
#include "window_options.h"
#include "window_settings.h"
#include "window_title.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setApplicationIdentity();
    // --help and --version answer and end the program before any window opens; Qt's own
    // options (-platform, -style) were taken by QApplication already.
    QCommandLineParser options;
    options.setApplicationDescription(windowDescription());
    for (const OptionHelp &option : windowOptionDescriptions())
        options.addOption(QCommandLineOption(option.names, option.help, option.valueName));
    options.process(app);
    if (options.isSet(QStringLiteral("help")))
        options.showHelp();
    if (options.isSet(QStringLiteral("version")))
        options.showVersion();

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
    MainWindow window({dialogs, systemPortFactory({demo.namedPort()}), pauser, listPorts(),
                       defaultPictureFolders(), listPorts, &settings});
    window.show();
    return QApplication::exec();
}
