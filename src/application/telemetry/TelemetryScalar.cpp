#include "application/telemetry/TelemetryScalar.h"

#include <limits>

namespace oxa {

std::optional<TelemetryScalar> TelemetryScalar::fromJSONValue(const Json& value) {
    if (value.is_boolean()) return boolean(value.get<bool>());
    if (value.is_number_unsigned()) {
        // Beyond the signed range the value is no 64-bit integer, only a number.
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return number(static_cast<double>(v));
        return integer(static_cast<int64_t>(v));
    }
    if (value.is_number_integer()) return integer(value.get<int64_t>());
    if (value.is_number_float()) return number(value.get<double>());
    if (value.is_string()) return string(value.get<std::string>());
    return std::nullopt;
}

Json TelemetryScalar::jsonValue() const {
    return std::visit([](const auto& payload) { return Json(payload); }, value);
}

// A non-finite number is refused when the document is written (json::dump).
void to_json(Json& json, const TelemetryScalar& scalar) { json = scalar.jsonValue(); }

void from_json(const Json& json, TelemetryScalar& scalar) {
    if (json.is_boolean()) {
        scalar = TelemetryScalar::boolean(json.get<bool>());
        return;
    }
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
    scalar = TelemetryScalar::string(json::asString(json));
}

void to_json(Json& json, const TelemetryPayload& payload) {
    json = Json::object();
    for (const auto& [name, scalar] : payload) json[name] = Json(scalar);
}

void from_json(const Json& json, TelemetryPayload& payload) {
    json::requireObject(json);
    payload.clear();
    for (const auto& [name, value] : json.items()) {
        try {
            payload.emplace(name, json::decode<TelemetryScalar>(value));
        } catch (const JsonDecodingError& error) {
            throw error.prefixed(name);
        }
    }
}

} // namespace oxa
