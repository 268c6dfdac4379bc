// The profile's sentences compared with their exact text: every area's title, summary and
// insight, every strength and breakdown card, every archetype's and every tournament leak
// read's summary and advice, and the change lines at the edges of their rounding.

#include "application/profile/PlayerProfileDimensions.h"
#include "application/profile/PlayerProfileStyleRead.h"
#include "application/profile/PlayerProfileTraits.h"
#include "PlayerProfileDimensionsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

using testing::AreaGradeSpec;
using testing::dimension;
using testing::prioritizedLeak;
using Dim = PlayerProfileDimensionID;
using Side = PlayerProfileAreaSide;
using Archetype = PlayerStyleArchetypeID;

// Title and summary depend on the area alone, the insight on the area and the side. Each row
// therefore makes five comparisons, and a change to any of these sentences must be repeated here.
TEST(PlayerProfileSentencesTest, EveryAreaHasItsTitleSummaryAndInsightForEachSide) {
    // The last three fields are the insights for the three sides, in the order in which the number
    // rises. Swapping two of them in a row would still compile, because all are plain strings.
    struct Row {
        Dim id;
        const char* title;
        const char* summary;
        const char* below;
        const char* inside;
        const char* above;
    };
    // The side belongs to the measured number, not to how good the play is. For discipline the
    // number counts folds, so below reads as folding too rarely and above as folding too often.
    // For showdown, above means that too many hands get there.
    const Row rows[] = {
        {Dim::aggression, "Aggression", "How naturally you drive the action once a pot starts developing.",
         "Your aggression is below a healthy range, so you are not applying enough pressure yet.",
         "Your aggression is near a healthy range and is not the main issue right now.",
         "Your aggression is above a healthy range. In thin-pressure spots, instinct can outrun structure."},
        {Dim::initiative, "Initiative", "How often you prefer to take the betting lead instead of entering passively.",
         "Passive entry decisions are still flattening some of your natural edge.",
         "Your preflop raise-or-fold decisions are doing most of the work they should.",
         "You take the lead even more than strong players; check that every raise has a reason."},
        {Dim::rangeWidth, "Range Width", "How wide your natural entering range tends to be before the flop.",
         "Your entering range is too tight, so some profitable spots are likely being passed up.",
         "Your entering range is staying inside a workable band.",
         "Your entering range is too wide and is likely asking weaker seats to do too much."},
        {Dim::positionalLeverage, "Position", "How clearly your ranges separate good seats from bad seats.",
         "You are not using position clearly enough yet.",
         "Your better seats are creating a visible edge over your weaker seats.",
         "Some seats are opening wider than strong players open them."},
        {Dim::defenseDiscipline, "Discipline",
         "How stable your fold and continue decisions are when pressure comes back at you.",
         "You fold too rarely when someone bets or raises into you.",
         "Defense decisions are staying close to a healthy band.",
         "You fold too often when someone bets or raises into you."},
        {Dim::showdownStickiness, "Showdown",
         "How readily you keep hands moving toward showdown once a pot gets contested.",
         "Fewer hands are reaching showdown than expected; treat this as an early style warning.",
         "Showdown decisions are not drifting too far in either direction.",
         "More hands are reaching showdown than they should."},
    };
    for (const Row& row : rows) {
        // The sentences do not always name their area, so the trace adds the area's raw value to a
        // failure message.
        SCOPED_TRACE(rawValue(row.id));
        EXPECT_EQ(dimensionTitle(row.id), row.title);
        EXPECT_EQ(dimensionSummary(row.id), row.summary);
        // These calls take the side directly, with no tally, band or grade. A failure here is
        // therefore about wording and not about how a side was chosen.
        EXPECT_EQ(dimensionInsight(row.id, Side::below), row.below);
        EXPECT_EQ(dimensionInsight(row.id, Side::inside), row.inside);
        EXPECT_EQ(dimensionInsight(row.id, Side::above), row.above);
    }
}

