/*
 * Moves property values between the in-memory variant, the general JSON value type and JSON
 * documents. Writing emits only the bare payload, so the kind is not recorded, and reading infers
 * it again by trying one kind after another. The payload overloads apply the scalar ones entry by
 * entry.
 */
#include "application/telemetry/TelemetryScalar.h"

#include <type_traits>

namespace oxa {

std::optional<TelemetryScalar> TelemetryScalar::fromJSONValue(const OxaJSONValue& value) {
    return std::visit(
        [](const auto& payload) -> std::optional<TelemetryScalar> {
            using Payload = std::decay_t<decltype(payload)>;
            // The test runs at compile time for each alternative the JSON value can hold, so an
            // alternative outside these four yields none without further handling.
            if constexpr (std::is_same_v<Payload, bool> || std::is_same_v<Payload, int64_t> ||
                          std::is_same_v<Payload, double> || std::is_same_v<Payload, std::string>)
                return TelemetryScalar{payload};
            else
                return std::nullopt;
        },
        value.storage());
}

OxaJSONValue TelemetryScalar::jsonValue() const {
    return std::visit([](const auto& payload) { return OxaJSONValue(payload); }, value);
}

// A variant: written as the one scalar it holds. A non-finite number is refused when the
// document is written (json::dump).
void to_json(Json& json, const TelemetryScalar& scalar) {
    std::visit([&json](const auto& payload) { json = payload; }, scalar.value);
}

void from_json(const Json& json, TelemetryScalar& scalar) {
    if (json.is_boolean()) {
        scalar = TelemetryScalar::boolean(json.get<bool>());
        return;
    }
    // The integer attempt must come before the double one, because a whole number fits both: 5
    // read as a double would no longer equal integer(5).
    try {
        scalar = TelemetryScalar::integer(json::asInt(json));
        return;
    } catch (const JsonDecodingError&) {
    }
    try {
        scalar = TelemetryScalar::number(json::asDouble(json));
        return;
    } catch (const JsonDecodingError&) {
    }
    // The last attempt has no catch, so its decoding error reaches the caller.
    scalar = TelemetryScalar::string(json::asString(json));
}

// A map: every name is a key of its own.
void to_json(Json& json, const TelemetryPayload& payload) {
    json = Json::object();
    for (const auto& [name, scalar] : payload) json[name] = Json(scalar);
}

void from_json(const Json& json, TelemetryPayload& payload) {
    json::requireObject(json);
    // Needed because emplace keeps an existing entry, so a stale value would survive under the
    // same name.
    payload.clear();
    for (const auto& [name, value] : json.items()) {
        try {
            payload.emplace(name, json::decode<TelemetryScalar>(value));
        } catch (const JsonDecodingError& error) {
            // Adds the property name to the error, so the failure can be traced to its entry.
            throw error.prefixed(name);
        }
    }
}

} // namespace oxa
