/*
 * Picks the one style description a profile shows, from its graded areas, its prioritized leaks
 * and the game format. The main function tries its sources in a fixed order and returns at the
 * first that fits: a known tournament leak, a "still forming" answer when too few areas are
 * graded, the rulebook's archetype rules, then a fallback. From the rules onward, active leaks
 * decide whether the advice is a concrete task or a neutral default. A separate countdown uses the
 * same minimum of graded areas to tell how many hands are missing until a style can be named.
 * Nothing is kept between calls.
 */
#include "application/profile/PlayerProfileStyleRead.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace oxa {

namespace {

// Stands in for the specific advice whenever a style is named without active leaks; those reads
// are also marked as not actionable.
constexpr std::string_view defaultAdvice =
    "Nothing urgent stands out yet. Use this as a style read until a clear leak appears.";

// The texts are views that own nothing, so a row must be filled from string literals or other
// storage that lives as long as the table.
struct TournamentLeakRead {
    std::string_view leakId;
    PlayerStyleArchetypeID archetype;
    std::string_view summary;
    std::string_view advice;
};

// The first of these leaks present names the tournament player's style outright.
constexpr TournamentLeakRead tournamentLeakReads[] = {
    {"mtt.first_in_limping", PlayerStyleArchetypeID::firstInLimper,
     "Your tournament hands show too many passive first-in entries in stack-aware spots where pressure or a "
     "disciplined fold should be clearer.",
     "Review the first-in limps first, then train the policy-backed spots where limping should become a shove, "
     "raise, or fold."},
    {"mtt.short_stack_open_folding", PlayerStyleArchetypeID::shortStackOverfolder,
     "Your tournament hands show too much caution in late-position short-stack spots, where blinds and antes make "
     "waiting expensive.",
     "Review the unopened short-stack folds first, then train the raise-or-shove candidates that should replace "
     "automatic folds."},
    {"mtt.short_stack_flat_calls", PlayerStyleArchetypeID::shortStackFlatCaller,
     "Your tournament hands show too many passive flats with a short stack when facing opens, where shove-or-fold "
     "pressure often matters more.",
     "Review the facing-open flat calls first, then train the spots where calling should become a shove or a "
     "disciplined fold."},
    {"mtt.short_stack_calloff_ranges", PlayerStyleArchetypeID::shortStackCallOffLeaks,
     "Your tournament hands show missed call-or-fold decisions when a short stack faces all-in pressure.",
     "Review the all-in response spots first, then train the clear calls and clear folds separately."},
    {"mtt.bb_defend_by_stack_depth", PlayerStyleArchetypeID::tournamentBlindDefenseLeaks,
     "Your tournament hands show missed big blind defense decisions where stack depth and opener position should "
     "guide the response.",
     "Review the big blind defense spots first, then train the clear calls, folds, and pressure responses "
     "separately."},
    {"mtt.btn_sb_steal_underuse", PlayerStyleArchetypeID::latePositionStealUnderuser,
     "Your tournament hands show missed first-in steal candidates from the button or small blind.",
     "Review the button and small blind folds first, then train the stack-depth spots where a raise should replace "
     "waiting."},
    {"mtt.three_bet_shove_fold", PlayerStyleArchetypeID::shortStackResponseLeaks,
     "Your tournament hands show missed shove-or-fold responses when a short stack faces an open.",
     "Review the facing-open short-stack spots first, then train the hands where calling or waiting should become a "
     "shove or fold."},
};

// Copies both texts into strings of its own, so the result stays valid after the caller's local
// copy of the texts is gone.
PlayerStyleDescriptor descriptor(PlayerStyleReadKind kind, std::string_view summary, std::string_view advice,
                                 bool actionable) {
    return PlayerStyleDescriptor(kind, std::string(summary), std::string(advice), actionable);
}

// The order of the table decides, not the order of the leaks: if short-stack flat calls are listed
// first and first-in limping second, the limping row still wins because it stands higher in the
// table. Moving a row therefore changes which style players see. The result is always actionable,
// since a present leak is what named it.
std::optional<PlayerStyleDescriptor> tournamentLeakRead(const std::vector<PrioritizedLeak>& leaks) {
    // Only membership matters here, so the ranking of the leaks is dropped and repeated ids
    // collapse into one.
    std::set<std::string_view> present;
    for (const PrioritizedLeak& prioritized : leaks)
        present.insert(prioritized.leak.leakId);
    for (const TournamentLeakRead& read : tournamentLeakReads)
        if (present.contains(read.leakId))
            return descriptor(PlayerStyleReadKind::archetype(read.archetype), read.summary, read.advice, true);
    return std::nullopt;
}

// Every condition of the rule must hold. An area without a grade fails its condition instead of
// being skipped, so a rule can't match on missing data. A rule with no conditions matches every
// player and hides the rules listed after it.
bool matches(const GradingArchetypeRule& rule,
             const std::map<PlayerProfileDimensionID, PlayerProfileAreaGrade>& graded) {
    return std::all_of(rule.conditions.begin(), rule.conditions.end(), [&](const GradingArchetypeRule::Condition& c) {
        const auto grade = graded.find(c.area);
        // The end test has to come first, because the grade of an area that was not found must not
        // be read.
        return grade != graded.end() && admits(c.standing, grade->second.effectiveStanding());
    });
}

} // namespace

