#pragma once

#include "application/strategy/StrategyPolicyPack.h"
#include "application/strategy/StrategyPolicyPackLoading.h"

#include <string_view>

namespace oxa {

// A pack that was loaded, read and validated; no other kind exists.
struct StrategyPolicyPackRegistry {
    StrategyPolicyPack pack;

    // Passes on the loader's error, a JsonDecodingError or a StrategyPolicyPackError unchanged.
    static StrategyPolicyPackRegistry load(const StrategyPolicyPackLoading& loader, std::string_view name);
};

} // namespace oxa
