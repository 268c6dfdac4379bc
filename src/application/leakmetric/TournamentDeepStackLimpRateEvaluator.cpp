/*
 * Counts how often the hero limps into an unopened pot when the hero and every opponent still in
 * the hand have deep stacks. One fixed chain of checks decides whether a candidate is eligible,
 * with its limits held in constants, so the spec has no influence on either step. The tally
 * records a reason for each excluded candidate and keeps evidence spots for the calls among the
 * eligible ones. The result step passes that tally on to be turned into the final figures.
 */
#include "application/leakmetric/TournamentDeepStackLimpRateEvaluator.h"

#include "application/leakmetric/TournamentCandidate.h"
#include "application/leakmetric/TournamentEligibilityClassification.h"
#include "support/Contains.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace oxa {
namespace {

using R = TournamentDiagnosticReason;

constexpr std::array deepStackPositions{Position::utg, Position::utg1, Position::mp, Position::mp1,
                                        Position::hj,  Position::co,   Position::btn};
constexpr std::array eligibleHeroActions{ActionType::call, ActionType::fold, ActionType::raise, ActionType::allIn};

constexpr double minimumStackBB = 25;
constexpr double maximumHeroStackBB = 100;

// A missing tournament context, a missing bounty and a bounty of 0 all count as no bounty, so such
// hands stay in.
bool hasNonZeroBounty(const ParsedHand& hand) {
    return hand.tournamentContext && hand.tournamentContext->bounty && *hand.tournamentContext->bounty != 0;
}

// Names of the players who folded before the decision.
std::unordered_set<std::string> foldedBefore(const ParsedHand& hand, const DecisionOpportunity& decision) {
    std::unordered_set<std::string> folded;
    // The clamp keeps the loop inside the action list, and the action at the index itself is not
    // read. With six actions, an index of 4 reads actions 0 to 3, -1 reads none and 9 reads all
    // six.
    const auto end = std::clamp<int64_t>(decision.decisionPointIndex, 0, static_cast<int64_t>(hand.actions.size()));
    for (int64_t index = 0; index < end; ++index) {
        const HandAction& action = hand.actions[static_cast<size_t>(index)];
        if (action.type == ActionType::fold) folded.insert(action.playerName);
    }
    return folded;
}

} // namespace

// Players are matched by exact name, so someone spelled differently in the actions and in the seat
// list would still count as remaining after a fold.
bool TournamentDeepStackLimpRateEvaluator::isRemainingOpponent(const HandPlayer& player,
                                                               const DecisionOpportunity& decision,
                                                               const std::unordered_set<std::string>& foldedNames) {
    return player.username != decision.heroAction.playerName && !foldedNames.contains(player.username);
}

// The first failing check gives the reason, so reordering them shifts the exclusion counts: a
// two-player bounty hand is reported as bountyFormat, not headsUpTable. The order also protects
// later steps, since the decision is tested before it is dereferenced and the big blind before it
// is used as a divisor. An empty return means eligible.
std::optional<TournamentDiagnosticReason>
TournamentDeepStackLimpRateEvaluator::exclusionReason(const ParsedHand& hand, const LeakOpportunity& opportunity) {
    if (hasNonZeroBounty(hand)) return R::bountyFormat;
    if (hand.players.size() < 3) return R::headsUpTable;
    if (!contains(deepStackPositions, opportunity.heroPosition)) return R::positionOutOfScope;
    const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
    // A payload of another type yields a null pointer and is reported under the same reason as an
    // opened pot.
    if (!context || !context->unopenedBeforeHero) return R::potAlreadyOpened;
    if (!opportunity.decision) return R::noEligibleHeroDecision;
    const DecisionOpportunity& decision = *opportunity.decision;
    if (!contains(eligibleHeroActions, decision.heroAction.type)) return R::noEligibleHeroDecision;

    const double bigBlind = hand.blinds.big;
    // The negated comparison also rejects NaN, which a test for bigBlind <= 0 would let through.
    if (!(bigBlind > 0)) return R::missingHeroStack;
    const auto hero = std::find_if(hand.players.begin(), hand.players.end(),
                                   [&hand](const HandPlayer& player) { return player.username == hand.heroUsername; });
    if (hero == hand.players.end()) return R::missingHeroStack;
    const double heroStack = hero->startingStack / bigBlind;
    if (!std::isfinite(heroStack)) return R::missingHeroStack;
    // Both ends are included: at a big blind of 200, stacks of 5000 and 20000 chips are 25 and 100
    // big blinds, and both pass.
    if (!(heroStack >= minimumStackBB && heroStack <= maximumHeroStackBB)) return R::heroStackOutsideDeepRange;

    const auto folded = foldedBefore(hand, decision);
    bool anyOpponent = false;
    bool allDeep = true;
    for (const HandPlayer& player : hand.players) {
        if (!isRemainingOpponent(player, decision, folded)) continue;
        anyOpponent = true;
        const double stack = player.startingStack / bigBlind;
        // Opponents have a lower limit but no upper one, so infinity must be caught separately
        // because it would pass the comparison. At a big blind of 200, opponents with 9000 and
        // 4000 chips have 45 and 20 big blinds, and the second one excludes the hand.
        if (!std::isfinite(player.startingStack) || !(stack >= minimumStackBB)) allDeep = false;
    }
    // This must come before the depth check: allDeep starts out true and would stay so with no
    // opponents at all.
    if (!anyOpponent) return R::noRemainingOpponent;
    if (!allDeep) return R::shortOrMissingOpponentStack;
    return std::nullopt;
}

LeakMetricTally TournamentDeepStackLimpRateEvaluator::tally(const LeakSpec&,
                                                            const LeakAnalysisSnapshot& snapshot) const {
    const auto candidates = TournamentCandidate::candidates(snapshot);
    LeakMetricTally tally;
    tally.candidates = static_cast<int64_t>(candidates.size());
    for (const TournamentCandidate& candidate : candidates) {
        if (const auto reason = exclusionReason(*candidate.hand, *candidate.opportunity)) {
            tally.exclude(std::string(rawValue(*reason)));
            continue;
        }
        // The decision is certain to be present here, as exclusionReason returns empty only after
        // testing for it.
        const DecisionOpportunity& decision = *candidate.opportunity->decision;
        ++tally.eligible;
        // Folds and raises add to the eligible count alone and leave no spot behind; 40 eligible
        // decisions with six calls leave six events.
        if (decision.heroAction.type == ActionType::call)
            tally.events.push_back(decision.withKind(DecisionOpportunityKind::unopenedEntry).evidenceSpot);
    }
    return tally;
}

LeakMetricResult TournamentDeepStackLimpRateEvaluator::result(const LeakSpec&, const PlayerStats&,
                                                              LeakMetricTally tally) const {
    // Every limp is evidence, whatever the target, and repeats stay.
    return sortedFunnelResult(std::move(tally), false);
}

} // namespace oxa
