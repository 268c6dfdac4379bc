/*
 * Reads action types, streets and positions from JSON and throws on text that names none of them.
 * The decode functions do the checking; the keyed readers reach them through the wrapper structs,
 * whose from_json overloads call back into this code, and then unwrap the plain enum.
 */
#include "domain/leak/StrictHandVocabulary.h"

namespace oxa::strict {

namespace {

// The noreturn mark matters: the decode functions end with this call and have no return after it.
// The offending text goes into the message, while the path argument is left empty.
[[noreturn]] void throwInvalid(std::string_view typeName, const std::string& text) {
    throw JsonDecodingError(JsonDecodingError::Kind::dataCorrupted, "",
                            "Cannot initialize " + std::string(typeName) + " from invalid String value " + text);
}

} // namespace

ActionType decodeActionType(const Json& json) {
    const std::string text = json::asString(json);
    // The lookup's empty result is what separates a bad string from a good one, so it must be
    // tested before the value is used.
    if (auto value = actionTypeFromRaw(text)) return *value;
    throwInvalid("ActionType", text);
}

Street decodeStreet(const Json& json) {
    const std::string text = json::asString(json);
    if (auto value = streetFromRaw(text)) return *value;
    throwInvalid("Street", text);
}

Position decodePosition(const Json& json) {
    const std::string text = json::asString(json);
    if (auto value = positionFromRaw(text)) return *value;
    throwInvalid("Position", text);
}

ActionType requiredActionType(const Json& object, std::string_view key) {
    // Asking for the wrapper type selects the strict from_json; asking for ActionType itself would
    // not go through decodeActionType.
    return json::required<StrictActionType>(object, key).value;
}

std::optional<ActionType> optionalActionType(const Json& object, std::string_view key) {
    auto value = json::optional<StrictActionType>(object, key);
    // No value from the lookup stays no value; it is not turned into ActionType::unknown.
    if (!value) return std::nullopt;
    return value->value;
}

Street requiredStreet(const Json& object, std::string_view key) {
    return json::required<StrictStreet>(object, key).value;
}

std::optional<Street> optionalStreet(const Json& object, std::string_view key) {
    auto value = json::optional<StrictStreet>(object, key);
    if (!value) return std::nullopt;
    return value->value;
}

Position requiredPosition(const Json& object, std::string_view key) {
    return json::required<StrictPosition>(object, key).value;
}

std::optional<std::vector<ActionType>> optionalActionTypes(const Json& object, std::string_view key) {
    // Each element passes through the strict reader, so one misspelt action refuses the list
    // instead of being dropped from it.
    auto values = json::optional<std::vector<StrictActionType>>(object, key);
    if (!values) return std::nullopt;
    std::vector<ActionType> out;
    out.reserve(values->size());
    // Order and duplicates are kept, and an empty array gives an empty vector, which callers can
    // tell apart from nullopt.
    for (const auto& value : *values) out.push_back(value.value);
    return out;
}

} // namespace oxa::strict
