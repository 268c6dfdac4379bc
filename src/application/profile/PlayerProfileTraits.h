#pragma once

#include "application/profile/PrioritizedLeak.h"
#include "domain/grading/GradingPolicy.h"
#include "domain/profile/PlayerProfileReport.h"
#include "domain/profile/PlayerProfileSnapshot.h"
#include "domain/profile/PlayerProfileVocabulary.h"
#include "domain/stats/PlayerStats.h"
#include "support/Date.h"

#include <optional>
#include <vector>

namespace oxa {

// Strength cards of the best qualifying areas (closest to their band first, at most three), or
// the single stable-profile card for a winning player without leaks or strengths.
std::vector<PlayerProfileStrength> strengths(const std::vector<PlayerProfileDimension>& dimensions,
                                             const PlayerStats& stats,
                                             const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                             const GradingPolicy& policy);

// The qualifying soft-spot areas, farthest from their band first, at most three.
std::vector<PlayerProfileDimension> breakdownCandidates(const std::vector<PlayerProfileDimension>& dimensions);
std::vector<PlayerProfileBreakdown> breakdowns(const std::vector<PlayerProfileDimension>& dimensions);

// Areas whose gap changed by at least the policy's minimum movement since the previous
// snapshot, largest change first; positive points moved closer to the band.
std::vector<PlayerProfileMovement> movements(const PlayerProfileSnapshot& current,
                                             const std::optional<PlayerProfileSnapshot>& previous,
                                             const GradingPolicy& policy);
// The movements, only while the previous snapshot is within the policy's lookback of `now`.
std::vector<PlayerProfileMovement> recentMovements(const PlayerProfileSnapshot& current,
                                                   const std::optional<PlayerProfileSnapshot>& previous,
                                                   const GradingPolicy& policy, Date now);

// Up to three areas that moved closer to their band, whatever time has passed.
std::vector<PlayerProfileChange> improvedChanges(const PlayerProfileSnapshot& current,
                                                 const std::optional<PlayerProfileSnapshot>& previous,
                                                 const GradingPolicy& policy);
// One line per breakdown candidate of the current snapshot.
std::vector<PlayerProfileChange> stillNeedsWorkChanges(const PlayerProfileSnapshot& current);

// The cards and lines of one area.
PlayerProfileStrength strengthForDimension(PlayerProfileDimensionID dimension);
// The above variant when the standing is above, the other variant for any other standing.
PlayerProfileBreakdown breakdownForDimension(PlayerProfileDimensionID dimension, GradingStanding standing);
// One line for an area just outside the strong players' band on the standing's side, short of
// a soft spot: it says how far off the area is without calling it a leak.
std::string_view nearBandLine(PlayerProfileDimensionID dimension, GradingStanding standing);
PlayerProfileChange improvedChange(const PlayerProfileMovement& movement);
PlayerProfileChange stillNeedsWorkChange(const PlayerProfileDimension& dimension);

} // namespace oxa
