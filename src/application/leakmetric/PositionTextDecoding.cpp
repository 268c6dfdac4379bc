#include "application/leakmetric/PositionTextDecoding.h"

#include "support/Json.h"

namespace oxa {

std::optional<Position> decodePosition(std::string_view text) {
    // Validators and evaluators must agree with how the catalogue's JSON reads a position, so
    // the text goes through the JSON reader as a string literal.
    std::string literal;
    literal.reserve(text.size() + 2);
    literal.push_back('"');
    for (const char c : text) {
        if (c == '"') literal.push_back('\\');
        literal.push_back(c);
    }
    literal.push_back('"');
    try {
        const Json value = json::parse(literal);
        if (!value.is_string()) return std::nullopt;
        Position position = Position::unknown;
        from_json(value, position);
        return position;
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<Position>> decodePositions(const std::optional<std::vector<std::string>>& texts) {
    if (!texts) return std::nullopt;
    std::vector<Position> positions;
    positions.reserve(texts->size());
    for (const auto& text : *texts) {
        auto position = decodePosition(text);
        if (!position) return std::nullopt;
        positions.push_back(*position);
    }
    return positions;
}

} // namespace oxa
