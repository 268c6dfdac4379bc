#pragma once

#include "application/profile/GradedArea.h"
#include "application/profile/StatGrader.h"
#include "domain/grading/GradingRulebook.h"
#include "domain/grading/GradingTally.h"
#include "domain/hand/GameFormat.h"
#include "domain/profile/PlayerProfileSnapshot.h"

#include <optional>
#include <vector>

namespace oxa {

// Merges the graded statistics of one profile area by the area's rule in the rulebook, and
// turns a graded area into the grade a profile snapshot stores.
class ProfileAreaGrader {
public:
    explicit ProfileAreaGrader(GradingRulebook rulebook);

    const GradingRulebook& rulebook() const { return grader_.rulebook; }
    const StatGrader& grader() const { return grader_; }

    // Leak shifts move the area away from its band: a positive shift upwards, any other
    // downwards by its size. An area without a rule or without a graded statistic is the
    // ungraded area at the middle of the display band.
    GradedArea grade(PlayerProfileDimensionID area, GameFormat format, const GradingTally& tally,
                     const std::vector<double>& leakShifts = {}) const;

    PlayerProfileAreaGrade areaGrade(const GradedArea& area) const;
    // The given standing is kept unless the gap is 0 or less, which is always inside.
    PlayerProfileAreaGrade areaGrade(GradingStanding standing, double gap, GradingConfidence confidence,
                                     std::vector<PlayerProfileStatGrade> stats,
                                     std::optional<double> gaugeScore) const;

private:
    // The grader holds the one copy of the rulebook both read.
    StatGrader grader_;
};

} // namespace oxa