// A strength card depends on the area only. Neither a standing nor a gap is passed in, so the same
// words appear however well the area scored.
TEST(PlayerProfileSentencesTest, EveryStrengthCardReadsAsWritten) {
    // The cards carry no enum value, only their id text, so their order is what ties them to the
    // areas: aggression, initiative, range width, position, discipline, showdown.
    const std::vector<PlayerProfileStrength> cards{
        {"aggression",
         "Pressure is a natural edge",
         "Your aggression is close to a healthy range without turning passive.",
         {"Aggression is staying in a good band.",
          "C-bets and follow-up bets show you are comfortable pressing clear edges."}},
        {"initiative",
         "Preflop initiative is stable",
         "You are raising or folding more often than drifting into calls.",
         {"PFR is staying connected to VPIP.", "Passive preflop calls are not taking over your game."}},
        {"range_width",
         "Range width stays workable",
         "You are not drifting too far into either overly tight or overly wide entry patterns.",
         {"Overall VPIP is staying in a manageable band.", "Your preflop style is not being pulled to one extreme."}},
        {"positional_leverage",
         "Positional awareness is showing up",
         "Your better seats are doing real work for you instead of blending into your weaker seats.",
         {"Late-position ranges are separating from early and blind seats.",
          "You are using better seats more clearly."}},
        {"defense_discipline",
         "Defense discipline is controlled",
         "Fold and continue decisions are not drifting to obvious extremes when pressure comes back at you.",
         {"Fold and continue decisions are staying in a healthy band.",
          "Your game is not dominated by panic folds or sticky continues."}},
        {"showdown_stickiness",
         "Showdown decisions are not drifting to extremes",
         "You are not obviously over-folding or dragging too many marginal hands all the way through.",
         {"WTSD is staying in a healthy range.", "Showdowns are not the main source of instability right now."}},
    };
    // Card i is compared with the card of the i-th area. A new area needs its card at the same
    // index, since the loop runs to the number of cards: a missing last card would leave that area
    // unchecked, and one too many would read past the list of ids.
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(strengthForDimension(playerProfileDimensionIDAllCases[i]), cards[i]);
}

// Unlike a strength, a breakdown depends on the standing too, so the same area carries different
// advice when its number is too high and when it is too low.
TEST(PlayerProfileSentencesTest, EveryBreakdownCardReadsAsWrittenForItsSide) {
    // Takes a GradingStanding where the insights above take a PlayerProfileAreaSide. The two are
    // separate types, though both know below, inside and above.
    struct Row {
        Dim id;
        GradingStanding standing;
        PlayerProfileBreakdown card;
    };
    // Two rows for each area. Five areas pair above with below, while initiative pairs above with
    // inside, whose card speaks of passive entries. An area can thus have a breakdown although its
    // standing is inside. Long sentences are split into adjacent literals that the compiler joins,
    // so the space at the end of a piece is part of the expected text.
    const Row rows[] = {
        {Dim::aggression, GradingStanding::above,
         {"aggression", "Aggression", "You are forcing pressure in some repeated spots.",
          {"Aggression is above a healthy range.", "Pressure can become automatic instead of selective."}}},
        {Dim::aggression, GradingStanding::below,
         {"aggression", "Aggression",
          "You are leaving pressure and initiative on the table in spots where your game should push more.",
          {"Aggression is lagging behind a healthy range.",
           "You are passing up some spots where initiative should continue."}}},
        {Dim::initiative, GradingStanding::above,
         {"initiative", "Initiative",
          "You are taking the lead often, but some of that assertiveness may be leaking into lower-quality opens or "
          "continues.",
          {"Initiative is healthy, but some spots may still be overstretched.",
           "The job is discipline, not more aggression."}}},
        {Dim::initiative, GradingStanding::inside,
         {"initiative", "Initiative", "Passive entry decisions are flattening your strongest edge before the flop.",
          {"Preflop decisions are slipping toward passive calls.",
           "You lose edge when initiative is surrendered too early."}}},
        {Dim::rangeWidth, GradingStanding::above,
         {"range_width", "Range Width",
          "Too many marginal hands are entering the pot and making the rest of your game harder to stabilize.",
          {"Overall range width is too wide.", "The weakest seats are the first place to tighten."}}},
        {Dim::rangeWidth, GradingStanding::below,
         {"range_width", "Range Width",
          "You are likely passing on enough profitable entries to flatten your natural edge.",
          {"Overall range width is too tight.", "The best seats are the first place to widen."}}},
        {Dim::positionalLeverage, GradingStanding::above,
         {"positional_leverage", "Position", "Some seats are opening more hands than strong players open from them.",
          {"Some seats open wider than a healthy range.", "The widest seats are the first place to tighten."}}},
        {Dim::positionalLeverage, GradingStanding::below,
         {"positional_leverage", "Position", "You are not using position clearly enough yet.",
          {"Late seats and weak seats are not separating enough.",
           "This flattens one of the cleanest structural edges in the game."}}},
        {Dim::defenseDiscipline, GradingStanding::above,
         {"defense_discipline", "Discipline", "You fold too often when someone bets or raises into you.",
          {"Folds under pressure are above a healthy range.", "Opponents can win too many pots just by betting."}}},
        {Dim::defenseDiscipline, GradingStanding::below,
         {"defense_discipline", "Discipline", "You fold too rarely when someone bets or raises into you.",
          {"Calls under pressure are above a healthy range.", "Marginal hands are paying off too many strong ones."}}},
        {Dim::showdownStickiness, GradingStanding::above,
         {"showdown_stickiness", "Showdown", "Too many hands are getting dragged all the way through to showdown.",
          {"Showdown stickiness is too high.", "A few marginal continues are lasting too long."}}},
        {Dim::showdownStickiness, GradingStanding::below,
         {"showdown_stickiness", "Showdown", "Too few hands are reaching showdown right now.",
          {"Showdown stickiness is too low.",
           "Treat this as a broad style warning, then review the actual hands before changing strategy."}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.id));
        // Compares the whole card at once: id, title, sentence and both supporting lines, so a
        // change in the order of those lines fails as well.
        EXPECT_EQ(breakdownForDimension(row.id, row.standing), row.card);
    }
}

