// The station window on real gateways, for bench/station_touch.py: it starts the station on the
// ports given, the operator's name answered at once, and prints a line the moment a tile shows
// its verdict ("PASS <ROM>", "FAIL <ROM>"), and "waiting for a chip" once every gateway is
// connected. Offscreen; ends when the standard input closes. With STATION_PICTURE=FILE.png it
// saves the window as it shows each verdict. With STATION_DATABASE=FILE (and STATION_LOG=FILE)
// it keeps production records as a line does: a serial number per chip at 0x10 from that
// SQLite database, each chip's record in it and its line in the log.
// Usage: station_window_probe IMAGE standard|fast PORT...

#include "dialogs.h"
#include "exclusive_ports.h"
#include "port_factory.h"
#include "station_controller.h"
#include "station_tile.h"
#include "station_window.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

// Every question answered at once: the operator and the lot have names, the rest is never asked.
class AnsweringDialogs : public Dialogs {
public:
    void message(const QString &text, const QString &) override
    {
        std::fprintf(stderr, "station_window_probe: %s\n", qPrintable(text));
    }
    bool confirmOverwrite(QWidget *, const QString &) override { return false; }
    bool confirmReplace(QWidget *, const QString &) override { return false; }
    QString openFileName(QWidget *, const QStringList &, const QString &) override { return {}; }
    SaveChoice saveFileName(QWidget *, const QStringList &, const QString &) override
    {
        return {};
    }
    bool confirm(QWidget *, const QString &) override { return true; }
    UnsavedAnswer askUnsaved(QWidget *, const QString &) override
    {
        return UnsavedAnswer::Discard;
    }
    std::optional<QString> askText(QWidget *, const QString &, const QString &,
                                   const QString &) override
    {
        return QStringLiteral("bench");
    }
};

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: station_window_probe IMAGE standard|fast PORT...\n", stderr);
        return 2;
    }
    AnsweringDialogs dialogs;
    StationWindow window(exclusivePortFactory(systemPortFactory({})), dialogs, nullptr);
    StationSetup setup;
    setup.imageFile = arguments[1];
    setup.pace = arguments[2] == QLatin1String("fast") ? Pace::Fast : Pace::Standard;
    setup.ports = arguments.mid(3);
    setup.lot = QStringLiteral("bench");
    setup.sound = false;
    setup.database = qEnvironmentVariable("STATION_DATABASE");
    setup.logFile = qEnvironmentVariable("STATION_LOG");
    if (!setup.database.isEmpty()) {
        setup.serialOn = true;
        setup.serialAddress = 0x10;
        setup.serialLength = 4;
    }
    int connected = 0;
    // Connected after the window's own slot: when this runs, the tile shows the verdict.
    QObject::connect(&window.controller(), &StationController::reported, &app,
                     [&](const StationEvent &event) {
                         if (event.kind == StationEvent::Kind::Connected
                             && ++connected == setup.ports.size())
                             say(QStringLiteral("waiting for a chip"));
                         if (event.kind != StationEvent::Kind::Verdict)
                             return;
                         StationTile &tile = *window.tiles()[event.gateway];
                         tile.repaint();
                         say(QStringLiteral("%1 %2").arg(tile.verdictText(),
                                                          romLabel(event.rom)));
                         // A picture of the window as it shows the verdict, when asked for.
                         if (const QString picture = qEnvironmentVariable("STATION_PICTURE");
                             !picture.isEmpty())
                             window.grab().save(picture);
                     });
    window.show();
    if (!window.start(setup)) {
        std::fprintf(stderr, "station_window_probe: %s\n", qPrintable(window.problemText()));
        return 1;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) <= 0) {
            window.stop();
            input.setEnabled(false);
        }
    });
    QObject::connect(&window.controller(), &StationController::finished, &app,
                     &QApplication::quit);
    return QApplication::exec();
}
