#pragma once

#include "support/UserFacingError.h"

#include <string>
#include <vector>

namespace oxa {

// A shipped help file that is not where the installation should have put it.
class HelpResourceLoaderError : public UserFacingError {
public:
    enum class Kind { missingBundledResource };

    static HelpResourceLoaderError missingBundledResource(std::string fileName,
                                                          std::vector<std::string> searchedPaths);

    Kind kind() const { return kind_; }
    const std::string& fileName() const { return fileName_; }
    const std::vector<std::string>& searchedPaths() const { return searchedPaths_; }

private:
    HelpResourceLoaderError(Kind kind, std::string fileName, std::vector<std::string> searchedPaths);

    Kind kind_;
    std::string fileName_;
    std::vector<std::string> searchedPaths_;
};

} // namespace oxa
