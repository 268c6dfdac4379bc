#pragma once

#include "application/leakmetric/DecodedStackPositionBucket.h"
#include "application/leakmetric/TournamentEligibilityGate.h"
#include "domain/hand/Position.h"
#include "domain/leak/LeakSpec.h"

#include <optional>
#include <vector>

namespace oxa {

// The metric configuration keys the tournament preflop metrics read, decoded once. An absent
// configuration reads like one with every key absent.
struct TournamentMetricConfig {
    double minHeroStackBB = 0;                                                   // inclusive; 0 when absent
    double maxHeroStackBB = 0;                                                   // exclusive; 0 when absent
    std::optional<std::vector<Position>> positions;                              // absent or undecodable: any position
    std::optional<std::vector<Position>> openerPositions;                        // absent or undecodable: any opener
    std::optional<Position> heroPosition;                                        // absent or undecodable: none
    std::optional<std::vector<DecodedStackPositionBucket>> stackPositionBuckets; // only when all decode

    explicit TournamentMetricConfig(const LeakSpec& spec);

    // The hero stack window, then where the hero may sit. Configured buckets replace the
    // window (smallest bucket minimum to largest bucket maximum) and the positions.
    void appendStackAndPositionGates(std::vector<TournamentEligibilityGate>& gates) const;
};

} // namespace oxa
