/*
 * Builds the registry of leak metrics, tying each metric id to its evaluator, configuration
 * validator, sample kind and display texts. Small factories wrap fixed strings as rules that take
 * a definition, so a row can mix constant wording with wording that depends on the definition. Two
 * functions list the cash and tournament rows, and standard joins them in that order, marks the
 * rows and stores the policy. The evaluators that need the policy receive a resolver, and exactly
 * those rows are flagged as policy sensitive.
 */
#include "application/leakmetric/ContinuationBetEvaluators.h"
#include "application/leakmetric/FacingAggressionEvaluators.h"
#include "application/leakmetric/LeakMetricDefinitionRegistry.h"
#include "application/leakmetric/OpenResponseEvaluators.h"
#include "application/leakmetric/PreflopEntryEvaluators.h"
#include "application/leakmetric/TournamentCallRateEvaluators.h"
#include "application/leakmetric/TournamentDecisionErrorRateEvaluators.h"
#include "application/leakmetric/TournamentDeepStackLimpRateEvaluator.h"
#include "application/leakmetric/TournamentOpenOrFoldEvaluators.h"
#include "application/leakmetric/TournamentPostflopLeakEvaluator.h"
#include "support/Text.h"

#include <string>
#include <utility>
#include <vector>

// The application's metrics: a fixed table in code, not data, so it cannot drift from the
// evaluators it names.

