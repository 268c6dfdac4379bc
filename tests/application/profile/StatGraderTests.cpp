/*
 * Checks how StatGrader turns the counts of one statistic into a GradedStat. Contexts without an
 * admitting band are dropped, the rest are pooled by sample, the sample gate is applied, and the
 * value is placed on the display scale and the gauge. Three kinds of statistic take a path of
 * their own: the aggression factor is a ratio, the VPIP-PFR gap is a difference of two rates, and
 * first-in statistics are judged seat by seat before they are merged. The tests use the policy of
 * the support header and change single values where they need to.
 */
#include "application/profile/StatGrader.h"
#include "ProfileGradingTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::cashSpot;
using testing::expectGraded;
using testing::gradingBand;
using testing::gradingRulebook;

TEST(StatGraderTest, PlacesValuesOnTheDisplayScaleAndTheGauge) {
    const StatGrader grader{gradingRulebook({})};
    struct Case {
        double value;
        double low;
        double high;
        double position;
        double deviation;
        double gauge;
        double unlimitedGauge;
    };
    // Outside the band, the distance divided by the band width and multiplied by 10 is added to
    // the nearer edge, 40 or 60. For 20 in 25-35 that is 5 / 10 x 10 = 5, so 35. For 35 in 30-32
    // the width counts as 5, so 3 / 5 x 10 = 6 and 66. A point band needs its own answer because
    // its width of zero cannot divide.
    const Case cases[] = {
        {20, 25, 35, 35, -5, -10, -10}, // half a band width below
        {30, 25, 35, 50, 0, 0, 0},
        {25, 25, 35, 40, 0, 0, 0},
        {35, 25, 35, 60, 0, 0, 0},
        {40, 25, 35, 65, 5, 10, 10},
        // A band narrower than the minimum width measures in minimum widths.
        {35, 30, 32, 66, 6, 12, 12},
        {27, 30, 32, 34, -6, -12, -12},
        // A point band places the value on it at the middle of the display band.
        {30, 30, 30, 50, 0, 0, 0},
        // Far outside, the scale stops at its ends and the gauge at its limits.
        {100, 25, 35, 100, 40, 40, 130},
        {0, 25, 35, 15, -25, -40, -50},
        {-100, 25, 35, 0, -40, -40, -250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " in " << c.low << "-" << c.high);
        const double position = grader.displayPosition(c.value, c.low, c.high);
        EXPECT_DOUBLE_EQ(position, c.position);
        // The deviation is read from the position after it was cut to the scale, so it cannot pass
        // 40 on either side.
        EXPECT_DOUBLE_EQ(grader.deviation(position), c.deviation);
        // The gauge is measured from the raw value and runs twice as fast. For 100 in 25-35 the
        // unlimited figure is 65 / 10 x 20 = 130, and the limited one stops at 40. A value of 0
        // shows the two scales apart: the display still moves freely at -25 while the gauge has
        // already stopped at -40.
        const StatGrader::GaugeDeviation gauge = grader.gaugeDeviation(c.value, c.low, c.high);
        EXPECT_DOUBLE_EQ(gauge.limited, c.gauge);
        EXPECT_DOUBLE_EQ(gauge.unlimited, c.unlimitedGauge);
    }
}

TEST(StatGraderTest, GradesARateInsideBelowAndAboveItsBand) {
    // The rule sets a gate of 50 spots, which the 100 spots below clear, so only the placement
    // varies.
    const StatGrader grader{gradingRulebook({gradingBand("vpip.6max", GradingStat::vpip, 25, 35)},
                                            {{GradingStat::vpip, 50}})};
    struct Case {
        double events;
        double position;
        double deviation;
        double gauge;
        GradingStanding standing;
    };
    for (const Case& c : {Case{20, 35, -5, -10, GradingStanding::below}, Case{30, 50, 0, 0, GradingStanding::inside},
                          Case{47, 72, 12, 24, GradingStanding::above}}) {
        SCOPED_TRACE(c.events);
        GradingTally tally;
        // Out of 100 spots the event count is also the rate in percent, which is why the expected
        // value below can reuse it.
        tally.add(GradingStat::vpip, cashSpot(), c.events, 100);
        const std::optional<GradedStat> graded = grader.grade(GradingStat::vpip, tally);
        expectGraded(graded, GradedStat{GradingStat::vpip, c.events, {25, 35}, 100, GradingConfidence::high,
                                        {"vpip.6max"}, c.position, c.deviation, c.gauge});
        EXPECT_EQ(graded->standing(), c.standing);
    }
}

