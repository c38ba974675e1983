/*
 * Counts in a row the completed searches that missed a done chip, or that saw no damaged code. A
 * sighting sets the count back to 0, and the second miss ends the presence.
 */
#include "bus_presence.h"

#include <algorithm>
#include <utility>

void BusPresence::searched(const std::vector<RomCode> &found)
{
    for (auto it = m_done.begin(); it != m_done.end();) {
        if (std::find(found.begin(), found.end(), it->first) != found.end()) {
            it->second = 0;
            ++it;
        } else if (++it->second >= MissesToLeave) {
            // erase() hands back the next entry, as the erased one's iterator is no longer valid.
            it = m_done.erase(it);
        } else {
            ++it;
        }
    }
}

bool BadPartPresence::seen()
{
    m_misses = 0;
    return !std::exchange(m_present, true);
}

void BadPartPresence::searchedWithout()
{
    if (m_present && ++m_misses >= BusPresence::MissesToLeave)
        m_present = false;
}
