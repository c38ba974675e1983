#pragma once

#include "rom_code.h"

#include <map>
#include <vector>

// Which chips of a station's run are still on the probe. A chip is done once it has been
// programmed, and counts as new again only after it has left and come back. A search that
// failed part-way (a lost or garbled reply) says nothing about which chips left, so only a
// search that completed counts; and one completed search may still miss a chip (a garbled slot
// that took the other branch), so a chip is gone only when two completed searches in a row did
// not find it.
class BusPresence {
public:
    static constexpr int MissesToLeave = 2;

    // The chips a completed search found.
    void searched(const std::vector<RomCode> &found);
    [[nodiscard]] bool isDone(const RomCode &rom) const { return m_done.contains(rom); }
    void markDone(const RomCode &rom) { m_done[rom] = 0; }

private:
    std::map<RomCode, int> m_done; // each done chip with the completed searches that missed it
};

// Whether a part that fails its CRC check is on the probe: told once when it appears, again only
// after two completed searches without one, so a bad contact is said once per touch however
// many searches see it (and whatever code each misreads).
class BadPartPresence {
public:
    // A search that saw a damaged code: true when that is news.
    [[nodiscard]] bool seen();
    // A completed search that saw none.
    void searchedWithout();

private:
    bool m_present = false;
    int m_misses = 0;
};