// Value and band are pooled with the same weights, so a player is held to the mix of spots
// actually played. The lower edge is (20 x 20 + 10 x 20 + 10 x 40) / 40 = 25, and the upper edge
// is 35 in the same way. Confidence is the lowest of the bands used. Had full ring been counted,
// the value would be 104 of 140, about 74%.
TEST(StatGraderTest, PoolsContextsWeightedBySample) {
    const StatGrader grader{gradingRulebook({
        gradingBand("vpip.sh", GradingStat::vpip, 20, 30, GradingPlayers::shortHanded),
        gradingBand("vpip.hu", GradingStat::vpip, 40, 50, GradingPlayers::headsUp, std::nullopt,
                    GradingConfidence::medium),
        // More specific for the button, so the shorthanded button spot takes it.
        gradingBand("vpip.sh.btn", GradingStat::vpip, 20, 30, GradingPlayers::shortHanded, Position::btn),
    })};
    GradingTally tally;
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::shortHanded), 6, 20);
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::shortHanded, Position::btn), 3, 10);
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::headsUp), 5, 10);
    // No band admits full ring, so its counts are left out of value and weight alike.
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::fullRing), 90, 100);

    // 14 of 40 is 35%, the top of the pooled band 25-35.
    expectGraded(grader.grade(GradingStat::vpip, tally),
                 GradedStat{GradingStat::vpip, 35, {25, 35}, 40, GradingConfidence::medium,
                            {"vpip.hu", "vpip.sh", "vpip.sh.btn"}, 60, 0, 0});
}

TEST(StatGraderTest, LimitsContextsToTheGivenSeats) {
    const StatGrader grader{gradingRulebook({gradingBand("pfr", GradingStat::pfr, 10, 20)})};
    GradingTally tally;
    tally.add(GradingStat::pfr, cashSpot(GradingPlayers::shortHanded, Position::btn), 4, 10);
    tally.add(GradingStat::pfr, cashSpot(GradingPlayers::shortHanded, Position::co), 1, 10);
    tally.add(GradingStat::pfr, cashSpot(GradingPlayers::shortHanded), 1, 10);

    // No limit at all pools all three spots, the seatless one included: 6 of 30. This differs from
    // an empty set, which admits nothing.
    EXPECT_DOUBLE_EQ(grader.grade(GradingStat::pfr, tally)->value, 100 * 6 / 30.0);
    EXPECT_DOUBLE_EQ(grader.grade(GradingStat::pfr, tally, std::set<Position>{Position::btn})->value, 40);
    EXPECT_DOUBLE_EQ(grader.grade(GradingStat::pfr, tally, std::set<Position>{Position::btn, Position::co})->value,
                     25);
    // A seat limit drops the spot without a seat; an empty limit keeps nothing.
    EXPECT_FALSE(grader.grade(GradingStat::pfr, tally, std::set<Position>{Position::sb}));
    EXPECT_FALSE(grader.grade(GradingStat::pfr, tally, std::set<Position>{}));
    // Asking for a seat that has no counts adds nothing, so only the button context is left.
    EXPECT_EQ(StatGrader::filterSeats(tally.contexts(GradingStat::pfr), {Position::btn, Position::bb}).size(), 1u);
}

