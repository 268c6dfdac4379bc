/*
 * Checks how ProfileAreaGrader merges the grades of several statistics into one area grade, and
 * how that grade becomes the flags, progress and multiplier of a PlayerProfileAreaGrade. The grade
 * tests build a rulebook with areaRulebook, put counts into a GradingTally, call grade with a list
 * of leak shifts and compare the result with figures worked out by hand. The areaGrade tests pass
 * a bare gap or a finished GradedArea to the second step. The expected numbers rest on the policy
 * in the support header, so changing a value there moves them.
 */
#include "application/profile/ProfileAreaGrader.h"
#include "ProfileGradingTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::cashSpot;
using testing::expectGraded;
using testing::gradingBand;
using testing::gradingRulebook;
using Component = GradingAreaRule::Component;

// areaRulebook gives a rule to this area alone, and only for cash. Another area or format
// therefore stays ungraded unless a test adds a rule for it.
constexpr PlayerProfileDimensionID area = PlayerProfileDimensionID::aggression;

// Every band spans 25-35 (the gap 5-15), so a rate 1 point outside lies 1 display point outside.
GradingRulebook areaRulebook(std::vector<Component> components) {
    // The bands stay the same for the tests and only the components vary. PFR alone has medium
    // confidence, which lets a test see that an area takes the lowest confidence among its
    // statistics. The two first-in bands differ by seat, so the band IDs of a result show which
    // seats were counted.
    return gradingRulebook(
        {
            gradingBand("vpip", GradingStat::vpip, 25, 35),
            gradingBand("pfr", GradingStat::pfr, 25, 35, std::nullopt, std::nullopt, GradingConfidence::medium),
            gradingBand("3bet", GradingStat::threeBet, 25, 35),
            gradingBand("fir.btn", GradingStat::firstInRaise, 25, 35, std::nullopt, Position::btn),
            gradingBand("fir.co", GradingStat::firstInRaise, 25, 35, std::nullopt, Position::co),
            gradingBand("gap", GradingStat::vpipPfrGap, 5, 15),
        },
        {}, {GradingAreaRule{area, GameFormat::cash, std::move(components)}});
}

// Each rate is entered as events out of 100 spots, so the argument is also the percentage. The
// spots carry no seat, which matters as soon as a component limits its seats.
GradingTally rates(double vpip, double pfr) {
    GradingTally tally;
    tally.add(GradingStat::vpip, cashSpot(), vpip, 100);
    tally.add(GradingStat::pfr, cashSpot(), pfr, 100);
    return tally;
}

