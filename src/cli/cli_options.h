#pragma once

#include "chip_fields.h"
#include "layout.h"
#include "programming_job.h"
#include "rom_code.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

enum class CliCommand {
    Ports,
    Scan,
    Read,
    Write,
    Verify,
    Station, // write one chip after another as they come onto the bus
    Doctor, // what stands between a port and a programmed chip
    Serials, // the serial numbers of --db or --serial-state; release one
    Report, // what a line produced, from --db or logs
    Decode, // a file or a chip's memory as the named fields of a layout
};

// How report writes what it found.
enum class ReportFormat {
    Text,
    Csv,
    Html,
};

// The form of an image file: by its name (Intel HEX when it ends in "hex", raw binary
// otherwise), or as --format says whatever the name.
enum class FileFormat {
    ByName,
    IntelHex,
    RawBinary,
};

// What the command line asks for, checked: every field a command needs is there, and nothing
// that does not apply to it was given.
struct CliOptions {
    CliCommand command = CliCommand::Ports;
    QString port; // the first of the ports
    // -p given more than once, or as a list (A,B,C): gateways worked on at once.
    QStringList ports;
    std::optional<RomCode> rom; // -r: the chip to use; without it, the only one on the bus
    QString file; // read/write/verify; "-" is the standard output (read) or input
    FileFormat format = FileFormat::ByName;
    // write/verify: the value of every byte the file does not cover; without it those bytes
    // are left as the chip has them (write) and not compared (verify).
    std::optional<std::uint8_t> fill;
    QString logFile; // --log: one JSON line per chip and command is appended here
    // How each chip's job runs: the pace (--pace), the retries (--retries), whether reads are
    // confirmed (--single-read: not), and of a write all pages (--all-pages) and the read-back
    // (--no-verify: none).
    JobSettings job;

    static constexpr int MaxRetries = 100;
    bool quiet = false;
    bool force = false; // work on a chip whose family code is not a DS24B33's
    bool allChips = false; // write: every chip on the bus
    // write: read the chip and list what would change, write nothing.
    bool dryRun = false;
    // write: what each chip gets of its own (--serial, --rom-at, --date-at, --crc16-at), and
    // where the serial numbers come from.
    ChipFieldLayout chipFields;
    std::uint64_t serialStart = 1;
    std::uint64_t serialStep = 1;
    QString serialState;
    // write, station: the production records and serial numbers in a database (a file for
    // SQLite, or postgresql://user@host[:port]/dbname), and who and what the chips are for.
    QString database;
    bool newSerial = false; // a fresh serial even for a chip that has one
    QString station; // empty: the host name and the port
    QString operatorName;
    QString lot;
    // serials: nothing, or "release" and a number; report: the logs to read.
    QStringList arguments;
    ReportFormat reportFormat = ReportFormat::Text;
    QDateTime since; // report: from (inclusive), to (exclusive); invalid: no bound
    QDateTime until;
    // --layout: the file naming the fields of the memory, read (into `layout`) with the command
    // line, so that a layout that is refused stops it.
    // Its production fields are the chip's fields of write and station.
    QString layoutFile;
    std::shared_ptr<const Layout> layout;
    QStringList settings; // write, station: --set NAME=VALUE, in the order given
    bool decodeJson = false; // decode --format json
};

enum class ParseStatus {
    Run,
    ShowHelp,
    ShowVersion,
    Invalid,
};

struct ParsedCommandLine {
    ParseStatus status = ParseStatus::Run;
    CliOptions options;
    QString error; // Invalid: what is wrong, as one line
};

// Reads the arguments (the program name first, as in argv). Options may stand before or after
// the command.
[[nodiscard]] ParsedCommandLine parseCommandLine(const QStringList &arguments);

// The text of --help.
[[nodiscard]] QString helpText();

// The option table and the command list as the help lists them, for what is made from them
// (the manual page, the shell's completion).
struct OptionDescription {
    QStringList names; // the letter first, when there is one ("p", "port")
    QString valueName; // empty for a switch
    // As --help says it, the commands it applies to in front when they are fewer than those
    // that work on chips. Empty: it shares the help of the option before it.
    QString help;
    QStringList commands; // the commands it applies to; empty: every one
};
struct CommandDescription {
    QString name;
    QString argument; // "FILE", or empty
    QString help;
};
[[nodiscard]] QList<OptionDescription> optionDescriptions(); // in --help order
[[nodiscard]] QList<CommandDescription> commandDescriptions();
// Every word --format takes, for one command or another: ihex raw (files), json text (decode),
// csv html (report).
[[nodiscard]] QStringList formatChoices();