// Texts for an archetype that a rulebook rule has matched. The advice half is used only while
// leaks are active; otherwise the caller puts the neutral default in its place.
PlayerStyleCopy styleCopy(PlayerStyleArchetypeID archetype) {
    using A = PlayerStyleArchetypeID;
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added archetype that has no text.
    switch (archetype) {
    case A::instinctivePressurePlayer:
        return {"You naturally drive action, take initiative, and keep the game moving, but your pressure can outrun "
                "structure when discipline slips.",
                "Reduce forced aggression and tighten discipline in the spots where pressure is becoming automatic."};
    case A::structuredAggressor:
        return {"You win by taking the lead early, pressing clear edges, and separating strong seats from weak ones "
                "without losing too much structure.",
                "Preserve the aggression edge while protecting the few spots where structure still breaks."};
    case A::measuredGrinder:
        return {"You lean on restraint, cleaner ranges, and defensive control more than pure pressure or volatility.",
                "Keep the structure, but widen the few profitable spots where caution is leaving money on the table."};
    case A::loosePassiveCaller:
        return {"You enter plenty of pots, but too often by calling or limping instead of taking the lead yourself.",
                "Tighten the weakest passive entries first, then turn the best continuing hands into raises instead of "
                "automatic calls."};
    case A::structuredRegular:
        return {"You enter a controlled number of pots and usually prefer taking the lead over drifting into passive "
                "lines.",
                "Keep importing hands so OXAPoker can catch the first clear leak before it becomes a pattern."};
    case A::wideTableOpportunist:
        return {"You are comfortable entering many spots and trying to leverage table flow, but your range discipline "
                "can stretch thin in weaker seats.",
                "Trim the weakest seat entries first so your wider style stays profitable instead of noisy."};
    case A::reactiveBattler:
        return {"You are willing to keep fighting through contested pots, but that persistence can drift into "
                "unstable defense and showdown decisions.",
                "Let fewer medium-strength hands drift all the way through the hand when the pressure line is already "
                "saying fold."};
    case A::balancedBuilder:
        return {"No single part of your game is pulling the style read too far off course right now.",
                "Start with the clearest weak spot, but avoid over-correcting the rest of your game."};
    // These seven archetypes have their own wording in the tournament leak table. This shared,
    // more general text serves only when a rulebook rule names one of them.
    case A::firstInLimper:
    case A::shortStackOverfolder:
    case A::shortStackFlatCaller:
    case A::shortStackCallOffLeaks:
    case A::tournamentBlindDefenseLeaks:
    case A::latePositionStealUnderuser:
    case A::shortStackResponseLeaks:
        return {"Your tournament hands show a style read, but the clearest leaks should lead the work for now.",
                "Start with the active tournament leak before making broad style changes."};
    case A::cautiousTournamentGrinder:
        return {"Your tournament style leans controlled and selective, with fewer loose entries and a stronger "
                "preference for structure.",
                "Keep the structure, but review the tournament spots where caution may be giving up fold equity."};
    case A::activeTournamentOpener:
        return {"Your tournament style is willing to enter and pressure pots, but the exact short-stack spots still "
                "need review.",
                "Start with the clearest tournament leaks so good pressure does not turn into loose entries."};
    }
    // Reached only for a value that none of the cases lists; the read then carries empty texts.
    return {"", ""};
}