TEST(ProfileAreaGraderTest, MergesWeightedStatisticsAndLeakShifts) {
    // VPIP 6 below (weight 2), PFR 3 above (weight 1): M = -3, D = 5; gauge distance (2 x 12 + 6) / 3 = 10.
    const ProfileAreaGrader grader{areaRulebook({{GradingStat::vpip, 2, {}, {}}, {GradingStat::pfr, 1, {}, {}}})};
    const GradingTally tally = rates(19, 38);
    // The merged distance 5 goes wholly to the side of the weighted mean, here below. Each shift
    // is then added to the side its sign names, the larger side gives the sign, and both sides add
    // up to the distance. For {4, -2} that is 5 + 2 = 7 below and 4 above, so -11 and a display
    // score of 40 - 11 = 29. The gauge starts from its own distance 10 and takes shifts at twice
    // their size: 40 - (10 + 2 x 6) = 18.
    struct Case {
        std::vector<double> shifts;
        double signedDeviation;
        double displayScore;
        double gaugeScore;
    };
    const Case cases[] = {
        {{}, -5, 35, 30},
        {{0}, -5, 35, 30},
        {{4}, -9, 31, 22},     // below 5, above 4
        {{6}, 11, 71, 82},     // above 6 outweighs below 5
        {{-3}, -8, 32, 24},    // a negative shift adds to below
        {{4, -2}, -11, 29, 18},
        {{40}, 45, 100, 100},  // both scales stop at their top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.shifts));
        const GradedArea graded = grader.grade(area, GameFormat::cash, tally, c.shifts);
        // Fatal, because the indexed reads below need both entries. They stand in the order of the
        // components, and shifts leave them untouched.
        ASSERT_EQ(graded.stats.size(), 2u);
        expectGraded(graded.stats[0], GradedStat{GradingStat::vpip, 19, {25, 35}, 100, GradingConfidence::high,
                                                 {"vpip"}, 34, -6, -12});
        expectGraded(graded.stats[1], GradedStat{GradingStat::pfr, 38, {25, 35}, 100, GradingConfidence::medium,
                                                 {"pfr"}, 63, 3, 6});
        // The deviation has no upper limit, unlike the two scores. A shift of 40 gives 5 + 40 =
        // 45, although 60 + 45 is cut to 100 on the display scale.
        EXPECT_NEAR(graded.signedDeviation, c.signedDeviation, 1e-9);
        EXPECT_NEAR(graded.gap, std::abs(c.signedDeviation), 1e-9);
        EXPECT_NEAR(graded.displayScore, c.displayScore, 1e-9);
        EXPECT_NEAR(graded.gaugeScore, c.gaugeScore, 1e-9);
        // The samples of both components are added, 100 + 100, without regard to their weights.
        EXPECT_EQ(graded.sample, 200);
        EXPECT_EQ(graded.confidence, GradingConfidence::medium);
        EXPECT_EQ(graded.standing(), c.signedDeviation < 0 ? GradingStanding::below : GradingStanding::above);
        EXPECT_TRUE(graded.isGraded());
    }
}

// The signed mean is (4 - 4) / 2 = 0 while the mean distance is (4 + 4) / 2 = 4, so the sign
// cannot come from the mean. The order of the components settles it, which makes that order part
// of the rule's meaning: swapping them turns 64 into 36.
TEST(ProfileAreaGraderTest, BalancedDeviationsTakeTheSideOfTheEarlierComponent) {
    // VPIP 4 above, PFR 4 below, equal weights.
    const GradingTally tally = rates(39, 21);
    const Component vpip{GradingStat::vpip, 1, {}, {}};
    const Component pfr{GradingStat::pfr, 1, {}, {}};

    const GradedArea vpipFirst = ProfileAreaGrader{areaRulebook({vpip, pfr})}.grade(area, GameFormat::cash, tally, {});
    EXPECT_DOUBLE_EQ(vpipFirst.signedDeviation, 4);
    EXPECT_DOUBLE_EQ(vpipFirst.displayScore, 64);

    const GradedArea pfrFirst = ProfileAreaGrader{areaRulebook({pfr, vpip})}.grade(area, GameFormat::cash, tally, {});
    EXPECT_DOUBLE_EQ(pfrFirst.signedDeviation, -4);
    EXPECT_DOUBLE_EQ(pfrFirst.displayScore, 36);
}

TEST(ProfileAreaGraderTest, AnAreaInsideItsBandSitsAtTheWeightedMeanPosition) {
    const ProfileAreaGrader grader{areaRulebook({{GradingStat::vpip, 2, {}, {}}, {GradingStat::pfr, 1, {}, {}}})};
    // VPIP 30% at 50, PFR 35% at 60.
    const GradingTally tally = rates(30, 35);

    // With no distance on either side, the score is the mean of the positions inside the band: (2
    // x 50 + 60) / 3 = 53.3. The gauge shares that value because the two scales differ only
    // outside the band.
    const GradedArea inside = grader.grade(area, GameFormat::cash, tally, {});
    EXPECT_EQ(inside.gap, 0);
    EXPECT_EQ(inside.signedDeviation, 0);
    EXPECT_NEAR(inside.displayScore, 160.0 / 3, 1e-9);
    EXPECT_NEAR(inside.gaugeScore, 160.0 / 3, 1e-9);
    EXPECT_EQ(inside.standing(), GradingStanding::inside);

    // A leak shift alone moves it out of the band; the gauge travels by the gauge scale (2).
    const GradedArea shifted = grader.grade(area, GameFormat::cash, tally, {3});
    // Once outside, the score counts from the edge of the band and forgets the position inside it:
    // 60 + 3 = 63, not 53.3 + 3. The gauge gives 60 + 2 x 3 = 66.
    EXPECT_DOUBLE_EQ(shifted.signedDeviation, 3);
    EXPECT_DOUBLE_EQ(shifted.displayScore, 63);
    EXPECT_DOUBLE_EQ(shifted.gaugeScore, 66);
}

