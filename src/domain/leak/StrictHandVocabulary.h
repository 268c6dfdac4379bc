#pragma once

// Leak documents and the leak catalogue store hand vocabularies by their exact raw values.
// Unlike the forgiving readers of the hand JSON, these fail on any other string, so a
// misspelt catalogue entry or a corrupted leak row is refused instead of read as `unknown`.

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/Position.h"
#include "support/Json.h"

namespace oxa::strict {

ActionType decodeActionType(const Json& json);
Street decodeStreet(const Json& json);
Position decodePosition(const Json& json);

// Typed wrappers so the strict readers work with json::required/optional and arrays.
struct StrictActionType {
    ActionType value = ActionType::unknown;
};
struct StrictStreet {
    Street value = Street::unknown;
};
struct StrictPosition {
    Position value = Position::unknown;
};

inline void from_json(const Json& json, StrictActionType& out) { out.value = decodeActionType(json); }
inline void from_json(const Json& json, StrictStreet& out) { out.value = decodeStreet(json); }
inline void from_json(const Json& json, StrictPosition& out) { out.value = decodePosition(json); }

// The required or optional key, read strictly.
ActionType requiredActionType(const Json& object, std::string_view key);
std::optional<ActionType> optionalActionType(const Json& object, std::string_view key);
Street requiredStreet(const Json& object, std::string_view key);
std::optional<Street> optionalStreet(const Json& object, std::string_view key);
Position requiredPosition(const Json& object, std::string_view key);
std::optional<std::vector<ActionType>> optionalActionTypes(const Json& object, std::string_view key);

} // namespace oxa::strict
