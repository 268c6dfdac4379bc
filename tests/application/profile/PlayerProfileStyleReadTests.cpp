/*
 * Runs styleRead on small hand-made rulebooks and checks the style kind, title, summary and advice
 * that come out. The cases follow the order in which a read is decided: a telling tournament leak,
 * then the minimum number of graded areas, then the rulebook's archetype rules, and last a
 * fallback that depends on the game format. Active leaks mostly change the advice and whether it
 * can be acted on, not the kind. The last test covers the countdown of hands still needed before a
 * style can be read.
 */
#include "application/profile/PlayerProfileStyleRead.h"
#include "PlayerProfileDimensionsTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::AreaGradeSpec;
using testing::dimension;
using testing::prioritizedLeak;
using Dim = PlayerProfileDimensionID;
using Requirement = GradingStandingRequirement;

// Expected wherever a style is named or a fallback is used and the player has no active leaks. The
// forming read has its own advice instead.
constexpr const char* defaultAdvice =
    "Nothing urgent stands out yet. Use this as a style read until a clear leak appears.";

// The defaults let two graded areas give a read, while the balanced fallback asks for three.
// Keeping the two limits apart lets a test land between them.
GradingRulebook styleRulebook(std::vector<GradingArchetypeRule> archetypes = {}, int64_t minimumGradedAreas = 2,
                              int64_t balancedMinimumAreas = 3) {
    GradingRulebook rulebook;
    // The order matters: first the minimum for a read at all, then the minimum for the balanced
    // fallback. Both are plain integers, so swapping them would still compile.
    rulebook.policy.style = {minimumGradedAreas, balancedMinimumAreas};
    rulebook.archetypes = std::move(archetypes);
    return rulebook;
}

// An unset `requiresNoActiveLeaks` puts no condition on leaks, and an empty condition list matches
// whatever reaches the rule. The format defaults to cash, so a tournament rule has to name its
// format.
GradingArchetypeRule rule(PlayerStyleArchetypeID archetype, std::vector<GradingArchetypeRule::Condition> conditions,
                          std::optional<bool> requiresNoActiveLeaks = std::nullopt,
                          GameFormat format = GameFormat::cash) {
    return GradingArchetypeRule{archetype, format, requiresNoActiveLeaks, std::move(conditions)};
}

// Format and leaks are set, and everything else keeps its default, so a result cannot depend on
// hands or statistics chosen here.
PlayerProfileInput input(GameFormat format, std::vector<PrioritizedLeak> leaks = {}) {
    PlayerProfileInput value;
    value.gameFormat = format;
    value.prioritizedLeaks = std::move(leaks);
    return value;
}

// The flag for active leaks is derived from the leak list, so a test cannot pass a list and a flag
// that contradict each other.
PlayerStyleDescriptor read(const PlayerProfileInput& in, const std::vector<PlayerProfileDimension>& dimensions,
                           const GradingRulebook& rulebook) {
    return styleRead(in, dimensions, !in.prioritizedLeaks.empty(), rulebook);
}

// Three graded inside areas, the rest ungraded.
std::vector<PlayerProfileDimension> insideAreas(size_t graded = 3) {
    std::vector<PlayerProfileDimension> dimensions;
    // The size before the push is the index of the area being added, so `graded` = 3 grades
    // indexes 0, 1 and 2 and leaves the rest without a grade. Tests below replace entries by
    // index: 0 is aggression and 1 is initiative.
    for (const Dim id : playerProfileDimensionIDAllCases)
        dimensions.push_back(
            dimension(id, dimensions.size() < graded ? std::optional<AreaGradeSpec>(AreaGradeSpec{}) : std::nullopt));
    return dimensions;
}

