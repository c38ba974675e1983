#pragma once

#include "ds24b33_model.h"
#include "help_text.h"
#include "gateway_simulator.h"
#include "one_wire_bus.h"

#include <QString>
#include <QStringList>

#include <vector>

// What onewire-gateway-sim was asked to do.
struct SimOptions {
    QString linkPath; // a symbolic link to the pseudo-terminal, empty for none
    int chipCount = 2; // DS24B33 chips on the bus
    std::vector<RomCode> roms; // the ROM codes of the first chips; the rest get made-up ones
    QStringList imageFiles; // memory images of the first chips
    QString saveDir; // where the chips' memory is saved, empty for nowhere
    QString traceFile; // "-" for the standard error, empty for no trace
    SimulatorFaults faults;
    Ds24b33Options chipOptions;
    TimingModel timing = TimingModel::Instant;
    // The chips are parts touched to a production probe: none is on the bus at the start,
    // SIGUSR1 puts the next one on, SIGUSR2 lifts the one that has been on longest.
    bool hotplug = false;
};

enum class ParseOutcome {
    Run,
    ShowHelp,
    Invalid,
};

struct ParsedOptions {
    ParseOutcome outcome = ParseOutcome::Run;
    SimOptions options;
    QString text; // the help text, or what is wrong with the command line
};

// Reads the command line (the program name first, as in argv).
[[nodiscard]] ParsedOptions parseSimOptions(const QStringList &arguments);

// The ROM codes of the chips: those given, then valid made-up ones that differ from them all.
[[nodiscard]] std::vector<RomCode> chipRoms(const SimOptions &options);

// What the simulator is (the help's paragraphs), and its options in the order of --help: for
// the manual page made from them.
[[nodiscard]] QString simDescription();
[[nodiscard]] QList<OptionHelp> simOptionDescriptions();
