/*
 * Turns a failed read of a hand-history folder into an error that carries a stage and a category.
 * The system error code is first mapped to a category, then the main constructor stores both
 * values beside the one sentence shared with the auto-import notices. Two free functions go the
 * other way, from plain integers back to the enums, and yield nothing for a number outside the
 * enum.
 */
#include "application/import/HandHistoryDirectoryReadError.h"

#include "application/import/HandHistoryAutoImportPresenter.h"

#include <cerrno>

namespace oxa {

HandHistoryDirectoryReadError::HandHistoryDirectoryReadError(Stage stage, Category category)
    : UserFacingError(std::string(HandHistoryAutoImportPresenter::unreadableFolderMessage)), stage_(stage),
      category_(category) {}

HandHistoryDirectoryReadError::HandHistoryDirectoryReadError(Stage stage, const std::optional<std::error_code>& underlying)
    : HandHistoryDirectoryReadError(stage, categoryOf(underlying)) {}

HandHistoryDirectoryReadError::Category HandHistoryDirectoryReadError::categoryOf(
    const std::optional<std::error_code>& underlying) {
    // A present code with value 0 means success, so it names no cause and is treated like an
    // absent one.
    if (!underlying || !*underlying) return Category::unavailable;
    // Codes are platform-specific; the portable condition lets the same comparisons work for POSIX
    // and Windows values.
    const std::error_condition condition = underlying->default_error_condition();
    if (condition == std::errc::no_such_file_or_directory) return Category::missing;
    // POSIX has two separate refusals, EACCES and EPERM, and both count as denied permission.
    if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted)
        return Category::permissionDenied;
    return Category::unavailable;
}

std::optional<HandHistoryDirectoryReadError::Stage> handHistoryDirectoryReadStageFromRaw(int raw) {
    if (raw == 1) return HandHistoryDirectoryReadError::Stage::metadata;
    if (raw == 2) return HandHistoryDirectoryReadError::Stage::enumeration;
    return std::nullopt;
}

std::optional<HandHistoryDirectoryReadError::Category> handHistoryDirectoryReadCategoryFromRaw(int raw) {
    // The cast relies on the categories being numbered 1 to 3 without gaps; a new category needs
    // this range widened.
    if (raw >= 1 && raw <= 3) return static_cast<HandHistoryDirectoryReadError::Category>(raw);
    return std::nullopt;
}

} // namespace oxa
