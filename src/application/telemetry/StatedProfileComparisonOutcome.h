#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// How the player's stated profile compared with the measured one.
enum class StatedProfileComparisonOutcome { match, mismatch, insufficientData };

inline constexpr std::array<StatedProfileComparisonOutcome, 3> allStatedProfileComparisonOutcomes{
    StatedProfileComparisonOutcome::match, StatedProfileComparisonOutcome::mismatch,
    StatedProfileComparisonOutcome::insufficientData};

// "match", "mismatch", "insufficient_data"; matched exactly.
std::string_view rawValue(StatedProfileComparisonOutcome value);
std::optional<StatedProfileComparisonOutcome> statedProfileComparisonOutcomeFromRaw(std::string_view raw);

} // namespace oxa
