/*
 * Turns the bytes a loader returns for a named pack into a decoded pack, handed out only once
 * validate() has returned.
 */
#include "application/strategy/StrategyPolicyPackRegistry.h"

namespace oxa {

StrategyPolicyPackRegistry StrategyPolicyPackRegistry::load(const StrategyPolicyPackLoading& loader,
                                                            std::string_view name) {
    StrategyPolicyPack pack = StrategyPolicyPack::decode(loader.loadPolicyPack(name));
    pack.validate();
    return StrategyPolicyPackRegistry{std::move(pack)};
}

} // namespace oxa
