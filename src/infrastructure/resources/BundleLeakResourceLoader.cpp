#include "infrastructure/resources/BundleLeakResourceLoader.h"

#include "infrastructure/resources/LeakResourceLoaderError.h"
#include "support/Files.h"

#include <array>

namespace oxa {
namespace {

// Searched in this order; the first folder that holds the name wins.
constexpr std::array<std::string_view, 2> leakFolders{"LeakSpecs", "Grading"};

} // namespace

BundleLeakResourceLoader::BundleLeakResourceLoader() : bundle_(ResourceBundle::shared()) {}

BundleLeakResourceLoader::BundleLeakResourceLoader(ResourceBundle bundle) : bundle_(std::move(bundle)) {}

std::string BundleLeakResourceLoader::loadLeakResource(std::string_view name) const {
    for (const auto folder : leakFolders)
        if (const auto file = bundle_.url(name, folder)) return readWholeFile(*file);

    std::vector<std::string> searched;
    for (const auto folder : leakFolders) searched.push_back(bundle_.searchedPath(name, folder));
    throw LeakResourceLoaderError::missingBundledResource(std::string(name), std::move(searched));
}

} // namespace oxa