TEST(StatGraderTest, LeavesAStatisticWithoutBandOrSampleUngraded) {
    struct Case {
        const char* name;
        int64_t minSample;
        double opportunities;
        bool graded;
    };
    // The gate is inclusive, and it never drops below one whole spot: half a spot fails even under
    // a gate of 0. That floor keeps a rate from being formed out of next to nothing.
    const Case cases[] = {
        {"one short of the gate", 30, 29, false},
        {"exactly at the gate", 30, 30, true},
        {"gate 0, one spot", 0, 1, true},
        {"gate 1, one spot", 1, 1, true},
        {"gate 0, a fraction of a spot", 0, 0.5, false},
        {"gate 0, no spot", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatGrader grader{gradingRulebook({gradingBand("3b", GradingStat::threeBet, 5, 10)},
                                                {{GradingStat::threeBet, c.minSample}})};
        GradingTally tally;
        // Zero events are a valid result. A rate of 0% is graded as soon as the spots suffice.
        tally.add(GradingStat::threeBet, cashSpot(), 0, c.opportunities);
        EXPECT_EQ(grader.grade(GradingStat::threeBet, tally).has_value(), c.graded);
    }

    // Counts without an admitting band, and a statistic never counted.
    const StatGrader grader{gradingRulebook({gradingBand("3b.hu", GradingStat::threeBet, 5, 10,
                                                         GradingPlayers::headsUp)})};
    // The 500 spots would pass any gate used here, so the missing band alone decides.
    GradingTally tally;
    tally.add(GradingStat::threeBet, cashSpot(GradingPlayers::fullRing), 10, 500);
    // Each kind of statistic has to come back empty in its own way: a pooled rate without a band
    // or without counts, a statistic graded by seat, the ratio and the difference.
    EXPECT_FALSE(grader.grade(GradingStat::threeBet, tally));
    EXPECT_FALSE(grader.grade(GradingStat::pfr, tally));
    EXPECT_FALSE(grader.grade(GradingStat::firstInRaise, tally));
    EXPECT_FALSE(grader.grade(GradingStat::aggressionFactor, tally));
    EXPECT_FALSE(grader.grade(GradingStat::vpipPfrGap, tally));
}

TEST(StatGraderTest, GradesTheAggressionFactorAsARatioWeighedByAllActions) {
    // Gate 8: six aggressive actions alone fall short, with three calls they pass.
    const StatGrader grader{gradingRulebook({gradingBand("af", GradingStat::aggressionFactor, 1.5, 3)},
                                            {{GradingStat::aggressionFactor, 8}})};
    // The second grader has no rule for the statistic, so value and sample can be checked for the
    // cases that the gate of 8 holds back.
    const StatGrader ungated{gradingRulebook({gradingBand("af", GradingStat::aggressionFactor, 1.5, 3)})};
    struct Case {
        double aggressive;
        double calls;
        double value;
        int64_t sample;
        bool passesGate;
    };
    for (const Case& c : {Case{6, 0, 6, 6, false}, Case{6, 3, 2, 9, true}, Case{0, 4, 0, 4, false}}) {
        SCOPED_TRACE(::testing::Message() << c.aggressive << "/" << c.calls);
        GradingTally tally;
        // For this statistic the last argument holds the calls, not the opportunities. The value
        // is aggressive actions per call, 6 / 3 = 2, and the sample is the sum of both, 9. With no
        // calls the value is the aggressive count itself, 6, and there is no division by zero.
        tally.add(GradingStat::aggressionFactor, cashSpot(), c.aggressive, c.calls);
        const std::optional<GradedStat> graded = ungated.grade(GradingStat::aggressionFactor, tally);
        ASSERT_TRUE(graded);
        EXPECT_DOUBLE_EQ(graded->value, c.value);
        EXPECT_EQ(graded->sample, c.sample);
        // Compared through the grader because the band is narrower than the minimum width: a value
        // of 6 lies 3 over, and 3 / 5 x 10 puts it at 66.
        EXPECT_DOUBLE_EQ(graded->displayPosition, ungated.displayPosition(c.value, 1.5, 3));
        EXPECT_EQ(grader.grade(GradingStat::aggressionFactor, tally).has_value(), c.passesGate);
    }
}

TEST(StatGraderTest, DerivesTheVpipPfrGapFromVpipAndPfr) {
    // Two bands with equal limits but different IDs show in the result which table sizes were
    // counted.
    const StatGrader grader{gradingRulebook({gradingBand("gap.sh", GradingStat::vpipPfrGap, 5, 15,
                                                         GradingPlayers::shortHanded),
                                             gradingBand("gap.hu", GradingStat::vpipPfrGap, 5, 15,
                                                         GradingPlayers::headsUp)},
                                            {{GradingStat::vpipPfrGap, 100}})};
    GradingTally tally;
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::shortHanded), 40, 100);
    tally.add(GradingStat::pfr, cashSpot(GradingPlayers::shortHanded), 15, 100);
    // Raises where VPIP was never counted do not shrink the gap.
    tally.add(GradingStat::pfr, cashSpot(GradingPlayers::headsUp), 30, 40);
    // VPIP counted where no gap band applies is left out.
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::fullRing), 10, 10);

    // 25 points against 5-15: one band width above, 10 display points over the top.
    const GradedStat expected{GradingStat::vpipPfrGap, 25, {5, 15}, 100, GradingConfidence::high,
                              {"gap.sh"}, 70, 10, 20};
    // The same grade is expected by three routes: the general entry point, that entry with a seat
    // limit, and the difference called directly with its two statistics.
    expectGraded(grader.grade(GradingStat::vpipPfrGap, tally), expected);
    // Seat limits do not apply to the gap.
    expectGraded(grader.grade(GradingStat::vpipPfrGap, tally, std::set<Position>{Position::btn}), expected);
    expectGraded(grader.gradeDifference(GradingStat::vpipPfrGap, GradingStat::vpip, GradingStat::pfr, tally),
                 expected);

    // The gap has its own sample gate.
    GradingTally small;
    // One spot short of the gate of 100, with the same rates as above, so only the sample can be
    // the cause.
    small.add(GradingStat::vpip, cashSpot(GradingPlayers::shortHanded), 40, 99);
    small.add(GradingStat::pfr, cashSpot(GradingPlayers::shortHanded), 15, 99);
    EXPECT_FALSE(grader.grade(GradingStat::vpipPfrGap, small));
    // Without VPIP there is nothing to subtract from.
    GradingTally pfrOnly;
    // 200 spots clear the gate, which leaves the missing VPIP as the reason for no grade.
    pfrOnly.add(GradingStat::pfr, cashSpot(GradingPlayers::shortHanded), 15, 200);
    EXPECT_FALSE(grader.grade(GradingStat::vpipPfrGap, pfrOnly));
}

