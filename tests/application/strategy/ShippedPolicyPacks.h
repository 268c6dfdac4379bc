#pragma once

// The strategy packs the application ships, read from the source tree, and the ranges they
// play in a spot.

#include "application/academy/ShippedLeakCatalog.h"
#include "application/strategy/HandEquity.h"
#include "application/strategy/PolicyPackProvider.h"

#include <stdexcept>
#include <string>

namespace oxa::testing {

class ShippedPolicyPacks final : public StrategyPolicyPackLoading {
public:
    std::string loadPolicyPack(std::string_view name) const override {
        return shippedResourceText("StrategyPolicies/" + std::string(name));
    }
};

inline PolicyPackProvider shippedPolicyPackProvider() {
    return PolicyPackProvider::load({"preflop_cash.v1.json", "preflop_mtt.v1.json"}, ShippedPolicyPacks());
}

// The shipped packs, read once per test program.
inline const PolicyPackProvider& shippedPacks() {
    static const PolicyPackProvider provider = shippedPolicyPackProvider();
    return provider;
}

inline const char* policyIdOf(GameFormat format) {
    return format == GameFormat::tournament ? "preflop_mtt_baseline" : "preflop_cash_baseline";
}

// The hero first in from `seat`, nobody having entered.
inline PreflopStrategySpot firstIn(Position seat, GradingPlayers players, double stackBB, bool ante) {
    PreflopStrategySpot spot;
    spot.kind = DecisionOpportunityKind::unopenedEntry;
    spot.unopenedBeforeHero = true;
    spot.heroPosition = seat;
    spot.players = players;
    spot.hasAnte = ante;
    spot.heroStackBB = spot.effectiveStackBB = stackBB;
    return spot;
}

// The hero facing one raise (or one shove) and nothing else: the opener is the only player
// who put chips in by choice.
inline PreflopStrategySpot facing(Position hero, Position opener, double openBB, GradingPlayers players,
                                  double stackBB, bool ante, bool allIn = false) {
    PreflopStrategySpot spot;
    spot.kind = allIn ? DecisionOpportunityKind::facingAllIn : DecisionOpportunityKind::facingOpen;
    spot.heroPosition = hero;
    spot.heroFacingOpen = true;
    spot.openRaiserName = "Opener";
    spot.openRaiserPosition = opener;
    spot.openRaiseAmountBB = allIn ? stackBB : openBB;
    spot.contextBucket = PreflopDecisionContextBucket::facingRaise;
    spot.players = players;
    spot.hasAnte = ante;
    spot.heroStackBB = spot.effectiveStackBB = stackBB;
    spot.actionsBeforeDecision = {{0, "Opener", opener, allIn ? ActionType::allIn : ActionType::raise,
                                   spot.openRaiseAmountBB, false}};
    return spot;
}

// Every play the packs accept for `hand` in `spot` (the recommended one first), as a leak of
// that format asks them; empty when no row answers.
inline std::vector<ActionType> acceptedPlays(GameFormat format, const PreflopStrategySpot& spot,
                                             const StrategyHandClass& hand,
                                             const std::string& leakId = "preflop.passive_preflop_gap") {
    LeakSpec spec;
    spec.id = leakId;
    spec.trainingMode = LeakTrainingMode::policyBacked;
    spec.drill = LeakDrillConfig{};
    spec.drill->policyId = policyIdOf(format);
    PreflopStrategySpot dealt = spot;
    const auto combo = combinationsOf(hand).front();
    dealt.heroCards = {combo[0], combo[1]};
    const StrategySpot request = format == GameFormat::cash ? StrategySpot{CashPreflopSpot{dealt}}
                                                            : StrategySpot{TournamentPreflopSpot{dealt, {}}};
    const auto answer = shippedPacks().recommendation(StrategyPolicyRequest{spec.id, request, &spec});
    if (!answer) return {};
    return answer->correctActions();
}

// Every hand class for which the packs recommend `action` in `spot`; throws when there is none.
inline StrategyHandRange rangeThePacksPlay(const PolicyPackProvider& packs, GameFormat format,
                                           const PreflopStrategySpot& spot, ActionType action) {
    std::string text;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted())
        if (packs.recommendedAction(policyIdOf(format), "", format, spot, hand) == action)
            text += (text.empty() ? "" : ",") + hand.description();
    if (text.empty()) throw std::runtime_error("the packs play no hand that way in " + spot.summary());
    return StrategyHandRange::parse(text);
}

} // namespace oxa::testing
