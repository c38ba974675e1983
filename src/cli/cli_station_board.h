#pragma once

#include "cli_console.h"
#include "rom_code.h"

#include <QString>

// What a production station shows: each chip's verdict in letters large enough to read from a
// metre away, with its ROM code and the running count; the terminal bell on a failure.
class StationBoard {
public:
    explicit StationBoard(Console &console)
        : m_console(console)
    { }

    void waiting();
    void verdict(const RomCode &rom, bool passed);
    // The count of the run, and how long it ran (as durationText says it).
    void summary(const QString &duration);
    [[nodiscard]] int passed() const { return m_passed; }
    [[nodiscard]] int failed() const { return m_failed; }

private:
    Console &m_console;
    int m_passed = 0;
    int m_failed = 0;
    bool m_waitingShown = false;
};

// The word in block letters, five lines (PASS and FAIL only).
[[nodiscard]] QStringList bigWord(const QString &word);