// A seat statistic's bands per seat: the button 24-34, cutoff and middle 22-32.
GradingRulebook seatRulebook(double seatEvidenceZ) {
    // The bands differ by seat, so the same rate can be inside for one seat and outside for
    // another. Only the cutoff has medium confidence, and it sets the confidence of a result it
    // takes part in.
    GradingRulebook rulebook = gradingRulebook({
        gradingBand("fir.btn", GradingStat::firstInRaise, 24, 34, std::nullopt, Position::btn),
        gradingBand("fir.co", GradingStat::firstInRaise, 22, 32, std::nullopt, Position::co,
                    GradingConfidence::medium),
        gradingBand("fir.mp", GradingStat::firstInRaise, 22, 32, std::nullopt, Position::mp),
    });
    // Replaces the policy's zero, so a test can choose how much allowance each seat gets.
    rulebook.policy.sampling.seatEvidenceZ = seatEvidenceZ;
    return rulebook;
}

TEST(StatGraderTest, SeatsOffOnBothSidesTakeTheSideOfTheSeatFurthestOff) {
    const StatGrader grader{seatRulebook(0)};
    GradingTally tally;
    // Button 40% (+6 over 10 spots), cutoff and middle 20% (-2 over 15 spots each): they cancel out.
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::btn), 4, 10);
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::co), 3, 15);
    // The middle seat is split over two table sizes but judged as one seat: 1 of 5 and 2 of 10
    // make 3 of 15, or 20%.
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::fullRing, Position::mp), 1, 5);
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::mp), 2, 10);
    // Spots without a seat cannot be judged seat by seat.
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded), 30, 30);

    // Mean distance (10 x 6 + 30 x 2) / 40 = 3 above; the gauge (10 x 12 + 30 x 4) / 40 = 6.
    const GradedStat expected{GradingStat::firstInRaise, 25, {22.5, 32.5}, 40, GradingConfidence::medium,
                              {"fir.btn", "fir.co", "fir.mp"}, 63, 3, 6};
    expectGraded(grader.grade(GradingStat::firstInRaise, tally), expected);
    // Calling the seat path directly with unfiltered contexts gives the same grade, so it drops
    // the seatless spots itself.
    expectGraded(grader.gradeBySeat(GradingStat::firstInRaise, tally.contexts(GradingStat::firstInRaise)), expected);

    // The other way round: the button 18% (-6 over 50), cutoff and middle 34% (+2 over 50 and 100).
    GradingTally mirrored;
    mirrored.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::btn), 9, 50);
    mirrored.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::co), 17, 50);
    mirrored.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::mp), 34, 100);
    const std::optional<GradedStat> below = grader.grade(GradingStat::firstInRaise, mirrored);
    ASSERT_TRUE(below);
    // The signed sum is again zero, -6 x 50 + 2 x 150. The mean distance is (300 + 300) / 200 = 3,
    // and the button now pulls it below, to 40 - 3 = 37.
    EXPECT_NEAR(below->deviation, -3, 1e-9);
    EXPECT_NEAR(below->displayPosition, 37, 1e-9);
}

