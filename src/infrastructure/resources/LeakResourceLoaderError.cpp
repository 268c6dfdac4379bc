#include "infrastructure/resources/LeakResourceLoaderError.h"

namespace oxa {
namespace {

std::string describeMissingLeak(const std::string& fileName, const std::vector<std::string>& searchedPaths) {
    std::string text = "Missing bundled leak resource '" + fileName + "'. Searched: ";
    for (size_t i = 0; i < searchedPaths.size(); ++i) {
        if (i > 0) text += ", ";
        text += searchedPaths[i];
    }
    text += ".";
    return text;
}

} // namespace

LeakResourceLoaderError::LeakResourceLoaderError(Kind kind, std::string fileName,
                                                 std::vector<std::string> searchedPaths)
    : UserFacingError(describeMissingLeak(fileName, searchedPaths)), kind_(kind), fileName_(std::move(fileName)),
      searchedPaths_(std::move(searchedPaths)) {}

LeakResourceLoaderError LeakResourceLoaderError::missingBundledResource(std::string fileName,
                                                                        std::vector<std::string> searchedPaths) {
    return LeakResourceLoaderError(Kind::missingBundledResource, std::move(fileName), std::move(searchedPaths));
}

} // namespace oxa
