#pragma once

#include "application/strategy/StrategyPolicyRequest.h"
#include "application/strategy/StrategyPolicyResult.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// One source of strategy. A provider answers nullopt for every request that is not its
// business, never fails, and gives equal answers to equal requests.
class StrategyPolicyProvider {
public:
    virtual ~StrategyPolicyProvider() = default;
    virtual std::optional<StrategyPolicyResult> recommendation(const StrategyPolicyRequest& request) const = 0;
    // As StrategyPolicyRecommending::gradingRows, for this provider's own rows.
    virtual std::string gradingRows(std::string_view /*leakId*/, const LeakSpec& /*spec*/) const { return {}; }
};

} // namespace oxa
