/*
 * Resolves a pack name against one fixed folder of a resource bundle and returns the file's whole
 * text unparsed, or throws.
 */
#include "infrastructure/strategy/BundleStrategyPolicyPackLoader.h"

#include "infrastructure/resources/LeakResourceLoaderError.h"
#include "support/Files.h"

namespace oxa {
namespace {

constexpr std::string_view packFolder = "StrategyPolicies";

} // namespace

BundleStrategyPolicyPackLoader::BundleStrategyPolicyPackLoader() : bundle_(ResourceBundle::shared()) {}

BundleStrategyPolicyPackLoader::BundleStrategyPolicyPackLoader(ResourceBundle bundle) : bundle_(std::move(bundle)) {}

std::string BundleStrategyPolicyPackLoader::loadPolicyPack(std::string_view name) const {
    if (const auto file = bundle_.url(name, packFolder)) return readWholeFile(*file);
    // The path is built from the same name and folder as the lookup, so the error shows where it
    // looked.
    throw LeakResourceLoaderError::missingBundledResource(std::string(name), {bundle_.searchedPath(name, packFolder)});
}

} // namespace oxa
