/*
 * Gives the reason held by an unavailable result, and none for anything else.
 */
#include "application/command/CommandAvailability.h"

namespace oxa {

std::optional<std::string> CommandAvailability::reason() const {
    if (const auto* unavailable = std::get_if<Unavailable>(&value)) return unavailable->reason;
    return std::nullopt;
}

} // namespace oxa