TEST(StatGraderTest, GivesEachSeatTheBenefitOfItsUncertainty) {
    // One seat with a 20-30 band over 100 spots.
    struct Case {
        double z;
        double events;
        double position;
        double deviation;
    };
    // The allowance is taken off the distance to the band and stops at the edge, so it never
    // carries a seat inside or to the other side. The expected figures agree with z times the
    // standard error of a smoothed rate: for 12 of 100 the rate is 12.5 / 101, about 12.4%, and
    // the square root of 0.124 x 0.876 / 100 is 3.29 points. That leaves 8 - 3.29 = 4.71 below.
    const Case cases[] = {
        {0, 32, 62, 2},                  // placed as measured
        {1, 32, 60, 0},                  // 2 over, allowance 4.67: on the upper edge, inside
        {1, 50, 75, 15},                 // allowance 5 of 20 over
        {1, 12, 35.293102647438136, -4.706897352561864}, // allowance 3.29 of 8 under
        {1, 25, 50, 0},                  // inside stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "z " << c.z << ", " << c.events << " of 100");
        GradingRulebook rulebook =
            gradingRulebook({gradingBand("fie.btn", GradingStat::firstInEntry, 20, 30, std::nullopt, Position::btn)});
        // Set before the grader is built, because the grader is given this rulebook.
        rulebook.policy.sampling.seatEvidenceZ = c.z;
        const StatGrader grader{rulebook};
        GradingTally tally;
        tally.add(GradingStat::firstInEntry, cashSpot(GradingPlayers::shortHanded, Position::btn), c.events, 100);
        const std::optional<GradedStat> graded = grader.grade(GradingStat::firstInEntry, tally);
        ASSERT_TRUE(graded);
        EXPECT_NEAR(graded->displayPosition, c.position, 1e-9);
        EXPECT_NEAR(graded->deviation, c.deviation, 1e-9);
        // The value stays the measured rate.
        EXPECT_DOUBLE_EQ(graded->value, c.events);
    }
}

