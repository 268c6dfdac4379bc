#pragma once

#include "application/strategy/StrategyPolicyEngine.h"
#include "application/strategy/StrategyPolicyPackLoading.h"

#include <string>
#include <vector>

namespace oxa {

// The shipped packs, in load order.
inline const std::vector<std::string>& shippedStrategyPolicyPackNames() {
    static const std::vector<std::string> names{"preflop_cash.v1.json", "preflop_mtt.v1.json"};
    return names;
}

// The provider list every strategy policy engine of the application is made over: the pack
// provider over the shipped packs, then the static action provider. Built once per process on
// first use (thread-safe) and shared read-only.
//
// A shipped pack that is missing, unreadable, malformed or invalid is a defect of the
// installation: the call logs the reason and throws StrategyPolicyPackLoadError, whose
// description names the pack and the validator's sentence, so the composition root stops the
// account with it. Nothing is kept after a failure; a later call tries again.
const StrategyPolicyEngine::Providers& defaultStrategyPolicyProviders();

// The same list built over another loader (tests); not cached.
StrategyPolicyEngine::Providers makeStrategyPolicyProviders(const StrategyPolicyPackLoading& loader);

} // namespace oxa
