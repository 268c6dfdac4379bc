/*
 * Checks how a leak's target range follows the grading bands that fit the hands actually played,
 * and which hands count towards that range. A test puts bands into the fixture's rulebook, loads a
 * registry from it with registryWith, and then either passes a GradingTally to
 * specWithGradedTarget or a list of hands to the selection methods. The tally averages the
 * matching bands by their number of opportunities, and the spec's baseline says which statistics
 * and seats to read and which side of the target to move. The bands have to be in place before
 * registryWith is called.
 */
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "LeakCatalogTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace oxa {
namespace {

using Bound = GradingLeakThreshold::Baseline::Bound;
using testing::catalogueText;
using testing::leakJson;
using testing::leakThreshold;
using testing::MemoryLeakResources;
using testing::validRulebook;

// Players, position, stakes, stack and ante stay unset, which leaves the band open to contexts of
// different kinds. Tests set one of these fields to narrow the band.
GradingBand makeBand(std::string id, GradingStat stat, GameFormat format, double low, double high) {
    GradingBand band;
    band.id = std::move(id);
    band.stat = stat;
    band.format = format;
    band.low = low;
    band.high = high;
    band.sources = {"src"};
    return band;
}

// Without a position this is the context of a statistic counted per hand. Statistics that depend
// on the seat, such as firstInRaise, are given one.
GradingContext cashContext(GradingPlayers players, std::optional<Position> position = std::nullopt) {
    GradingContext context;
    context.format = GameFormat::cash;
    context.players = players;
    context.stakes = GradingStakes::low;
    context.position = position;
    return context;
}

// Builds a hand with the hero in seat 1, so tests can change the hero's stack through players[0].
// The other players hold 100000, far more than the hero in these tests, so the hero's stack is the
// smaller one.
ParsedHand hand(GameFormat format, Position heroPosition, int players, double bigBlind, double heroStack = 100) {
    ParsedHand hand;
    hand.gameFormat = format;
    hand.heroUsername = "hero";
    hand.heroPosition = heroPosition;
    hand.blinds = Blinds{bigBlind / 2, bigBlind};
    for (int seat = 1; seat <= players; ++seat)
        hand.players.push_back(HandPlayer{seat == 1 ? "hero" : "p" + std::to_string(seat), seat, Position::unknown,
                                          seat == 1 ? heroStack : 100000, std::nullopt});
    // The number is made from the position, the player count and the big blind alone. Hands that
    // differ only in stack or ante share it, so tests have to tell those apart by other fields.
    hand.handNumber = std::to_string(static_cast<int>(heroPosition)) + "-" + std::to_string(players) + "-" +
                      std::to_string(bigBlind);
    return hand;
}

class LeakSpecGradedRangeTest : public ::testing::Test {
protected:
    // One leak with a baseline on the given statistics; its file target is 15 to 40.
    LeakSpecRegistry registryWith(std::vector<GradingStat> stats, Bound bound,
                                  std::optional<std::vector<Position>> positions = std::nullopt,
                                  std::string_view overrides = "") {
        // The list is replaced, not extended, so one test can load several registries in turn.
        // "flat" has no baseline and serves as the leak whose target stays fixed.
        GradingLeakThreshold threshold = leakThreshold("graded", 15, 40, 50);
        threshold.baseline = GradingLeakThreshold::Baseline{std::move(stats), std::move(positions), bound};
        rulebook.leakThresholds = {threshold, leakThreshold("flat", 0, 30, 20)};
        resources.files["leaks.v1.json"] = catalogueText({leakJson("graded"), leakJson("flat")});
        return LeakSpecRegistry::load(resources, rulebook, overrides);
    }

