#pragma once

#include "application/strategy/StrategyPolicyRequest.h"
#include "application/strategy/StrategyPolicyResult.h"

#include <optional>

namespace oxa {

// One source of strategy. A provider answers nullopt for every request that is not its
// business, never fails, and gives equal answers to equal requests.
class StrategyPolicyProvider {
public:
    virtual ~StrategyPolicyProvider() = default;
    virtual std::optional<StrategyPolicyResult> recommendation(const StrategyPolicyRequest& request) const = 0;
};

} // namespace oxa
