#pragma once

#include "support/UserFacingError.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa {

// "Missing bundled <noun> resource '<file name>'. Searched: <paths, comma-separated>."
std::string describeMissingBundledResource(std::string_view noun, const std::string& fileName,
                                           const std::vector<std::string>& searchedPaths);

// A shipped file that is not where the installation should have put it. The description lists
// every place looked in, so a broken install is easy to diagnose from the message alone. Each
// kind of resource is a type of its own (`Resource::noun` names it in the description), so a
// caller catches only its own loader's errors.
template <class Resource>
class BundledResourceLoaderError : public UserFacingError {
public:
    enum class Kind { missingBundledResource };

    static BundledResourceLoaderError missingBundledResource(std::string fileName,
                                                             std::vector<std::string> searchedPaths) {
        return BundledResourceLoaderError(Kind::missingBundledResource, std::move(fileName), std::move(searchedPaths));
    }

    Kind kind() const { return kind_; }
    const std::string& fileName() const { return fileName_; }
    const std::vector<std::string>& searchedPaths() const { return searchedPaths_; }

private:
    BundledResourceLoaderError(Kind kind, std::string fileName, std::vector<std::string> searchedPaths)
        : UserFacingError(describeMissingBundledResource(Resource::noun, fileName, searchedPaths)), kind_(kind),
          fileName_(std::move(fileName)), searchedPaths_(std::move(searchedPaths)) {}

    Kind kind_;
    std::string fileName_;
    std::vector<std::string> searchedPaths_;
};

} // namespace oxa
