/*
 * Gives callers one text to show, whether the command completed or failed.
 */
#include "application/command/CommandResult.h"

namespace oxa {

const std::string& CommandResult::text() const {
    if (const auto* completed = std::get_if<Completed>(&value)) return completed->message;
    return std::get<Failed>(value).reason;
}

} // namespace oxa
