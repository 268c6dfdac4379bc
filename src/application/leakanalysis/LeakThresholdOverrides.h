#pragma once

#include "support/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The account's own target for one leak: each field given replaces the catalogue's value.
struct LeakThresholdOverride {
    std::optional<double> minExpected;
    std::optional<double> maxExpected;
    std::optional<int64_t> minSample;

    // Only a moved bound takes the leak off its graded target; a sample gate alone does not.
    bool movesBounds() const { return minExpected.has_value() || maxExpected.has_value(); }

    friend bool operator==(const LeakThresholdOverride&, const LeakThresholdOverride&) = default;
};

// Keys "minExpected", "maxExpected", "minSample", each optional; other keys ignored.
void to_json(Json& json, const LeakThresholdOverride& value);
void from_json(const Json& json, LeakThresholdOverride& value);

// Leak id -> override, as stored in the account preference `leakThresholdOverridesJSON`.
using LeakThresholdOverrideMap = std::map<std::string, LeakThresholdOverride, std::less<>>;

namespace LeakThresholdOverrides {

// Reads the override document. An empty text means no overrides; anything else must be a JSON
// object of override objects, or LeakCatalogError::invalidThresholdOverrides is thrown.
LeakThresholdOverrideMap decode(std::string_view overridesJSON);

} // namespace LeakThresholdOverrides
} // namespace oxa
