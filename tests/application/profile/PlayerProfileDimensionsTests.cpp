/*
 * Checks how a tally of statistics and a list of leaks become an area's score, insight, signals,
 * evidence and confidence. Several tests feed makeDimension from one small rulebook, a tally and a
 * lookup of leak specs, and some compare its result with grader.grade followed by
 * describeDimension. The helpers beneath, such as contextSample, componentEvidence, leakShift and
 * statSignal, are also called directly. A test that needs other minimum samples changes its own
 * copy of the rulebook before it builds the grader from it.
 */
#include "application/profile/PlayerProfileDimensions.h"
#include "PlayerProfileDimensionsTestSupport.h"
#include "ProfileGradingTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace oxa {
namespace {

using testing::cashSpot;
using testing::gradingBand;
using testing::prioritizedLeak;
using Component = GradingAreaRule::Component;
using Dim = PlayerProfileDimensionID;

// Display band 40-60 over population bands 25-35, so a rate 1 point outside lies 1 display point
// outside. Aggression is VPIP alone, range width VPIP then PFR, initiative PFR alone; showdown has
// no rule; discipline has a tournament rule without any tournament band.
GradingRulebook dimensionRulebook() {
    // Only VPIP and PFR get a minimum sample, 30 each. The evidence tests rely on the other
    // statistics having no entry, because they expect a minimum of 1 there.
    GradingRulebook rulebook = testing::gradingRulebook(
        {
            gradingBand("vpip", GradingStat::vpip, 25, 35),
            gradingBand("pfr", GradingStat::pfr, 25, 35),
            gradingBand("af", GradingStat::aggressionFactor, 1, 3),
            gradingBand("gap", GradingStat::vpipPfrGap, 5, 15),
        },
        {{GradingStat::vpip, 30}, {GradingStat::pfr, 30}},
        {
            GradingAreaRule{Dim::aggression, GameFormat::cash, {Component{GradingStat::vpip, 1, {}, {}}}},
            GradingAreaRule{Dim::initiative, GameFormat::cash, {Component{GradingStat::pfr, 1, {}, {}}}},
            GradingAreaRule{Dim::rangeWidth,
                            GameFormat::cash,
                            {Component{GradingStat::vpip, 1, {}, {}}, Component{GradingStat::pfr, 1, {}, {}}}},
            GradingAreaRule{
                Dim::defenseDiscipline, GameFormat::tournament, {Component{GradingStat::foldToFlopCBet, 1, {}, {}}}},
        });
    // Points for low, medium and high severity. The three values differ, so the shift alone shows
    // which severity was read.
    rulebook.policy.leakShift = {2, 4, 6};
    return rulebook;
}

// An empty profile makes a leak that is known but tied to no area, which is a different case from
// an id the lookup cannot find.
LeakSpec linkedSpec(std::string id, std::optional<LeakProfileMetadata> profile) {
    LeakSpec spec;
    spec.id = std::move(id);
    spec.profile = profile;
    return spec;
}

// "agg.high" and "agg.low" lie above and below the aggression target, "init.low" below the
// initiative target; "plain" has no profile link.
LeakSpecLookup specLookup() {
    // The transparent std::less<> lets find take a string_view directly, without building a string
    // for the search.
    std::map<std::string, LeakSpec, std::less<>> specs;
    // Reading spec.id beside the moved spec works because emplace takes both by reference and the
    // pair builds its key before its value, so the id is copied first.
    const auto add = [&](LeakSpec spec) { specs.emplace(spec.id, std::move(spec)); };
    add(linkedSpec("agg.high", LeakProfileMetadata{Dim::aggression, PlayerProfileGapDirection::aboveTarget, {}}));
    add(linkedSpec("agg.low", LeakProfileMetadata{Dim::aggression, PlayerProfileGapDirection::belowTarget, {}}));
    add(linkedSpec("init.low", LeakProfileMetadata{Dim::initiative, PlayerProfileGapDirection::belowTarget, {}}));
    add(linkedSpec("plain", std::nullopt));
    // The map is captured by value: the returned lookup outlives this function, and a reference
    // would dangle.
    return [specs](std::string_view leakId) -> std::optional<LeakSpec> {
        const auto found = specs.find(leakId);
        if (found == specs.end()) return std::nullopt;
        return found->second;
    };
}

// The format is always cash here. A test of another format overwrites gameFormat on the result,
// and the tally keeps its cash spots.
PlayerProfileInput cashInput(GradingTally tally, std::vector<PrioritizedLeak> leaks = {}) {
    PlayerProfileInput input;
    input.heroUsername = "hero";
    input.gameFormat = GameFormat::cash;
    input.tally = std::move(tally);
    input.prioritizedLeaks = std::move(leaks);
    return input;
}

// With the default 100 opportunities the event count reads as a percentage, so vpipTally(19) is a
// VPIP of 19%.
GradingTally vpipTally(double events, double opportunities = 100) {
    GradingTally tally;
    tally.add(GradingStat::vpip, cashSpot(), events, opportunities);
    return tally;
}

// Severity sets the size and the linked direction sets the sign: a medium leak gives 4 points,
// positive above the target and negative below it.
TEST(PlayerProfileDimensionsTest, LeakShiftFollowsTheLinkedDimensionSeverityAndDirection) {
    const GradingPolicy policy = dimensionRulebook().policy;
    const LeakSpecLookup specs = specLookup();
    // An empty shift means the leak has no say in this area. It is not the same as a shift of 0,
    // and the comparison of optionals keeps the two apart.
    struct Case {
        const char* leakId;
        LeakSeverity severity;
        std::optional<double> shift;
    };
    const Case cases[] = {
        {"agg.low", LeakSeverity::medium, -4},
        {"agg.high", LeakSeverity::medium, 4},
        {"agg.high", LeakSeverity::low, 2},
        {"agg.low", LeakSeverity::high, -6},
        {"init.low", LeakSeverity::high, std::nullopt}, // linked to another dimension
        {"plain", LeakSeverity::high, std::nullopt},    // no profile metadata
        {"unknown", LeakSeverity::high, std::nullopt},  // not in the catalogue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leakId);
        EXPECT_EQ(leakShift(Dim::aggression, prioritizedLeak(c.leakId, c.severity).leak, policy, specs), c.shift);
    }
}

// Leaks may change a grade that the statistics already gave, but they cannot create one. The three
// parts cover no linked leak, two linked leaks in opposite directions, and a linked leak in an
// area without graded statistics.
TEST(PlayerProfileDimensionsTest, LinkedLeaksRegradeOnlyAnAreaWithGradedStatistics) {
    const ProfileAreaGrader grader{dimensionRulebook()};
    const GradingTally tally = vpipTally(19); // 6 below the band

    // No linked leak: the single grading.
    const PlayerProfileDimension plain =
        makeDimension(Dim::aggression, cashInput(tally, {prioritizedLeak("init.low")}), grader, specLookup());
    // The expected side runs the grader and the description step by step, which proves that no
    // shift was passed. The literal gap below then pins the number itself, since both sides share
    // the same grading code.
    EXPECT_EQ(plain, describeDimension(grader.grade(Dim::aggression, GameFormat::cash, tally), GameFormat::cash, tally,
                                       grader));
    // ASSERT ends the test here when the grade is missing, so the next line never reads an empty
    // optional.
    ASSERT_TRUE(plain.grade.has_value());
    EXPECT_DOUBLE_EQ(plain.grade->gap, 6);

    // Linked leaks: graded again with their shifts, in priority order.
    const PlayerProfileDimension shifted =
        makeDimension(Dim::aggression,
                      cashInput(tally, {prioritizedLeak("agg.high", LeakSeverity::medium), prioritizedLeak("plain"),
                                        prioritizedLeak("agg.low", LeakSeverity::low)}),
                      grader, specLookup());
    // The medium "agg.high" gives 4, "plain" adds no entry, and the low "agg.low" gives -2. The
    // list must hold just these two values in the order of the leaks.
    EXPECT_EQ(shifted, describeDimension(grader.grade(Dim::aggression, GameFormat::cash, tally, {4, -2}),
                                         GameFormat::cash, tally, grader));
    ASSERT_TRUE(shifted.grade.has_value());
    EXPECT_DOUBLE_EQ(shifted.grade->gap, 12); // below 6 + 2, above 4
    // The score leaves the display band on the side that weighs more. Below has 8 and above has 4,
    // so the whole gap of 12 is taken from the lower edge: 40 - 12 = 28.
    EXPECT_DOUBLE_EQ(shifted.currentScore, 28);

    // Nothing graded in initiative: the leak does not make it graded.
    const PlayerProfileDimension ungraded =
        makeDimension(Dim::initiative, cashInput(tally, {prioritizedLeak("init.low")}), grader, specLookup());
    EXPECT_FALSE(ungraded.grade.has_value());
    EXPECT_DOUBLE_EQ(ungraded.currentScore, 50);
    EXPECT_EQ(ungraded, describeDimension(grader.grade(Dim::initiative, GameFormat::cash, tally), GameFormat::cash,
                                          tally, grader));
}

// One statistic is moved across the band while the rest stays fixed, so score, insight and tone
// can be followed from a single number.
TEST(PlayerProfileDimensionsTest, DescribesAGradedAreaBySideOfTheBand) {
    const ProfileAreaGrader grader{dimensionRulebook()};
    struct Case {
        double vpip;
        double currentScore;
        const char* insight;
        PlayerProfileTone tone;
        const char* valueText;
    };
    // A VPIP of 19 is 6 under 25 and scores 40 - 6 = 34, while 38 is 3 over 35 and scores 60 + 3 =
    // 63. The middle, 30, lands on 50. The tone follows the distance and not the side: 3 outside
    // is neutral, 5 or more in these rows is a warning.
    const Case cases[] = {
        {19, 34, "Your aggression is below a healthy range, so you are not applying enough pressure yet.",
         PlayerProfileTone::warning, "19%"},
        {30, 50, "Your aggression is near a healthy range and is not the main issue right now.",
         PlayerProfileTone::positive, "30%"},
        {38, 63, "Your aggression is above a healthy range. In thin-pressure spots, instinct can outrun structure.",
         PlayerProfileTone::neutral, "38%"},
        {40, 65, "Your aggression is above a healthy range. In thin-pressure spots, instinct can outrun structure.",
         PlayerProfileTone::warning, "40%"}, // a deviation equal to the close gap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vpip);
        const PlayerProfileDimension dimension =
            makeDimension(Dim::aggression, cashInput(vpipTally(c.vpip)), grader, specLookup());
        EXPECT_EQ(dimension.id, Dim::aggression);
        EXPECT_EQ(dimension.title, "Aggression");
        EXPECT_EQ(dimension.summary, "How naturally you drive the action once a pot starts developing.");
        EXPECT_DOUBLE_EQ(dimension.currentScore, c.currentScore);
        EXPECT_DOUBLE_EQ(dimension.targetScore, 50);
        EXPECT_EQ(dimension.insight, c.insight);
        EXPECT_EQ(dimension.supportingSignals,
                  (std::vector<PlayerProfileSignal>{{"vpip", "VPIP", c.valueText, c.tone}}));
        ASSERT_TRUE(dimension.grade.has_value());
        // The sample is the 100 opportunities and the minimum is VPIP's 30. That is more than
        // three times enough, yet confidence stops at 1.
        EXPECT_EQ(dimension.evidence, (PlayerProfileDimensionEvidence{100, 30}));
        EXPECT_DOUBLE_EQ(dimension.confidence, 1);
    }
}

// Once an area has a grade, its evidence must not say that the sample is too small, even if a
// component asks for more than was seen.
TEST(PlayerProfileDimensionsTest, GradedAreaEvidenceIsAlwaysSufficient) {
    GradingRulebook rulebook = dimensionRulebook();
    rulebook.stats = {{GradingStat::vpip, 100}};
    const ProfileAreaGrader grader{rulebook};
    // A graded area of sample 30 whose component asks for 100.
    GradedArea area = grader.grade(Dim::aggression, GameFormat::cash, GradingTally{});
    GradedStat stat;
    stat.stat = GradingStat::vpip;
    stat.value = 30;
    stat.sample = 30;
    area.stats = {stat};
    area.sample = 30;

    const PlayerProfileDimension dimension = describeDimension(area, GameFormat::cash, GradingTally{}, grader);
    // The minimum comes down to the sample. Kept at 100, the pair would be {30, 100}, which is
    // insufficient and worth a confidence of only 0.3.
    EXPECT_EQ(dimension.evidence, (PlayerProfileDimensionEvidence{30, 30}));
    EXPECT_TRUE(dimension.evidence.isSufficient());
    EXPECT_DOUBLE_EQ(dimension.confidence, 1);
}

// Without a grade, the area shows the component that is closest to its own minimum, judged by the
// ratio of sample to minimum and not by the larger sample.
TEST(PlayerProfileDimensionsTest, UngradedAreaShowsTheBestComponentEvidence) {
    GradingRulebook rulebook = dimensionRulebook();
    rulebook.stats = {{GradingStat::vpip, 100}, {GradingStat::pfr, 50}};
    const ProfileAreaGrader grader{rulebook};
    struct Case {
        double vpipOpportunities;
        double pfrOpportunities;
        PlayerProfileDimensionEvidence evidence;
        double confidence;
    };
    // Range width reads VPIP with a minimum of 100, then PFR with 50. In the first row 40/100
    // loses to 30/50, although 40 is the larger sample. In the second both ratios are 0.5 and VPIP
    // comes first in the rule.
    const Case cases[] = {
        {40, 30, {30, 50}, 0.6},  // 0.6 beats 0.4
        {50, 25, {50, 100}, 0.5}, // equal ratios: the earlier component
        {10, 5, {10, 100}, 0.15}, // confidence never below 0.15
        {0, 0, {0, 100}, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vpipOpportunities);
        GradingTally tally;
        // A zero row must leave the tally empty; without the check it would record 10 events over
        // no opportunities. The fixed 10 and 5 events also fit the smallest nonzero row.
        if (c.vpipOpportunities > 0) tally.add(GradingStat::vpip, cashSpot(), 10, c.vpipOpportunities);
        if (c.pfrOpportunities > 0) tally.add(GradingStat::pfr, cashSpot(), 5, c.pfrOpportunities);
        const PlayerProfileDimension dimension = makeDimension(Dim::rangeWidth, cashInput(tally), grader, specLookup());
        EXPECT_FALSE(dimension.grade.has_value());
        EXPECT_EQ(dimension.evidence, c.evidence);
        EXPECT_DOUBLE_EQ(dimension.confidence, c.confidence);
        EXPECT_EQ(dimension.insight, "Not enough hands yet to compare with strong players.");
        EXPECT_TRUE(dimension.supportingSignals.empty());
        EXPECT_DOUBLE_EQ(dimension.currentScore, 50);
        EXPECT_EQ(dimension.title, "Range Width");
    }
}

// An area that cannot be compared names the format in its insight, where an area that merely lacks
// hands asks for more of them. The two cases must not share a sentence.
TEST(PlayerProfileDimensionsTest, AreaWithoutRuleOrBandsIsNotCompared) {
    const ProfileAreaGrader grader{dimensionRulebook()};
    struct Case {
        Dim dimension;
        GameFormat format;
        PlayerProfileDimensionEvidence evidence;
        const char* insight;
    };
    const Case cases[] = {
        {Dim::showdownStickiness, GameFormat::cash, {0, 1}, "Not compared in cash games."},
        {Dim::aggression, GameFormat::tournament, {0, 1}, "Not compared in tournaments."},
        // A rule without any band in the format: compared nowhere, evidence from the rule.
        {Dim::defenseDiscipline, GameFormat::tournament, {0, 1}, "Not compared in tournaments."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.dimension));
        PlayerProfileInput input = cashInput(vpipTally(30));
        // Changed after the input is built, so the tournament rows still carry 100 cash
        // opportunities of VPIP. Their expected sample of 0 shows that these do not count.
        input.gameFormat = c.format;
        const PlayerProfileDimension dimension = makeDimension(c.dimension, input, grader, specLookup());
        EXPECT_FALSE(dimension.grade.has_value());
        EXPECT_EQ(dimension.evidence, c.evidence);
        // A sample of 0 over a minimum of 1 is a ratio of 0, which the floor lifts to 0.15.
        EXPECT_DOUBLE_EQ(dimension.confidence, 0.15);
        EXPECT_EQ(dimension.insight, c.insight);
    }
}

