#include "infrastructure/strategy/DefaultStrategyPolicyProviders.h"

#include "application/strategy/PolicyPackProvider.h"
#include "application/strategy/StaticActionPolicyProvider.h"
#include "infrastructure/strategy/BundleStrategyPolicyPackLoader.h"
#include "support/Log.h"

#include <memory>

namespace oxa {

StrategyPolicyEngine::Providers makeStrategyPolicyProviders(const StrategyPolicyPackLoading& loader) {
    return {std::make_shared<const PolicyPackProvider>(PolicyPackProvider::load(shippedStrategyPolicyPackNames(), loader)),
            std::make_shared<const StaticActionPolicyProvider>()};
}

const StrategyPolicyEngine::Providers& defaultStrategyPolicyProviders() {
    // A throwing initialiser leaves the static unset, so the error reaches every caller that
    // asks while the packs are broken instead of a half-built list.
    static const StrategyPolicyEngine::Providers providers = [] {
        try {
            return makeStrategyPolicyProviders(BundleStrategyPolicyPackLoader());
        } catch (const StrategyPolicyPackLoadError& error) {
            log::category("StrategyPolicyEngine")->critical("{}", error.description());
            throw;
        }
    }();
    return providers;
}

} // namespace oxa
