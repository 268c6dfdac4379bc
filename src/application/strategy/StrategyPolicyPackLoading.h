#pragma once

#include <string>
#include <string_view>

namespace oxa {

// Where strategy policy packs come from. The provider sees only bytes, so tests hand it
// documents without an installed resource folder.
class StrategyPolicyPackLoading {
public:
    virtual ~StrategyPolicyPackLoading() = default;

    // The bytes of the pack with this complete file name ("preflop_cash.v1.json"). Throws when
    // the pack is missing or cannot be read.
    virtual std::string loadPolicyPack(std::string_view name) const = 0;
};

} // namespace oxa
