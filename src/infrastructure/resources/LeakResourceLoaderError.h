#pragma once

#include "support/UserFacingError.h"

#include <string>
#include <vector>

namespace oxa {

// A shipped leak, grading or strategy-policy file that is not where the installation should
// have put it. The description lists every place looked in, so a broken install is easy to
// diagnose from the message alone.
class LeakResourceLoaderError : public UserFacingError {
public:
    enum class Kind { missingBundledResource };

    static LeakResourceLoaderError missingBundledResource(std::string fileName,
                                                          std::vector<std::string> searchedPaths);

    Kind kind() const { return kind_; }
    const std::string& fileName() const { return fileName_; }
    const std::vector<std::string>& searchedPaths() const { return searchedPaths_; }

private:
    LeakResourceLoaderError(Kind kind, std::string fileName, std::vector<std::string> searchedPaths);

    Kind kind_;
    std::string fileName_;
    std::vector<std::string> searchedPaths_;
};

} // namespace oxa
