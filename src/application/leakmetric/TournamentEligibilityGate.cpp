/*
 * Builds the individual eligibility tests that tournament metrics chain into ordered lists, each
 * pairing a predicate with the reason reported on failure. The predicates read the opportunity,
 * its optional decision and the parsed hand, and keep no state between candidates. Two helpers
 * express stacks in big blinds for the presence and bound gates alike, so these agree on when a
 * stack is missing. Since a bound lets a missing stack through, a list that must reject such hands
 * also needs the matching presence gate.
 */
#include "application/leakmetric/TournamentEligibilityGate.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace oxa {
namespace {

using Gate = TournamentEligibilityGate;
using R = TournamentDiagnosticReason;

// Linear search; an empty list contains nothing, so a list that is present but empty rejects every
// position or action.
template <typename Item>
bool contains(const std::vector<Item>& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// A flag of the preflop context; any other payload fails.
template <typename Flag>
Gate preflopFlag(R reason, Flag flag) {
    // A payload of another kind fails under the flag's own reason. To have it reported as
    // `missing_preflop_context`, the `preflopContext` gate must come earlier in the list.
    return {reason, [flag](const LeakOpportunity& opportunity, const ParsedHand&) {
                const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
                return context != nullptr && flag(*context);
            }};
}

} // namespace

std::optional<double> Gate::heroStackInBigBlinds(const ParsedHand& hand) {
    // Written as a negated comparison so that a NaN big blind is refused along with zero and
    // negative ones, before it is used as a divisor.
    if (!(hand.blinds.big > 0)) return std::nullopt;
    const auto hero = std::find_if(hand.players.begin(), hand.players.end(),
                                   [&hand](const HandPlayer& player) { return player.username == hand.heroUsername; });
    if (hero == hand.players.end()) return std::nullopt;
    // Uses the stack recorded at the start of the hand: 1500 chips at a big blind of 100 give 15.
    return hero->startingStack / hand.blinds.big;
}

std::optional<double> Gate::effectiveStackInBigBlinds(const LeakOpportunity& opportunity, const ParsedHand& hand) {
    if (!opportunity.decision) return std::nullopt;
    // The player named as putting the hero under pressure selects the opponent to measure against;
    // without one the hand picks its own default.
    const auto& pressure = opportunity.decision->evidenceSpot.villainPressure;
    if (!pressure) return hand.effectiveStackInBigBlinds();
    return hand.effectiveStackInBigBlinds(std::string_view(pressure->playerName));
}

Gate Gate::preflopContext() {
    return {R::missingPreflopContext, [](const LeakOpportunity& opportunity, const ParsedHand&) {
                return std::holds_alternative<PreflopOpportunityContext>(opportunity.payload);
            }};
}

Gate Gate::heroDecision() {
    return {R::noHeroDecision,
            [](const LeakOpportunity& opportunity, const ParsedHand&) { return opportunity.decision.has_value(); }};
}

Gate Gate::heroStack() {
    return {R::missingHeroStack,
            [](const LeakOpportunity&, const ParsedHand& hand) { return heroStackInBigBlinds(hand).has_value(); }};
}

// The bound is captured by value, as are the lists in the other factories, so a gate stays usable
// after the configuration it was built from is gone.
Gate Gate::heroStackAtLeast(double minimumBB) {
    return {R::heroStackBelowMin, [minimumBB](const LeakOpportunity&, const ParsedHand& hand) {
                const auto stack = heroStackInBigBlinds(hand);
                return !stack || *stack >= minimumBB;
            }};
}

// With a minimum of 10 and a maximum of 20, a stack of exactly 10 passes both gates and exactly 20
// fails this one.
Gate Gate::heroStackBelow(double maximumBB) {
    return {R::heroStackAboveMax, [maximumBB](const LeakOpportunity&, const ParsedHand& hand) {
                const auto stack = heroStackInBigBlinds(hand);
                return !stack || *stack < maximumBB;
            }};
}

// Stack and position are tested together against one bucket at a time, so a stack that fits only
// one bucket and a position that fits only another don't combine into a match. With no buckets a
// known stack always fails.
Gate Gate::stackPositionBuckets(std::vector<DecodedStackPositionBucket> buckets) {
    return {R::outsideStackPositionBucket,
            [buckets = std::move(buckets)](const LeakOpportunity& opportunity, const ParsedHand& hand) {
                const auto stack = heroStackInBigBlinds(hand);
                // Left to the `heroStack` gate, which reports the missing value under its own
                // reason.
                if (!stack) return true;
                return std::any_of(buckets.begin(), buckets.end(), [&](const DecodedStackPositionBucket& bucket) {
                    return bucket.matches(*stack, opportunity.heroPosition);
                });
            }};
}

Gate Gate::heroPositions(std::optional<std::vector<Position>> positions) {
    return {R::positionOutOfScope,
            [positions = std::move(positions)](const LeakOpportunity& opportunity, const ParsedHand&) {
                return !positions || contains(*positions, opportunity.heroPosition);
            }};
}

Gate Gate::heroPosition(Position position) {
    return {R::heroPositionOutOfScope, [position](const LeakOpportunity& opportunity, const ParsedHand&) {
                return opportunity.heroPosition == position;
            }};
}

// A missing context and a missing opener both become `unknown`, which passes only if the list
// itself contains `unknown`.
Gate Gate::openerPositions(std::optional<std::vector<Position>> positions) {
    return {R::openerPositionOutOfScope,
            [positions = std::move(positions)](const LeakOpportunity& opportunity, const ParsedHand&) {
                if (!positions) return true;
                const auto* context = std::get_if<PreflopOpportunityContext>(&opportunity.payload);
                const Position opener =
                    context && context->openRaiserPosition ? *context->openRaiserPosition : Position::unknown;
                return contains(*positions, opener);
            }};
}

Gate Gate::unopenedPot() {
    return preflopFlag(R::potAlreadyOpened, [](const PreflopOpportunityContext& c) { return c.unopenedBeforeHero; });
}

Gate Gate::facingOpen() {
    return preflopFlag(R::notFacingOpen, [](const PreflopOpportunityContext& c) { return c.heroFacingOpen; });
}

Gate Gate::facingNonAllInOpen() {
    return preflopFlag(R::facingAllInOpen, [](const PreflopOpportunityContext& c) { return c.heroFacingOpenNoAllIn; });
}

Gate Gate::openWasFirstIn() {
    return preflopFlag(R::openNotFirstIn,
                       [](const PreflopOpportunityContext& c) { return c.openRaiseWasFirstVoluntaryAction; });
}

// The negation sits inside the flag test, so a payload that isn't preflop still fails here instead
// of passing as having no intervening action.
Gate Gate::noInterveningAction() {
    return preflopFlag(R::interveningActionAfterOpen, [](const PreflopOpportunityContext& c) {
        return !c.hasInterveningVoluntaryActionAfterOpenBeforeHero;
    });
}

Gate Gate::facingAllIn() {
    return preflopFlag(R::notFacingAllIn, [](const PreflopOpportunityContext& c) { return c.heroFacingAllIn; });
}

// A missing decision fails this gate, unlike the effective stack gates, which let it through. Put
// `heroDecision` earlier if it should be reported as `no_hero_decision`.
Gate Gate::heroActions(std::vector<ActionType> actions) {
    return {R::heroActionOutsideScope,
            [actions = std::move(actions)](const LeakOpportunity& opportunity, const ParsedHand&) {
                return opportunity.decision && contains(actions, opportunity.decision->heroAction.type);
            }};
}

// An opportunity without a decision passes, because `heroDecision` is the gate that reports it;
// this one fails only when a decision exists but no stack can be worked out for it.
Gate Gate::effectiveStack() {
    return {R::missingEffectiveStack, [](const LeakOpportunity& opportunity, const ParsedHand& hand) {
                return !opportunity.decision || effectiveStackInBigBlinds(opportunity, hand).has_value();
            }};
}

// The stack is also missing when there is no decision, so that case passes both effective stack
// bounds.
Gate Gate::effectiveStackAtLeast(double minimumBB) {
    return {R::effectiveStackBelowMin, [minimumBB](const LeakOpportunity& opportunity, const ParsedHand& hand) {
                const auto stack = effectiveStackInBigBlinds(opportunity, hand);
                return !stack || *stack >= minimumBB;
            }};
}

Gate Gate::effectiveStackBelow(double maximumBB) {
    return {R::effectiveStackAboveMax, [maximumBB](const LeakOpportunity& opportunity, const ParsedHand& hand) {
                const auto stack = effectiveStackInBigBlinds(opportunity, hand);
                return !stack || *stack < maximumBB;
            }};
}

// Counts the players listed in the hand, whether or not they have folded: two fail, three pass.
Gate Gate::notHeadsUp() {
    return {R::headsUpTable, [](const LeakOpportunity&, const ParsedHand& hand) { return hand.players.size() >= 3; }};
}

} // namespace oxa
