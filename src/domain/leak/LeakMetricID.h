#pragma once

#include "support/Json.h"

#include <functional>
#include <string>

namespace oxa {

// The identifier of a leak metric; any string is valid and is taken unchanged.
struct LeakMetricID {
    std::string rawValue;

    LeakMetricID() = default;
    LeakMetricID(std::string value) : rawValue(std::move(value)) {} // NOLINT: literals convert directly
    LeakMetricID(const char* value) : rawValue(value) {}            // NOLINT

    friend bool operator==(const LeakMetricID&, const LeakMetricID&) = default;
};

// A bare JSON string, not an object.
inline void to_json(Json& json, const LeakMetricID& id) { json = id.rawValue; }
inline void from_json(const Json& json, LeakMetricID& id) { id.rawValue = json::asString(json); }

} // namespace oxa

template <>
struct std::hash<oxa::LeakMetricID> {
    size_t operator()(const oxa::LeakMetricID& id) const noexcept { return std::hash<std::string>{}(id.rawValue); }
};
