/*
 * Ranks candidate drill questions by how well they suit the player and picks a limited number of
 * them. A selection context is made first from the focus plan and training state; select then
 * scores each candidate against it, sorts if a score is above zero, and passes the ranked copies
 * to pickDiverse. That step may pass over a high-ranked candidate to vary the hero's positions, so
 * the result is not simply the top of the ranking. Nothing is kept between calls.
 */
#include "application/drill/DrillScenarioSelector.h"

#include "application/profile/PlayerFocusPlan.h"
#include "application/profile/PlayerFocusPlanContextBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <unordered_set>

namespace oxa {

namespace {

// Points into the candidate list given to select, so sorting moves small records instead of whole
// scenarios. The pointers hold only while that list is alive and unchanged, which is the case for
// the length of the call.
struct ScoredCandidate {
    const DrillCandidate* candidate = nullptr;
    double score = 0;
    size_t index = 0;
};

bool scenarioLists(const std::vector<ActionType>& actions, ActionType action) {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

bool correctIncludesAny(const DrillScenario& scenario, std::initializer_list<ActionType> actions) {
    for (ActionType action : actions)
        if (scenarioLists(scenario.correctActions, action)) return true;
    return false;
}

// Either measure is enough: a short tournament stack counts even when the effective stack is not
// short, and the other way round.
bool isShortStack(const SpotContext& context) {
    return context.tournamentStackBucket == TournamentStackBucket::shortStack ||
           context.effectiveStackBucket == StackDepthBucket::shortStack;
}

// Adds up the fit to the failure mode and the bonuses from training progress. No part is negative,
// so 0 means that nothing matched.
double candidateScore(const DrillCandidate& candidate, const DrillSelectionContext& context) {
    const DrillScenario& scenario = candidate.scenario;
    double total = 0;
    // A failure mode that is not aligned with the profile adds nothing, and the ranking then rests
    // on training progress alone.
    if (context.failureModeContext && context.failureModeContext->isProfileAligned)
        total += DrillScenarioSelector::score(context.failureModeContext->id, scenario, candidate.spotContext);
    if (context.trainingProgress) {
        // An action the player keeps choosing wrongly earns 2.0 only where it is offered and is
        // not a correct answer, because only there can the mistake be repeated or avoided. Two
        // such actions in one scenario add 4.0.
        for (ActionType action : context.trainingProgress->repeatedWrongActions)
            if (scenarioLists(scenario.availableActions, action) && !scenarioLists(scenario.correctActions, action))
                total += 2.0;
        // This bonus depends on the leak and not on the spot, so it is the same for all scenarios
        // of the focus item's leak and does not change their order among themselves.
        if (context.trainingProgress->needsReviewBeforeDrill && context.focusItem &&
            context.focusItem->leakId == scenario.leakId)
            total += 0.5;
    }
    return total;
}

} // namespace

DrillSelectionContext DrillSelectionContext::make(const std::string& leakId, const PlayerFocusPlan& plan,
                                                  const PlayerFocusPlanContext& context,
                                                  const std::optional<PlayerProfileLeakLink>& profileLink,
                                                  const std::optional<SpotContextSummary>& spotSummary) {
    DrillSelectionContext selection;
    for (const PlayerFocusItem& item : plan.focusItems)
        if (item.leakId == leakId) {
            selection.focusItem = item;
            break;
        }
    if (selection.focusItem && selection.focusItem->failureModeContext) {
        selection.failureModeContext = selection.focusItem->failureModeContext;
    } else {
        const auto recorded = context.spotContextSummariesByLeakID.find(leakId);
        selection.failureModeContext = FailureModeContext::make(
            profileLink, context.profileContext,
            recorded != context.spotContextSummariesByLeakID.end() ? std::optional<SpotContextSummary>(recorded->second)
                                                                   : spotSummary);
    }
    selection.trainingProgress = context.trainingState.progress(leakId);
    return selection;
}

// The scenario's own id and leak are left out, so two scenarios built from the same decision share
// a key and count as duplicates in pickDiverse.
std::string drillSpotKey(const DrillScenario& scenario) {
    return fmt::format("{}:{}", scenario.handId.string(), scenario.decisionPointIndex);
}

double DrillScenarioSelector::score(PlayerProfileFailureModeID failureMode, const DrillScenario& scenario,
                                    const std::optional<SpotContext>& spotContext) {
    if (!spotContext) return 0;
    const SpotContext& spot = *spotContext;
    const bool pressured = spot.pressure != PressureTag::none;
    double total = 0;
    // Adds a weight when its condition holds and never subtracts. The weights are multiples of
    // 0.5, which a double holds exactly, so equal fits compare as equal when select sorts.
    auto add = [&total](bool holds, double weight) {
        if (holds) total += weight;
    };
    using F = PlayerProfileFailureModeID;
    using A = ActionType;
    switch (failureMode) {
    // An unopened pot with the hero first in and raise among the correct actions scores 3.0 + 1.5
    // + 1.0 = 5.5. Raise and fold both being correct still adds 1.0 only once.
    case F::passiveEntry:
        add(spot.heroRole == HeroRoleTag::firstIn, 3.0);
        add(spot.potType == PotTypeTag::unopenedPreflop || spot.potType == PotTypeTag::limpedPot, 1.5);
        add(correctIncludesAny(scenario, {A::raise, A::fold}), 1.0);
        break;
    case F::pressureOveruse:
        add(correctIncludesAny(scenario, {A::check, A::fold, A::call}), 2.0);
        add(spot.heroRole == HeroRoleTag::bettor || pressured, 1.0);
        break;
    // Here the absence of pressure earns the point, in contrast to the defence modes below, which
    // reward its presence.
    case F::pressureUnderuse:
    case F::stealUnderuse:
        add(correctIncludesAny(scenario, {A::bet, A::raise, A::allIn}), 3.0);
        add(!pressured, 1.0);
        add(spot.heroRole == HeroRoleTag::bettor || spot.heroRole == HeroRoleTag::firstIn, 1.0);
        break;
    case F::defenseOverfold:
    case F::blindDefense:
        add(pressured, 2.0);
        add(correctIncludesAny(scenario, {A::call, A::raise, A::allIn}), 2.0);
        add(spot.positionRole == PositionRoleTag::blind, 1.0);
        break;
    case F::defenseOvercall:
        add(pressured, 2.0);
        add(correctIncludesAny(scenario, {A::fold}), 3.0);
        break;
    case F::shortStackPassivity:
        add(isShortStack(spot), 2.0);
        add(correctIncludesAny(scenario, {A::raise, A::allIn}), 3.0);
        break;
    case F::shortStackCalloff:
        add(spot.pressure == PressureTag::facingAllIn, 2.0);
        add(correctIncludesAny(scenario, {A::call, A::fold}), 2.0);
        add(isShortStack(spot), 1.0);
        break;
    // These modes share one rule that looks only at the spot and not at the correct actions. It
    // reaches 2.5 at most.
    case F::rangeTooWide:
    case F::rangeTooTight:
    case F::positionalUnderuse:
    case F::looseOutOfPosition:
    case F::showdownOverattachment:
        add(spot.positionRole == PositionRoleTag::outOfPosition, 1.0);
        add(pressured, 1.0);
        add(spot.tableShape == TableShapeTag::headsUp, 0.5);
        break;
    }
    return total;
}

std::vector<DrillCandidate> DrillScenarioSelector::select(const std::vector<DrillCandidate>& candidates,
                                                          const DrillSelectionContext& context, int limit) const {
    if (limit <= 0) return {};
    std::vector<ScoredCandidate> scored;
    scored.reserve(candidates.size());
    bool anyScore = false;
    for (size_t index = 0; index < candidates.size(); ++index) {
        const double value = candidateScore(candidates[index], context);
        anyScore = anyScore || value > 0;
        scored.push_back({&candidates[index], value, index});
    }
    // Scores are never negative, so without a positive one they are all 0 and the candidates are
    // already in the wanted order.
    if (anyScore)
        std::sort(scored.begin(), scored.end(), [](const ScoredCandidate& a, const ScoredCandidate& b) {
            // std::sort does not keep equal elements in order, so ties are settled by the original
            // index, which makes the result repeatable.
            return a.score > b.score || (a.score == b.score && a.index < b.index);
        });
    std::vector<DrillCandidate> ranked;
    ranked.reserve(scored.size());
    for (const ScoredCandidate& entry : scored) ranked.push_back(*entry.candidate);
    return pickDiverse(ranked, limit);
}

// With limit 3 and hero positions A, A, B in ranked order, the first pass takes the first and
// third candidates and the second pass adds the second, giving the order 1, 3, 2. Fewer than the
// limit come back when there are too few distinct decisions.
std::vector<DrillCandidate> DrillScenarioSelector::pickDiverse(const std::vector<DrillCandidate>& ranked, int limit) {
    std::vector<DrillCandidate> picked;
    if (limit <= 0) return picked;
    const size_t wanted = static_cast<size_t>(limit);
    std::unordered_set<std::string> keys;
    std::set<Position> positions;
    for (const DrillCandidate& candidate : ranked) {
        if (picked.size() >= wanted) break;
        std::string key = drillSpotKey(candidate.scenario);
        if (keys.contains(key)) continue;
        // A candidate without a spot context has no known position, so it is neither held back by
        // the position rule nor blocks a later candidate.
        if (candidate.spotContext) {
            const Position position = candidate.spotContext->heroPosition;
            // With limit 3, a repeated position is passed over while none or one is picked, and
            // accepted once two are. With limit 1 the rule never applies.
            if (positions.contains(position) && picked.size() + 1 < wanted) continue;
            positions.insert(position);
        }
        // The key is recorded only for a candidate that is picked. Recording it before the
        // position test would shut a passed-over candidate out of the second pass.
        keys.insert(std::move(key));
        picked.push_back(candidate);
    }
    for (const DrillCandidate& candidate : ranked) {
        if (picked.size() >= wanted) break;
        // The insert fails for a key already present, which skips both the picks of the first pass
        // and duplicates met in this one.
        if (keys.insert(drillSpotKey(candidate.scenario)).second) picked.push_back(candidate);
    }
    return picked;
}

} // namespace oxa