TEST(ProfileAreaGraderTest, MirrorsInvertedComponentsAndSkipsUngradedOnes) {
    // Three-bets are never counted, so that component drops out.
    const ProfileAreaGrader grader{areaRulebook({{GradingStat::threeBet, 5, {}, {}}, {GradingStat::pfr, 1, {}, true}})};
    // The ungraded component must take its weight of 5 with it. If that weight stayed in the
    // divisor, the deviation would be -6 / 6 = -1 instead of -6.
    const GradedArea graded = grader.grade(area, GameFormat::cash, rates(30, 41), {});

    ASSERT_EQ(graded.stats.size(), 1u);
    // 6 above its band counts as 6 below: display 66 becomes 34.
    expectGraded(graded.stats[0], GradedStat{GradingStat::pfr, 41, {25, 35}, 100, GradingConfidence::medium, {"pfr"},
                                             34, -6, -12});
    EXPECT_DOUBLE_EQ(graded.signedDeviation, -6);
    EXPECT_DOUBLE_EQ(graded.displayScore, 34);
    EXPECT_DOUBLE_EQ(graded.gaugeScore, 28);
    EXPECT_EQ(graded.sample, 100);
}

// The cutoff's 90% would lift the first-in rate to 60% if the button limit were ignored. The gap
// is built from VPIP and PFR counted without seats, so applying the limit there would leave it
// nothing to grade and only one statistic would remain.
TEST(ProfileAreaGraderTest, ComponentSeatsLimitTheirContextsExceptForTheGap) {
    const std::vector<Position> button{Position::btn};
    const ProfileAreaGrader grader{
        areaRulebook({{GradingStat::firstInRaise, 1, button, {}}, {GradingStat::vpipPfrGap, 1, button, {}}})};
    GradingTally tally = rates(40, 15); // a gap of 25, 10 above 5-15, counted without seats
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::btn), 30, 100);
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::co), 90, 100);

    const GradedArea graded = grader.grade(area, GameFormat::cash, tally, {});
    ASSERT_EQ(graded.stats.size(), 2u);
    EXPECT_EQ(graded.stats[0].bandIDs, std::vector<std::string>{"fir.btn"});
    EXPECT_DOUBLE_EQ(graded.stats[0].value, 30);
    EXPECT_DOUBLE_EQ(graded.stats[1].value, 25);
    // The first-in rate lies inside its band and adds 0, the gap adds 10, and equal weights give
    // (0 + 10) / 2 = 5.
    EXPECT_DOUBLE_EQ(graded.signedDeviation, 5);
    EXPECT_DOUBLE_EQ(graded.displayScore, 65);
}