TEST(StatGraderTest, SeatsAllInsideTheirBandsAverageTheirPositions) {
    const StatGrader grader{seatRulebook(0)};
    GradingTally tally;
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::btn), 29, 100); // 50
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::co), 96, 300);  // 60
    const std::optional<GradedStat> graded = grader.grade(GradingStat::firstInRaise, tally);
    ASSERT_TRUE(graded);
    // Positions are weighted by spots, 57.5 here. The button's 29% is the middle of 24-34 and the
    // cutoff's 32% is the top of 22-32, which still counts as inside.
    EXPECT_NEAR(graded->displayPosition, (100 * 50 + 300 * 60) / 400.0, 1e-9);
    EXPECT_EQ(graded->deviation, 0);
    EXPECT_EQ(graded->gaugeDeviation, 0);
    EXPECT_EQ(graded->standing(), GradingStanding::inside);

    // Limited to a seat without spots, or counted without seats, nothing is graded.
    EXPECT_FALSE(grader.grade(GradingStat::firstInRaise, tally, std::set<Position>{Position::mp}));
    GradingTally seatless;
    seatless.add(GradingStat::firstInRaise, cashSpot(), 10, 100);
    EXPECT_FALSE(grader.grade(GradingStat::firstInRaise, seatless));
}

TEST(StatGraderTest, SeatGradingAppliesTheSampleGateToAllSeats) {
    GradingRulebook rulebook = seatRulebook(0);
    // The gate of 40 applies to the seats together: 20 + 19 fails by one spot, and 20 + 20 passes
    // although neither seat reaches 40 alone.
    rulebook.stats = {{GradingStat::firstInRaise, 40}};
    const StatGrader grader{rulebook};
    GradingTally tally;
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::btn), 3, 20);
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::co), 3, 19);
    EXPECT_FALSE(grader.grade(GradingStat::firstInRaise, tally));
    // Adding to a context that already has counts extends them, so a single raise-free spot is
    // enough to tip the gate.
    tally.add(GradingStat::firstInRaise, cashSpot(GradingPlayers::shortHanded, Position::co), 0, 1);
    EXPECT_TRUE(grader.grade(GradingStat::firstInRaise, tally));
}

TEST(StatGraderTest, PooledBandRangeWeighsTheBaselineStatistics) {
    const StatGrader grader{gradingRulebook({
        gradingBand("vpip.sh", GradingStat::vpip, 20, 30, GradingPlayers::shortHanded),
        gradingBand("vpip.hu", GradingStat::vpip, 40, 50, GradingPlayers::headsUp),
    })};
    GradingTally tally;
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::shortHanded), 1, 30);
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::headsUp), 1, 10);
    tally.add(GradingStat::pfr, cashSpot(GradingPlayers::shortHanded), 1, 30);

    // Only the number of spots sets the weights, not the rates: (30 x 20 + 10 x 40) / 40 = 25 and
    // (30 x 30 + 10 x 50) / 40 = 35.
    EXPECT_EQ(grader.pooledBandRange({GradingStat::vpip}, std::nullopt, tally), (GradingRange{25, 35}));
    // Counts without an admitting band leave the leak its own range.
    EXPECT_FALSE(grader.pooledBandRange({GradingStat::pfr}, std::nullopt, tally));
}

TEST(GradedStatTest, InvertingMirrorsThePlacementOnly) {
    const GradedStat above{GradingStat::pfr, 41, {25, 35}, 100, GradingConfidence::medium, {"pfr"}, 66, 6, 12};
    // The position is mirrored around the middle of the scale, 100 - 66 = 34, and both deviations
    // change sign. Value and range stay as measured, so 41 over 25-35 now reads as below.
    const GradedStat inverted = above.inverted();
    EXPECT_EQ(inverted, (GradedStat{GradingStat::pfr, 41, {25, 35}, 100, GradingConfidence::medium, {"pfr"}, 34, -6,
                                    -12}));
    EXPECT_EQ(above.standing(), GradingStanding::above);
    EXPECT_EQ(inverted.standing(), GradingStanding::below);
    // Mirroring twice restores the original exactly, so no field is lost on the way.
    EXPECT_EQ(inverted.inverted(), above);
}

} // namespace
} // namespace oxa
