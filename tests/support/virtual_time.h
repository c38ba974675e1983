#pragma once

#include "pauser.h"
#include "sim_clock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

// Virtual time: every pause advances the clock the simulator runs on, so that a test sees the
// chip's programming time pass without waiting for it.
class VirtualTime : public Pauser {
public:
    [[nodiscard]] std::chrono::nanoseconds now() const override
    {
        return std::chrono::microseconds(nowUs);
    }
    void sleepUntil(std::chrono::nanoseconds deadline) override
    {
        nowUs = std::max(nowUs, std::chrono::ceil<std::chrono::microseconds>(deadline).count());
    }
    [[nodiscard]] SimClock clock()
    {
        return [this] { return nowUs; };
    }

    std::int64_t nowUs = 1'000'000;
};
