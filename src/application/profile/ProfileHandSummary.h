#pragma once

#include "application/analysis/ScopeHandFacts.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/grading/GradingTally.h"
#include "domain/hand/ParsedHand.h"
#include "domain/stats/PlayerStatKind.h"
#include "domain/stats/PlayerStatTrend.h"
#include "domain/stats/PlayerStats.h"
#include "support/Date.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// What a profile rebuild reads of a scope's hands, taken in the order the repository lists them:
// their statistics, their grading tally, the block trends of their statistics, the newest
// hand's date and their count.
struct ProfileHandSummary {
    PlayerStats stats;
    GradingTally tally;
    std::map<PlayerStatKind, PlayerStatTrend> trends;
    std::optional<Date> latestHandAt;
    int64_t handCount = 0;

    static ProfileHandSummary of(const std::string& heroUsername, const std::vector<ParsedHand>& hands,
                                 const GradingRulebook& rulebook);
    // The same from the hands' derived facts, read once, newest first.
    static ProfileHandSummary of(const std::string& heroUsername, const ScopeHandFacts& facts);
};

} // namespace oxa