    GradingRulebook rulebook = validRulebook();
    MemoryLeakResources resources;
};

TEST_F(LeakSpecGradedRangeTest, MovesTheNamedSideOfTheTargetToTheGradedRange) {
    rulebook.bands = {makeBand("vpip", GradingStat::vpip, GameFormat::cash, 20, 30)};
    GradingTally tally;
    // The arguments are the occurrences and then the opportunities: 4 out of 10.
    tally.add(GradingStat::vpip, cashContext(GradingPlayers::shortHanded), 4, 10);

    struct Case {
        Bound bound;
        double minExpected;
        double maxExpected;
    };
    // The band runs from 20 to 30 and the file target from 15 to 40. An upper bound takes the
    // band's high end and gives 15 to 30; a lower bound takes its low end and gives 20 to 40. The
    // other side, the minimum sample and the severity bands stay as loaded.
    for (const Case& c : {Case{Bound::upper, 15, 30}, Case{Bound::lower, 20, 40}}) {
        const LeakSpecRegistry registry = registryWith({GradingStat::vpip}, c.bound);
        const LeakSpec graded = registry.specWithGradedTarget(registry.spec("graded").value(), tally);
        EXPECT_EQ(graded.threshold.minExpected, c.minExpected);
        EXPECT_EQ(graded.threshold.maxExpected, c.maxExpected);
        EXPECT_EQ(graded.threshold.minSample, 50);
        EXPECT_EQ(graded.severityBands, registry.spec("graded")->severityBands);
    }
}

TEST_F(LeakSpecGradedRangeTest, WeighsEachContextByItsOpportunities) {
    GradingBand shortHanded = makeBand("sh", GradingStat::vpip, GameFormat::cash, 20, 30);
    shortHanded.players = GradingPlayers::shortHanded;
    GradingBand headsUp = makeBand("hu", GradingStat::vpip, GameFormat::cash, 40, 50);
    headsUp.players = GradingPlayers::headsUp;
    rulebook.bands = {shortHanded, headsUp};
    GradingTally tally;
    // The weights are the 30 and 10 opportunities, not the 9 and 5 occurrences. The low end is (30
    // * 20 + 10 * 40) / 40 = 25 and the high end is (30 * 30 + 10 * 50) / 40 = 35.
    tally.add(GradingStat::vpip, cashContext(GradingPlayers::shortHanded), 9, 30);
    tally.add(GradingStat::vpip, cashContext(GradingPlayers::headsUp), 5, 10);
    // A context without a band adds no weight.
    tally.add(GradingStat::vpip, cashContext(GradingPlayers::fullRing), 50, 100);

    const LeakSpecRegistry registry = registryWith({GradingStat::vpip}, Bound::upper);
    EXPECT_EQ(registry.specWithGradedTarget(registry.spec("graded").value(), tally).threshold.maxExpected, 35);
    // The 100 full-ring opportunities would pull the average down if they entered the divisor
    // without a band of their own.
    EXPECT_EQ(tally.gradedRange({GradingStat::vpip}, std::nullopt, rulebook), (GradingRange{25, 35}));
}

TEST_F(LeakSpecGradedRangeTest, GradedRangeReadsGapOverVpipContextsAndLimitsSeats) {
    rulebook.bands = {makeBand("gap", GradingStat::vpipPfrGap, GameFormat::cash, 3, 7)};
    GradingBand button = makeBand("btn", GradingStat::firstInRaise, GameFormat::cash, 40, 50);
    button.position = Position::btn;
    GradingBand cutoff = makeBand("co", GradingStat::firstInRaise, GameFormat::cash, 20, 30);
    cutoff.position = Position::co;
    rulebook.bands.push_back(button);
    rulebook.bands.push_back(cutoff);
    rulebook.bands.push_back(makeBand("af", GradingStat::aggressionFactor, GameFormat::cash, 2, 4));

    GradingTally tally;
    // Nothing is tallied under vpipPfrGap itself. The gap takes its contexts and its weight of 10
    // from this VPIP entry.
    tally.add(GradingStat::vpip, cashContext(GradingPlayers::shortHanded), 3, 10);
    tally.add(GradingStat::firstInRaise, cashContext(GradingPlayers::shortHanded, Position::btn), 1, 10);
    tally.add(GradingStat::firstInRaise, cashContext(GradingPlayers::shortHanded, Position::co), 1, 30);
    // For the aggression factor the two numbers are not a part and its whole, so both are added: 6
    // + 2 = 8.
    tally.add(GradingStat::aggressionFactor, cashContext(GradingPlayers::shortHanded), 6, 2);

    EXPECT_EQ(tally.gradedRange({GradingStat::vpipPfrGap}, std::nullopt, rulebook), (GradingRange{3, 7}));
    EXPECT_EQ(tally.gradedRange({GradingStat::firstInRaise}, std::set<Position>{Position::btn}, rulebook),
              (GradingRange{40, 50}));
    // Without a seat limit both seats count by their opportunities: (10 * 40 + 30 * 20) / 40 = 25
    // and (10 * 50 + 30 * 30) / 40 = 35.
    EXPECT_EQ(tally.gradedRange({GradingStat::firstInRaise}, std::nullopt, rulebook), (GradingRange{25, 35}));
    // Hand contexts carry no seat, so a seat limit leaves them out.
    EXPECT_FALSE(tally.gradedRange({GradingStat::vpipPfrGap}, std::set<Position>{Position::btn}, rulebook));
    // The aggression factor weighs calls and aggressive actions together (8), the gap its 10 spots.
    EXPECT_EQ(tally.gradedRange({GradingStat::aggressionFactor, GradingStat::vpipPfrGap}, std::nullopt, rulebook),
              (GradingRange{(8 * 2 + 10 * 3) / 18.0, (8 * 4 + 10 * 7) / 18.0}));
    // With no statistic there is no weight, and the result is empty instead of a division by zero.
    EXPECT_FALSE(tally.gradedRange({}, std::nullopt, rulebook));

    const LeakSpecRegistry registry =
        registryWith({GradingStat::firstInRaise}, Bound::lower, std::vector<Position>{Position::btn});
    // The baseline's own seat list reaches the tally: the target gets the button's 40, not the 25
    // of both seats mixed.
    EXPECT_EQ(registry.specWithGradedTarget(registry.spec("graded").value(), tally).threshold.minExpected, 40);
}

TEST_F(LeakSpecGradedRangeTest, LeavesTheTargetAloneWithoutWeightBaselineOrWhenOverridden) {
    rulebook.bands = {makeBand("vpip", GradingStat::vpip, GameFormat::cash, 20, 30)};
    GradingTally weighted;
    weighted.add(GradingStat::vpip, cashContext(GradingPlayers::shortHanded), 4, 10);

    {
        const LeakSpecRegistry registry = registryWith({GradingStat::vpip}, Bound::upper);
        const LeakSpec spec = registry.spec("graded").value();
        // An empty tally yields no range to move to, so the file's maximum of 40 stands and the
        // band's 30 is not used.
        EXPECT_EQ(registry.specWithGradedTarget(spec, GradingTally{}).threshold.maxExpected, 40);
        const LeakSpec flat = registry.spec("flat").value();
        EXPECT_EQ(registry.specWithGradedTarget(flat, weighted).threshold.maxExpected, 30);
    }
    {
        // The override sets the minimum while the baseline moves the maximum. Overriding either
        // bound is enough to switch the graded target off, so the maximum stays at 40 and does not
        // become 30.
        const LeakSpecRegistry registry =
            registryWith({GradingStat::vpip}, Bound::upper, std::nullopt, R"({"graded": {"minExpected": 12}})");
        const LeakSpec spec = registry.spec("graded").value();
        const LeakSpec graded = registry.specWithGradedTarget(spec, weighted);
        EXPECT_EQ(graded.threshold.minExpected, 12);
        EXPECT_EQ(graded.threshold.maxExpected, 40);
    }
    {
        // A sample-only override keeps the graded target.
        const LeakSpecRegistry registry =
            registryWith({GradingStat::vpip}, Bound::upper, std::nullopt, R"({"graded": {"minSample": 5}})");
        EXPECT_EQ(registry.specWithGradedTarget(registry.spec("graded").value(), weighted).threshold.maxExpected, 30);
    }
}

TEST_F(LeakSpecGradedRangeTest, KeepsTheHandsWhoseContextTheBaselineGrades) {
    // The two bands have no overlap: one asks for high-stakes cash, the other for a deep stack
    // with an ante in a tournament. A hand is kept when at least one band fits it in full.
    GradingBand highStakes = makeBand("vpip-high", GradingStat::vpip, GameFormat::cash, 20, 30);
    highStakes.stakes = GradingStakes::high;
    GradingBand deep = makeBand("vpip-deep", GradingStat::vpip, GameFormat::tournament, 20, 30);
    deep.stack = GradingStack::deep;
    deep.ante = true;
    rulebook.bands = {highStakes, deep};

    const LeakSpecRegistry registry = registryWith({GradingStat::vpip}, Bound::upper);
    ParsedHand highCash = hand(GameFormat::cash, Position::co, 6, 2);
    ParsedHand lowCash = hand(GameFormat::cash, Position::co, 6, 0.5);
    ParsedHand deepWithAnte = hand(GameFormat::tournament, Position::co, 9, 100, 5000);
    // The tournament context is empty until it is assigned, and the ante can be set only after
    // that.
    deepWithAnte.tournamentContext = TournamentContext{};
    deepWithAnte.tournamentContext->ante = 10;
    ParsedHand deepNoAnte = hand(GameFormat::tournament, Position::co, 9, 100, 5000);
    // A copy of the hand with the ante, so the stack is the one difference: 1500 / 100 = 15 big
    // blinds instead of 5000 / 100 = 50.
    ParsedHand shortWithAnte = deepWithAnte;
    shortWithAnte.players[0].startingStack = 1500;
    const std::vector<ParsedHand> hands{highCash, lowCash, deepWithAnte, deepNoAnte, shortWithAnte};

    const std::vector<ParsedHand> graded = registry.gradedRangeHands(registry.spec("graded").value(), hands);
    // ASSERT stops the test here on a wrong size, before the lines below index into the list.
    ASSERT_EQ(graded.size(), 2u);
    EXPECT_EQ(graded[0].handNumber, highCash.handNumber);
    // The three tournament hands share a hand number, so the kept one is recognised by its blinds,
    // stack and ante together.
    EXPECT_EQ(graded[1].blinds.big, 100);
    EXPECT_EQ(graded[1].players[0].startingStack, 5000);
    EXPECT_TRUE(graded[1].hasAnte());

    // Without a baseline every hand counts.
    EXPECT_EQ(registry.gradedRangeHands(registry.spec("flat").value(), hands).size(), hands.size());
}

TEST_F(LeakSpecGradedRangeTest, ALongListKeepsInOrderEveryHandKeptOnItsOwn) {
    GradingBand highStakes = makeBand("vpip-high", GradingStat::vpip, GameFormat::cash, 20, 30);
    highStakes.stakes = GradingStakes::high;
    rulebook.bands = {highStakes};
    const LeakSpecRegistry registry = registryWith({GradingStat::vpip}, Bound::upper);
    const LeakSpec spec = registry.spec("graded").value();

    // Long enough to be judged in several runs, with kept hands in no regular pattern.
    std::vector<ParsedHand> hands;
    std::vector<size_t> expected;
    for (size_t index = 0; index < 9'001; ++index) {
        // A big blind of 2 meets the high-stakes band and 0.5 does not. Index 2 gives 4 % 7 = 4
        // and a low-stakes hand; index 3 gives 9 % 7 = 2 and a high-stakes one.
        hands.push_back(hand(GameFormat::cash, Position::co, 6, (index * index) % 7 < 3 ? 2 : 0.5));
        // Judging a list of one hand gives the reference result for that hand, free of any effect
        // from its neighbours or from how a long list is divided.
        if (!registry.gradedRangeSelection(spec, {hands.back()})->empty()) expected.push_back(index);
    }
    // These two checks make sure that some hands are kept and some dropped. Otherwise a selection
    // that returned everything or nothing could pass.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), hands.size());
    // The selection holds indexes into the input in ascending order, so a run that reported
    // positions counted from its own start, or runs joined out of order, would fail here.
    EXPECT_EQ(registry.gradedRangeSelection(spec, hands), expected);
}

TEST_F(LeakSpecGradedRangeTest, SeatStatisticsAreGradedAtTheHerosSeat) {
    GradingBand button = makeBand("btn", GradingStat::firstInEntry, GameFormat::cash, 40, 50);
    button.position = Position::btn;
    rulebook.bands = {button};
    // Both hands are alike except for the hero's seat. The cutoff has no band, so that hand drops
    // out.
    const std::vector<ParsedHand> hands{hand(GameFormat::cash, Position::co, 6, 1), hand(GameFormat::cash, Position::btn, 6, 1)};

    const LeakSpecRegistry registry = registryWith({GradingStat::firstInEntry}, Bound::lower);
    const std::vector<ParsedHand> graded = registry.gradedRangeHands(registry.spec("graded").value(), hands);
    ASSERT_EQ(graded.size(), 1u);
    EXPECT_EQ(graded[0].heroPosition, Position::btn);

    const LeakSpecRegistry overridden =
        registryWith({GradingStat::firstInEntry}, Bound::lower, std::nullopt, R"({"graded": {"maxExpected": 90}})");
    // The overridden bound means the leak no longer follows the graded range, so there is no
    // context to filter by and both hands count.
    EXPECT_EQ(overridden.gradedRangeHands(overridden.spec("graded").value(), hands).size(), 2u);
}

} // namespace
} // namespace oxa
