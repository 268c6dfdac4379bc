#pragma once

#include "application/profile/GradedStat.h"
#include "domain/grading/GradingStanding.h"
#include "domain/profile/PlayerProfileVocabulary.h"

#include <cstdint>
#include <vector>

namespace oxa {

// One profile area graded from its statistics on the 0-100 display scale.
struct GradedArea {
    PlayerProfileDimensionID area = PlayerProfileDimensionID::aggression;
    // In the order of the area rule's components, inverted ones mirrored.
    std::vector<GradedStat> stats;
    // The gap with the side of the band: negative below, positive above.
    double signedDeviation = 0;
    // Display points outside the band, leak shifts included; never negative.
    double gap = 0;
    double displayScore = 0;
    double gaugeScore = 0;
    int64_t sample = 0;
    GradingConfidence confidence = GradingConfidence::low;

    GradingStanding standing() const;
    bool isGraded() const { return !stats.empty(); }

    friend bool operator==(const GradedArea&, const GradedArea&) = default;
};

} // namespace oxa
