/*
 * Checks the cards and change lines derived from graded dimensions. A gap measures the distance
 * from the healthy range, so strengths are sorted by the smallest gap and soft spots by the
 * largest. Changes between two snapshots are the previous gap minus the current one, which makes
 * an improvement positive. Lists of cards stop at three entries, ties keep the order of the
 * dimensions, and areas with too small a sample are left out.
 */
#include "application/profile/PlayerProfileTraits.h"
#include "PlayerProfileDimensionsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace oxa {
namespace {

using testing::AreaGradeSpec;
using testing::dimension;
using testing::prioritizedLeak;
using Dim = PlayerProfileDimensionID;

// Seconds in a day, since dates are moved with addingSeconds.
constexpr double day = 86400;

// The second style value, 3, is the number of graded areas that the stable-profile card needs. The
// recent-change pair is the smallest gap change that counts as a movement, 3, and the lookback in
// days, 14. The expected values below depend on these numbers.
GradingPolicy traitsPolicy() {
    GradingPolicy policy;
    policy.style = {2, 3};
    policy.recentChange = {3, 14};
    return policy;
}

// The strength and soft-spot flags are set by hand and not worked out from standing and gap, so a
// test can give a strength any gap, or mark an area that stands inside as a soft spot.
AreaGradeSpec strength(double gap) { return {GradingStanding::inside, gap, true, false}; }
AreaGradeSpec softSpot(double gap, GradingStanding standing = GradingStanding::below) {
    return {standing, gap, false, true};
}

// Reduces a list to its ids so that order and selection can be checked in one comparison. It
// accepts cards with text ids as well as dimensions and movements with enum ids.
std::vector<std::string> ids(const auto& cards) {
    std::vector<std::string> result;
    for (const auto& card : cards) {
        // The branch has to be chosen at compile time: an enum id cannot be pushed into a list of
        // strings, so an ordinary `if` would not compile for both kinds of card.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(card.id)>, PlayerProfileDimensionID>)
            result.emplace_back(rawValue(card.id));
        else
            result.push_back(card.id);
    }
    return result;
}

// The default is a winning rate. Passing 0 gives the break-even player, who is not treated as
// winning.
PlayerStats winning(double bb100 = 5) {
    PlayerStats stats;
    stats.bb100 = bb100;
    return stats;
}

// The date can be left at its default where the age of a snapshot plays no part; the lookback test
// passes it explicitly.
PlayerProfileSnapshot snapshot(std::vector<PlayerProfileDimension> dimensions, Date generatedAt = Date{}) {
    PlayerProfileSnapshot value;
    value.dimensions = std::move(dimensions);
    value.generatedAt = generatedAt;
    return value;
}

// The gaps are 3, 0, 0 and 1. Initiative and range width tie at 0 and keep their order, positional
// leverage follows with 1, and aggression with 3 falls off the end. The soft spot is left out by
// its flag, not by its gap.
TEST(PlayerProfileTraitsTest, StrengthsAreTheClosestThreeInDimensionOrderOnTies) {
    const std::vector<PlayerProfileDimension> dimensions = {
        dimension(Dim::aggression, strength(3)),        dimension(Dim::initiative, strength(0)),
        dimension(Dim::rangeWidth, strength(0)),        dimension(Dim::positionalLeverage, strength(1)),
        dimension(Dim::defenseDiscipline, softSpot(9)),
    };
    const auto cards = strengths(dimensions, winning(), {}, traitsPolicy());
    EXPECT_EQ(ids(cards), (std::vector<std::string>{"initiative", "range_width", "positional_leverage"}));
    EXPECT_EQ(cards[0], (PlayerProfileStrength{"initiative",
                                               "Preflop initiative is stable",
                                               "You are raising or folding more often than drifting into calls.",
                                               {"PFR is staying connected to VPIP.",
                                                "Passive preflop calls are not taking over your game."}}));
}

// This card stands in when no single area qualifies as a strength. It needs a win rate above zero,
// no active leaks and three graded areas.
TEST(PlayerProfileTraitsTest, StableProfileCardNeedsAWinningPlayerWithoutLeaks) {
    // Three graded areas, none a strength; the thin one still counts as graded.
    const std::vector<PlayerProfileDimension> graded = {
        dimension(Dim::aggression, softSpot(9)),
        dimension(Dim::initiative, AreaGradeSpec{GradingStanding::above, 4, false, false}),
        dimension(Dim::rangeWidth, strength(0), 10, 100),
        dimension(Dim::showdownStickiness, std::nullopt),
    };
    const PlayerProfileStrength stable{"stable-profile-strength",
                                       "No major style break is standing out",
                                       "Your current hands are not showing one overwhelming weakness.",
                                       {"No urgent leak is taking over right now.",
                                        "The next step is refining edges rather than patching one obvious collapse."}};
    struct Case {
        const char* name;
        std::vector<PlayerProfileDimension> dimensions;
        double bb100;
        std::vector<PrioritizedLeak> leaks;
        std::vector<PlayerProfileStrength> expected;
    };
    // Each later case breaks one of the conditions. The last drops range width and keeps showdown,
    // which has no grade, so two graded areas remain of the three needed. In the first case the
    // thin area supplies the third grade but does not get a card of its own.
    const Case cases[] = {
        {"winning, no leaks", graded, 5, {}, {stable}},
        {"break-even", graded, 0, {}, {}},
        {"one leak", graded, 5, {prioritizedLeak("cash.leak")}, {}},
        {"two graded areas", {graded[0], graded[1], graded[3]}, 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(strengths(c.dimensions, winning(c.bb100), c.leaks, traitsPolicy()), c.expected);
    }
}

// Both areas have 10 hands of the 100 they need. Their flags and gaps would otherwise give a
// strength and a breakdown.
TEST(PlayerProfileTraitsTest, InsufficientEvidenceIsNeverAStrengthBreakdownOrMovement) {
    const PlayerProfileDimension thinStrength = dimension(Dim::aggression, strength(0), 10, 100);
    const PlayerProfileDimension thinSoftSpot = dimension(Dim::initiative, softSpot(12), 10, 100);
    const std::vector<PlayerProfileDimension> current = {thinStrength, thinSoftSpot};

    EXPECT_TRUE(strengths(current, PlayerStats{}, {}, traitsPolicy()).empty());
    EXPECT_TRUE(breakdownCandidates(current).empty());
    EXPECT_TRUE(breakdowns(current).empty());
    EXPECT_TRUE(stillNeedsWorkChanges(snapshot(current)).empty());
    // Against these gaps the changes would be 20 - 0 = 20 and 30 - 12 = 18, far over the threshold
    // of 3. The empty result therefore comes from the thin samples.
    const std::optional<PlayerProfileSnapshot> previous =
        snapshot({dimension(Dim::aggression, softSpot(20)), dimension(Dim::initiative, softSpot(30))});
    EXPECT_TRUE(movements(snapshot(current), previous, traitsPolicy()).empty());
}

// The gaps are 9, 12, 9 and 8.4, so initiative comes first, aggression and range width tie in
// dimension order, and positional leverage is cut as the fourth.
TEST(PlayerProfileTraitsTest, BreakdownsAreTheFarthestThreeSoftSpotsWithTheirVariant) {
    const std::vector<PlayerProfileDimension> dimensions = {
        dimension(Dim::aggression, softSpot(9, GradingStanding::above)),
        dimension(Dim::initiative, softSpot(12, GradingStanding::inside)),
        dimension(Dim::rangeWidth, softSpot(9)),
        dimension(Dim::positionalLeverage, softSpot(8.4)),
        dimension(Dim::defenseDiscipline, strength(1)),
    };
    const std::vector<PlayerProfileDimension> candidates = breakdownCandidates(dimensions);
    EXPECT_EQ(ids(candidates), (std::vector<std::string>{"initiative", "aggression", "range_width"}));

    // The standing picks the text: aggression is above and warns of forced pressure, range width
    // is below and is called too tight. Initiative stands inside and gets the wording for below.
    EXPECT_EQ(breakdowns(dimensions),
              (std::vector<PlayerProfileBreakdown>{
                  {"initiative",
                   "Initiative",
                   "Passive entry decisions are flattening your strongest edge before the flop.",
                   {"Preflop decisions are slipping toward passive calls.",
                    "You lose edge when initiative is surrendered too early."}},
                  {"aggression",
                   "Aggression",
                   "You are forcing pressure in some repeated spots.",
                   {"Aggression is above a healthy range.", "Pressure can become automatic instead of selective."}},
                  {"range_width",
                   "Range Width",
                   "You are likely passing on enough profitable entries to flatten your natural edge.",
                   {"Overall range width is too tight.", "The best seats are the first place to widen."}},
              }));

    // The lines use the same three areas in the same order as the breakdowns, so both lists point
    // at the same problems. The inside standing is again worded as below.
    EXPECT_EQ(
        stillNeedsWorkChanges(snapshot(dimensions)),
        (std::vector<PlayerProfileChange>{
            {"initiative", "Initiative", "Initiative is still below a healthy range.", "12",
             PlayerProfileTone::warning},
            {"aggression", "Aggression", "Aggression is still above a healthy range.", "9", PlayerProfileTone::warning},
            {"range_width", "Range Width", "Range Width is still below a healthy range.", "9",
             PlayerProfileTone::warning},
        }));
}

// 8.5 becomes 9, where rounding halves to the even number would give 8. 9.49 also shows 9, so
// rounding is done once, from the full value.
TEST(PlayerProfileTraitsTest, StillNeedsWorkRoundsTheGapHalvesAwayFromZero) {
    const auto line = [](double gap) {
        return stillNeedsWorkChange(dimension(Dim::showdownStickiness, softSpot(gap, GradingStanding::above)));
    };
    EXPECT_EQ(line(8.5).deltaText, "9");
    EXPECT_EQ(line(9.49).deltaText, "9");
    EXPECT_EQ(line(10.5).detail, "Showdown is still above a healthy range.");
}

TEST(PlayerProfileTraitsTest, MovementsKeepLargeEnoughChangesLargestFirst) {
    // Previous gaps minus current gaps: aggression 2.5, initiative -4, range width 3.5,
    // position 3, discipline -3; showdown was not graded before.
    const std::optional<PlayerProfileSnapshot> previous = snapshot({
        dimension(Dim::aggression, softSpot(12.5)),
        dimension(Dim::initiative, softSpot(8)),
        dimension(Dim::rangeWidth, softSpot(13.5)),
        dimension(Dim::positionalLeverage, softSpot(12)),
        dimension(Dim::defenseDiscipline, softSpot(9)),
        dimension(Dim::showdownStickiness, std::nullopt),
    });
    const PlayerProfileSnapshot current = snapshot({
        dimension(Dim::aggression, softSpot(10)),
        dimension(Dim::initiative, softSpot(12)),
        dimension(Dim::rangeWidth, softSpot(10)),
        dimension(Dim::positionalLeverage, softSpot(9)),
        dimension(Dim::defenseDiscipline, softSpot(12)),
        dimension(Dim::showdownStickiness, softSpot(8)),
    });
    const GradingPolicy policy = traitsPolicy();

    // Order goes by absolute size and the sign is kept: -4 comes before 3.5, and 3 and -3 tie in
    // dimension order. A change of exactly 3 is kept and 2.5 is dropped. Showdown has no earlier
    // gap to subtract from, so it gives no movement.
    EXPECT_EQ(movements(current, previous, policy), (std::vector<PlayerProfileMovement>{
                                                        {Dim::initiative, "Initiative", -4},
                                                        {Dim::rangeWidth, "Range Width", 3.5},
                                                        {Dim::positionalLeverage, "Position", 3},
                                                        {Dim::defenseDiscipline, "Discipline", -3},
                                                    }));
    // Keeps the positive movements, so initiative and discipline disappear. The shown number is
    // rounded after the threshold is applied: 3.5 becomes +4.
    EXPECT_EQ(improvedChanges(current, previous, policy),
              (std::vector<PlayerProfileChange>{
                  {"range_width", "Range Width", "Range Width moved closer to a healthy range in the latest update.",
                   "+4", PlayerProfileTone::positive},
                  {"positional_leverage", "Position", "Position moved closer to a healthy range in the latest update.",
                   "+3", PlayerProfileTone::positive},
              }));
    // Without a previous snapshot there is nothing to subtract from, and the result is an empty
    // list instead of an error.
    EXPECT_TRUE(movements(current, std::nullopt, policy).empty());
    EXPECT_TRUE(improvedChanges(current, std::nullopt, policy).empty());
}

TEST(PlayerProfileTraitsTest, ImprovedLinesRoundHalvesUpAndStopAtThree) {
    // Formatting one line does not apply the threshold, so 2.5 is accepted here although a list
    // would have dropped it.
    EXPECT_EQ(improvedChange({Dim::aggression, "Aggression", 2.5}).deltaText, "+3");
    EXPECT_EQ(improvedChange({Dim::aggression, "Aggression", 3.5}).deltaText, "+4");

    const std::optional<PlayerProfileSnapshot> previous = snapshot({
        dimension(Dim::aggression, softSpot(20)),
        dimension(Dim::initiative, softSpot(20)),
        dimension(Dim::rangeWidth, softSpot(20)),
        dimension(Dim::positionalLeverage, softSpot(20)),
    });
    const PlayerProfileSnapshot current = snapshot({
        dimension(Dim::aggression, softSpot(10)),
        dimension(Dim::initiative, softSpot(9)),
        dimension(Dim::rangeWidth, softSpot(11)),
        dimension(Dim::positionalLeverage, softSpot(8)),
    });
    // The gaps shrink by 10, 11, 9 and 12. The largest three are kept in falling order, and range
    // width with 9 is left out.
    EXPECT_EQ(ids(improvedChanges(current, previous, traitsPolicy())),
              (std::vector<std::string>{"positional_leverage", "initiative", "aggression"}));
}

TEST(PlayerProfileTraitsTest, RecentMovementsStopAfterTheLookback) {
    const Date now{1'000'000'000};
    const PlayerProfileSnapshot current = snapshot({dimension(Dim::aggression, softSpot(8))}, now);
    // The gap goes from 12 to 8 whatever the date, a movement of 4, so the age of the previous
    // snapshot is the one thing that varies.
    const auto previousAt = [](Date generatedAt) {
        return std::optional<PlayerProfileSnapshot>(snapshot({dimension(Dim::aggression, softSpot(12))}, generatedAt));
    };
    const GradingPolicy policy = traitsPolicy();
    const std::vector<PlayerProfileMovement> moved = {{Dim::aggression, "Aggression", 4}};

    // The limit is inclusive: a snapshot exactly 14 days old still counts, and one second more
    // drops it.
    const auto exactly = previousAt(now.addingSeconds(-14 * day));
    EXPECT_EQ(recentMovements(current, exactly, policy, now), moved);

    const auto older = previousAt(now.addingSeconds(-14 * day - 1));
    EXPECT_TRUE(recentMovements(current, older, policy, now).empty());
    // The improved lines do not look at age, so both previous snapshots must give the same result.
    // The size check after this rules out that the two are equal because both are empty.
    EXPECT_EQ(improvedChanges(current, older, policy), improvedChanges(current, exactly, policy));
    EXPECT_EQ(improvedChanges(current, older, policy).size(), 1u);

    EXPECT_TRUE(recentMovements(current, std::nullopt, policy, now).empty());
}

// Goes through the whole list of dimensions, so one added later without its texts fails here.
TEST(PlayerProfileTraitsTest, CardsCoverEveryDimension) {
    for (const Dim id : playerProfileDimensionIDAllCases) {
        SCOPED_TRACE(rawValue(id));
        const PlayerProfileStrength card = strengthForDimension(id);
        EXPECT_EQ(card.id, rawValue(id));
        EXPECT_FALSE(card.title.empty());
        EXPECT_EQ(card.bullets.size(), 2u);
        for (const GradingStanding standing : {GradingStanding::above, GradingStanding::below}) {
            const PlayerProfileBreakdown breakdown = breakdownForDimension(id, standing);
            EXPECT_EQ(breakdown.id, rawValue(id));
            EXPECT_FALSE(breakdown.detail.empty());
            EXPECT_EQ(breakdown.bullets.size(), 2u);
        }
        // Above and below must have different texts, since they describe opposite problems. Inside
        // has no text of its own and shares the one for below, which is what a soft spot standing
        // inside the range receives.
        EXPECT_NE(breakdownForDimension(id, GradingStanding::above), breakdownForDimension(id, GradingStanding::below));
        EXPECT_EQ(breakdownForDimension(id, GradingStanding::inside),
                  breakdownForDimension(id, GradingStanding::below));
    }
}

} // namespace
} // namespace oxa
