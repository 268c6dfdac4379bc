#include "domain/hand/GameFormat.h"

#include <fmt/format.h>

namespace oxa {

std::string_view rawValue(GameFormat format) {
    switch (format) {
    case GameFormat::cash: return "cash";
    case GameFormat::tournament: return "tournament";
    }
    return "cash";
}

std::optional<GameFormat> gameFormatFromRaw(std::string_view raw) {
    for (GameFormat format : allGameFormats)
        if (rawValue(format) == raw) return format;
    return std::nullopt;
}

std::string_view displayName(GameFormat format) {
    switch (format) {
    case GameFormat::cash: return "Cash";
    case GameFormat::tournament: return "Tournament";
    }
    return "Cash";
}

std::string_view pluralDisplayName(GameFormat format) {
    switch (format) {
    case GameFormat::cash: return "Cash";
    case GameFormat::tournament: return "Tournaments";
    }
    return "Cash";
}

// The enumeration has no raw table, so its coders are written by hand.
void to_json(Json& json, const GameFormat& format) {
    json = std::string(rawValue(format));
}

void from_json(const Json& json, GameFormat& format) {
    const std::string raw = json::asString(json);
    auto parsed = gameFormatFromRaw(raw);
    if (!parsed)
        throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                                fmt::format("Cannot initialize GameFormat from invalid String value {}", raw));
    format = *parsed;
}

} // namespace oxa
