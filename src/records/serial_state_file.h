#pragma once

#include "serial_source.h"

#include <QLockFile>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

// The serial numbers of one PC's runs in a JSON file: the next fresh number, the numbers given
// back and the numbers reserved for chips that may hold them, each with its ROM code:
//   {"next": 17, "free": [4, 9], "reserved": [{"number": 12, "rom": "23…", "station": "…",
//    "since": "2027-01-03T14:00:00.000Z"}]}
// (a file without "reserved" is read as one with none). The file is replaced atomically whenever
// the numbers change, and locked for the whole run: two runs sharing it would hand out the same
// numbers. Several workers of one run share one object. Without a file name the numbers live
// as long as the run.
class SerialStateFile : public SerialSource {
public:
    // `largest` is the largest number the field can hold; `station` is written beside each
    // reservation.
    SerialStateFile(QString fileName, std::uint64_t start, std::uint64_t step,
                    std::uint64_t largest, QString station);
    ~SerialStateFile() override;

    // Locks the file, reads it when it exists (it then overrides the start), and writes it back
    // at once, so that a folder that is missing or read-only is found before any chip is
    // touched. False, with the reason, when the file is held by another run, is no serial state,
    // cannot be written or has no number left for the field.
    [[nodiscard]] bool open(QString &error);

    [[nodiscard]] bool reserve(const RomCode &rom, bool renew, SerialReservation &reservation,
                               QString &error) override;
    [[nodiscard]] bool commit(const RomCode &rom, std::uint64_t number, const ChipRecord &record,
                              QString &error) override;
    [[nodiscard]] bool release(const RomCode &rom, std::uint64_t number, QString &error) override;

    [[nodiscard]] SerialListing listing() const;
    // An open reservation given back by hand: the number goes back to the pool. False, with the
    // reason, when the number is not reserved.
    [[nodiscard]] bool releaseReservation(std::uint64_t number, OpenReservation &released,
                                          QString &error);

private:
    struct Reserved {
        std::uint64_t number = 0;
        QString station;
        QString since;
    };

    [[nodiscard]] bool lock(QString &error);
    [[nodiscard]] bool load(QString &error);
    [[nodiscard]] bool save(QString &error) const;
    [[nodiscard]] bool fits(std::uint64_t number) const { return number <= m_largest; }

    mutable std::mutex m_mutex;
    QString m_fileName;
    std::optional<std::uint64_t> m_next; // none: the numbers have run out
    std::uint64_t m_step;
    std::uint64_t m_largest;
    QString m_station;
    std::set<std::uint64_t> m_free;
    std::map<QString, Reserved> m_reserved; // by ROM code (16 digits)
    std::unique_ptr<QLockFile> m_lock;
};