TEST(ProfileAreaGraderTest, AnAreaWithoutRuleOrGradedStatisticIsUngraded) {
    GradingRulebook rulebook = areaRulebook({{GradingStat::vpip, 1, {}, {}}});
    rulebook.policy.displayScale.bandLow = 30; // midpoint 45, apart from the gauge's 50
    // A rule that exists but lists no components must end like a missing rule, not in a division
    // by a total weight of zero.
    rulebook.areas.push_back(GradingAreaRule{PlayerProfileDimensionID::initiative, GameFormat::cash, {}});
    const ProfileAreaGrader grader{rulebook};
    GradingTally tally = rates(10, 10);
    GradingTally pfrOnly;
    pfrOnly.add(GradingStat::pfr, cashSpot(), 10, 100);

    struct Case {
        const char* name;
        PlayerProfileDimensionID area;
        GameFormat format;
        // A reference, so the tallies have to outlive the table. Both are locals declared above
        // it.
        const GradingTally& tally;
    };
    const Case cases[] = {
        {"no rule for the format", area, GameFormat::tournament, tally},
        {"no rule for the area", PlayerProfileDimensionID::showdownStickiness, GameFormat::cash, tally},
        {"a rule without components", PlayerProfileDimensionID::initiative, GameFormat::cash, tally},
        {"no component graded", area, GameFormat::cash, pfrOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shifts are passed to show that they do not count without a graded statistic. The
        // display score falls back to the middle of its band, (30 + 60) / 2 = 45, while the gauge
        // stays at 50.
        const GradedArea graded = grader.grade(c.area, c.format, c.tally, {5, -5});
        EXPECT_EQ(graded, (GradedArea{c.area, {}, 0, 0, 45, 50, 0, GradingConfidence::low}));
        EXPECT_FALSE(graded.isGraded());
        EXPECT_EQ(graded.standing(), GradingStanding::inside);
    }
}

TEST(ProfileAreaGraderTest, AreaGradeReadsTheGapAgainstThePolicy) {
    // Strength up to 2, close below 5, soft spot from 8, far from 15; full breakdown at 20;
    // multiplier 1.2 at the soft spot rising by up to 0.4 over 10 more points.
    struct Case {
        double gap;
        PlayerProfileCloseness closeness;
        bool isStrength;
        bool isSoftSpot;
        double breakdownProgress;
        double multiplier;
    };
    // The gaps sit on the limits to fix which side each limit belongs to: 2 is still a strength, 5
    // is no longer close, 8 is already a soft spot and 15 is already far. At 13 the progress is 13
    // / 20 = 0.65 and the multiplier 1.2 + 0.4 x (13 - 8) / 10 = 1.4. At 30 both have reached
    // their caps.
    const Case cases[] = {
        {0, PlayerProfileCloseness::inside, true, false, 0, 1},
        {2, PlayerProfileCloseness::close, true, false, 0.1, 1},
        {5, PlayerProfileCloseness::away, false, false, 0.25, 1},
        {7.9, PlayerProfileCloseness::away, false, false, 0.395, 1},
        {8, PlayerProfileCloseness::away, false, true, 0.4, 1.2},
        {13, PlayerProfileCloseness::away, false, true, 0.65, 1.4},
        {15, PlayerProfileCloseness::far, false, true, 0.75, 1.48},
        {30, PlayerProfileCloseness::far, false, true, 1, 1.6},
    };
    const ProfileAreaGrader grader{areaRulebook({})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        const PlayerProfileAreaGrade grade =
            grader.areaGrade(GradingStanding::above, c.gap, GradingConfidence::medium, {}, std::nullopt);
        // The caller passes above in every case, yet a gap of zero overrides it and reads as
        // inside.
        EXPECT_EQ(grade.standing, c.gap <= 0 ? GradingStanding::inside : GradingStanding::above);
        EXPECT_EQ(grade.gap, c.gap);
        EXPECT_EQ(grade.closeness, c.closeness);
        EXPECT_EQ(grade.isStrength, c.isStrength);
        EXPECT_EQ(grade.isSoftSpot, c.isSoftSpot);
        EXPECT_NEAR(grade.breakdownProgress, c.breakdownProgress, 1e-9);
        EXPECT_NEAR(grade.leakPriorityMultiplier, c.multiplier, 1e-9);
        // The range is the display band of the policy, not the band of a statistic.
        EXPECT_EQ(grade.rangeLow, 40);
        EXPECT_EQ(grade.rangeHigh, 60);
        EXPECT_EQ(grade.confidence, GradingConfidence::medium);
        EXPECT_EQ(grade.gaugeScore, std::nullopt);
    }
}

TEST(ProfileAreaGraderTest, AreaGradeDividesByOneForSmallPolicyDivisors) {
    struct Case {
        double fullBreakdownGap;
        double fullBoostExtraGap;
        double gap;
        double breakdownProgress;
        double multiplier;
    };
    // A divisor below 1 is raised to 1, which also covers zero and negative values. With 0.5 taken
    // as it is, a gap of 0.6 would give full progress instead of 0.6, and a gap of 8.5 the full
    // 1.6 instead of 1.2 + 0.4 x 0.5 = 1.4.
    const Case cases[] = {
        {0.5, 0.5, 0.6, 0.6, 1},
        {0.5, 0.5, 8, 1, 1.2},
        {0.5, 0.5, 8.5, 1, 1.4},
        {1, 1, 9, 1, 1.6},
        {0, -3, 8.25, 1, 1.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        GradingRulebook rulebook = areaRulebook({});
        rulebook.policy.dashboard.fullBreakdownGap = c.fullBreakdownGap;
        rulebook.policy.prioritizer.fullBoostExtraGap = c.fullBoostExtraGap;
        const PlayerProfileAreaGrade grade = ProfileAreaGrader{rulebook}.areaGrade(
            GradingStanding::below, c.gap, GradingConfidence::high, {}, std::nullopt);
        EXPECT_NEAR(grade.breakdownProgress, c.breakdownProgress, 1e-9);
        EXPECT_NEAR(grade.leakPriorityMultiplier, c.multiplier, 1e-9);
    }
}

TEST(ProfileAreaGraderTest, AreaGradeOfAGradedAreaCarriesItsStatistics) {
    const ProfileAreaGrader grader{areaRulebook({{GradingStat::vpip, 2, {}, {}}, {GradingStat::pfr, 1, {}, {}}})};
    const PlayerProfileAreaGrade grade = grader.areaGrade(grader.grade(area, GameFormat::cash, rates(19, 38), {}));

    EXPECT_EQ(grade.standing, GradingStanding::below);
    EXPECT_DOUBLE_EQ(grade.gap, 5);
    EXPECT_EQ(grade.closeness, PlayerProfileCloseness::away);
    EXPECT_EQ(grade.confidence, GradingConfidence::medium);
    ASSERT_TRUE(grade.gaugeScore);
    EXPECT_DOUBLE_EQ(*grade.gaugeScore, 30);
    // Each statistic keeps its own standing, so PFR reads above although the area as a whole reads
    // below.
    EXPECT_EQ(grade.stats,
              (std::vector<PlayerProfileStatGrade>{
                  {GradingStat::vpip, 19, 25, 35, 100, GradingStanding::below, GradingConfidence::high},
                  {GradingStat::pfr, 38, 25, 35, 100, GradingStanding::above, GradingConfidence::medium}}));

    // An ungraded area still carries its gauge score.
    const PlayerProfileAreaGrade ungraded = grader.areaGrade(grader.grade(area, GameFormat::tournament, {}, {}));
    EXPECT_EQ(ungraded.standing, GradingStanding::inside);
    // The neutral 50 is a real value here, unlike the empty optional that the other overload
    // passes through when it is given none.
    EXPECT_EQ(ungraded.gaugeScore, 50);
    EXPECT_TRUE(ungraded.stats.empty());
}

TEST(GradedAreaTest, StandingFollowsTheGapAndItsSide) {
    struct Case {
        double signedDeviation;
        double gap;
        GradingStanding standing;
    };
    // The gap alone decides whether the area is inside, and the sign only picks the side. A
    // deviation of -3 with a gap of 0 is therefore inside.
    for (const Case& c : {Case{0, 0, GradingStanding::inside}, Case{-3, 0, GradingStanding::inside},
                          Case{-3, 3, GradingStanding::below}, Case{3, 3, GradingStanding::above}}) {
        GradedArea graded;
        graded.signedDeviation = c.signedDeviation;
        graded.gap = c.gap;
        EXPECT_EQ(graded.standing(), c.standing);
    }
}

} // namespace
} // namespace oxa
