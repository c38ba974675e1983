#pragma once

#include "chip_record.h"
#include "rom_code.h"

#include <QString>

#include <cstdint>

// A serial number reserved for one chip.
struct SerialReservation {
    std::uint64_t number = 0;
    // Taken now from the counter or the pool; false when the chip had it already (a chip that
    // passed before, or one whose earlier run may have left it in the chip).
    bool fresh = true;
};

// Where the serial numbers of a production run come from. A number is bound to the chip's ROM
// code: it is reserved for the chip before any page is written, used when the chip passes, and
// given back only when the chip failed before the page holding it was copied. A chip that may
// hold its number (it failed, or the run died, after that page) keeps it reserved: it gets it
// again when it is written again, and no other chip ever gets it.
class SerialSource {
public:
    virtual ~SerialSource() = default;

    // The chip's number: the one bound to its ROM code or, with `renew` or for a chip not seen
    // before, a fresh one. False, with the reason, when none can be reserved.
    [[nodiscard]] virtual bool reserve(const RomCode &rom, bool renew,
                                       SerialReservation &reservation, QString &error) = 0;
    // The chip passed with this number: it is used, for good, and the chip's record is kept
    // with it where the source keeps records.
    [[nodiscard]] virtual bool commit(const RomCode &rom, std::uint64_t number,
                                      const ChipRecord &record, QString &error) = 0;
    // The chip failed before the number could reach it: the number goes back to the pool.
    [[nodiscard]] virtual bool release(const RomCode &rom, std::uint64_t number,
                                       QString &error) = 0;
};

// An open reservation as the listing of the serials shows it.
struct OpenReservation {
    std::uint64_t number = 0;
    QString rom; // 16 hexadecimal digits
    QString station;
    QString since; // ISO 8601, UTC
};

// The state of the serial numbers: what a fresh number would be, those back in the pool, and
// the reservations of chips that may hold theirs.
struct SerialListing {
    std::optional<std::uint64_t> next; // none: the counter has run out (or was never started)
    bool started = true;
    QList<std::uint64_t> pool;
    QList<OpenReservation> reservations;
};
