#include "infrastructure/resources/BundledResourceLoaderError.h"

namespace oxa {

std::string describeMissingBundledResource(std::string_view noun, const std::string& fileName,
                                           const std::vector<std::string>& searchedPaths) {
    std::string text = "Missing bundled " + std::string(noun) + " resource '" + fileName + "'. Searched: ";
    for (size_t i = 0; i < searchedPaths.size(); ++i) {
        if (i > 0) text += ", ";
        text += searchedPaths[i];
    }
    text += ".";
    return text;
}

} // namespace oxa
