/*
 * Pins the grading vocabulary: the stored text and order of the stats, how a stat is measured,
 * which player counts and stack depths fall in which class, and what a policy derives from its
 * fields. Most tests compare free functions with literal values, while the policy tests start from
 * testing::policyJSON(), so their numbers hold only for that document. Reading stored text is
 * exact: a change of case, separator or trailing space gives nullopt, or a JsonDecodingError
 * through json::decode.
 */
#include "domain/grading/GradingContextClasses.h"
#include "domain/grading/GradingPolicy.h"
#include "domain/grading/GradingStat.h"
#include "domain/grading/GradingTestRulebook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

TEST(GradingStat, StoredValuesAndCases) {
    // ASSERT ends the test on a wrong size; EXPECT would carry on and index up to 17 in a list
    // that may be shorter.
    ASSERT_EQ(gradingStatAllCases.size(), 18u);
    EXPECT_EQ(gradingStatAllCases[0], GradingStat::vpip);
    EXPECT_EQ(gradingStatAllCases[1], GradingStat::pfr);
    EXPECT_EQ(gradingStatAllCases[2], GradingStat::vpipPfrGap);
    EXPECT_EQ(gradingStatAllCases[16], GradingStat::bigBlindFoldToSteal);
    EXPECT_EQ(gradingStatAllCases[17], GradingStat::smallBlindFoldToSteal);
    for (GradingStat stat : gradingStatAllCases) EXPECT_EQ(gradingStatFromRaw(rawValue(stat)), stat);
    // The enumerator's own spelling, vpipPfrGap, is not its stored text, so it is refused like a
    // wrong case.
    for (const char* text : {"VPIP", "vpipPfrGap", "vpip "}) EXPECT_EQ(gradingStatFromRaw(text), std::nullopt);
    EXPECT_EQ(rawValue(GradingStat::flopCBetOutOfPosition), "flop_cbet_out_of_position");
}

TEST(GradingStat, MeasureAndSeat) {
    EXPECT_EQ(measure(GradingStat::vpipPfrGap), GradingMeasure::difference(GradingStat::vpip, GradingStat::pfr));
    // A difference is ordered: vpip minus pfr must not equal pfr minus vpip.
    EXPECT_NE(measure(GradingStat::vpipPfrGap), GradingMeasure::difference(GradingStat::pfr, GradingStat::vpip));
    EXPECT_EQ(measure(GradingStat::aggressionFactor), GradingMeasure::ratio());
    EXPECT_EQ(measure(GradingStat::stealAttempt), GradingMeasure::rate());
    EXPECT_NE(GradingMeasure::rate(), GradingMeasure::ratio());
    EXPECT_TRUE(requiresSeat(GradingStat::firstInEntry));
    EXPECT_TRUE(requiresSeat(GradingStat::firstInRaise));
    EXPECT_FALSE(requiresSeat(GradingStat::firstInLimp));
    EXPECT_FALSE(requiresSeat(GradingStat::stealAttempt));
}

TEST(GradingCount, AddsFieldByField) {
    EXPECT_EQ((GradingCount{3, 10}.adding(GradingCount{1, 5})), (GradingCount{4, 15}));
}

TEST(GradingContextClasses, Classification) {
    for (int n : {0, 1, 2}) EXPECT_EQ(gradingPlayers(n), GradingPlayers::headsUp) << n;
    for (int n : {3, 6}) EXPECT_EQ(gradingPlayers(n), GradingPlayers::shortHanded) << n;
    for (int n : {7, 10}) EXPECT_EQ(gradingPlayers(n), GradingPlayers::fullRing) << n;
    // Each lower bound belongs to the deeper class: 40 is deep and 39.99 mid, 20 is mid and 19.99
    // short. NaN is not greater than or equal to anything, so it belongs with pushFold, the class
    // that has no lower bound here.
    const struct {
        double depth;
        GradingStack stack;
    } cases[] = {{40, GradingStack::deep},      {120, GradingStack::deep},     {39.99, GradingStack::mid},
                 {20, GradingStack::mid},       {19.99, GradingStack::short_}, {10, GradingStack::short_},
                 {9.99, GradingStack::pushFold}, {0, GradingStack::pushFold},   {-5, GradingStack::pushFold},
                 {std::numeric_limits<double>::quiet_NaN(), GradingStack::pushFold}};
    for (const auto& c : cases) EXPECT_EQ(gradingStack(c.depth), c.stack) << c.depth;
}

TEST(GradingContextClasses, StoredValuesAreExact) {
    EXPECT_EQ(gradingPlayersFromRaw("heads_up"), GradingPlayers::headsUp);
    EXPECT_EQ(gradingStackFromRaw("push_fold"), GradingStack::pushFold);
    EXPECT_EQ(rawValue(GradingStack::short_), "short");
    for (const char* text : {"Heads_up", "heads-up", "heads_up "}) EXPECT_EQ(gradingPlayersFromRaw(text), std::nullopt);
    EXPECT_EQ(gradingStakesFromRaw("High"), std::nullopt);
    EXPECT_THROW(json::decode<GradingStack>(Json("push-fold")), JsonDecodingError);
}

TEST(GradingPolicy, DerivedValues) {
    auto policy = json::decode<GradingPolicy>(testing::policyJSON());
    EXPECT_EQ(policy.displayScale.midpoint(), 50);
    // bandLow ÷ reach ÷ points
    EXPECT_DOUBLE_EQ(policy.displayScale.gaugeScale(), 35.0 / 2 / 15);
    // The plain quotient would now be 35 / 0.5 / 1 = 70. The expected 35 shows that a reach under
    // one band width does not push the scale above bandLow.
    policy.displayScale.gaugeReachBandWidths = 0.5;
    policy.displayScale.pointsPerBandWidthOutside = 1;
    EXPECT_EQ(policy.displayScale.gaugeScale(), 35);
    EXPECT_EQ(policy.shift(LeakSeverity::high), 6);
    EXPECT_EQ(policy.shift(LeakSeverity::medium), 4);
    EXPECT_EQ(policy.shift(LeakSeverity::low), 2);
}

TEST(GradingPolicy, JsonWritesEveryKey) {
    const auto policy = json::decode<GradingPolicy>(testing::policyJSON());
    // Comparing whole documents catches a key that is dropped, renamed or added on writing.
    EXPECT_EQ(json::encode(policy), testing::policyJSON());
    EXPECT_EQ(json::decode<GradingPolicy>(json::encode(policy)), policy);
}

} // namespace
} // namespace oxa
