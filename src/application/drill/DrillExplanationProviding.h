#pragma once

#include "application/strategy/StrategyPolicyResult.h"
#include "application/strategy/StrategySpot.h"

#include <string>

namespace oxa {

// The teaching note of a drill question. Never fails; the same inputs give the same text.
class DrillExplanationProviding {
public:
    virtual ~DrillExplanationProviding() = default;
    virtual std::string explanation(const StrategySpot& spot, const StrategyPolicyResult& result) const = 0;
};

// Writes the note from fixed templates: the spot in short, the target actions, and the
// sentence of the first reason code (in the templates' own order) the policy gave; a pack's
// answer for a hand at its row's edge says instead that both its plays are standard.
class TemplateDrillExplanationProvider final : public DrillExplanationProviding {
public:
    std::string explanation(const StrategySpot& spot, const StrategyPolicyResult& result) const override;

    // The labels of the result's correct actions joined by " or ".
    static std::string targetActionsText(const StrategyPolicyResult& result);
    // "Cash preflop: BTN with A♠ K♦ at 85.0bb effective. " and the family sentence.
    static std::string preflopExplanation(std::string_view label, const PreflopStrategySpot& spot,
                                          const StrategyPolicyResult& result);
    static std::string postflopExplanation(const PostflopSpot& spot, const StrategyPolicyResult& result);
    static std::string familyExplanation(const PreflopStrategySpot& spot, const StrategyPolicyResult& result);
    static std::string stackText(const PreflopStrategySpot& spot);
};

} // namespace oxa
