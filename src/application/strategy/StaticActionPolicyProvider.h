#pragma once

#include "application/strategy/StrategyPolicyProvider.h"

namespace oxa {

// Answers static-awareness leaks with the correct actions their catalogue entry lists, so
// their drills are graded like pack-backed ones. Looks only at the leak, never at the spot.
class StaticActionPolicyProvider final : public StrategyPolicyProvider {
public:
    std::optional<StrategyPolicyResult> recommendation(const StrategyPolicyRequest& request) const override;
};

} // namespace oxa
