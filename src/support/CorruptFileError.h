#pragma once

#include "support/UserFacingError.h"

#include <filesystem>

namespace oxa {

// A file that was read but whose contents are not in the expected form.
class CorruptFileError : public UserFacingError {
public:
    explicit CorruptFileError(std::filesystem::path path)
        : UserFacingError("The file “" + path.filename().string() +
                          "” couldn’t be opened because it isn’t in the correct format."),
          path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace oxa
