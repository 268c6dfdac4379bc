#pragma once

#include "support/OxaJSONValue.h"
#include "support/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace oxa {

// One property value of a usage event. Its JSON form is the bare value. Two scalars are equal
// when they hold the same kind and equal payloads (a NaN equals nothing).
struct TelemetryScalar {
    std::variant<std::string, int64_t, double, bool> value;

    static TelemetryScalar string(std::string text) { return {std::move(text)}; }
    static TelemetryScalar integer(int64_t number) { return {number}; }
    static TelemetryScalar number(double number) { return {number}; }
    static TelemetryScalar boolean(bool flag) { return {flag}; }

    // bool → bool, integer → int, number → double, string → string; arrays, objects and null
    // give none.
    static std::optional<TelemetryScalar> fromJSONValue(const OxaJSONValue& value);
    // The scalar as the JSON value of its kind.
    OxaJSONValue jsonValue() const;

    friend bool operator==(const TelemetryScalar&, const TelemetryScalar&) = default;
};

using TelemetryPayload = std::map<std::string, TelemetryScalar>;

// Written as the bare value; read as a boolean, else an integer (an integral number counts),
// else a number, else a string, the first that fits.
void to_json(Json& json, const TelemetryScalar& scalar);
void from_json(const Json& json, TelemetryScalar& scalar);
// An object of bare values; an empty payload is an empty object.
void to_json(Json& json, const TelemetryPayload& payload);
void from_json(const Json& json, TelemetryPayload& payload);

} // namespace oxa
