#pragma once

#include "support/Json.h"

#include <optional>
#include <string_view>

namespace oxa {

// Where a session's data came from.
enum class SessionSource {
    imported, // read from hand-history files; stored as "import"
    live,     // not read from hand-history files
};

std::string_view rawValue(SessionSource source);
// Exact stored values only ("import", "live"); "imported" is a file-status value, not this.
std::optional<SessionSource> sessionSourceFromRaw(std::string_view raw);

void to_json(Json& json, const SessionSource& source);
void from_json(const Json& json, SessionSource& source);

} // namespace oxa