TEST(PlayerProfileStyleReadTest, TournamentLeakNamesTheArchetypeBeforeAnythingElse) {
    // With no graded area against a minimum of two, this would be a forming read if the leaks were
    // not looked at first.
    const std::vector<PlayerProfileDimension> ungraded = insideAreas(0);
    const PlayerStyleDescriptor style =
        read(input(GameFormat::tournament,
                   {prioritizedLeak("mtt.btn_sb_steal_underuse"), prioritizedLeak("mtt.first_in_limping")}),
             ungraded, styleRulebook());
    // The limping leak wins although it is listed second, so the archetype is not simply taken
    // from the first leak in the list.
    EXPECT_EQ(style.kind, PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::firstInLimper));
    EXPECT_EQ(style.title, displayName(PlayerStyleArchetypeID::firstInLimper));
    EXPECT_EQ(style.summary, "Your tournament hands show too many passive first-in entries in stack-aware spots where "
                             "pressure or a disciplined fold should be clearer.");
    EXPECT_EQ(style.currentAdvice, "Review the first-in limps first, then train the policy-backed spots where limping "
                                   "should become a shove, raise, or fold.");
    EXPECT_TRUE(style.adviceIsActionable);

    // A leak that names no archetype is passed over, and the steal leak behind it still decides.
    const PlayerStyleDescriptor steal =
        read(input(GameFormat::tournament, {prioritizedLeak("other"), prioritizedLeak("mtt.btn_sb_steal_underuse")}),
             ungraded, styleRulebook());
    EXPECT_EQ(steal.kind, PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::latePositionStealUnderuser));
}

// One graded area is below the minimum of two, so the read stops before the rules and gives the
// same text for each leak set.
TEST(PlayerProfileStyleReadTest, TooFewGradedAreasReadAsForming) {
    // A rule without conditions would match anything that got this far.
    const GradingRulebook rulebook = styleRulebook({rule(PlayerStyleArchetypeID::structuredRegular, {})});
    // The last set holds a leak that names an archetype in a tournament scope. In a cash scope it
    // must have no such effect.
    const std::vector<std::vector<PrioritizedLeak>> leakSets = {
        {}, {prioritizedLeak("cash.leak")}, {prioritizedLeak("mtt.first_in_limping")}};
    for (const auto& leaks : leakSets) {
        SCOPED_TRACE(leaks.size());
        const PlayerStyleDescriptor style = read(input(GameFormat::cash, leaks), insideAreas(1), rulebook);
        EXPECT_EQ(style.kind, PlayerStyleReadKind::forming());
        EXPECT_EQ(style.title, "Early Style Read");
        EXPECT_EQ(style.summary,
                  "OXAPoker can see early tendencies, but needs more hands before naming a clear style.");
        EXPECT_EQ(style.currentAdvice, "Import more hands before treating this as a coaching priority.");
        // The advice to import more hands is not marked actionable even when the player has leaks,
        // unlike in the later outcomes.
        EXPECT_FALSE(style.adviceIsActionable);
    }
}

// Aggression is inside in each case, so the rule's condition holds and the leak requirement alone
// decides the match.
TEST(PlayerProfileStyleReadTest, RulesRequiringNoActiveLeaksAreSkippedForPlayersWithLeaks) {
    struct Case {
        std::optional<bool> requiresNoActiveLeaks;
        bool hasLeaks;
        bool matches;
    };
    // One combination blocks the rule: the requirement is true and there are leaks. False behaves
    // like unset; it does not mean that leaks are needed, as {false, true} still matches.
    const Case cases[] = {
        {true, false, true},        {true, true, false}, {std::nullopt, false, true},
        {std::nullopt, true, true}, {false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.requiresNoActiveLeaks.value_or(false) << c.hasLeaks);
        const GradingRulebook rulebook =
            styleRulebook({rule(PlayerStyleArchetypeID::measuredGrinder, {{Dim::aggression, Requirement::inside}},
                                c.requiresNoActiveLeaks)});
        std::vector<PrioritizedLeak> leaks;
        if (c.hasLeaks) leaks.push_back(prioritizedLeak("cash.leak"));
        const PlayerStyleDescriptor style = read(input(GameFormat::cash, leaks), insideAreas(), rulebook);
        // A skipped rule leaves three inside areas without a soft spot, which read as the balanced
        // archetype, so the comparison is false and not an error.
        EXPECT_EQ(style.kind == PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::measuredGrinder), c.matches);
    }
}