// A context counts for a component only if some band admits the statistic there and its position
// passes the component's list. A failed condition gives a sample of 0.
TEST(PlayerProfileDimensionsTest, ContextSampleNeedsABandAndAListedPosition) {
    const GradingRulebook rulebook = dimensionRulebook();
    const Component anySeat{GradingStat::vpip, 1, {}, {}};
    const Component buttonOnly{GradingStat::vpip, 1, std::vector<Position>{Position::btn}, {}};
    const Component ratio{GradingStat::aggressionFactor, 1, {}, {}};
    const Component unbanded{GradingStat::threeBet, 1, {}, {}};
    // Six events in 40 opportunities: a rate counts the 40, while the aggression factor counts 6 +
    // 40 = 46.
    const GradingCount count{6, 40};
    struct Case {
        const char* name;
        // A reference, so the components above must be named locals that live as long as the
        // table.
        const Component& component;
        std::optional<Position> position;
        double sample;
    };
    const Case cases[] = {
        {"no position, component without positions", anySeat, std::nullopt, 40},
        {"no position, component with positions", buttonOnly, std::nullopt, 0},
        {"listed position", buttonOnly, Position::btn, 40},
        {"unlisted position", buttonOnly, Position::co, 0},
        {"ratio counts events and opportunities", ratio, std::nullopt, 46},
        {"no admitting band", unbanded, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(contextSample(c.component, cashSpot(GradingPlayers::shortHanded, c.position), count, rulebook),
                         c.sample);
    }
}

// The gap between VPIP and PFR has no tally of its own, so its sample is VPIP's. The 500 PFR
// opportunities are there to show up if the wrong statistic were read.
TEST(PlayerProfileDimensionsTest, ComponentEvidenceSumsContextsAndReadsTheGapFromVpip) {
    const GradingRulebook rulebook = dimensionRulebook();
    GradingTally tally;
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::shortHanded, Position::btn), 5, 10.7);
    tally.add(GradingStat::vpip, cashSpot(GradingPlayers::shortHanded, Position::co), 5, 20.6);
    tally.add(GradingStat::pfr, cashSpot(GradingPlayers::shortHanded, Position::sb), 5, 500);

    // The fraction of the sum is dropped; the minimum is raised to 1.
    EXPECT_EQ(componentEvidence(Component{GradingStat::vpipPfrGap, 1, {}, {}}, tally, rulebook),
              (PlayerProfileDimensionEvidence{31, 1}));
    // The same sample as for the gap, but VPIP has its own minimum of 30.
    EXPECT_EQ(componentEvidence(Component{GradingStat::vpip, 1, {}, {}}, tally, rulebook),
              (PlayerProfileDimensionEvidence{31, 30}));
    EXPECT_EQ(componentEvidence(Component{GradingStat::threeBet, 1, {}, {}}, tally, rulebook),
              (PlayerProfileDimensionEvidence{0, 1}));
}