// The steps run from the most specific evidence to the least, and each returns at once, so
// reordering them changes results. `hasActiveLeaks` comes from the caller and is not derived here
// from the prioritized leaks in `input`.
PlayerStyleDescriptor styleRead(const PlayerProfileInput& input, const std::vector<PlayerProfileDimension>& dimensions,
                                bool hasActiveLeaks, const GradingRulebook& rulebook) {
    const bool tournament = input.gameFormat == GameFormat::tournament;
    // This runs before the graded-area minimum, so one listed leak names a tournament style even
    // when no area has a grade yet.
    if (tournament)
        if (std::optional<PlayerStyleDescriptor> read = tournamentLeakRead(input.prioritizedLeaks)) return *read;

    // Ungraded dimensions are left out, and an area that occurs twice keeps its first grade. The
    // size of the map is thus the number of distinct graded areas, which the thresholds below
    // compare against.
    std::map<PlayerProfileDimensionID, PlayerProfileAreaGrade> graded;
    for (const PlayerProfileDimension& dimension : dimensions)
        if (dimension.grade) graded.emplace(dimension.id, *dimension.grade);

    const GradingPolicy::Style& policy = rulebook.policy.style;
    const auto gradedCount = static_cast<int64_t>(graded.size());
    // Reaching the minimum is enough: with a minimum of 3, two graded areas are still forming and
    // three go on to the rules. A forming read is never actionable, even with active leaks.
    if (gradedCount < policy.minimumGradedAreas)
        return descriptor(PlayerStyleReadKind::forming(),
                          "OXAPoker can see early tendencies, but needs more hands before naming a clear style.",
                          "Import more hands before treating this as a coaching priority.", false);

    // Rules are tried in rulebook order and the first match wins, so a narrow rule must stand
    // before a broader one that would also match.
    for (const GradingArchetypeRule& rule : rulebook.archetypeRules(input.gameFormat)) {
        // A rule that leaves this flag unset counts as not requiring it, and stays eligible
        // whether or not leaks are active.
        if (rule.requiresNoActiveLeaks.value_or(false) && hasActiveLeaks) continue;
        if (!matches(rule, graded)) continue;
        const PlayerStyleCopy copy = styleCopy(rule.archetype);
        // Advice and the actionable flag depend on the same condition, so a player without active
        // leaks is never given a task.
        return descriptor(PlayerStyleReadKind::archetype(rule.archetype), copy.summary,
                          hasActiveLeaks ? copy.advice : defaultAdvice, hasActiveLeaks);
    }

    // Tournament reads end here at the latest; the balanced and mixed fallbacks below serve the
    // other formats only.
    if (tournament)
        return descriptor(
            PlayerStyleReadKind::fallback(PlayerStyleFallbackID::tournamentProfile),
            "Your tournament hands show a style read, but the clearest leaks should lead the work for now.",
            hasActiveLeaks ? "Start with the active tournament leak before making broad style changes." : defaultAdvice,
            hasActiveLeaks);

    const bool anySoftSpot =
        std::any_of(graded.begin(), graded.end(), [](const auto& entry) { return entry.second.isSoftSpot; });
    // Both parts are needed. With a balanced minimum of 4, four graded areas without a soft spot
    // read as balanced, while three clean areas, or four with one soft spot, fall through to the
    // mixed read.
    if (gradedCount >= policy.balancedMinimumAreas && !anySoftSpot)
        return descriptor(PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::balancedBuilder),
                          "No single part of your game is pulling the style read too far off course right now.",
                          hasActiveLeaks ? "Start with the clearest weak spot, but avoid over-correcting the rest of "
                                           "your game."
                                         : defaultAdvice,
                          hasActiveLeaks);

    return descriptor(PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile),
                      "Your hands do not point to one clean archetype yet. Treat this as a mixed style for now.",
                      hasActiveLeaks ? "Work on the clearest weak spot first; the broader style read is not stable "
                                       "enough to lead the plan."
                                     : defaultAdvice,
                      hasActiveLeaks);
}

// Gives a number only when range width is the single grade still needed. With a minimum of 3, two
// graded areas and range width at 40 of 100 hands, the answer is 60; with one graded area there is
// none, since range width would bring the count only to 2.
std::optional<int64_t> styleReadHandCountdown(const std::vector<PlayerProfileDimension>& dimensions,
                                              const GradingPolicy& policy) {
    const int64_t minimum = policy.style.minimumGradedAreas;
    int64_t gradedCount = 0;
    for (const PlayerProfileDimension& dimension : dimensions)
        if (dimension.grade) ++gradedCount;
    // Enough areas are graded for a style to be read, so there is nothing to count down to.
    if (gradedCount >= minimum) return std::nullopt;

    // Points into `dimensions`, which stays unchanged during the call. It remains null when range
    // width is absent or already graded, and both cases end without a countdown.
    const PlayerProfileDimension* rangeWidth = nullptr;
    for (const PlayerProfileDimension& dimension : dimensions)
        if (!dimension.grade && dimension.id == PlayerProfileDimensionID::rangeWidth) {
            rangeWidth = &dimension;
            break;
        }
    // Grading range width alone must be able to complete the minimum.
    if (rangeWidth == nullptr || gradedCount + 1 < minimum) return std::nullopt;

    const PlayerProfileDimensionEvidence& evidence = rangeWidth->evidence;
    // A sample already at its minimum leaves no hands to wait for, even though the area is
    // ungraded. Past this line the difference is always at least 1.
    if (evidence.sampleSize >= evidence.minimumSample) return std::nullopt;
    // Stored evidence can hold any count; the difference is held at the largest count.
    const uint64_t missing = static_cast<uint64_t>(evidence.minimumSample) - static_cast<uint64_t>(evidence.sampleSize);
    // Unsigned subtraction stays defined where the signed one could overflow: a minimum of 100 and
    // a stored sample of -5 give 105. The largest signed minimum with a sample of -1 gives one
    // more than the return type can hold, and the cap brings it back to that maximum.
    return static_cast<int64_t>(std::min<uint64_t>(missing, std::numeric_limits<int64_t>::max()));
}

} // namespace oxa