// The strength flag outranks the recorded standing. A strength that stands above meets `inside`
// and `notAbove` and fails `above`; the same standing without the flag gives the opposite answers
// to `above` and `notAbove`.
TEST(PlayerProfileStyleReadTest, ConditionsReadAStrengthAsInside) {
    struct Case {
        Requirement requirement;
        AreaGradeSpec grade;
        bool matches;
    };
    // The values are standing, gap, strength flag and soft-spot flag. The two strengths lie 1
    // outside the range on either side, and the plain one lies 6 above it.
    const AreaGradeSpec strengthAbove{GradingStanding::above, 1, true, false};
    const AreaGradeSpec strengthBelow{GradingStanding::below, 1, true, false};
    const AreaGradeSpec above{GradingStanding::above, 6, false, false};
    const Case cases[] = {
        {Requirement::inside, strengthAbove, true},   {Requirement::notBelow, strengthBelow, true},
        {Requirement::notAbove, strengthAbove, true}, {Requirement::above, strengthAbove, false},
        {Requirement::below, strengthBelow, false},   {Requirement::above, above, true},
        {Requirement::notAbove, above, false},        {Requirement::notBelow, above, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << rawValue(c.requirement) << " " << rawValue(c.grade.standing));
        // The initiative condition holds in each case, since that area is inside. The second
        // condition, on aggression, therefore decides whether the whole rule matches.
        const GradingRulebook rulebook =
            styleRulebook({rule(PlayerStyleArchetypeID::reactiveBattler,
                                {{Dim::initiative, Requirement::inside}, {Dim::aggression, c.requirement}})});
        std::vector<PlayerProfileDimension> dimensions = insideAreas();
        // Replaces the aggression entry in place. Adding a second one would leave two areas with
        // the same id and make the condition ambiguous.
        dimensions[0] = dimension(Dim::aggression, c.grade);
        const PlayerStyleDescriptor style = read(input(GameFormat::cash), dimensions, rulebook);
        EXPECT_EQ(style.kind == PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::reactiveBattler), c.matches);
    }

    // A condition on an ungraded area is never met.
    const GradingRulebook rulebook = styleRulebook(
        {rule(PlayerStyleArchetypeID::reactiveBattler, {{Dim::showdownStickiness, Requirement::notBelow}})});
    // Three areas are graded and showdown is not among them. `notBelow` is the telling choice,
    // because an area without a grade is not below anything and would pass a check that forgot the
    // missing grade. The read falls through to the balanced archetype.
    EXPECT_EQ(read(input(GameFormat::cash), insideAreas(), rulebook).kind,
              PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::balancedBuilder));
}

// The first rule fails, the second matches, and the third has no conditions and would match too.
// Getting the second shows that rules are tried in order and the first match wins, so moving a
// broad rule forward would hide those behind it.
TEST(PlayerProfileStyleReadTest, MatchedArchetypeAdviceDependsOnActiveLeaks) {
    const GradingRulebook rulebook =
        styleRulebook({rule(PlayerStyleArchetypeID::loosePassiveCaller, {{Dim::aggression, Requirement::below}}),
                       rule(PlayerStyleArchetypeID::structuredAggressor, {{Dim::aggression, Requirement::inside}}),
                       rule(PlayerStyleArchetypeID::wideTableOpportunist, {})});
    const std::string summary = "You win by taking the lead early, pressing clear edges, and separating strong seats "
                                "from weak ones without losing too much structure.";

    const PlayerStyleDescriptor quiet = read(input(GameFormat::cash), insideAreas(), rulebook);
    EXPECT_EQ(quiet.kind, PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::structuredAggressor));
    EXPECT_EQ(quiet.title, "Structured Aggressor");
    EXPECT_EQ(quiet.summary, summary);
    EXPECT_EQ(quiet.currentAdvice, defaultAdvice);
    EXPECT_FALSE(quiet.adviceIsActionable);

    // A leak leaves the kind and the summary as they were. It swaps the default advice for the
    // archetype's own and makes it actionable.
    const PlayerStyleDescriptor leaking =
        read(input(GameFormat::cash, {prioritizedLeak("cash.leak")}), insideAreas(), rulebook);
    EXPECT_EQ(leaking.kind, PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::structuredAggressor));
    EXPECT_EQ(leaking.summary, summary);
    EXPECT_EQ(leaking.currentAdvice,
              "Preserve the aggression edge while protecting the few spots where structure still breaks.");
    EXPECT_TRUE(leaking.adviceIsActionable);
}

