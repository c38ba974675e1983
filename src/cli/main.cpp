// ds24b33-cli: the command-line programmer for scripts, service benches and production runs.
// It drives the same core as the window, so it speaks to the gateway with the same packets and
// pauses.

#include "cli_arguments.h"
#include "cli_commands.h"
#include "cli_console.h"
#include "cli_options.h"
#include "pauser.h"

#include <QCoreApplication>

namespace {

// The help or the version on the standard output; like any output the tool makes, one that
// could not be written (a full disk, a closed pipe) fails the run.
int showText(const QByteArray &text)
{
    Console console(false);
    console.data(text);
    return static_cast<int>(console.outputFailed() ? console.outputFailure() : ExitCode::Success);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ds24b33-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DS24B33_VERSION));

    const ParsedCommandLine parsed = parseCommandLine(commandLineArguments(argc, argv));
    hidePasswordsInArguments(argc, argv);
    switch (parsed.status) {
    case ParseStatus::ShowHelp:
        return showText(helpText().toUtf8());
    case ParseStatus::ShowVersion:
        return showText(QByteArrayLiteral("ds24b33-cli " DS24B33_VERSION "\n"));
    case ParseStatus::Invalid: {
        Console console(true);
        console.error(parsed.error + QStringLiteral(" (see ds24b33-cli --help)"));
        return static_cast<int>(ExitCode::Usage);
    }
    case ParseStatus::Run:
        break;
    }

    // The protocol is a long chain of 1 ms pauses; keep the system timer fine while working.
    PreciseSleepPauser::TimerResolutionScope timerResolution;
    Console console(parsed.options.quiet);
    return static_cast<int>(runCommand(parsed.options, console));
}
