#pragma once

#include "support/OxaJSONValue.h"

#include <string>
#include <vector>

namespace oxa {

// What one telemetry property may hold. Values are judged as JSON values; arrays, objects and
// null are refused by every rule.
struct TelemetryValueRule {
    enum class Kind {
        choice,     // one of `choices`, exactly
        anyOf,      // what at least one of `rules` accepts, tried in order
        count,      // a whole number from 0 to 1,000,000,000
        identifier, // 1 to 100 of the characters [A-Za-z0-9_.-]
        boolean,    // true or false, nothing else
        percent,    // a number from 0 to 100
        label       // 1 to 64 Unicode scalars, none a control or format character
    };

    Kind kind = Kind::label;
    std::vector<std::string> choices;
    std::vector<TelemetryValueRule> rules;

    static TelemetryValueRule choice(std::vector<std::string> texts) { return {Kind::choice, std::move(texts), {}}; }
    static TelemetryValueRule anyOf(std::vector<TelemetryValueRule> rules) { return {Kind::anyOf, {}, std::move(rules)}; }
    static TelemetryValueRule of(Kind kind) { return {kind, {}, {}}; }

    bool accepts(const OxaJSONValue& value) const;

    friend bool operator==(const TelemetryValueRule&, const TelemetryValueRule&) = default;
};

// The 65 characters an identifier may hold.
inline constexpr std::string_view telemetryIdentifierCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.-";

} // namespace oxa
