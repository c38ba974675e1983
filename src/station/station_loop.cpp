#include "station_loop.h"

#include "gateway_link.h"
#include "network_scan.h"

StationLoop::StationLoop(GatewayLink &link, ChipWork work, Observer observer)
    : m_link(link)
    , m_work(std::move(work))
    , m_observer(std::move(observer))
{ }

StationLoop::Look StationLoop::lookForChips(std::vector<RomCode> &present)
{
    present.clear();
    bool damagedSeen = false;
    RomCode damagedCode{};
    ScanOptions options;
    // A damaged code does not hide the good chips beside it; the search goes on.
    options.badCode = [&](const RomCode &rom) {
        if (!damagedSeen)
            damagedCode = rom;
        damagedSeen = true;
    };
    options.refuseHeldLowBus = true;
    const OperationResult result = scanNetwork(
        m_link, [&present](const RomCode &rom) { present.push_back(rom); }, {}, options);
    if (damagedSeen && m_damaged.seen() && m_observer.damagedPart)
        m_observer.damagedPart(damagedCode);
    // The gateway reports no presence pulse: an empty bus is a search whose first slots nobody
    // pulls low. That is also what one garbled slot can look like, which is why a chip is gone
    // only when two searches in a row miss it.
    const bool emptyBus = result.status == OperationStatus::TwoOnes && present.empty();
    if (result.completed() || emptyBus) {
        if (!damagedSeen)
            m_damaged.searchedWithout();
        return Look::Searched;
    }
    present.clear();
    if (m_link.lineGone())
        return Look::LineGone;
    m_link.discardInput();
    return Look::Failed;
}

StationLoop::End StationLoop::run()
{
    while (!stopAsked()) {
        std::vector<RomCode> present;
        const Look look = lookForChips(present);
        if (look == Look::LineGone)
            return End::LineGone;
        bool programmed = false;
        if (look == Look::Searched) {
            m_presence.searched(present);
            for (const RomCode &rom : present) {
                if (m_presence.isDone(rom) || stopAsked())
                    continue;
                programmed = true;
                m_presence.markDone(rom);
                if (m_observer.appeared)
                    m_observer.appeared(rom);
                const ChipDone done = m_work(rom);
                ++(done.passed ? m_passed : m_failed);
                if (done.endsStation)
                    return End::ChipWorkEnded;
            }
        }
        if (!programmed) {
            if (m_observer.waiting)
                m_observer.waiting();
            m_link.pauser().pause(PollMs);
        }
    }
    return End::Stopped;
}