namespace oxa {
namespace {

using TextRule = std::function<std::string(const LeakSpec&)>;
using ExplanationRule = std::function<std::optional<std::string>(const LeakSpec&)>;

// Wraps a constant as a rule that ignores the definition. The string is moved into the closure,
// which outlives this call, and each use returns a fresh copy.
TextRule text(std::string value) {
    return [value = std::move(value)](const LeakSpec&) { return value; };
}

ExplanationRule explanation(std::string value) {
    return [value = std::move(value)](const LeakSpec&) -> std::optional<std::string> { return value; };
}

// For a direction in which the metric has nothing to say. The rule itself is still callable; it is
// its answer that is empty, so this differs from passing an empty function.
ExplanationRule noExplanation() {
    return [](const LeakSpec&) -> std::optional<std::string> { return std::nullopt; };
}

// The configured street in lower case, or "street" when the definition names none.
std::string streetWord(const LeakSpec& spec) {
    // Both the configuration and its street are optional and are checked before the dereference. A
    // street of "Turn" gives "turn", which the rows below put in the middle of a sentence.
    if (!spec.metricConfig || !spec.metricConfig->street) return "street";
    return text::lowercased(*spec.metricConfig->street);
}

// The comparison is on the exact id, so renaming that definition would silently switch its texts
// to the early-position wording.
bool isButtonOpenLeak(const LeakSpec& spec) { return spec.id == "preflop.btn_open_too_tight"; }

// The two explanation rules have the same type, as do the two text rules, so swapping a pair still
// compiles. The order is label before focus, and below before above.
LeakMetricPresentationDefinition presentation(TextRule label, TextRule calculationFocus, std::string eventLabel,
                                              bool valueIsShareOfSample, ExplanationRule below,
                                              ExplanationRule above) {
    // The members are filled by position, so this list has to follow their declaration order.
    return {std::move(label), std::move(calculationFocus), std::move(eventLabel), valueIsShareOfSample,
            std::move(below), std::move(above)};
}

// The usual form: event label "events", a share of the sample.
LeakMetricPresentationDefinition sharePresentation(TextRule label, TextRule calculationFocus, ExplanationRule below,
                                                   ExplanationRule above) {
    // A metric whose value is a difference, or whose events need their own name, has to call
    // presentation directly, as the two gap metrics and the limping rate do.
    return presentation(std::move(label), std::move(calculationFocus), "events", true, std::move(below),
                        std::move(above));
}

LeakMetricDefinition definition(const char* id, LeakMetricFamily family,
                                std::shared_ptr<const LeakMetricEvaluating> evaluator,
                                LeakMetricConfigValidator validator, LeakMetricPresentationDefinition presentation,
                                LeakSampleKind sampleKind, bool isPolicySensitive) {
    // Also filled by position. The evaluator is held through a shared pointer to const, so code
    // reaching it through the row can only call its const methods.
    return {LeakMetricID(id),          family,     std::move(evaluator), std::move(validator),
            std::move(presentation),   sampleKind, isPolicySensitive};
}

// Lower-case fragments without a full stop, shared so that rows with the same tendency use the
// same words. Changing one changes every row that names it.
const char* const missingEntries = "missing profitable entries or bets";
const char* const tooPassive = "playing too passively";
const char* const weakSpots = "entering too many weak spots";
const char* const foldingTooOften = "folding too often";
const char* const foldingTooRarely = "folding too rarely in these spots";
const char* const continuingTooOften = "continuing too often";

// The row order here is the order in the final table. The resolver reaches only the big blind
// overfold row; the other cash evaluators work without a policy.
std::vector<LeakMetricDefinition> cashMetricDefinitions(const PolicyBackedTargetActionResolver& resolver) {
    using F = LeakMetricFamily;
    using V = LeakMetricConfigValidator;
    // The sample kind in a row should agree with what the evaluator's result reports: the VPIP-PFR
    // gap and the limping rate count hands, and the remaining cash rows are declared as
    // opportunities.
    const auto hands = LeakSampleKind::hands;
    const auto opportunities = LeakSampleKind::opportunities;

    std::vector<LeakMetricDefinition> rows;
    // The value is VPIP minus PFR, not events divided by sample, so it is marked as no share. Only
    // a high value is explained, because a small gap means that most entries were raises.
    rows.push_back(definition(
        "vpip_pfr_gap", F::preflop, std::make_shared<const VPIPPFRGapEvaluator>(), V::none(),
        presentation(text("VPIP-PFR gap"),
                     text("the gap between how often you voluntarily enter pots and how often you raise preflop"),
                     "passive entries", false, noExplanation(), explanation(tooPassive)),
        hands, false));
    // This is a true share, but its events are named "limps", so it cannot use sharePresentation.
    // The sample is hands because the evaluator divides by all hands with a preflop decision, not
    // by unopened pots.
    rows.push_back(definition(
        "limping_rate", F::preflop, std::make_shared<const LimpingRateEvaluator>(), V::none(),
        presentation(text("Limped preflop"),
                     text("all imported hands and measures how often you enter unopened pots by calling"), "limps",
                     true, noExplanation(), explanation(tooPassive)),
        hands, false));
    rows.push_back(definition(
        "cbet_rate", F::cbet, std::make_shared<const CBetRateEvaluator>(), V::none(),
        sharePresentation(text("Continuation-bet frequency"),
                          [](const LeakSpec& spec) -> std::string {
                              // A missing configuration and a missing flag both read as false, so
                              // the multiway wording appears only when the definition asks for it
                              // explicitly.
                              const bool multiway = spec.metricConfig && spec.metricConfig->requireMultiway.value_or(false);
                              return multiway ? "multiway flop spots as the preflop raiser and measures how often you "
                                                "continuation-bet"
                                              : "qualifying flop spots as the preflop raiser and measures how often "
                                                "you continuation-bet";
                          },
                          explanation(missingEntries), noExplanation()),
        opportunities, false));
    // Label and focus are computed from the definition, so one row serves several streets: a
    // configured "River" reads "Folded to river aggression". Both directions are explained, since
    // folding too rarely is as much a leak as folding too often.
    rows.push_back(definition(
        "street_fold_rate", F::postflop, std::make_shared<const StreetFoldRateEvaluator>(), V::street(),
        sharePresentation(
            [](const LeakSpec& spec) { return "Folded to " + streetWord(spec) + " aggression"; },
            [](const LeakSpec& spec) {
                return "qualifying " + streetWord(spec) + " defense spots and measures how often you fold";
            },
            explanation(foldingTooRarely), explanation(foldingTooOften)),
        opportunities, false));
    // Shares the street validator and the street wording with the row above, but explains only a
    // high value.
    rows.push_back(definition(
        "street_call_rate", F::postflop, std::make_shared<const StreetCallRateEvaluator>(), V::street(),
        sharePresentation(
            [](const LeakSpec& spec) { return "Called " + streetWord(spec) + " aggression"; },
            [](const LeakSpec& spec) {
                return "qualifying " + streetWord(spec) + " defense spots and measures how often you call";
            },
            noExplanation(), explanation(continuingTooOften)),
        opportunities, false));
    // Needs no configuration because it spans the streets, so its texts are constant where the
    // single-street fold row computes them.
    rows.push_back(definition(
        "fold_to_aggression_rate", F::postflop, std::make_shared<const FoldToAggressionRateEvaluator>(), V::none(),
        sharePresentation(
            text("Folded to postflop aggression"),
            text("qualifying defense spots across streets and measures how often you fold to aggression"),
            explanation(foldingTooRarely), explanation(foldingTooOften)),
        opportunities, false));
    rows.push_back(definition(
        "passive_ip_rate", F::position, std::make_shared<const PassiveIPRateEvaluator>(), V::none(),
        sharePresentation(
            text("Passive in-position hands"),
            text("postflop hands where you act in position and measures how often you fail to bet or raise"),
            noExplanation(), explanation(tooPassive)),
        opportunities, false));
    // With no validator, a definition lacking usable positions is not rejected here; the evaluator
    // then selects nothing and the sample is 0.
    rows.push_back(definition(
        "oop_vpip_rate", F::position, std::make_shared<const OOPVPIPRateEvaluator>(), V::none(),
        sharePresentation(
            text("Entered out-of-position hands"),
            text("hands from out-of-position seats and measures how often you voluntarily enter the pot"),
            noExplanation(), explanation(weakSpots)),
        opportunities, false));
    rows.push_back(definition(
        "open_enter_rate", F::preflop, std::make_shared<const OpenEnterRateEvaluator>(), V::positions(),
        sharePresentation(
            [](const LeakSpec& spec) -> std::string {
                // Every id other than the button one gets the early-position wording, here and in
                // the focus text below. A definition for a different group of seats needs its own
                // case in both places.
                return isButtonOpenLeak(spec) ? "Entered unopened button spots"
                                              : "Entered unopened early-position spots";
            },
            [](const LeakSpec& spec) -> std::string {
                return isButtonOpenLeak(spec)
                           ? "qualifying unopened button spots and measures how often you enter the pot"
                           : "qualifying unopened early-position spots and measures how often you enter the pot";
            },
            explanation(missingEntries), explanation(weakSpots)),
        opportunities, false));
    // The only cash row that depends on the policy, hence the resolver and the final true. Its
    // validator covers the hero seat and the opener list, without which the evaluator's tally
    // stays empty.
    rows.push_back(definition(
        "big_blind_overfold_rate", F::preflop, std::make_shared<const BigBlindOverfoldRateEvaluator>(resolver),
        V::heroAndOpenerPositions(),
        sharePresentation(text("Folded big blind hands the chart defends"),
                          text("big blind hands facing an open that the chart for that opener defends, and measures "
                               "how often you fold them"),
                          noExplanation(), noExplanation()),
        opportunities, true));
    // The texts name the small blind, while the evaluator takes its seat from the configuration.
    // They describe the metric correctly only for definitions that configure that seat as the hero
    // position.
    rows.push_back(definition(
        "continue_vs_open_rate", F::preflop, std::make_shared<const ContinueVsOpenRateEvaluator>(),
        V::heroAndOpponentPositions(),
        sharePresentation(text("Continued from the small blind"),
                          text("small blind spots versus opens and measures how often you continue"), noExplanation(),
                          explanation(continuingTooOften)),
        opportunities, false));
    // The evaluator ignores the definition's configuration, so there is nothing to validate.
    rows.push_back(definition(
        "call_3bet_after_open_rate", F::preflop, std::make_shared<const Call3BetAfterOpenRateEvaluator>(), V::none(),
        sharePresentation(text("Called after facing a 3-bet"),
                          text("spots where you open and then face a 3-bet and measures how often you call"),
                          noExplanation(), explanation(continuingTooOften)),
        opportunities, false));
    // Like the VPIP-PFR gap this is a difference and may be negative, so it is no share of the
    // sample. A low value is the one explained: entering on the button hardly more than in the
    // cutoff suggests missed entries. The texts assume that the primary seat is the button and the
    // secondary the cutoff.
    rows.push_back(definition(
        "position_vpip_gap", F::position, std::make_shared<const PositionVPIPGapEvaluator>(),
        V::primaryAndSecondaryPositions(),
        presentation(text("Button gap over cutoff"),
                     text("the gap between how often you enter pots on the button versus the cutoff"), "events",
                     false, explanation(missingEntries), noExplanation()),
        opportunities, false));
    // Neither direction carries an explanation, so label and focus are the only wording this row
    // offers.
    rows.push_back(definition(
        "turn_giveup_after_cbet_rate", F::cbet, std::make_shared<const TurnGiveUpAfterCBetRateEvaluator>(), V::none(),
        sharePresentation(text("Gave up turn after flop c-bet"),
                          text("turn spots after your flop c-bet gets called and measures how often you give up"),
                          noExplanation(), noExplanation()),
        opportunities, false));
    return rows;
}

// ---- Tournament metrics -------------------------------------------------------------------
// Rows 15 to 25 of the table: the tournament evaluators, with their presentation texts.
std::vector<LeakMetricDefinition> tournamentMetricDefinitions(const PolicyBackedTargetActionResolver& resolver) {
    using F = LeakMetricFamily;
    using V = LeakMetricConfigValidator;
    using PostflopFamily = TournamentPostflopLeakEvaluator::Family;
    // Every tournament row is declared as counting opportunities, so no hands constant is needed
    // as in the cash table.
    const auto opportunities = LeakSampleKind::opportunities;

    std::vector<LeakMetricDefinition> rows;
    // Takes the resolver and is flagged accordingly. The two belong together: a row given a
    // resolver but flagged false would hide that its value changes with the policy.
    rows.push_back(definition(
        "tournament_short_stack_open_fold_rate", F::tournament,
        std::make_shared<const TournamentShortStackOpenFoldRateEvaluator>(resolver), V::stackPositionBuckets(),
        sharePresentation(text("Folded unopened short-stack spots"),
                          text("tournament hands where your stack depth and position create an unopened first-in "
                               "spot and measures how often you fold instead of entering"),
                          noExplanation(), explanation(foldingTooOften)),
        opportunities, true));
    // Uses the same validator as the row above but is built without a resolver, so its value does
    // not depend on the policy and the flag is false.
    rows.push_back(definition(
        "tournament_first_in_limp_rate", F::tournament, std::make_shared<const TournamentFirstInLimpRateEvaluator>(),
        V::stackPositionBuckets(),
        sharePresentation(text("Tournament first-in limps"),
                          text("supported tournament first-in spots and measures how often you enter by limping"),
                          noExplanation(), noExplanation()),
        opportunities, false));
    // The explanation is a one-off phrase written in place, because none of the shared ones
    // describes flat-calling. It keeps their form, lower case and without a full stop.
    rows.push_back(definition(
        "tournament_short_stack_flat_call_rate", F::tournament,
        std::make_shared<const TournamentShortStackFlatCallRateEvaluator>(), V::maxHeroStack(true),
        sharePresentation(text("Flat-called short-stack vs open"),
                          text("tournament hands where you have a short stack facing a preflop open and measures how "
                               "often you flat-call"),
                          noExplanation(), explanation("flat-calling too often with a short stack")),
        opportunities, false));
    // An event here is a wrong decision, not a particular action, so both calls and folds can
    // count. That is why the explanation speaks of missed decisions instead of calling or folding
    // too often.
    rows.push_back(definition(
        "tournament_short_stack_calloff_error_rate", F::tournament,
        std::make_shared<const TournamentShortStackCallOffErrorRateEvaluator>(resolver), V::maxHeroStack(true),
        sharePresentation(text("Misplayed short-stack all-in calls"),
                          text("tournament hands where you have a short stack facing an all-in and measures how often "
                               "your call-or-fold decision falls outside the recommended range for that stack and "
                               "situation"),
                          noExplanation(), explanation("missing clear call-off or fold decisions")),
        opportunities, true));
    // The escape in the focus text is the typographic apostrophe, written by code point so that
    // the source stays plain ASCII.
    rows.push_back(definition(
        "tournament_bb_defend_error_rate", F::tournament,
        std::make_shared<const TournamentBBDefendErrorRateEvaluator>(resolver), V::maxHeroStackWithOpeners(),
        sharePresentation(text("Misplayed tournament BB defends"),
                          text("tournament hands where you are in the big blind facing a non-all-in open and measures "
                               "how often your response differs from the recommendation for your stack depth and the "
                               "raiser\u2019s position"),
                          noExplanation(), explanation("missing clear big blind defend decisions")),
        opportunities, true));
    // Events are passed-up steals, so a high value means too little stealing. The explanation
    // therefore sits in the above slot although the leak is one of doing something too rarely.
    rows.push_back(definition(
        "tournament_btn_sb_steal_underuse_rate", F::tournament,
        std::make_shared<const TournamentBTNSBStealUnderuseEvaluator>(resolver), V::heroStackRangeWithPositions(),
        sharePresentation(text("Missed late-position tournament steals"),
                          text("tournament hands where you are first in from the button or small blind and measures "
                               "how often you pass up recommended stealing opportunities"),
                          noExplanation(), explanation("missing clear late-position steal spots")),
        opportunities, true));
    // Takes a validator for a stack range without positions, unlike the steal row before it, which
    // is validated for both.
    rows.push_back(definition(
        "tournament_three_bet_shove_fold_error_rate", F::tournament,
        std::make_shared<const TournamentThreeBetShoveFoldEvaluator>(resolver), V::heroStackRange(),
        sharePresentation(text("Misplayed 3-bet shove/fold spots"),
                          text("tournament hands where you face a preflop open with a short effective stack and "
                               "measures how often your response differs from the recommended shove-or-fold decision"),
                          noExplanation(), explanation("missing clear shove-or-fold responses")),
        opportunities, true));
    // The stack range and the short-stack condition in the focus are wording only; nothing in this
    // row passes them to the evaluator, so a change to its limits has to be repeated in this text.
    // The escape is an en dash.
    rows.push_back(definition(
        "tournament_deep_stack_limp_rate", F::tournament, std::make_shared<const TournamentDeepStackLimpRateEvaluator>(),
        V::none(),
        sharePresentation(text("Deeper-Stack Open Limping"),
                          text("unopened nonblind decisions at 25\u2013100 BB with no remaining short stack; counts "
                               "first-in calls"),
                          noExplanation(), noExplanation()),
        opportunities, false));
    // This row and the next two share one evaluator class, and the family passed to its
    // constructor selects what is measured. A wrong family would still compile and would put
    // another metric's numbers under this id and label.
    rows.push_back(definition(
        "tournament_flop_strong_hand_fold_rate", F::tournament,
        std::make_shared<const TournamentPostflopLeakEvaluator>(PostflopFamily::flopStrongHandFold), V::none(),
        sharePresentation(text("Folding Sets to Small Flop Bets"),
                          text("sets on unpaired, non-threatening flops facing a c-bet up to half pot in a heads-up "
                               "single-raised pot; counts folds"),
                          noExplanation(), noExplanation()),
        opportunities, false));
    // The event is a check, the opposite side of the flop row above, where the hero faces a bet
    // and the event is a fold.
    rows.push_back(definition(
        "tournament_missed_flop_value_rate", F::tournament,
        std::make_shared<const TournamentPostflopLeakEvaluator>(PostflopFamily::missedFlopValue), V::none(),
        sharePresentation(text("Checking Back Flopped Sets"),
                          text("sets checked to in position on unpaired, non-threatening flops in heads-up "
                               "single-raised pots; counts checks"),
                          noExplanation(), noExplanation()),
        opportunities, false));
    // The last of the rows sharing the postflop evaluator; here the texts place the check on the
    // turn, after a flop bet was called.
    rows.push_back(definition(
        "tournament_missed_turn_value_rate", F::tournament,
        std::make_shared<const TournamentPostflopLeakEvaluator>(PostflopFamily::missedTurnValue), V::none(),
        sharePresentation(text("Checking Back Sets on Safe Turns"),
                          text("flopped sets checked to on safe turns after an ordinary flop bet was called; counts "
                               "checks"),
                          noExplanation(), noExplanation()),
        opportunities, false));
    return rows;
}

} // namespace

LeakMetricDefinitionRegistry LeakMetricDefinitionRegistry::standard(
    std::shared_ptr<const StrategyPolicyRecommending> strategyPolicy) {
    // Each policy-backed evaluator holds its own resolver; all of them ask the same policy.
    const PolicyBackedTargetActionResolver resolver{strategyPolicy};
    // The 14 cash rows come first and the 11 tournament rows are appended, 25 in all, which gives
    // the tournament rows places 15 to 25.
    auto rows = cashMetricDefinitions(resolver);
    auto tournamentRows = tournamentMetricDefinitions(resolver);
    // The move iterators transfer the rows, with their strings and rules, instead of copying them;
    // tournamentRows holds only moved-from rows afterwards.
    rows.insert(rows.end(), std::make_move_iterator(tournamentRows.begin()),
                std::make_move_iterator(tournamentRows.end()));
    // Applied to the whole table, so a new row is marked as well and its evaluator has to cope
    // with a snapshot backed by a shared analysis. Walking through forEachOpportunityOfCategory
    // and handOf covers both forms; reading snapshot.opportunities directly would skip the shared
    // one. This must come before the rows are moved into the registry.
    for (auto& row : rows) row.readsSharedSnapshots = true;
    LeakMetricDefinitionRegistry registry(std::move(rows));
    // The move comes last, once the resolver has its own copy, so the registry and the
    // policy-backed evaluators refer to the same policy object.
    registry.strategyPolicy = std::move(strategyPolicy);
    return registry;
}

} // namespace oxa
