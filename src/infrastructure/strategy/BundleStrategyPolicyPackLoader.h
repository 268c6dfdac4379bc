#pragma once

#include "application/strategy/StrategyPolicyPackLoading.h"
#include "infrastructure/resources/ResourceBundle.h"

#include <string>
#include <string_view>

namespace oxa {

// Reads strategy policy packs from the "StrategyPolicies" folder of the resources.
class BundleStrategyPolicyPackLoader final : public StrategyPolicyPackLoading {
public:
    // The process's own resource folder.
    BundleStrategyPolicyPackLoader();
    // Another folder laid out the same way (tests).
    explicit BundleStrategyPolicyPackLoader(ResourceBundle bundle);

    // Throws LeakResourceLoaderError (missingBundledResource, naming the one searched path)
    // when the pack is not there, FileError when it cannot be read. Reads afresh every call.
    std::string loadPolicyPack(std::string_view name) const override;

private:
    ResourceBundle bundle_;
};

} // namespace oxa
