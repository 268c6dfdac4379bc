#include "domain/session/SessionSource.h"

#include <fmt/format.h>

namespace oxa {

std::string_view rawValue(SessionSource source) {
    switch (source) {
    case SessionSource::imported: return "import";
    case SessionSource::live: return "live";
    }
    return "import";
}

std::optional<SessionSource> sessionSourceFromRaw(std::string_view raw) {
    for (SessionSource source : {SessionSource::imported, SessionSource::live})
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

// The enumeration has no raw table, so its coders are written by hand.
void to_json(Json& json, const SessionSource& source) {
    json = std::string(rawValue(source));
}

void from_json(const Json& json, SessionSource& source) {
    const std::string raw = json::asString(json);
    auto parsed = sessionSourceFromRaw(raw);
    if (!parsed)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                fmt::format("Cannot initialize SessionSource from invalid String value {}", raw));
    source = *parsed;
}

} // namespace oxa
