#pragma once

#include "station_setup.h"

#include <QString>
#include <QStringList>

#include <optional>

// ds24b33-programmer --station FILE with the command-line station's options: the set-up of a
// station that opens already running. The options are read by the command-line tool's own
// parser, so a mistake is told in the same words.
struct StationCommandLine {
    // Not given: the window opens as usual.
    std::optional<StationSetup> setup;
    QString error; // a mistake in the options, as one line
};

// `arguments` as the program got them, its name first (Qt's own options already taken).
[[nodiscard]] StationCommandLine readStationCommandLine(const QStringList &arguments);
