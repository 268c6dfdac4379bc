#pragma once

#include "domain/profile/PlayerProfileSnapshot.h"
#include "domain/profile/PlayerProfileVocabulary.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One dimension of the compact profile context.
struct PlayerProfileContextDimension {
    PlayerProfileDimensionID id = PlayerProfileDimensionID::aggression;
    std::string title;
    double currentScore = 0;
    double targetScore = 0;
    double confidence = 0;
    bool isActionable = false;
    std::optional<PlayerProfileAreaGrade> grade;

    // Whether this dimension confirms a leak lying in that direction: an actionable soft spot
    // standing on the leak's side. An inside standing never aligns.
    bool isAlignedWith(PlayerProfileGapDirection direction) const;

    friend bool operator==(const PlayerProfileContextDimension&, const PlayerProfileContextDimension&) = default;
};

// The compact profile that services ranking and explaining leaks read.
struct PlayerProfileContext {
    PlayerProfileMaturity maturity = PlayerProfileMaturity::early;
    PlayerStyleReadKind styleReadKind;
    std::optional<PlayerStyleArchetypeID> styleArchetypeID;
    std::string styleLabel;
    std::string styleSummary;
    std::vector<std::string> topStrengths;
    std::vector<std::string> topBreakdowns;
    std::vector<PlayerProfileContextDimension> keyDimensions;

    friend bool operator==(const PlayerProfileContext&, const PlayerProfileContext&) = default;
};

// The profile metadata of one leak: its area, the side of its target, its failure mode.
struct PlayerProfileLeakLink {
    PlayerProfileDimensionID dimensionID = PlayerProfileDimensionID::aggression;
    PlayerProfileGapDirection gapDirection = PlayerProfileGapDirection::aboveTarget;
    std::optional<PlayerProfileFailureModeID> failureModeID;

    friend bool operator==(const PlayerProfileLeakLink&, const PlayerProfileLeakLink&) = default;
};

} // namespace oxa
