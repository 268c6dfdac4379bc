#pragma once

// The strategy packs the application ships, read from the source tree, and the ranges they
// play in a spot.

#include "application/academy/ShippedLeakCatalog.h"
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

// Every hand class for which the packs recommend `action` in `spot`; throws when there is none.
inline StrategyHandRange rangeThePacksPlay(const PolicyPackProvider& packs, GameFormat format,
                                           const PreflopStrategySpot& spot, ActionType action) {
    const std::string policyId = format == GameFormat::tournament ? "preflop_mtt_baseline" : "preflop_cash_baseline";
    std::string text;
    for (const StrategyHandClass& hand : StrategyHandClass::allSorted())
        if (packs.recommendedAction(policyId, "", format, spot, hand) == action)
            text += (text.empty() ? "" : ",") + hand.description();
    if (text.empty()) throw std::runtime_error("the packs play no hand that way in " + spot.summary());
    return StrategyHandRange::parse(text);
}

} // namespace oxa::testing
