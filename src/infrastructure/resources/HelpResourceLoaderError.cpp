#include "infrastructure/resources/HelpResourceLoaderError.h"

namespace oxa {
namespace {

std::string describeMissingHelp(const std::string& fileName, const std::vector<std::string>& searchedPaths) {
    std::string text = "Missing bundled help resource '" + fileName + "'. Searched: ";
    for (size_t i = 0; i < searchedPaths.size(); ++i) {
        if (i > 0) text += ", ";
        text += searchedPaths[i];
    }
    text += ".";
    return text;
}

} // namespace

HelpResourceLoaderError::HelpResourceLoaderError(Kind kind, std::string fileName,
                                                 std::vector<std::string> searchedPaths)
    : UserFacingError(describeMissingHelp(fileName, searchedPaths)), kind_(kind), fileName_(std::move(fileName)),
      searchedPaths_(std::move(searchedPaths)) {}

HelpResourceLoaderError HelpResourceLoaderError::missingBundledResource(std::string fileName,
                                                                        std::vector<std::string> searchedPaths) {
    return HelpResourceLoaderError(Kind::missingBundledResource, std::move(fileName), std::move(searchedPaths));
}

} // namespace oxa
