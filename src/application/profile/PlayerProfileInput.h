#pragma once

#include "application/profile/PrioritizedLeak.h"
#include "domain/grading/GradingTally.h"
#include "domain/hand/GameFormat.h"
#include "domain/stats/PlayerStats.h"
#include "support/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Everything one profile rebuild reads about a scope, gathered before the profile is built.
struct PlayerProfileInput {
    std::string heroUsername;
    GameFormat gameFormat = GameFormat::cash;
    PlayerStats stats;
    GradingTally tally;
    // The scope's active leaks, most urgent first.
    std::vector<PrioritizedLeak> prioritizedLeaks;
    int64_t importedSessionCount = 0;
    std::optional<Date> latestHandAt;
};

} // namespace oxa
