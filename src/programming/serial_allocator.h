#pragma once

#include <QString>

#include <cstdint>
#include <mutex>
#include <set>

// Hands out serial numbers to the chips of a production run, from any number of workers at
// once: start, start + step, … A number is used for good only by a chip that passed; a chip that
// failed gives its number back, and it is the next one handed out. With a state file the run
// remembers, across runs, the next number and the numbers given back; the file is replaced
// atomically whenever the numbers change, and lists the numbers in use by chips still being
// programmed among those given back, so that a run that is killed loses none.
class SerialAllocator {
public:
    SerialAllocator(std::uint64_t start, std::uint64_t step, QString stateFile = {});

    // Reads the state file when there is one (it then overrides the start); false, with the
    // reason, when it exists but cannot be read or is not a state file.
    [[nodiscard]] bool load(QString &error);

    // The next number: the smallest given back, or a fresh one. False (the reason in error)
    // when the state file cannot be written.
    [[nodiscard]] bool take(std::uint64_t &number, QString &error);
    // The chip with this number passed: the number is used.
    [[nodiscard]] bool commit(std::uint64_t number, QString &error);
    // The chip with this number failed: the number is free again.
    [[nodiscard]] bool giveBack(std::uint64_t number, QString &error);

    // The number a fresh take() would give after the ones given back.
    [[nodiscard]] std::uint64_t nextFresh() const;
    [[nodiscard]] std::set<std::uint64_t> givenBack() const;

private:
    [[nodiscard]] bool save(QString &error) const;

    mutable std::mutex m_mutex;
    std::uint64_t m_next;
    std::uint64_t m_step;
    QString m_stateFile;
    std::set<std::uint64_t> m_free;
    std::set<std::uint64_t> m_inUse; // taken, neither committed nor given back
};
