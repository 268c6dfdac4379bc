#include "infrastructure/resources/BundleHelpResourceLoader.h"

#include "infrastructure/resources/HelpResourceLoaderError.h"
#include "support/Files.h"

namespace oxa {
namespace {

constexpr std::string_view helpFolder = "Help";

} // namespace

BundleHelpResourceLoader::BundleHelpResourceLoader() : bundle_(ResourceBundle::shared()) {}

BundleHelpResourceLoader::BundleHelpResourceLoader(ResourceBundle bundle) : bundle_(std::move(bundle)) {}

std::string BundleHelpResourceLoader::loadHelpResource(std::string_view name) const {
    if (const auto file = bundle_.url(name, helpFolder)) return readWholeFile(*file);
    throw HelpResourceLoaderError::missingBundledResource(std::string(name),
                                                          {bundle_.searchedPath(name, helpFolder)});
}

} // namespace oxa
