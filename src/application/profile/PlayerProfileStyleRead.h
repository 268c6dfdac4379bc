#pragma once

#include "application/profile/PlayerProfileInput.h"
#include "domain/grading/GradingPolicy.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/profile/PlayerProfileSnapshot.h"
#include "domain/profile/PlayerProfileVocabulary.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace oxa {

// The explanation and advice shown for an archetype named by a rulebook rule.
struct PlayerStyleCopy {
    std::string_view summary;
    std::string_view advice;
};
PlayerStyleCopy styleCopy(PlayerStyleArchetypeID archetype);

// The player's style: an archetype named by a tournament leak, still forming, an archetype of
// the rulebook's rules, or a fallback, in that order.
PlayerStyleDescriptor styleRead(const PlayerProfileInput& input, const std::vector<PlayerProfileDimension>& dimensions,
                                bool hasActiveLeaks, const GradingRulebook& rulebook);

// How many more hands the range-width area needs before the style read can form; none when the
// read is not waiting on it.
std::optional<int64_t> styleReadHandCountdown(const std::vector<PlayerProfileDimension>& dimensions,
                                              const GradingPolicy& policy);

} // namespace oxa
