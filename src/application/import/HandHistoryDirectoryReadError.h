#pragma once

#include "support/UserFacingError.h"

#include <optional>
#include <string_view>
#include <system_error>

namespace oxa {

// A hand-history folder that could not be read. Every stage and category shows the player
// the same sentence; the code tells them apart in reports.
class HandHistoryDirectoryReadError : public UserFacingError {
public:
    enum class Stage {
        metadata = 1,    // reading the folder's attributes failed
        enumeration = 2, // listing the folder's contents failed
    };
    enum class Category {
        missing = 1,          // the folder, or an item in it, does not exist
        permissionDenied = 2, // the process may not read it
        unavailable = 3,      // any other failure, or no underlying error
    };

    static constexpr std::string_view errorDomain = "com.oxapoker.import.directory-read";

    HandHistoryDirectoryReadError(Stage stage, Category category);
    // The category comes from the underlying error; none gives `unavailable`.
    HandHistoryDirectoryReadError(Stage stage, const std::optional<std::error_code>& underlying);

    Stage stage() const { return stage_; }
    Category category() const { return category_; }
    // 11, 12, 13 for the metadata stage, 21, 22, 23 for the enumeration.
    int errorCode() const { return 10 * static_cast<int>(stage_) + static_cast<int>(category_); }

    static Category categoryOf(const std::optional<std::error_code>& underlying);

    friend bool operator==(const HandHistoryDirectoryReadError& a, const HandHistoryDirectoryReadError& b) {
        return a.stage_ == b.stage_ && a.category_ == b.category_;
    }

private:
    Stage stage_;
    Category category_;
};

std::optional<HandHistoryDirectoryReadError::Stage> handHistoryDirectoryReadStageFromRaw(int raw);
std::optional<HandHistoryDirectoryReadError::Category> handHistoryDirectoryReadCategoryFromRaw(int raw);

} // namespace oxa