// Without a matching rule, the balanced archetype needs at least three graded areas and no soft
// spot; otherwise the read is a mixed profile.
TEST(PlayerProfileStyleReadTest, CashWithoutMatchingRuleFallsBackBySoftSpots) {
    // A gap of 9 below the range with the soft-spot flag set.
    const AreaGradeSpec softSpot{GradingStanding::below, 9, false, true};
    struct Case {
        const char* name;
        size_t graded;
        bool withSoftSpot;
        bool hasLeaks;
        PlayerStyleReadKind kind;
        const char* summary;
        const char* advice;
    };
    const char* const balancedSummary =
        "No single part of your game is pulling the style read too far off course right now.";
    const char* const mixedSummary =
        "Your hands do not point to one clean archetype yet. Treat this as a mixed style for now.";
    const auto balanced = PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::balancedBuilder);
    const auto mixed = PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile);
    // The last case has two graded areas, which satisfies the minimum of two for a read but not
    // the three for the balanced archetype. It ends as mixed without any soft spot. The paired
    // cases show that leaks change the advice but not the kind or summary.
    const Case cases[] = {
        {"no soft spot", 3, false, true, balanced, balancedSummary,
         "Start with the clearest weak spot, but avoid over-correcting the rest of your game."},
        {"no soft spot, no leaks", 3, false, false, balanced, balancedSummary, defaultAdvice},
        {"one soft spot", 3, true, true, mixed, mixedSummary,
         "Work on the clearest weak spot first; the broader style read is not stable enough to lead the plan."},
        {"one soft spot, no leaks", 3, true, false, mixed, mixedSummary, defaultAdvice},
        {"too few areas for balanced", 2, false, true, mixed, mixedSummary,
         "Work on the clearest weak spot first; the broader style read is not stable enough to lead the plan."},
    };
    // Aggression is inside in all the cases, so a rule asking for `above` cannot match, and the
    // fallback is reached with a rulebook that is not empty.
    const GradingRulebook rulebook =
        styleRulebook({rule(PlayerStyleArchetypeID::measuredGrinder, {{Dim::aggression, Requirement::above}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PlayerProfileDimension> dimensions = insideAreas(c.graded);
        // The soft spot is itself a grade, so the number of graded areas stays at three and the
        // change of outcome comes from the flag.
        if (c.withSoftSpot) dimensions[1] = dimension(Dim::initiative, softSpot);
        std::vector<PrioritizedLeak> leaks;
        if (c.hasLeaks) leaks.push_back(prioritizedLeak("cash.leak"));
        const PlayerStyleDescriptor style = read(input(GameFormat::cash, leaks), dimensions, rulebook);
        EXPECT_EQ(style.kind, c.kind);
        EXPECT_EQ(style.title, c.kind.displayName());
        EXPECT_EQ(style.summary, c.summary);
        EXPECT_EQ(style.currentAdvice, c.advice);
        EXPECT_EQ(style.adviceIsActionable, c.hasLeaks);
    }
}

TEST(PlayerProfileStyleReadTest, TournamentWithoutLeakReadOrRuleIsATournamentProfile) {
    // A cash rule that would match does not apply to a tournament scope.
    const GradingRulebook rulebook =
        styleRulebook({rule(PlayerStyleArchetypeID::measuredGrinder, {}),
                       rule(PlayerStyleArchetypeID::cautiousTournamentGrinder, {{Dim::aggression, Requirement::above}},
                            std::nullopt, GameFormat::tournament)});
    for (const bool hasLeaks : {true, false}) {
        SCOPED_TRACE(hasLeaks);
        std::vector<PrioritizedLeak> leaks;
        // This leak is active but names no archetype, so the read goes on to the rules and then to
        // the fallback.
        if (hasLeaks) leaks.push_back(prioritizedLeak("mtt.other"));
        // Two graded areas are enough to get past the forming read. Aggression is inside, so the
        // tournament rule does not match yet.
        const PlayerStyleDescriptor style = read(input(GameFormat::tournament, leaks), insideAreas(2), rulebook);
        EXPECT_EQ(style.kind, PlayerStyleReadKind::fallback(PlayerStyleFallbackID::tournamentProfile));
        EXPECT_EQ(style.title, displayName(PlayerStyleFallbackID::tournamentProfile));
        EXPECT_EQ(style.summary,
                  "Your tournament hands show a style read, but the clearest leaks should lead the work for now.");
        // The summary mentions leaks in both runs; the advice is the part that follows whether
        // there are any.
        EXPECT_EQ(style.currentAdvice, hasLeaks
                                           ? "Start with the active tournament leak before making broad style changes."
                                           : defaultAdvice);
        EXPECT_EQ(style.adviceIsActionable, hasLeaks);
    }

    // The tournament rule, once its condition holds.
    std::vector<PlayerProfileDimension> dimensions = insideAreas(2);
    // Raising aggression above the range meets the tournament rule's condition. The cash rule in
    // front of it has no conditions and is still skipped because of its format.
    dimensions[0] = dimension(Dim::aggression, AreaGradeSpec{GradingStanding::above, 6, false, false});
    const PlayerStyleDescriptor ruled = read(input(GameFormat::tournament), dimensions, rulebook);
    EXPECT_EQ(ruled.kind, PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::cautiousTournamentGrinder));
    EXPECT_EQ(ruled.summary, "Your tournament style leans controlled and selective, with fewer loose entries and a "
                             "stronger preference for structure.");
}

// The countdown is given when range width is the one area whose sample would bring the graded
// count up to the minimum. Here aggression is graded and initiative is not, and initiative's
// missing 100 hands never show in the result.
TEST(PlayerProfileStyleReadTest, HandCountdownWaitsOnRangeWidthAlone) {
    // Builds one graded area, one ungraded area with no sample, and range width with the sample,
    // minimum and grade of the case.
    const auto dimensions = [](int64_t rangeSample, int64_t rangeMinimum, bool rangeGraded) {
        return std::vector<PlayerProfileDimension>{
            dimension(Dim::aggression, AreaGradeSpec{}),
            dimension(Dim::initiative, std::nullopt, 0, 100),
            dimension(Dim::rangeWidth, rangeGraded ? std::optional<AreaGradeSpec>(AreaGradeSpec{}) : std::nullopt,
                      rangeSample, rangeMinimum),
        };
    };
    struct Case {
        const char* name;
        std::vector<PlayerProfileDimension> dimensions;
        int64_t minimumGradedAreas;
        // An empty value means that there is no number of hands to wait for.
        std::optional<int64_t> countdown;
    };
    // In the first case, aggression and range width together make the two areas needed, and 100 -
    // 40 = 60 hands are left. With a minimum of three, the same areas reach two, so waiting for
    // range width would not help. A sample of 120 against 100 gives no countdown rather than -20,
    // even though the area has no grade.
    const Case cases[] = {
        {"range width completes the minimum", dimensions(40, 100, false), 2, 60},
        {"range width alone is not enough", dimensions(40, 100, false), 3, std::nullopt},
        {"minimum already reached", dimensions(40, 100, true), 2, std::nullopt},
        {"range width already has its sample", dimensions(120, 100, false), 2, std::nullopt},
        {"no range width dimension", {dimension(Dim::aggression, AreaGradeSpec{})}, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GradingPolicy policy;
        policy.style = {c.minimumGradedAreas, 3};
        EXPECT_EQ(styleReadHandCountdown(c.dimensions, policy), c.countdown);
    }
}

} // namespace
} // namespace oxa
