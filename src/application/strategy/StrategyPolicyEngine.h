#pragma once

#include "application/strategy/StrategyPolicyProvider.h"
#include "application/strategy/StrategyPolicyRecommending.h"

#include <memory>
#include <vector>

namespace oxa {

// Asks its providers in order and returns the first answer unchanged. The providers are
// immutable and shared, so engines are cheap values that many services may hold at once.
class StrategyPolicyEngine final : public StrategyPolicyRecommending {
public:
    using Providers = std::vector<std::shared_ptr<const StrategyPolicyProvider>>;

    explicit StrategyPolicyEngine(Providers providers = {});

    std::optional<StrategyPolicyResult> recommend(std::string_view leakId, const StrategySpot& spot,
                                                  const LeakSpec* spec) const override;
    // Every provider's rows, in order.
    std::string gradingRows(std::string_view leakId, const LeakSpec& spec) const override;

    const Providers& providers() const { return providers_; }

private:
    Providers providers_;
};

} // namespace oxa
