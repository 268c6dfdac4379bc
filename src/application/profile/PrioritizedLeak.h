#pragma once

#include "domain/leak/Leak.h"

namespace oxa {

// One leak with its priority score; larger means more urgent. Lists of these arrive in
// priority order.
struct PrioritizedLeak {
    Leak leak;
    double priorityScore = 0;

    PrioritizedLeak(Leak leak, double priorityScore) : leak(std::move(leak)), priorityScore(priorityScore) {}

    friend bool operator==(const PrioritizedLeak&, const PrioritizedLeak&) = default;
};

} // namespace oxa