// The statistic chooses the key, the label and the number format, and the deviation chooses the
// tone. The two are independent of each other.
TEST(PlayerProfileDimensionsTest, SignalsLabelAndFormatTheirStatistic) {
    const GradingPolicy policy = dimensionRulebook().policy;
    struct Case {
        GradingStat stat;
        double value;
        double deviation;
        PlayerProfileSignal signal;
    };
    // Rates are rounded to whole percent (24.6 to 25%), the gap is shown in points, and the
    // aggression factor keeps one decimal (2.26 to 2.3). The sign of the deviation does not matter
    // for the tone: -4.9 is neutral, while 5 and -5 are both warnings.
    const Case cases[] = {
        {GradingStat::vpip, 24.6, 0, {"vpip", "VPIP", "25%", PlayerProfileTone::positive}},
        {GradingStat::vpipPfrGap,
         25,
         -4.9,
         {"vpip_pfr_gap", "VPIP\xE2\x88\x92PFR gap", "25 pts", PlayerProfileTone::neutral}},
        {GradingStat::aggressionFactor,
         2.26,
         5,
         {"aggression_factor", "Aggression Factor", "2.3", PlayerProfileTone::warning}},
        {GradingStat::foldToFlopCBet,
         61.2,
         -5,
         {"fold_to_flop_cbet", "Fold to C-Bet", "61%", PlayerProfileTone::warning}},
        {GradingStat::smallBlindFoldToSteal,
         70,
         1,
         {"small_blind_fold_to_steal", "Small blind fold to steal", "70%", PlayerProfileTone::neutral}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal.label);
        GradedStat stat;
        stat.stat = c.stat;
        stat.value = c.value;
        stat.deviation = c.deviation;
        EXPECT_EQ(statSignal(stat, policy), c.signal);
    }
}

} // namespace
} // namespace oxa
