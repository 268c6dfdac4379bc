/*
 * Tests when a graded profile dimension supports a leak, and how links between the two compare.
 * Alignment needs a grade, an actionable dimension, a soft spot and a standing on the same side as
 * the leak. The tests start from a dimension that meets these conditions and take them away in
 * turn.
 */
#include "domain/profile/PlayerProfileContext.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// Actionable by default, so most callers vary only the standing and the soft spot flag. The other
// members set here stay the same in every case.
PlayerProfileContextDimension dimension(GradingStanding standing, bool softSpot, bool actionable = true) {
    PlayerProfileAreaGrade grade;
    grade.standing = standing;
    grade.isSoftSpot = softSpot;
    grade.leakPriorityMultiplier = 1.4;
    PlayerProfileContextDimension value;
    value.id = PlayerProfileDimensionID::defenseDiscipline;
    value.isActionable = actionable;
    value.grade = grade;
    return value;
}

TEST(PlayerProfileContextDimension, AlignsOnlyAnActionableSoftSpotOnTheLeaksSide) {
    using enum PlayerProfileGapDirection;
    const auto below = dimension(GradingStanding::below, true);
    EXPECT_TRUE(below.isAlignedWith(belowTarget));
    EXPECT_FALSE(below.isAlignedWith(aboveTarget));
    EXPECT_TRUE(dimension(GradingStanding::above, true).isAlignedWith(aboveTarget));

    const auto notActionable = dimension(GradingStanding::below, true, false);
    EXPECT_FALSE(notActionable.isAlignedWith(belowTarget));
    EXPECT_FALSE(notActionable.isAlignedWith(aboveTarget));

    // Without a grade there is no standing to compare, so the answer is false in both directions.
    auto ungraded = below;
    ungraded.grade.reset();
    EXPECT_FALSE(ungraded.isAlignedWith(belowTarget));
    EXPECT_FALSE(ungraded.isAlignedWith(aboveTarget));

    const auto notSoft = dimension(GradingStanding::above, false);
    EXPECT_FALSE(notSoft.isAlignedWith(aboveTarget));
    EXPECT_FALSE(notSoft.isAlignedWith(belowTarget));

    // Even a soft spot points to neither side while its standing is inside.
    const auto inside = dimension(GradingStanding::inside, true);
    EXPECT_FALSE(inside.isAlignedWith(aboveTarget));
    EXPECT_FALSE(inside.isAlignedWith(belowTarget));
}

// An absent failure mode is a value of its own and does not match any named one; two absent ones
// are equal.
TEST(PlayerProfileLeakLink, AbsentFailureModeDiffersFromAPresentOne) {
    const PlayerProfileLeakLink named{PlayerProfileDimensionID::aggression, PlayerProfileGapDirection::aboveTarget,
                                      PlayerProfileFailureModeID::pressureOveruse};
    const PlayerProfileLeakLink unnamed{PlayerProfileDimensionID::aggression, PlayerProfileGapDirection::aboveTarget,
                                        std::nullopt};
    EXPECT_NE(named, unnamed);
    EXPECT_EQ(unnamed, (PlayerProfileLeakLink{PlayerProfileDimensionID::aggression,
                                              PlayerProfileGapDirection::aboveTarget, std::nullopt}));
}

} // namespace
} // namespace oxa