// styleCopy sees only the archetype, not the leak that led to it. For an archetype that comes from
// a tournament leak it can therefore give only general words; the sentences for a particular leak
// are checked through styleRead further down.
TEST(PlayerProfileSentencesTest, EveryArchetypeNamedByARuleHasItsSummaryAndAdvice) {
    struct Row {
        Archetype archetype;
        const char* summary;
        const char* advice;
    };
    // Shared by the seven archetypes that a tournament leak can name. Keeping the text once makes
    // it plain that these rows must be equal to each other.
    const char* const tournamentSummary =
        "Your tournament hands show a style read, but the clearest leaks should lead the work for now.";
    const char* const tournamentAdvice = "Start with the active tournament leak before making broad style changes.";
    // The first eight rows have words of their own, the next seven share the general tournament
    // pair, and the last two are tournament styles with their own words again. An archetype moved
    // into or out of the shared group must change its row here.
    const Row rows[] = {
        {Archetype::instinctivePressurePlayer,
         "You naturally drive action, take initiative, and keep the game moving, but your pressure can outrun "
         "structure when discipline slips.",
         "Reduce forced aggression and tighten discipline in the spots where pressure is becoming automatic."},
        {Archetype::structuredAggressor,
         "You win by taking the lead early, pressing clear edges, and separating strong seats from weak ones without "
         "losing too much structure.",
         "Preserve the aggression edge while protecting the few spots where structure still breaks."},
        {Archetype::measuredGrinder,
         "You lean on restraint, cleaner ranges, and defensive control more than pure pressure or volatility.",
         "Keep the structure, but widen the few profitable spots where caution is leaving money on the table."},
        {Archetype::loosePassiveCaller,
         "You enter plenty of pots, but too often by calling or limping instead of taking the lead yourself.",
         "Tighten the weakest passive entries first, then turn the best continuing hands into raises instead of "
         "automatic calls."},
        {Archetype::structuredRegular,
         "You enter a controlled number of pots and usually prefer taking the lead over drifting into passive lines.",
         "Keep importing hands so OXAPoker can catch the first clear leak before it becomes a pattern."},
        {Archetype::wideTableOpportunist,
         "You are comfortable entering many spots and trying to leverage table flow, but your range discipline can "
         "stretch thin in weaker seats.",
         "Trim the weakest seat entries first so your wider style stays profitable instead of noisy."},
        {Archetype::reactiveBattler,
         "You are willing to keep fighting through contested pots, but that persistence can drift into unstable "
         "defense and showdown decisions.",
         "Let fewer medium-strength hands drift all the way through the hand when the pressure line is already saying "
         "fold."},
        {Archetype::balancedBuilder, "No single part of your game is pulling the style read too far off course right now.",
         "Start with the clearest weak spot, but avoid over-correcting the rest of your game."},
        {Archetype::firstInLimper, tournamentSummary, tournamentAdvice},
        {Archetype::shortStackOverfolder, tournamentSummary, tournamentAdvice},
        {Archetype::shortStackFlatCaller, tournamentSummary, tournamentAdvice},
        {Archetype::shortStackCallOffLeaks, tournamentSummary, tournamentAdvice},
        {Archetype::tournamentBlindDefenseLeaks, tournamentSummary, tournamentAdvice},
        {Archetype::latePositionStealUnderuser, tournamentSummary, tournamentAdvice},
        {Archetype::shortStackResponseLeaks, tournamentSummary, tournamentAdvice},
        {Archetype::cautiousTournamentGrinder,
         "Your tournament style leans controlled and selective, with fewer loose entries and a stronger preference "
         "for structure.",
         "Keep the structure, but review the tournament spots where caution may be giving up fold equity."},
        {Archetype::activeTournamentOpener,
         "Your tournament style is willing to enter and pressure pots, but the exact short-stack spots still need "
         "review.",
         "Start with the clearest tournament leaks so good pressure does not turn into loose entries."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(rawValue(row.archetype));
        // Fetched once, so that summary and advice are checked as the pair that belongs to one
        // archetype.
        const PlayerStyleCopy copy = styleCopy(row.archetype);
        EXPECT_EQ(copy.summary, row.summary);
        EXPECT_EQ(copy.advice, row.advice);
    }
}

// Sets just the format and the leaks. The tally keeps its default, because the areas are handed to
// styleRead ready made and nothing is graded from this input.
PlayerProfileInput profileInput(GameFormat format, std::vector<PrioritizedLeak> leaks = {}) {
    PlayerProfileInput input;
    input.gameFormat = format;
    input.prioritizedLeaks = std::move(leaks);
    return input;
}

// Only the style part of the policy is filled in. Bands, minimum samples and area rules keep their
// defaults, which is enough because no grader is built from this rulebook.
GradingRulebook twoAreaRulebook() {
    GradingRulebook rulebook;
    rulebook.policy.style = {2, 3};
    return rulebook;
}

// No area graded: the tournament leak read needs none.
std::vector<PlayerProfileDimension> ungradedAreas() {
    // One area for each id, in the order of the full list, so styleRead gets a complete profile.
    // The helper's defaults give each a sample of 100 against a minimum of 50: what is absent is
    // the grade, not the hands.
    std::vector<PlayerProfileDimension> dimensions;
    for (const Dim id : playerProfileDimensionIDAllCases) dimensions.push_back(dimension(id, std::nullopt));
    return dimensions;
}

// The path from a leak to the style: the leak's id chooses the archetype, and summary and advice
// are written for that leak. They differ from what styleCopy gives for the same archetype, so the
// two tables must not be merged.
TEST(PlayerProfileSentencesTest, EachTournamentLeakNamesItsOwnArchetypeWithItsOwnWords) {
    // The leak id is the only part of a row that goes in; the other three fields are what must
    // come out.
    struct Row {
        const char* leakId;
        Archetype archetype;
        const char* summary;
        const char* advice;
    };
    // The ids are matched as text, so renaming a leak means changing it here as well. Each of the
    // seven archetypes with the shared general words appears once, here with sentences of its own.
    const Row rows[] = {
        {"mtt.first_in_limping", Archetype::firstInLimper,
         "Your tournament hands show too many passive first-in entries in stack-aware spots where pressure or a "
         "disciplined fold should be clearer.",
         "Review the first-in limps first, then train the policy-backed spots where limping should become a shove, "
         "raise, or fold."},
        {"mtt.short_stack_open_folding", Archetype::shortStackOverfolder,
         "Your tournament hands show too much caution in late-position short-stack spots, where blinds and antes make "
         "waiting expensive.",
         "Review the unopened short-stack folds first, then train the raise-or-shove candidates that should replace "
         "automatic folds."},
        {"mtt.short_stack_flat_calls", Archetype::shortStackFlatCaller,
         "Your tournament hands show too many passive flats with a short stack when facing opens, where shove-or-fold "
         "pressure often matters more.",
         "Review the facing-open flat calls first, then train the spots where calling should become a shove or a "
         "disciplined fold."},
        {"mtt.short_stack_calloff_ranges", Archetype::shortStackCallOffLeaks,
         "Your tournament hands show missed call-or-fold decisions when a short stack faces all-in pressure.",
         "Review the all-in response spots first, then train the clear calls and clear folds separately."},
        {"mtt.bb_defend_by_stack_depth", Archetype::tournamentBlindDefenseLeaks,
         "Your tournament hands show missed big blind defense decisions where stack depth and opener position should "
         "guide the response.",
         "Review the big blind defense spots first, then train the clear calls, folds, and pressure responses "
         "separately."},
        {"mtt.btn_sb_steal_underuse", Archetype::latePositionStealUnderuser,
         "Your tournament hands show missed first-in steal candidates from the button or small blind.",
         "Review the button and small blind folds first, then train the stack-depth spots where a raise should "
         "replace waiting."},
        {"mtt.three_bet_shove_fold", Archetype::shortStackResponseLeaks,
         "Your tournament hands show missed shove-or-fold responses when a short stack faces an open.",
         "Review the facing-open short-stack spots first, then train the hands where calling or waiting should become "
         "a shove or fold."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.leakId);
        // Each read gets a single leak of medium severity and score 1, so no other leak can
        // compete for the style. With no graded area either, the result can come only from the
        // leak.
        const PlayerStyleDescriptor style =
            styleRead(profileInput(GameFormat::tournament, {prioritizedLeak(row.leakId)}), ungradedAreas(), true,
                      twoAreaRulebook());
        // Checked before the words, since a wrong archetype would explain a wrong summary and
        // advice.
        EXPECT_EQ(style.kind, PlayerStyleReadKind::archetype(row.archetype));
        EXPECT_EQ(style.summary, row.summary);
        EXPECT_EQ(style.currentAdvice, row.advice);
        // Holds in each row: a style named by a leak comes with advice the player can act on, even
        // when no area is graded.
        EXPECT_TRUE(style.adviceIsActionable);
    }
}

// Both kinds of change line turn a fractional number into a whole one. The halves are the edge:
// 2.5 must become 3, where rounding to the nearest even number would give 2.
TEST(PlayerProfileSentencesTest, ChangeLinesRoundHalvesAwayFromZero) {
    struct Row {
        double points;
        const char* delta;
    };
    // 2.5 and 10.5 tell the two ways of rounding apart, because half to even would give 2 and 10.
    // 3.5 gives 4 either way, and 3.49 shows that anything under the half goes down. These halves
    // are exact in binary, so no error in the stored value tips them.
    for (const Row row : {Row{3, "+3"}, Row{2.5, "+3"}, Row{3.5, "+4"}, Row{3.49, "+3"}, Row{10.5, "+11"}}) {
        SCOPED_TRACE(row.points);
        // The movement carries the title itself, and it is used twice: as the title of the change
        // and as the start of its sentence. The points appear with a plus sign, and the tone is
        // positive whatever their size.
        EXPECT_EQ(improvedChange(PlayerProfileMovement{Dim::rangeWidth, "Range Width", row.points}),
                  (PlayerProfileChange{"range_width", "Range Width",
                                       "Range Width moved closer to a healthy range in the latest update.", row.delta,
                                       PlayerProfileTone::positive}));
    }

    // The standing chooses the sentence and the gap chooses the number. The delta has no plus sign
    // here, because it tells how far is left to go and not a gain.
    struct Still {
        GradingStanding standing;
        double gap;
        const char* detail;
        const char* delta;
    };
    // 12.5 becomes 13 and 10.49 becomes 10. An area that stands inside reads "still below", the
    // same as one below, so only above has a sentence of its own. A gap of 0.4 is shown as "0" and
    // the line is still written.
    const Still stills[] = {
        {GradingStanding::above, 12.5, "Discipline is still above a healthy range.", "13"},
        {GradingStanding::below, 10.49, "Discipline is still below a healthy range.", "10"},
        {GradingStanding::inside, 0.5, "Discipline is still below a healthy range.", "1"},
        {GradingStanding::below, 0.4, "Discipline is still below a healthy range.", "0"},
    };
    for (const Still& still : stills) {
        SCOPED_TRACE(still.gap);
        // The last two values are isStrength and isSoftSpot, so the area is marked as a soft spot
        // and not as a strength. The title "Discipline" comes from the helper's own list.
        const PlayerProfileDimension area =
            dimension(Dim::defenseDiscipline, AreaGradeSpec{still.standing, still.gap, false, true});
        // The tone is a warning in each row, even where the gap rounds to 0: these lines report a
        // remaining weak spot, whatever its size.
        EXPECT_EQ(stillNeedsWorkChange(area), (PlayerProfileChange{"defense_discipline", "Discipline", still.detail,
                                                                   still.delta, PlayerProfileTone::warning}));
    }
}

} // namespace
} // namespace oxa
