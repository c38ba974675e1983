#pragma once

#include "operation_result.h"
#include "remaining_time.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>

// What the tool tells the shell when it ends.
enum class ExitCode {
    Success = 0,
    Usage = 1, // a wrong command line, or a chip the command may not touch
    Link = 2, // the port could not be opened, the gateway or the bus failed
    Mismatch = 3, // the chip does not hold what it should
    File = 4, // an image file could not be read or written
    // The production database cannot be reached, is not one of ours, or did not take a record.
    Database = 5,
    Interrupted = 130, // Ctrl+C or SIGTERM cut the work short (128 + SIGINT, as shells do)
};

// What a line says of the outcome, shown in colour on a terminal: green for a pass, red for a
// failure or an error, yellow for a warning.
enum class Tone { Plain, Good, Bad, Warning };

// Whether a stream shows colour: only on a terminal, and never when NO_COLOR is set to
// anything but an empty value (the common convention of command-line tools).
[[nodiscard]] bool colourWanted(bool isTerminal, const QByteArray &noColor);
// The text between the terminal's colour codes for the tone (as it is when not `enabled`).
[[nodiscard]] QString painted(const QString &text, Tone tone, bool enabled);

// How long something took, as a final line says it: one decimal below a minute ("3.6 s"), whole
// minutes and seconds from there ("1 min 12 s").
[[nodiscard]] QString durationText(std::chrono::milliseconds duration);
// The time a progress bar still expects, in whole seconds ("12 s left", "1 min 12 s left").
[[nodiscard]] QString timeLeftText(std::chrono::seconds left);

// The tool's three kinds of output: data on the standard output (ROM codes, a dump), reports
// on the standard output (silenced by -q), and errors, warnings and the progress bar on the
// standard error, so that `read -` can be piped without anything but the dump in it.
class Console {
public:
    // `gateway`: several gateways work at once, and every line of this one starts with its port
    // (no progress bar then).
    explicit Console(bool quiet, const QString &gateway = {});
    ~Console();
    Console(const Console &) = delete;
    Console &operator=(const Console &) = delete;

    void data(const QByteArray &utf8);
    void dataLine(const QString &line, Tone tone = Tone::Plain);
    void report(const QString &line, Tone tone = Tone::Plain);
    // One line, "ds24b33-cli: " and the text; further lines (a list) follow as given.
    void error(const QString &text, const QStringList &details = {});
    void warning(const QString &text);
    // A line on the standard error that is neither the outcome nor a warning (a retry);
    // silenced by -q.
    void note(const QString &text);
    // A line for the person at the terminal, on the standard error where the progress bar is:
    // only when the bar would be drawn (a terminal, no -q), so scripts never see it.
    void aside(const QString &text);
    // The terminal bell, when the standard error is a terminal.
    void bell();

    // The last report or error, as the log records it ("the message shown"); a report counts
    // even when -q silenced it.
    [[nodiscard]] const QString &lastMessage() const { return m_lastMessage; }

    // Whether every write to the standard output, and its flush, succeeded: a full disk or a
    // closed pipe must not pass for a listing that was written. The reason is the system's.
    [[nodiscard]] bool outputFailed() const { return !m_outputError.isEmpty(); }
    [[nodiscard]] const QString &outputError() const { return m_outputError; }
    // Says that the standard output could not be written, and why; the run then ends in
    // ExitCode::File, which this returns.
    [[nodiscard]] ExitCode outputFailure();

    // A progress bar for one phase of an operation; drawn only when the standard error is a
    // terminal and -q was not given. The bar is cleared before any other output. Beside it the
    // time the phase still needs, once a part of it is done (with pages: once its first page).
    [[nodiscard]] ProgressCallback progress(const QString &label);
    // The chip's page (1 to pages) the bar's phase is at, shown beside it from the next
    // position on; 0: none.
    void progressPage(int page, int pages);
    void endProgress();

private:
    void drawProgress(int percent);
    [[nodiscard]] QString progressDetail() const;
    void putLine(const QString &text, const QStringList &details, Tone tone);
    void putOutput(const QByteArray &bytes);

    bool m_quiet = false;
    QString m_linePrefix;
    bool m_barEnabled = false;
    bool m_outputColour = false;
    bool m_errorColour = false;
    bool m_barShown = false;
    QString m_label;
    int m_page = 0;
    int m_firstPage = 0; // the page the bar started at
    int m_recordedPage = 0; // the page at which the time was last taken
    int m_pages = 0;
    RemainingTime m_remaining;
    QString m_drawn; // the bar's line as the terminal shows it

    QString m_lastMessage;
    QString m_outputError;
};
